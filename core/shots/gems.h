#pragma once

// Gems: what cancelled bullets and dead enemies leave. They fall, or fly to
// dolls that draw them, and pay score and the gems that buy dolls.

#include "foundation/sprite_cut_table.h"  // kGemSmallSprite, kGemBigSprite

constexpr int kMaxGemValue = 1000;   // big gems raise the value up to here

// The slot, 0 when refused (off the field, or the soft cap), -1 when the
// pool is full.
int SpawnGem(int x, int y, int heading, int speed, int sprite);
void UpdateGem(int slot);
