#pragma once

// What both pilots read of the world and how they draw their own chances.

#include <cstdint>

// The nine choices of direction keys, standing still first.
constexpr int kPilotMoves = 9;
extern const int kPilotMoveKeys[kPilotMoves];

// A pilot's own generator (xorshift): the next number, the state moved on.
uint32_t NextPilotNoise(uint32_t* state);

// An enemy in the slot that shots can reach.
bool IsOnPlayPlane(int slot);
// The doll may ram: its bomb gauge full and not invincible.
bool IsBombReady();
