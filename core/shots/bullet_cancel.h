#pragma once

// Removing enemy bullets in bulk, turning them into gems, slowing them and
// pulling them in.

// Removes every enemy bullet (into homing gems with toGems); the number removed.
int CancelAllBullets(bool toGems);
// Removes the enemy bullets closer than r to (x, y) into homing gems; the count.
int CancelBulletsNear(int x, int y, int r);
// Listed enemy bullets closer than r move at a quarter speed for 8 frames.
void SlowBulletsNear(int x, int y, int r);
// Listed enemy bullets are pulled toward (x, y); those nearer than the
// squared distance r2 are removed.
void AttractBullets(int x, int y, int pull, int r2);
