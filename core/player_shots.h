#pragma once

// The dolls' shots in the shot pool.

// The slot, 0 when refused by the cap, -1 when the pool is full.
int SpawnPlayerShot(int x, int y, int heading, int speed, int sprite);
int SpawnPlayerShotKind(int x, int y, int heading, int speed, int sprite, int kind);
void UpdatePlayerShot(int slot);
