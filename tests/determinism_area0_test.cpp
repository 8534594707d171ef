// A whole run of area 0 by the demo pilot, recorded and played back at
// 60FPS, at 30FPS (every other pass undrawn) and fast-forwarded, the world
// compared pass by pass. The run is long: it is recorded once per process
// and each way of playing it back is a test of its own, so they can run side
// by side.

#include <gtest/gtest.h>

#include "base/game_state.h"
#include "platform/kit_test.h"
#include "tests/determinism.h"
#include "tests/foundation_support.h"
#include "tools/demogen/autopilot.h"

namespace {

constexpr const char* kReplay = "area0.rpy";

ScriptedGame PilotedGame() {
    static Autopilot pilot;
    ScriptedGame game;
    game.flags = GameFlag::Base | GameFlag::NewGame | GameFlag::OneArea;
    game.difficulty = Difficulty::Nobilmente;
    game.quitPass = kAutopilotPassLimit;  // the pilot's own limit
    game.pads = [](int pass) {
        if (pass == 0) StartAutopilot(&pilot, 0x1234567u);
        return SteerAutopilot(&pilot);
    };
    return game;
}

class DeterminismArea0Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnterScratchDirectory("determinism_area0"); }
    static void TearDownTestSuite() { RestoreWorkingDirectory(); }
    void SetUp() override {
        ASSERT_EQ(StartTestKit(), 0);
        KitTestEnableCallLog(false);
        if (recorded.empty()) recorded = RecordScriptedGame(PilotedGame(), kReplay);
        ASSERT_FALSE(recorded.empty());
    }
    void TearDown() override { StopTestKit(); }

    static std::string PlayBack(bool skipDrawing, bool fastForward, bool drawingOff = false) {
        PlaybackOptions options;
        options.skipDrawing = skipDrawing;
        options.fastForward = fastForward;
        options.drawingOff = drawingOff;
        return CompareWorldTraces(recorded, PlayBackReplay(kReplay, PilotedGame(), options));
    }

    static WorldTrace recorded;
};

WorldTrace DeterminismArea0Test::recorded;

int GameWord(const WorldFrame& frame, int field) { return (int)frame.words[field]; }

TEST_F(DeterminismArea0Test, TheRunIsWhole) {
    // The area ended by itself or at the pilot's limit, after the last of
    // the script's settings (the time limit at frame 3874).
    const WorldFrame& last = recorded.back();
    const int state = GameWord(last, GameField::areaState);
    EXPECT_TRUE(state == AreaState::Cleared || state == AreaState::GameOver ||
                recorded.size() == (size_t)kAutopilotPassLimit + 16)
        << "ended in state " << state << " after " << recorded.size() << " passes";
    EXPECT_GT(GameWord(last, GameField::areaFrame), 3874);
}

TEST_F(DeterminismArea0Test, PlaysBackAt60Fps) { EXPECT_EQ(PlayBack(false, false), ""); }

TEST_F(DeterminismArea0Test, PlaysBackAt30Fps) { EXPECT_EQ(PlayBack(true, false), ""); }

TEST_F(DeterminismArea0Test, PlaysBackFastForwarded) { EXPECT_EQ(PlayBack(false, true), ""); }

TEST_F(DeterminismArea0Test, PlaysBackWithDrawingOff) { EXPECT_EQ(PlayBack(false, false, true), ""); }

}  // namespace
