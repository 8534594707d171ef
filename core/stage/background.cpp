/*
 * Scrolls a ring of picture strips down the screen and draws those in reach. Strips are stacked
 * upward from the head, whose bottom edge is scrollPos, so a strip's place follows from the
 * heights below it. UpdateBackground walks the ring first, then moves scrollPos and steps the head
 * off an emptied slot. It does so with skipDraw set too, so undrawn frames still scroll.
 */
#include "core/stage/background.h"

#include <algorithm>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "foundation/field_draw.h"
#include "platform/kit.h"

BackgroundRingArrays BackgroundRing;

namespace {

constexpr int kViewBottom = 600;
constexpr int kViewReach = -1024;  // strips are examined while above this

struct AreaTile {
    int tile;
    int height;
};

AreaTile TileOfArea(int area) {
    switch (area) {
    case 1: return {3077, 1024};
    case 2:
    case 3: return {3078, 1024};
    case 4: return {3082, 1024};
    case 5: return {3084, 512};
    default: return {3073, 1024};
    }
}

void MoveParallax() {
    if (!IsPlayerAlive()) return;
    // A player at x 80 gives 10 and one at x 400 gives -10. The offset closes in by one pixel a
    // call, so changes of target never jump.
    int target = (240 - GetPlayerValue(EntityField::posX)) / 16;
    if (GetGameValue(GameField::bossBar) > 0 || GetGameValue(GameField::area) % 2 != 0) target = 0;
    const int offset = GetGameValue(GameField::bgOffsetX);
    if (offset < target) SetGameValue(GameField::bgOffsetX, offset + 1);
    if (offset > target) SetGameValue(GameField::bgOffsetX, offset - 1);
}

void SetBackgroundTint() {
    int r = 255, g = 255, b = 255;
    const int mana = GetGameValue(GameField::manaTint);
    if (mana > 0) {
        // At 32, where StepManaTint stops, the tint is 127, 63, 191. Darkness is then taken off
        // all three channels, with 0 as the floor.
        r = 255 - 4 * mana;
        g = 255 - 6 * mana;
        b = 255 - 2 * mana;
    }
    const int dark = GetGameValue(GameField::darkness);
    SetBlend(0, 255);
    SetDrawTint(std::max(r - dark, 0), std::max(g - dark, 0), std::max(b - dark, 0));
}

// Walks the strips from the head upward: drops the one that has left the
// bottom of the view, refills empty ones as they come into view, draws.
void WalkStrips(bool skipDraw) {
    BackgroundRingArrays& ring = BackgroundRing;
    int y = ring.scrollPos;
    int k = ring.head;
    // At most one pass over the ring, whatever heights the script gave.
    for (int n = 0; n < kBackgroundStrips && y > kViewReach; ++n) {
        y -= ring.height[k];
        // Here y is the strip's top edge. With scrollPos 1625 and height 1024 the top is at 601,
        // so the strip is dropped and scrollPos becomes 601, the bottom edge of the next one.
        if (y > kViewBottom) {
            ring.tile[k] = 0;
            ring.scrollPos -= ring.height[k];
            ring.height[k] = GetGameValue(GameField::bgTileHeight);
        } else {
            if (ring.tile[k] == 0) {
                AppendBackgroundStrip(GetGameValue(GameField::bgTile),
                                      GetGameValue(GameField::bgTileHeight));
            }
            if (!skipDraw) {
                DrawSprite(240 + GetGameValue(GameField::bgOffsetX), y + ring.height[k] / 2,
                           ring.tile[k]);
            }
        }
        k = (k + 1) % kBackgroundStrips;
    }
}

}  // namespace

void ResetBackground(int area) {
    const AreaTile t = TileOfArea(area);
    for (int i = 0; i < kBackgroundStrips; ++i) {
        BackgroundRing.tile[i] = i < 2 ? t.tile : 0;
        BackgroundRing.height[i] = i < 2 ? t.height : 1024;
    }
    // WalkStrips refills from these two values, so the area's picture repeats until the script
    // sets another.
    SetGameValue(GameField::bgTile, t.tile);
    SetGameValue(GameField::bgTileHeight, t.height);
    BackgroundRing.scrollPos = kViewBottom;
    BackgroundRing.head = 0;
}

void AppendBackgroundStrip(int tile, int height) {
    for (int i = 0; i < kBackgroundStrips; ++i) {
        const int k = (BackgroundRing.head + i) % kBackgroundStrips;
        // With all 32 slots taken, the request is dropped without a sign.
        if (BackgroundRing.tile[k] == 0) {
            BackgroundRing.tile[k] = tile;
            BackgroundRing.height[k] = height;
            return;
        }
    }
}

void UpdateBackground(bool skipDraw) {
    MoveParallax();
    if (!skipDraw) SetBackgroundTint();
    WalkStrips(skipDraw);

    int v = GetGameValue(GameField::scrollSpeed);
    // A positive speed is a delay: 3 moves the picture one pixel on every third area frame. A
    // negative one is pixels per frame, so -4 moves it down by 4. Zero stands still and never
    // reaches the modulo.
    if (v > 0) v = GetGameValue(GameField::areaFrame) % v == 0 ? -1 : 0;
    BackgroundRing.scrollPos -= v;

    if (BackgroundRing.tile[BackgroundRing.head] == 0)
        BackgroundRing.head = (BackgroundRing.head + 1) % kBackgroundStrips;
    if (!skipDraw) ResetTint();
}
