// Review pictures of every area in play, drawn with the build's own pictures:
// each area is played headless from its start by an untouchable doll that
// sweeps the bottom of the field firing, and the screen is saved at the
// opening and in the middle of the area and at each boss's coming, warning
// and fight, into
// VELKARI_TEST_OUT as areas_<area>_<moment>.png. A first undrawn run finds
// the boss's frame; the second draws only the frames just before each picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/doll_panel.h"
#include "flow/area_loop.h"
#include "flow/flow_calls.h"
#include "flow/game_flow.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "platform/kit_test.h"
#include "screens/pause_menu.h"
#include "tests/screen_script.h"

namespace {

namespace F = GameField;

constexpr int kMaxPasses = 24000;
constexpr int kDrawnBefore = 6;  // passes drawn before each picture

struct Moment {
    std::string name;
    int pass;
};

// The frames of an area that the pictures are taken from.
struct AreaTimes {
    std::vector<int> bars;  // every pass on which a boss bar appears
    int passes = 0;
};

// SHOT held, sweeping the lower field; the doll drifts up now and then.
int SweepBits(int pass) {
    int bits = RawInputBits::KeyZ;
    bits |= (pass / 50) % 2 ? RawInputBits::Right : RawInputBits::Left;
    if (pass % 400 < 20) bits |= RawInputBits::Up;
    if (pass % 400 >= 200 && pass % 400 < 220) bits |= RawInputBits::Down;
    return bits;
}

// Plays `area` from its start with `doll`; draws the passes before each
// moment and saves the picture at it. Stops after the last moment, or when
// the area ends.
AreaTimes PlayArea(int area, int doll, const std::vector<Moment>& moments) {
    int lastMoment = -1;
    for (const Moment& m : moments) lastMoment = m.pass > lastMoment ? m.pass : lastMoment;
    SetConfigValue(ConfigWord::continueCount, 0);
    EXPECT_EQ(SetupGame(area, GameFlag::Base | GameFlag::Mission, Difficulty::Allemande), 0);
    for (int d = 0; d < kDollCount; ++d) SetGameValue(F::dollStock + d, 9);
    SetGameValue(F::nextDoll, doll);
    AreaTimes times;
    SetDrawingOff(true);
    if (BeginAreaLoop() < 0) return times;
    bool barBefore = false;
    for (int pass = 0; pass < kMaxPasses && IsAreaLoopRunning(); ++pass) {
        bool drawn = false;
        for (const Moment& m : moments) drawn = drawn || (pass <= m.pass && pass > m.pass - kDrawnBefore);
        SetDrawingOff(!drawn);
        if (drawn && !IsDrawSkipped()) RequestDollPanelRedraw();
        if (IsPlayerAlive()) SetPlayerValue(PlayerField::invincible, 30);
        KitTestSetPadState(kPadKeyboardAndPad1, SweepBits(pass));
        if (RunAreaPass() < 0) break;
        times.passes = pass + 1;
        const bool bar = GetGameValue(F::bossBar) > 0;
        if (bar && !barBefore) times.bars.push_back(pass);
        barBefore = bar;
        for (const Moment& m : moments) {
            if (m.pass != pass) continue;
            const std::string path = std::string(VELKARI_TEST_OUT) + "/areas_" +
                                     std::to_string(area) + "_" + m.name + ".png";
            EXPECT_TRUE(KitTestSaveBackBufferPng(path.c_str())) << path;
        }
        if (pass >= lastMoment && lastMoment >= 0) break;
    }
    SetDrawingOff(false);
    return times;
}

class AreaReview : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ScreenScript::Start("area_review", true);
        ScreenScript::InstallPumpHook(false);
        gFlowCalls = DefaultFlowCalls();
        gFlowCalls.runDollShop = [] { return 0; };
        gFlowCalls.runDollSelect = [] { return GetGameValue(GameField::nextDoll); };
        gFlowCalls.showTalkScene = [] { return 0; };
        gFlowCalls.runPauseMenu = [] { return PauseResult::ContinueGame; };
        gFlowCalls.showResults = [] { return 0; };
    }
    void TearDown() override {
        SetDrawingOff(false);
        gFlowCalls = DefaultFlowCalls();
        KitTestSetPadState(kPadKeyboardAndPad1, 0);
        ScreenScript::Stop();
    }
};

// Every area shows its boss bars under the sweeping doll, and its pictures
// are saved: the opening, the middle, and for each boss the moment before its
// bar shows, its entry (under the warning) and its fight.
TEST_P(AreaReview, PicturesOfTheMiddleAndTheBosses) {
    const int area = GetParam();
    const AreaTimes found = PlayArea(area, area, {});
    ASSERT_FALSE(found.bars.empty()) << "area " << area << " showed no boss in " << found.passes;
    std::vector<Moment> moments = {{"opening", 500}, {"middle", found.bars.back() / 2 - 200}};
    for (size_t i = 0; i < found.bars.size(); ++i) {
        const std::string name = "boss" + std::to_string(i + 1);
        moments.push_back({name + "_rise", found.bars[i] - 40});
        moments.push_back({name + "_entry", found.bars[i] + 30});
        moments.push_back({name, found.bars[i] + 700});
    }
    PlayArea(area, area, moments);
}

INSTANTIATE_TEST_SUITE_P(Areas, AreaReview, ::testing::Range(0, kAreaCount));

}  // namespace
