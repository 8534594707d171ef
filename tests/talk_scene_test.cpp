#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "screens/talk_scene.h"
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
