#pragma once

// What every enemy shares once a frame after its behaviour: aura and lock,
// boss bar, the ride on the ground scroll, contact, hit flash, and death
// with its explosion, parts, reward, death spawn and wreck.

// True while the slot still holds the enemy (alive or just a wreck), so
// that it is drawn; false when it was removed.
bool UpdateEnemyStatus(int slot);
