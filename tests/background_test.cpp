#include "core/stage/background.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/world/world.h"
#include "platform/kit_test.h"

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState(0);
        SetGameValue(GameField::scrollSpeed, -16);
        ResetBackground(0);
    }
    void TearDown() override {
        ClearEntities();
        SetPlayerSlot(0);
    }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            UpdateBackground(true);
            AddGameValue(GameField::areaFrame, 1);
        }
    }

    static void PlacePlayer(int x) {
        SetPlayerSlot(kPlayerSlot);
        SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
        SetEntityValue(EntityField::posX, kPlayerSlot, x);
    }
};

TEST_F(BackgroundTest, ResetGivesEachAreaItsTile) {
    struct Case {
        int area, tile, height;
    };
    const Case cases[] = {{0, 3073, 1024}, {1, 3077, 1024}, {2, 3078, 1024}, {3, 3078, 1024},
                          {4, 3082, 1024}, {5, 3084, 512},  {6, 3073, 1024}};
    for (const Case& c : cases) {
        ResetBackground(c.area);
        EXPECT_EQ(BackgroundRing.tile[0], c.tile) << c.area;
        EXPECT_EQ(BackgroundRing.tile[1], c.tile) << c.area;
        EXPECT_EQ(BackgroundRing.height[1], c.height) << c.area;
        EXPECT_EQ(BackgroundRing.tile[2], 0);
        EXPECT_EQ(BackgroundRing.height[31], 1024);
        EXPECT_EQ(GetGameValue(GameField::bgTile), c.tile);
        EXPECT_EQ(GetGameValue(GameField::bgTileHeight), c.height);
        EXPECT_EQ(BackgroundRing.scrollPos, 600);
        EXPECT_EQ(BackgroundRing.head, 0);
    }
}

TEST_F(BackgroundTest, RingRefillsAsStripsComeIntoViewAndDropsThoseBelow) {
    // At -16 a frame the third strip comes into view once the scroll
    // position passes 1024 at a frame's start: 600 + 16 x 27 = 1032.
    Run(27);
    EXPECT_EQ(BackgroundRing.tile[2], 0);
    EXPECT_EQ(BackgroundRing.scrollPos, 600 + 16 * 27);
    Run(1);
    EXPECT_EQ(BackgroundRing.tile[2], 3073);
    // The head strip leaves the view once its top passes 600: at 1640.
    Run(65 - 28);
    EXPECT_EQ(BackgroundRing.head, 0);
    SetGameValue(GameField::bgTileHeight, 512);  // the script's next strip size
    Run(1);
    EXPECT_EQ(BackgroundRing.tile[0], 0);
    EXPECT_EQ(BackgroundRing.height[0], 512);
    EXPECT_EQ(BackgroundRing.head, 1);
    EXPECT_EQ(BackgroundRing.scrollPos, 1640 - 1024 + 16);
    // A new strip goes into the first empty entry from the head.
    AppendBackgroundStrip(5000, 256);
    EXPECT_EQ(BackgroundRing.tile[3], 5000);
    EXPECT_EQ(BackgroundRing.height[3], 256);
}

TEST_F(BackgroundTest, AppendOnAFullRingDoesNothing) {
    for (int i = 0; i < kBackgroundStrips; ++i) AppendBackgroundStrip(7, 64);
    EXPECT_EQ(BackgroundRing.tile[31], 7);
    AppendBackgroundStrip(9, 64);
    for (int i = 0; i < kBackgroundStrips; ++i) EXPECT_NE(BackgroundRing.tile[i], 9);
}

TEST_F(BackgroundTest, ScrollSpeedsNegativePositiveAndStopped) {
    Run(3);
    EXPECT_EQ(BackgroundRing.scrollPos, 648);
    SetGameValue(GameField::scrollSpeed, 4);  // one pixel every 4 area frames
    SetGameValue(GameField::areaFrame, 0);
    Run(8);
    EXPECT_EQ(BackgroundRing.scrollPos, 650);
    SetGameValue(GameField::scrollSpeed, 0);
    Run(8);
    EXPECT_EQ(BackgroundRing.scrollPos, 650);
}

TEST_F(BackgroundTest, ZeroHeightStripsDoNotHangTheWalk) {
    for (int i = 0; i < kBackgroundStrips; ++i) BackgroundRing.height[i] = 0;
    SetGameValue(GameField::bgTileHeight, 0);
    Run(1);
    EXPECT_EQ(BackgroundRing.scrollPos, 616);
}

TEST_F(BackgroundTest, ParallaxFollowsThePlayerOnePixelAFrame) {
    PlacePlayer(80);  // target (240 - 80) / 16 = 10
    Run(4);
    EXPECT_EQ(GetGameValue(GameField::bgOffsetX), 4);
    Run(10);
    EXPECT_EQ(GetGameValue(GameField::bgOffsetX), 10);
    SetGameValue(GameField::bossBar, 100);  // a boss bar pulls it back to 0
    Run(3);
    EXPECT_EQ(GetGameValue(GameField::bgOffsetX), 7);
    SetEntityValue(EntityField::type, kPlayerSlot, 0);  // no player: it stays
    Run(3);
    EXPECT_EQ(GetGameValue(GameField::bgOffsetX), 7);
    SetGameValue(GameField::bossBar, 0);
    PlacePlayer(479);  // (240 - 479) / 16 = -14 (truncated)
    Run(30);
    EXPECT_EQ(GetGameValue(GameField::bgOffsetX), -14);
    SetGameValue(GameField::area, 3);  // odd areas have no parallax
    Run(2);
    EXPECT_EQ(GetGameValue(GameField::bgOffsetX), -12);
}

// The first tint the background sets on a drawn frame (empty when none).
std::string FirstTint(bool skipDraw) {
    KitTestClearCallLog();
    KitTestEnableCallLog(true);
    UpdateBackground(skipDraw);
    KitTestEnableCallLog(false);
    for (const std::string& call : KitTestCallLog())
        if (call.rfind("SetDrawTint(", 0) == 0) return call;
    return "";
}

TEST_F(BackgroundTest, TintFollowsManaAndDarkness) {
    KitUseBackend(KitBackend::Headless);
    SetScreenMode(800, 600, 32, -1);
    ASSERT_EQ(InitLibrary(), 0);
    struct Case {
        int mana, darkness;
        const char* tint;
    };
    const Case cases[] = {{0, 0, "SetDrawTint(255,255,255)"},
                          {32, 0, "SetDrawTint(127,63,191)"},
                          {0, 240, "SetDrawTint(15,15,15)"},
                          {10, 100, "SetDrawTint(115,95,135)"},
                          {32, 100, "SetDrawTint(27,0,91)"}};
    for (const Case& c : cases) {
        SetGameValue(GameField::manaTint, c.mana);
        SetGameValue(GameField::darkness, c.darkness);
        EXPECT_EQ(FirstTint(false), c.tint) << c.mana << " " << c.darkness;
    }
    // An undrawn frame sets no tint but the white it ends with.
    const std::string undrawn = FirstTint(true);
    EXPECT_TRUE(undrawn.empty() || undrawn == "SetDrawTint(255,255,255)") << undrawn;
    EndLibrary();
}

TEST_F(BackgroundTest, DrawsTheVisibleStripsCentredOnTheField) {
    KitUseBackend(KitBackend::Headless);
    SetScreenMode(800, 600, 32, -1);
    ASSERT_EQ(InitLibrary(), 0);
    PlacePlayer(80);  // the offset moves to 1 before the strips are drawn
    KitTestClearCallLog();
    KitTestEnableCallLog(true);
    UpdateBackground(false);
    UpdateBackground(true);  // an undrawn frame draws nothing
    KitTestEnableCallLog(false);
    std::vector<std::string> draws;
    for (const std::string& call : KitTestCallLog()) {
        if (call.rfind("DrawImageRotated(", 0) != 0) continue;
        const size_t secondComma = call.find(',', call.find(',') + 1);
        draws.push_back(call.substr(0, secondComma));  // the call and its screen point
    }
    // Bottom strip from -424 to 600, the next above it; field x 241 is
    // screen x 401 in the upright direction.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], "DrawImageRotated(401,88");
    EXPECT_EQ(draws[1], "DrawImageRotated(401,-936");
    EndLibrary();
}

}  // namespace
