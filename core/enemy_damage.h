#pragma once

// Hit tests, damage and kills of enemies.

// Kills every enemy below the indestructible mark that is not an area boss.
void KillAllEnemies();
