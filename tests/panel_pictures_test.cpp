// The time-over panels as the game's own pictures show them: the right one is the left one
// mirrored and nothing else stands on the margins. Also writes them as a review picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/dolls/doll_panel.h"
#include "core/world/world.h"
#include "platform/kit_test.h"
#include "screens/hud.h"
#include "tests/screen_script.h"

TEST(DollPanelPictures, TimeOverPanelsAreMirrorImagesOfEachOther) {
    ScreenScript::Start("panel_pictures", true);
    CreateGameState(0);
    SetGameValue(GameField::timeLeft, 1);
    RequestDollPanelRedraw();
    DrawDollPanel();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(KitTestReadBackBuffer(&px, &w, &h));
    ASSERT_EQ(w, 800);
    int differing = 0, lit = 0;
    for (int y = 0; y < h; y += 3) {
        for (int x = 0; x < 160; ++x) {
            const uint32_t left = px[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
            const uint32_t right = px[static_cast<size_t>(y) * w + 799 - x] & 0xFFFFFF;
            if (left != right) ++differing;
            if (left != 0) ++lit;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 160 * 200 / 2);  // the panel covers the margin
    const std::string path = std::string(VELKARI_TEST_OUT) + "/review_time_over_panels.png";
    EXPECT_TRUE(KitTestSaveBackBufferPng(path.c_str()));
    ScreenScript::Stop();
}
