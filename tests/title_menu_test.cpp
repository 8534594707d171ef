#include "screens/title_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "flow/area_loop.h"
#include "flow/entry.h"
#include "flow/flow_calls.h"
#include "flow/game_flow.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "platform/kit_test.h"
#include "screens/pause_menu.h"
#include "tests/flow_double.h"
#include "tests/foundation_support.h"
#include "tests/screen_script.h"
#include "tests/screen_support.h"

namespace {

constexpr int kUp = PadBits::Up;
constexpr int kDown = PadBits::Down;
constexpr int kShot = PadBits::Shot;
constexpr int kMana = PadBits::ManaAction;
constexpr int kFadeIn = 40;  // frames left alone while the menu fades in

// The presses, each followed by a frame with nothing held, after the fade-in.
std::vector<int> Presses(const std::vector<int>& presses) {
    std::vector<int> frames(kFadeIn, 0);
    for (int p : presses) {
        frames.push_back(p);
        frames.push_back(0);
    }
    return frames;
}

class TitleMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterScratchDirectory("title_menu");
        StartScreenTest();
    }
    void TearDown() override {
        StopScreenTest();
        RestoreWorkingDirectory();
    }
    static bool ConfigSaved() { return std::filesystem::exists(kConfigFileName); }
    static void ForgetSave() { std::filesystem::remove(kConfigFileName); }
};

TEST_F(TitleMenuTest, EveryChoiceReachesItsResult) {
    struct Case {
        const char* name;
        int clearedFlags;
        std::vector<int> presses;
        int result;
    };
    const Case cases[] = {
        {"new game", 0, {kShot, kShot}, TitleResult::NewGame},
        {"continue", 0, {kDown, kShot}, TitleResult::Continue},
        {"mission", 0, {kDown, kDown, kShot, kShot, kShot}, TitleResult::Mission},
        // With 8 dolls offered the fourth item is hidden: Down from 2 lands on
        // 4, Up from 4 on 2.
        {"records", 0, {kDown, kDown, kDown, kShot}, TitleResult::Records},
        {"hidden item skipped upward", 0, {kDown, kDown, kDown, kUp, kShot, kShot, kShot},
         TitleResult::Mission},
        {"config", 0, {kUp, kUp, kShot}, TitleResult::Config},
        {"exit", 0, {kUp, kShot}, TitleResult::Exit},
        {"mana action goes to exit", 0, {kDown, kMana, kShot}, TitleResult::Exit},
        {"solo voyage", 0x1, {kDown, kDown, kDown, kShot, kShot, kShot}, TitleResult::SoloVoyage},
        {"destiny13 alone wraps to solo voyage", 0x1,
         {kDown, kDown, kDown, kShot, kDown, kShot, kShot}, TitleResult::SoloVoyage},
        {"destiny13", 0x1F, {kDown, kDown, kDown, kShot, kDown, kShot, kShot}, TitleResult::Destiny13},
        {"cancels lead back", 0x1,
         {kDown, kDown, kDown, kShot, kShot, kMana, kMana, kUp, kShot, kShot, kMana, kMana, kUp,
          kShot},
         TitleResult::Continue},
    };
    for (const Case& c : cases) {
        SetConfigValue(ConfigWord::clearedFlags, c.clearedFlags);
        ForgetSave();
        ScriptInput(Presses(c.presses));
        EXPECT_EQ(RunTitleMenu(), c.result) << c.name;
        EXPECT_TRUE(ConfigSaved()) << c.name;
    }
}

TEST_F(TitleMenuTest, DifficultyAndMissionAreaAreRemembered) {
    SetConfigValue(ConfigWord::difficulty, Difficulty::Nobilmente);
    SetConfigValue(ConfigWord::areasReached + Difficulty::Allemande, 4);
    SetConfigValue(ConfigWord::continueArea, 1);
    // Down to ALLEMANDE, then mission 1 + 2 = 3.
    ScriptInput(Presses({kDown, kDown, kShot, kDown, kShot, kDown, kDown, kShot}));
    EXPECT_EQ(RunTitleMenu(), TitleResult::Mission);
    EXPECT_EQ(GetConfigValue(ConfigWord::difficulty), Difficulty::Allemande);
    EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), 3);
    // The next visit starts on both; a continue changes neither.
    ScriptInput(Presses({kDown, kDown, kShot, kShot, kShot}));
    EXPECT_EQ(RunTitleMenu(), TitleResult::Mission);
    EXPECT_EQ(GetConfigValue(ConfigWord::difficulty), Difficulty::Allemande);
    EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), 3);
    ScriptInput(Presses({kDown, kShot}));
    EXPECT_EQ(RunTitleMenu(), TitleResult::Continue);
    EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), 3);
    // The difficulty wraps from EURIDICE up to DOOMSDAY.
    SetConfigValue(ConfigWord::difficulty, Difficulty::Euridice);
    ScriptInput(Presses({kShot, kUp, kShot}));
    EXPECT_EQ(RunTitleMenu(), TitleResult::NewGame);
    EXPECT_EQ(GetConfigValue(ConfigWord::difficulty), Difficulty::Doomsday);
}

// The mission cursor starts inside the areas reached on the difficulty
// chosen, so an area not yet reached cannot be started.
TEST_F(TitleMenuTest, MissionCursorStaysInTheAreasReached) {
    struct Case {
        int areasReached, continueArea;
        std::vector<int> moves;
        int chosen;
    };
    const Case cases[] = {
        {2, 5, {}, 1},          // brought down to the last area reached
        {0, 3, {}, 0},          // none reached: mission 0 is still offered
        {0, 0, {kDown}, 0},     // and the cursor wraps onto it
        {2, 0, {kUp}, 1},       // wraps over the two areas
        {40, 5, {kDown}, 0},    // a damaged count never passes six areas
    };
    for (const Case& c : cases) {
        SetConfigValue(ConfigWord::difficulty, Difficulty::Euridice);
        SetConfigValue(ConfigWord::areasReached, c.areasReached);
        SetConfigValue(ConfigWord::continueArea, c.continueArea);
        std::vector<int> presses = {kDown, kDown, kShot, kShot};
        presses.insert(presses.end(), c.moves.begin(), c.moves.end());
        presses.push_back(kShot);
        ScriptInput(Presses(presses));
        EXPECT_EQ(RunTitleMenu(), TitleResult::Mission) << c.areasReached << " " << c.continueArea;
        EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), c.chosen)
            << c.areasReached << " " << c.continueArea;
    }
}

TEST_F(TitleMenuTest, DemoStartsAfter1200IdleFramesAndTheMenuComesBack) {
    // Left alone: the demo is chosen on the frame idle passes 1200, then the
    // menu fades out over 32 frames.
    ScriptInput({0});
    EXPECT_EQ(RunTitleMenu(), TitleResult::Demo);
    EXPECT_EQ(ScriptedPumps(), kTitleIdleFrames + 1 + 32);
    EXPECT_TRUE(ConfigSaved());
    // With a sub-menu open the demo comes all the same; a cursor move puts it off.
    std::vector<int> frames = Presses({kShot});
    frames.resize(700, 0);
    frames.push_back(kDown);
    frames.push_back(0);
    ScriptInput(frames);
    EXPECT_EQ(RunTitleMenu(), TitleResult::Demo);
    EXPECT_EQ(ScriptedPumps(), 700 + kTitleIdleFrames + 1 + 32);
    // After the demo the menu is back, on its first item.
    ScriptInput(Presses({kShot, kShot}));
    EXPECT_EQ(RunTitleMenu(), TitleResult::NewGame);
}

TEST_F(TitleMenuTest, ClosingTheWindowSavesNothing) {
    ForgetSave();
    SetConfigValue(ConfigWord::difficulty, Difficulty::Euridice);
    ScriptInput(Presses({kShot, kDown, kDown}), kFadeIn + 5);
    EXPECT_EQ(RunTitleMenu(), TitleResult::Closed);
    EXPECT_FALSE(ConfigSaved());
    EXPECT_EQ(GetConfigValue(ConfigWord::difficulty), Difficulty::Euridice);
}

TEST_F(TitleMenuTest, SplashEndsOnTheReleaseOfShotOrAfterThreeSeconds) {
    ScriptInput({0});
    EXPECT_EQ(ShowSplash(), 0);
    EXPECT_EQ(ScriptedPumps(), 180 + 32);  // counted from the first frame
    ScriptInput(HoldThen(kShot, 50, {0}));
    EXPECT_EQ(ShowSplash(), 0);
    EXPECT_EQ(ScriptedPumps(), 50 + 32);  // released on frame 50, then the fade-out
    ScriptInput({0}, 10);
    EXPECT_EQ(ShowSplash(), -1);
}

TEST(FieldClip, FollowsTheScreenDirection) {
    struct Case {
        int direction;
        const char* clip;
    };
    for (Case c : {Case{ScreenDirection::Normal, "SetClipRect(160,0,640,600)"},
                   Case{ScreenDirection::TurnR, "SetClipRect(40,0,640,480)"},
                   Case{ScreenDirection::TurnL, "SetClipRect(0,0,600,480)"}}) {
        StartScreenTest(c.direction);
        KitTestEnableCallLog(true);
        KitTestClearCallLog();
        SetFieldClipRect();
        EXPECT_EQ(LoggedCalls("SetClipRect"), std::vector<std::string>{c.clip});
        StopScreenTest();
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The whole program on its own data, driven like a player: which screen
// runs is watched through the flow's call table, and each screen gets its
// keys by its own frame count.
enum class Phase { Splash, Title, Area, Pause };

struct Player {
    Phase phase = Phase::Splash;
    int frame = 0;          // frames of the current phase
    int titleVisits = 0;
    int games = 0;
    int demoFlags = 0;
    int areaFrames = 0;     // frames of play
    bool recording = true;  // the first run plays a game; the second is left alone
};
Player player;

void EnterPhase(Phase phase) {
    player.phase = phase;
    player.frame = 0;
}

// A press on frame `at` of the phase, let go on the next.
int PressAt(int frame, int at, int bits) { return frame == at ? bits : 0; }

int PlayerKeys() {
    const int f = player.frame;
    switch (player.phase) {
        case Phase::Title:
            if (!player.recording) return 0;
            if (player.titleVisits == 1) return PressAt(f, 40, kShot) | PressAt(f, 44, kShot);  // NEW GAME
            return PressAt(f, 40, kUp) | PressAt(f, 44, kShot);                                 // EXIT
        case Phase::Area:  // SHOT held in playback fast-forwards the demo
            return player.recording ? PressAt(f, 200, PadBits::Pause) : kShot;
        case Phase::Pause: return PressAt(f, 2, kUp) | PressAt(f, 5, kShot);  // RETURN TITLE
        default: return 0;
    }
}

void OnPlayerPump(void*) {
    ++player.frame;
    if (player.phase == Phase::Area) ++player.areaFrames;
    // Left alone, the program is closed once the menu is back after the demo.
    if (!player.recording && player.titleVisits == 2 && player.frame == 50) KitTestRequestClose();
    KitTestSetPadState(kPadKeyboardAndPad1, FlowDouble::RawFor(PlayerKeys()));
}

class GameFromAFreshFolder : public ::testing::Test {
protected:
    void SetUp() override {
        EnterScratchDirectory("fresh_game");
        fs::create_directory("dat");
        for (const fs::directory_entry& file : fs::directory_iterator(VELKARI_GAME_DIR "/dat"))
            fs::create_symlink(file.path(), fs::path("dat") / file.path().filename());
        KitUseBackend(KitBackend::Headless);
        KitTestSetMessageBoxAnswer(MessageBoxAnswer::No);
        KitTestEnableCallLog(false);
        gFlowCalls = DefaultFlowCalls();
        gFlowCalls.showSplash = [] {
            EnterPhase(Phase::Splash);
            return ShowSplash();
        };
        gFlowCalls.runTitleMenu = [] {
            ++player.titleVisits;
            EnterPhase(Phase::Title);
            return RunTitleMenu();
        };
        gFlowCalls.runGame = [](int area, int flags) {
            ++player.games;
            player.demoFlags = flags;
            return RunGame(area, flags);
        };
        gFlowCalls.runArea = [] {
            EnterPhase(Phase::Area);
            return RunArea();
        };
        gFlowCalls.runPauseMenu = [] {
            EnterPhase(Phase::Pause);
            const int result = RunPauseMenu();
            EnterPhase(Phase::Area);
            return result;
        };
        player = Player();
        KitTestSetPadState(kPadKeyboardAndPad1, 0);
        KitTestSetPumpHook(OnPlayerPump, nullptr);
    }
    void TearDown() override {
        KitTestSetPumpHook(nullptr, nullptr);
        KitTestSetPadState(kPadKeyboardAndPad1, 0);
        KitTestResetMessageBoxAnswer();
        gFlowCalls = DefaultFlowCalls();
        RestoreWorkingDirectory();
    }
};

// A new game played and quit from the pause menu becomes the demo; then the
// program, started on a folder without settings, shows the splash and the
// menu, plays the demo when left alone and comes back to the menu.
TEST_F(GameFromAFreshFolder, PlaysTheDemoWhenLeftAloneAndComesBack) {
    ASSERT_EQ(WinMain(), 0);
    EXPECT_EQ(player.titleVisits, 2);
    EXPECT_EQ(player.games, 1);
    const int played = player.areaFrames;
    EXPECT_GT(played, 200);
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(SaveReplayFile(("dat/zqdemo" + std::to_string(n) + ".rpy").c_str()));
    }
    fs::remove(kConfigFileName);
    player = Player();
    player.recording = false;
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(fs::exists(kConfigFileName));  // the first-run answer was saved at once
    EXPECT_EQ(GetConfigValue(ConfigWord::screenMode), ScreenMode::Window);
    EXPECT_EQ(player.titleVisits, 2);
    EXPECT_EQ(player.games, 1);
    EXPECT_EQ(player.demoFlags, GameFlag::Base | GameFlag::OneArea | GameFlag::Demo | GameFlag::Replay);
    // The demo played the recorded frames back (a PAUSE in the recording
    // opens nothing in playback) and ran on until its game ended.
    EXPECT_GE(player.areaFrames, played);
}

}  // namespace

namespace {

class TitleSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenScript::Start("title_sounds");
        SetConfigValue(ConfigWord::difficulty, Difficulty::Euridice);
    }
    void TearDown() override { ScreenScript::Stop(); }
    static int Count(const std::vector<int>& effects, int id) {
        return static_cast<int>(std::count(effects.begin(), effects.end(), id));
    }
};

// With DOOMSDAY highlighted the warning sounds every 32 idle frames, and
// only on frames after one with nothing held.
TEST_F(TitleSoundTest, DoomsdayWarnsEvery32IdleFrames) {
    namespace R = RawInputBits;
    const auto openAndMoveUp = ScreenScript::Sequence(40, {R::KeyZ, R::Up});  // frames 40 and 44
    for (bool held : {false, true}) {
        ScreenScript::Stop();
        ScreenScript::Start("title_sounds");
        SetConfigValue(ConfigWord::difficulty, Difficulty::Euridice);
        ScreenScript::pads = held ? ScreenScript::Presses({openAndMoveUp, ScreenScript::Hold(R::KeyC, 46, 400)})
                                  : openAndMoveUp;
        ScreenScript::closeAtPump = 150;
        ScreenScript::TakeEffects();
        EXPECT_EQ(RunTitleMenu(), TitleResult::Closed);
        const std::vector<int> effects = ScreenScript::TakeEffects();
        EXPECT_EQ(Count(effects, 2), 1) << held;   // the item confirmed
        EXPECT_EQ(Count(effects, 1), 1) << held;   // the move to DOOMSDAY
        // Idle 0, 32, 64 and 96 by frame 150; NEXT SELECT held silences all but the first.
        EXPECT_EQ(Count(effects, 28), held ? 1 : 4) << held;
    }
}

TEST_F(TitleSoundTest, CancelsSoundAsTheMenuSays) {
    namespace R = RawInputBits;
    // MANA ACTION on the items goes to EXIT with the cancel sound; then the
    // difficulty sub-menu opened and closed again.
    ScreenScript::pads = ScreenScript::Sequence(40, {R::KeyX, R::Down, R::KeyZ, R::KeyX});
    ScreenScript::closeAtPump = 70;
    EXPECT_EQ(RunTitleMenu(), TitleResult::Closed);
    EXPECT_EQ(ScreenScript::TakeEffects(), (std::vector<int>{21, 1, 2, 21}));
}

}  // namespace
