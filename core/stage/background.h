#pragma once

// The scrolling background: a ring of picture strips drawn straight to the
// screen at the start of every unfrozen pass, tinted by the mana tint and the
// darkness and shifted sideways for parallax.

#include <cstdint>

constexpr int kBackgroundStrips = 32;

struct BackgroundRingArrays {
    int32_t tile[kBackgroundStrips];    // SpriteId, 0 = empty
    int32_t height[kBackgroundStrips];  // pixels
    int32_t head;                       // the strip lowest on the screen
    int32_t scrollPos;                  // y of the head strip's bottom edge
};
extern BackgroundRingArrays BackgroundRing;

void ResetBackground(int area);
void AppendBackgroundStrip(int tile, int height);
void UpdateBackground(bool skipDraw);
