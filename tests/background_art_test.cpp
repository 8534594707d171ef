// The build's background strips as the game shows them: drawn through the
// background ring under the darkness each area's script sets, and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/stage/background.h"
#include "core/world/world.h"
#include "platform/kit_test.h"
#include "screens/title_menu.h"
#include "tests/screen_script.h"

namespace {

constexpr int kFieldLeft = 160;  // the playfield on the screen, NORMAL direction
constexpr int kFieldWidth = 480;
constexpr int kFieldHeight = 600;

// Mean luminance (0 to 255) of the playfield on the back buffer.
double FieldLuminance() {
    std::vector<uint32_t> pixels;
    int w = 0;
    int h = 0;
    if (!KitTestReadBackBuffer(&pixels, &w, &h) || w < kFieldLeft + kFieldWidth || h < kFieldHeight)
        return -1;
    double sum = 0;
    for (int y = 0; y < kFieldHeight; ++y) {
        for (int x = kFieldLeft; x < kFieldLeft + kFieldWidth; ++x) {
            const uint32_t p = pixels[(size_t)y * w + x];
            sum += 0.2126 * ((p >> 16) & 0xFF) + 0.7152 * ((p >> 8) & 0xFF) + 0.0722 * (p & 0xFF);
        }
    }
    return sum / (kFieldWidth * kFieldHeight);
}

// Fills the view with `tile` under `darkness` and draws one frame of it.
double ShowStrip(int area, int tile, int height, int darkness) {
    ResetBackground(area);
    for (int k = 0; k < 2; ++k) {
        BackgroundRing.tile[k] = tile;
        BackgroundRing.height[k] = height;
    }
    SetGameValue(GameField::bgTile, tile);
    SetGameValue(GameField::bgTileHeight, height);
    SetGameValue(GameField::darkness, darkness);
    SetGameValue(GameField::scrollSpeed, 0);
    SetFieldClipRect();
    UpdateBackground(false);
    return FieldLuminance();
}

// Every strip an area scrolls, under the darkness its script starts it with:
// the ground is drawn light enough that on average more than a third of the
// brightness the darkness leaves shows (a tenth for the starfield, black
// between its stars), so no area plays on a near-black field.
TEST(BackgroundArt, EveryAreaGroundShowsThroughItsDarkness) {
    ScreenScript::Start("background_art", true);
    CreateGameState(0);
    constexpr double kGround = 0.35;
    constexpr double kSpace = 0.1;
    const struct {
        int area, tile, height, darkness;
        double share;
    } strips[] = {
        {0, 3073, 1024, 240, kGround}, {1, 3077, 1024, 130, kGround}, {1, 3076, 1024, 130, kGround},
        {2, 3078, 1024, 120, kGround}, {3, 3079, 1024, 120, kGround}, {3, 3080, 1024, 120, kGround},
        {3, 3081, 512, 120, kGround},  {3, 3092, 512, 120, kGround},  {3, 3093, 512, 120, kGround},
        {4, 3082, 1024, 80, kSpace},   {4, 3082, 1024, 120, kSpace},  {5, 3084, 512, 242, kGround},
        {5, 3085, 512, 242, kGround},  {5, 3086, 512, 242, kGround},  {5, 3087, 512, 242, kGround},
        {5, 3088, 512, 242, kGround},  {5, 3089, 512, 242, kGround},  {5, 3090, 512, 242, kGround},
        {5, 3091, 512, 242, kGround},
    };
    for (const auto& s : strips) {
        const double left = 255 - s.darkness;
        EXPECT_GE(ShowStrip(s.area, s.tile, s.height, s.darkness), left * s.share)
            << "strip " << s.tile << " of area " << s.area << " under darkness " << s.darkness;
    }
    ClearEntities();
    ScreenScript::Stop();
}

}  // namespace
