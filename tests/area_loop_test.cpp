#include "flow/area_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_state.h"
#include "flow/game_flow.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/flow_calls.h"
#include "screens/pause_menu.h"
#include "tests/flow_double.h"
#include "tests/foundation_support.h"
#include "tests/stage_double.h"

namespace {

constexpr int kQuitKeys = PadBits::Pause | PadBits::Shot | PadBits::ManaAction;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Runs a game from area 0 through the real frame loop with the world and the
// screens stood in for, and watches each pass through the kit's call log.
class AreaLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterScratchDirectory("area_loop");
        WriteTestSoundPacks();
        ASSERT_EQ(StartTestKit(), 0);
        ASSERT_EQ(LoadSounds(), 0);
        StageDouble::Install();
        FlowDouble::Install();
        FlowDouble::onPassEnd = [this](int) { WatchPass(); };
        KitTestClearCallLog();
    }
    void TearDown() override {
        FlowDouble::Remove();
        StageDouble::Remove();
        StopTestKit();
        RestoreWorkingDirectory();
    }

    // Called at the end of every pass: the veil drawn (0 for none, 255
    // opaque), whether the pass was frozen, what it captured and
    // whether it played a sound.
    void WatchPass() {
        int veil = 0;
        bool frozen = false, captured = false, sound = false;
        for (const std::string& call : KitTestCallLog()) {
            int mode = 0, param = 0;
            if (std::sscanf(call.c_str(), "SetBlendMode(%d,%d)", &mode, &param) == 2) {
                blendMode = mode;
                blendParam = param;
            }
            if (StartsWith(call, "SetDrawTint(127,127,159)")) frozen = true;
            if (StartsWith(call, "CaptureScreenToImage(")) captured = true;
            if (StartsWith(call, "PlaySoundHandle(")) sound = true;
            if (StartsWith(call, "DrawRect(0,0,800,600,"))
                veil = blendMode == 0 ? 255 : blendParam;
        }
        veils.push_back(veil);
        frozenPasses.push_back(frozen);
        capturePasses.push_back(captured);
        soundPasses.push_back(sound);
        KitTestClearCallLog();
    }

    int Passes() const { return FlowDouble::passes; }

    std::vector<int> veils;
    std::vector<bool> frozenPasses, capturePasses, soundPasses;
    int blendMode = 0, blendParam = 255;
};

TEST_F(AreaLoopTest, FadesInOverThirtyTwoPassesAndOutOverSixteenAfterAQuitWithoutTheMenu) {
    FlowDouble::padScript = [](int pass) { return pass == 40 ? kQuitKeys : 0; };
    EXPECT_EQ(RunGame(0, GameFlag::Base | GameFlag::NewGame), 0);

    ASSERT_EQ(Passes(), 56);  // the quit pass and 15 more
    for (int pass = 0; pass < 31; ++pass) EXPECT_EQ(veils[pass], 248 - 8 * pass) << pass;
    for (int pass = 31; pass < 40; ++pass) EXPECT_EQ(veils[pass], 0) << pass;
    for (int pass = 40; pass < 55; ++pass) EXPECT_EQ(veils[pass], 16 * (pass - 39)) << pass;
    EXPECT_EQ(veils[55], 255);
    // No menu, no sound, no capture: the keys quit at once; no results.
    EXPECT_TRUE(FlowDouble::log.empty());
    EXPECT_EQ(soundPasses[40], false);
    EXPECT_EQ(capturePasses[40], false);
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Quit);
    EXPECT_EQ(GetGameValue(GameField::gameAge), 56);
    // The player is updated on every pass up to the one that ends the area,
    // with the recorded word of the pass.
    ASSERT_EQ(FlowDouble::playerInputs.size(), 41u);
    EXPECT_EQ(FlowDouble::playerInputs[40], kQuitKeys);
    EXPECT_EQ(FlowDouble::actorUpdates, 56);
}

TEST_F(AreaLoopTest, PauseOpensTheMenuOncePerPressAndActsOnItsResult) {
    // Held over passes 40-45, pressed again at 50 and at 60.
    FlowDouble::padScript = [](int pass) {
        return (pass >= 40 && pass <= 45) || pass == 50 || pass == 60 ? PadBits::Pause : 0;
    };
    FlowDouble::pauseResults = {PauseResult::ContinueGame, -1, PauseResult::ReturnTitle};
    EXPECT_EQ(RunGame(0, GameFlag::Base), 0);

    EXPECT_EQ(FlowDouble::Calls("pauseMenu").size(), 3u);
    for (int pass : {40, 50, 60}) {
        EXPECT_TRUE(soundPasses[pass]) << pass;     // sound effect 9
        EXPECT_TRUE(capturePasses[pass]) << pass;   // the menu's picture
    }
    EXPECT_FALSE(capturePasses[41]);
    EXPECT_EQ(Passes(), 76);  // RETURN TITLE at 60 ends the area as a quit
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Quit);
    EXPECT_TRUE(FlowDouble::Calls("showResults").empty());
}

TEST_F(AreaLoopTest, RetryFromThePauseMenuStartsANewGameAtAreaZero) {
    FlowDouble::padScript = [](int pass) {
        return pass == 35 ? PadBits::Pause : pass == 100 ? kQuitKeys : 0;
    };
    FlowDouble::pauseResults = {PauseResult::RetryGame};
    FlowDouble::onPlayerUpdate = [](int) {
        if (FlowDouble::playerInputs.size() <= 36) SetGameValue(GameField::score, 500);
    };
    EXPECT_EQ(RunGame(0, GameFlag::Base), 0);
    // 35 + 16 passes of the first try, then the new game's area 0 to 100 + 16.
    EXPECT_EQ(Passes(), 116);
    EXPECT_EQ(GetGameValue(GameField::gameAge), 116 - 51);
    EXPECT_EQ(GetGameValue(GameField::score), 0);  // a fresh game state
    EXPECT_EQ(GetGameValue(GameField::area), 0);
}

TEST_F(AreaLoopTest, TimeStopFreezesTheWorldButNotThePlayer) {
    // The player's action asks for the stop on updates 40 to 49.
    FlowDouble::onPlayerUpdate = [](int) {
        const int update = (int)FlowDouble::playerInputs.size() - 1;
        if (update >= 40 && update <= 49) SetGameValue(GameField::timeStop, 2);
    };
    std::vector<int> areaFrames;
    auto watch = FlowDouble::onPassEnd;
    FlowDouble::onPassEnd = [&](int pass) {
        watch(pass);
        areaFrames.push_back(GetGameValue(GameField::areaFrame));
    };
    FlowDouble::padScript = [](int pass) { return pass == 70 ? kQuitKeys : 0; };
    EXPECT_EQ(RunGame(0, GameFlag::Base), 0);

    ASSERT_EQ(Passes(), 86);
    // One normal pass that captures, then 11 frozen ones (two after the last setting).
    EXPECT_TRUE(capturePasses[40]);
    EXPECT_FALSE(frozenPasses[40]);
    for (int pass = 41; pass <= 51; ++pass) {
        EXPECT_TRUE(frozenPasses[pass]) << pass;
        EXPECT_EQ(areaFrames[pass], areaFrames[40]) << pass;  // no script, no rules
        EXPECT_FALSE(capturePasses[pass]) << pass;
    }
    EXPECT_FALSE(frozenPasses[52]);
    EXPECT_EQ(areaFrames[52], areaFrames[40] + 1);
    EXPECT_EQ(FlowDouble::actorUpdates, 86 - 11);
    EXPECT_EQ(FlowDouble::playerInputs.size(), 71u);  // every pass up to the quit
    EXPECT_EQ(FlowDouble::drawnPasses, 86);           // HUD drawn on frozen passes too
}

TEST_F(AreaLoopTest, AreaEndingDuringTheFadeInFadesBackOutByTwoAPass) {
    FlowDouble::onPlayerUpdate = [](int) {
        if (FlowDouble::playerInputs.size() == 11) SetGameValue(GameField::areaState, AreaState::GameOver);
    };
    EXPECT_EQ(RunGame(0, GameFlag::Base), 0);
    // The fade stands at -22 after pass 9 and moves up by 2 a pass to 32.
    EXPECT_EQ(Passes(), 10 + 27);
    EXPECT_EQ(veils[10], 8 * 20);
    EXPECT_EQ(veils[20], 0);
    EXPECT_EQ(veils[21], 16);
    EXPECT_EQ(veils[Passes() - 1], 255);
    EXPECT_EQ(FlowDouble::playerInputs.size(), 11u);  // no update after the game over
    EXPECT_EQ(FlowDouble::Calls("showResults").size(), 1u);
}

TEST_F(AreaLoopTest, TalkSceneIsShownOnceAndPlayGoesOn) {
    FlowDouble::onPlayerUpdate = [](int) {
        if (FlowDouble::playerInputs.size() == 45) SetGameValue(GameField::areaState, AreaState::TalkScene);
    };
    FlowDouble::padScript = [](int pass) { return pass == 60 ? kQuitKeys : 0; };
    EXPECT_EQ(RunGame(0, GameFlag::Base), 0);
    EXPECT_EQ(FlowDouble::Calls("talkScene").size(), 1u);
    EXPECT_TRUE(capturePasses[44]);
    EXPECT_EQ(FlowDouble::playerInputs.size(), 61u);  // play went on after it
}

TEST_F(AreaLoopTest, ReplayQuitsOnAnyPauseSkipsTalkScenesAndFastForwardsWithShot) {
    FlowDouble::padScript = [](int pass) { return pass == 150 ? kQuitKeys : 0; };
    ASSERT_EQ(RunGame(0, GameFlag::Base), 0);
    ASSERT_TRUE(SaveReplayFile("loop.rpy"));
    ASSERT_EQ(LoadReplayFile("loop.rpy"), 1);

    FlowDouble::Install();
    FlowDouble::onPlayerUpdate = [](int) {
        if (FlowDouble::playerInputs.size() == 30) SetGameValue(GameField::areaState, AreaState::TalkScene);
    };
    // SHOT held from pass 40, PAUSE alone at 100.
    FlowDouble::padScript = [](int pass) {
        return (pass >= 40 ? PadBits::Shot : 0) | (pass == 100 ? PadBits::Pause : 0);
    };
    FlowDouble::onPassEnd = [this](int pass) {
        WatchPass();
        EXPECT_EQ(GetGameValue(GameField::fastForward), pass >= 40 ? 1 : 0) << pass;
    };
    EXPECT_EQ(RunGame(0, GameFlag::Replay | GameFlag::Base), 0);

    EXPECT_EQ(Passes(), 116);                     // PAUSE quit at 100, then the fade-out
    EXPECT_TRUE(FlowDouble::log.empty());         // no talk scene, no menu, no results
    EXPECT_FALSE(capturePasses[29]);
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Quit);
    // Passes 0-40 drawn; from 41 on only those with gameAge 48, 64, ...: 41
    // plus 48 ... 112 (5 of them, the last at 112 after the quit at 100).
    EXPECT_EQ(FlowDouble::drawnPasses, 41 + 5);
}

TEST_F(AreaLoopTest, AreaWhoseDollCannotBePlayedEndsTheGame) {
    gFlowCalls.enterArea = [] { return -1; };
    int runs = 0;
    FlowDouble::runArea = [&runs] {
        ++runs;
        return RunArea();
    };
    EXPECT_EQ(RunGame(0, GameFlag::Base), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Passes(), 0);
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::GameOver);
    EXPECT_EQ(FlowDouble::Calls("showResults").size(), 1u);
}

TEST_F(AreaLoopTest, ClosedWindowEndsTheLoopAndTheGame) {
    FlowDouble::onPassEnd = [](int pass) {
        if (pass == 20) KitTestRequestClose();
    };
    EXPECT_EQ(RunGame(0, GameFlag::Base), -1);
    EXPECT_EQ(Passes(), 21);
    EXPECT_TRUE(FlowDouble::log.empty());
}

}  // namespace
