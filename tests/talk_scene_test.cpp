#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/graphics.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "platform/kit_test.h"
#include "screens/talk_scene.h"
#include "tests/foundation_support.h"
#include "tests/screen_script.h"

namespace {

namespace R = RawInputBits;

// Each panel shows for its frames plus one; the scene ends one frame after
// the last panel's.
constexpr int kPanelFrames[7] = {300, 120, 300, 240, 360, 90, 180};

class TalkSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenScript::Start("talk_scene");
        SetConfigValue(ConfigWord::voiceVolume, 80);
        ScreenScript::onPump = [this](int frame) {
            if (voices.empty() || voices.back() != GetCurrentVoice()) {
                voices.push_back(GetCurrentVoice());
                voiceFrames.push_back(frame);
            }
        };
    }
    void TearDown() override { ScreenScript::Stop(); }
    std::vector<int> voices, voiceFrames;
};

}  // namespace

TEST_F(TalkSceneTest, PanelsLeftAloneMoveOnAfterTheirFrames) {
    EXPECT_EQ(ShowTalkScene(), 0);
    EXPECT_EQ(voices, (std::vector<int>{30, 13, 31, 32, 33, 14, 34}));
    int start = 0;
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(voiceFrames[p], start) << "panel " << p;
        start += kPanelFrames[p] + 1;
    }
    EXPECT_EQ(ScreenScript::pumps, start + 1);
}

TEST_F(TalkSceneTest, OnlyTheReleaseOfShotAdvances) {
    // Held from frame 10 to 399 (panel 0 runs out at 301 meanwhile), other
    // buttons pressed; let go at 400 moves panel 1 on.
    ScreenScript::pads = ScreenScript::Presses({ScreenScript::Hold(R::KeyZ, 10, 400),
                                                ScreenScript::Hold(R::KeyX | R::Up, 5, 8)});
    ScreenScript::closeAtPump = 405;
    EXPECT_EQ(ShowTalkScene(), -1);
    EXPECT_EQ(voices, (std::vector<int>{30, 13, 31}));
    EXPECT_EQ(voiceFrames[1], 301);
    EXPECT_EQ(voiceFrames[2], 400);
}

TEST_F(TalkSceneTest, TheEndingsLastStaffPictureWaitsForShotAndTheClearIsRecordedAtItsEnd) {
    // Left alone the ending never ends: its last picture has no time-out,
    // and a window closed there records no clear.
    CreateGameState(2);
    SetConfigValue(ConfigWord::clearedFlags, 0);
    ScreenScript::closeAtPump = 4500;
    EXPECT_EQ(ShowEnding(), -1);
    EXPECT_EQ(GetCurrentBgm(), 11);
    EXPECT_EQ(voices, (std::vector<int>{-1, 93, 15, 94, 16, 95}));
    EXPECT_EQ(GetConfigValue(ConfigWord::clearedFlags), 0);

    // A release every 8 frames walks through the scenes and ends the pictures.
    ScreenScript::Stop();
    ScreenScript::Start("talk_scene");
    std::vector<std::function<int(int)>> presses;
    for (int f = 40; f < 2000; f += 8) presses.push_back(ScreenScript::Hold(R::KeyZ, f, f + 2));
    ScreenScript::pads = ScreenScript::Presses(presses);
    CreateGameState(2);
    SetGameValue(GameField::gameFlags, GameFlag::SoloVoyage);
    SetGameValue(GameField::nextDoll, 3);
    SetConfigValue(ConfigWord::clearedFlags, 0);
    EXPECT_EQ(ShowEnding(), 0);
    EXPECT_LT(ScreenScript::pumps, 200);
    EXPECT_EQ(GetConfigValue(ConfigWord::clearedFlags), (1 << 2) | (1 << (4 + 3)));
}

TEST(EndingStaffPictures, EachHeldPictureLooksTheSameOnItsLastFrameAsOnItsFirst) {
    // The pictures' glow is see-through: drawn again every frame over what the
    // frame before left, it would thicken into a plate. Left alone, the last
    // picture is held for some 600 frames before the close.
    ScreenScript::Start("staff_pictures", true);
    CreateGameState(0);
    std::vector<int> handles;
    for (int l = 0; l < 5; ++l) handles.push_back(GetSpriteHandle(702 + l));
    // Per picture, the pixels near two corners of its 128 x 80 sprite (drawn
    // centred at screen (440, 120 + 80 l)) on each frame without a veil.
    std::map<int, std::vector<std::pair<uint32_t, uint32_t>>> shown;
    ScreenScript::closeAtPump = 3200;
    KitTestEnableCallLog(true);
    KitTestClearCallLog();
    ScreenScript::onPump = [&](int) {
        int picture = -1;
        bool veiled = false;
        for (const std::string& call : KitTestCallLog()) {
            if (call.rfind("DrawRect(0,0,800,600,", 0) == 0) veiled = true;
            if (call.rfind("DrawImageRotated(", 0) != 0) continue;
            for (int l = 0; l < 5; ++l)
                if ((int)CallNumbers(call).at(4) == handles[l]) picture = l;
        }
        KitTestClearCallLog();
        if (picture < 0 || veiled) return;
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(KitTestReadBackBuffer(&px, &w, &h));
        const int top = 80 + 80 * picture;
        shown[picture].push_back({px[(size_t)(top + 2) * w + 378] & 0xFFFFFF,
                                  px[(size_t)(top + 12) * w + 490] & 0xFFFFFF});
    };
    EXPECT_EQ(ShowEnding(), -1);
    KitTestEnableCallLog(false);
    ASSERT_EQ(shown.size(), 5u);
    for (const auto& [picture, pixels] : shown) {
        EXPECT_GT(pixels.size(), 60u) << picture;
        EXPECT_NE(pixels.front().second, 0u) << "picture " << picture << " is drawn there";
        EXPECT_EQ(pixels.front(), pixels.back())
            << "picture " << picture << " after " << pixels.size() << " frames: " << std::hex
            << pixels.front().first << " " << pixels.front().second << " became "
            << pixels.back().first << " " << pixels.back().second;
    }
    ScreenScript::Stop();
}
