#pragma once

// The game's pictures, loaded from the picture pack at start-up and cut into
// sprites: kit image handles addressed by SpriteId.

#include <cstdint>

#include "foundation/sprite_cut_table.h"   // the sprite ids and the cuts

// All 0 (no image) until loaded.
extern int32_t SpriteHandleTable[kSpriteHandleCount];

// The kit handle of a sprite id (taken whole); -1 outside the table.
int GetSpriteHandle(int spriteId);

// Loads and cuts every picture; 0, or -1 after a message box naming the
// missing or damaged pack or member.
int LoadGraphics();
