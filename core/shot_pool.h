#pragma once

// The pool of enemy bullets, gems and player shots.

void ResetShots();
// Enemy bullets straight onto the screen, above the draw list.
void DrawBullets();
