#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "screens/area_intro.h"
#include "tests/screen_script.h"

namespace {

namespace R = RawInputBits;

// The main intro alone: 32 frames of fade-in, live until frame 300, then
// 32 of fade-out.
constexpr int kIntroFrames = 332;
// Before area 3 the four panels, the last leaving at frame 330, then its fade.
constexpr int kArea3PanelsFrames = 362;

class AreaIntroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenScript::Start("area_intro");
        SetConfigValue(ConfigWord::voiceVolume, 80);
    }
    void TearDown() override { ScreenScript::Stop(); }
};

}  // namespace

TEST_F(AreaIntroTest, EachIntroRunsItsCourseAndHeldShotChangesNothing) {
    struct Case {
        int area;
        int holdBits;
        int frames;
    } cases[] = {
        {1, 0, kIntroFrames},
        {2, R::KeyZ, kIntroFrames},   // held all through: never released
        {5, 0, kIntroFrames},
        {3, 0, kArea3PanelsFrames + kIntroFrames},
    };
    for (const Case& c : cases) {
        ScreenScript::pumps = 0;
        ScreenScript::TakeEffects();
        ScreenScript::pads = ScreenScript::Hold(c.holdBits, 0, 100000);
        std::vector<int> voices;
        ScreenScript::onPump = [&voices](int) {
            if (voices.empty() || voices.back() != GetCurrentVoice()) voices.push_back(GetCurrentVoice());
        };
        EXPECT_EQ(ShowAreaIntro(c.area), 0) << c.area;
        EXPECT_EQ(ScreenScript::pumps, c.frames) << c.area;
        EXPECT_EQ(voices.back(), 3) << c.area;   // the voice at frame 240
        std::vector<int> effects = ScreenScript::TakeEffects();
        EXPECT_EQ(effects, (std::vector<int>{25, 25, 25, 25, 25, 25, 25, 6})) << c.area;
    }
}

TEST_F(AreaIntroTest, ReleasingShotSkipsThePreSceneThenTheIntro) {
    // Area 4: its line with voice 10; SHOT let go at frame 50 ends it, and
    // the intro's own fade-in follows; a release at frame 150 ends that.
    ScreenScript::pads = ScreenScript::Presses(
        {ScreenScript::Hold(R::KeyZ, 48, 50), ScreenScript::Hold(R::KeyZ, 148, 150)});
    std::vector<int> voices;
    ScreenScript::onPump = [&voices](int) {
        if (voices.empty() || voices.back() != GetCurrentVoice()) voices.push_back(GetCurrentVoice());
    };
    EXPECT_EQ(ShowAreaIntro(4), 0);
    EXPECT_EQ(ScreenScript::pumps, 150 + 32);
    EXPECT_EQ(voices, (std::vector<int>{10}));
    std::vector<int> effects = ScreenScript::TakeEffects();
    EXPECT_EQ(effects.front(), 2);
    EXPECT_EQ(effects.back(), 2);
}

TEST_F(AreaIntroTest, TheLineBeforeArea4LeavesByItselfAndBadAreasShowNothing) {
    EXPECT_EQ(ShowAreaIntro(4), 0);
    // From frame 361 its fade runs two steps a frame, out at frame 377.
    EXPECT_EQ(ScreenScript::pumps, 378 + kIntroFrames);
    ScreenScript::pumps = 0;
    EXPECT_EQ(ShowAreaIntro(0), 0);
    EXPECT_EQ(ShowAreaIntro(6), 0);
    EXPECT_EQ(ScreenScript::pumps, 0);
    ScreenScript::closeAtPump = 20;
    EXPECT_EQ(ShowAreaIntro(3), -1);
}
