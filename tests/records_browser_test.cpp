#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/game_state.h"
#include "core/world/world.h"
#include "flow/flow_calls.h"
#include "flow/game_flow.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit_test.h"
#include "screens/records_browser.h"
#include "screens/results.h"
#include "tests/determinism.h"
#include "tests/foundation_support.h"
#include "tests/screen_script.h"

namespace {

namespace R = RawInputBits;
using ScreenScript::Sequence;

constexpr int kShot = R::KeyZ, kMana = R::KeyX;
// Pumps until the REPLAY tab (reached from tab 0 by Left at frame 40) has
// scanned the slots: 3 frames, then 25 pumps of the scan itself.
constexpr int kScanned = 40 + 2 + 3 + 25 + 4;

struct Played {
    int area, flags, score;
};
std::vector<Played> played;

// A replay file in `slot` whose areas `scored` have end scores.
void WriteReplay(int slot, int finalScore, const std::vector<int>& scored, int version = 103,
                 int slowRatio = 0) {
    SetConfigValue(ConfigWord::difficulty, 1);
    BeginReplayRecording();
    for (int i = 0; i < 40; ++i) PushReplayValue(0);
    SetReplayValue(ReplayHeader::version, version);
    SetReplayValue(ReplayHeader::finalScore, finalScore);
    SetReplayValue(ReplayHeader::gameFlags, GameFlag::Base);
    SetReplayValue(ReplayHeader::slowFrameRatio, slowRatio);
    for (int a : scored) SetReplayValue(ReplayHeader::areaEndScore + a, 100 + a);
    ASSERT_TRUE(SaveReplay(slot));
}

// Tab REPLAY, then the presses once the scan is done.
std::function<int(int)> InReplayTab(const std::vector<int>& presses) {
    return ScreenScript::Presses({Sequence(40, {R::Left}), Sequence(kScanned, presses)});
}

class RecordsBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenScript::Start("records_browser");
        played.clear();
        gFlowCalls = DefaultFlowCalls();
        gFlowCalls.runGame = [](int area, int flags) {
            played.push_back({area, flags, GetReplayValue(ReplayHeader::finalScore)});
            return 0;
        };
    }
    void TearDown() override {
        gFlowCalls = DefaultFlowCalls();
        ScreenScript::Stop();
    }
};

}  // namespace

TEST_F(RecordsBrowserTest, AReplaySavedFromTheResultsIsListedAndDeleted) {
    SetConfigValue(ConfigWord::continueCount, 0);
    CreateGameState(0);
    SetGameValue(GameField::score, 777);
    BeginReplayRecording();
    for (int i = 0; i < 40; ++i) PushReplayValue(0);
    StoreAreaEndScore(0);
    ScreenScript::pads = Sequence(40, {R::Left, kShot});
    ASSERT_EQ(ShowResults(), 0);
    ASSERT_GE(GetReplayFileSize(0), 0);

    ScreenScript::pumps = 0;
    ScreenScript::TakeEffects();
    // Open it, DELETE, ask, YES, delete; wait for the new scan; leave.
    std::vector<int> presses = {kShot, R::Right, kShot, R::Left, kShot};
    presses.resize(presses.size() + 10, 0);
    presses.push_back(kShot);   // nothing left to open
    presses.push_back(kMana);
    ScreenScript::pads = InReplayTab(presses);
    EXPECT_EQ(RunRecordsBrowser(), 0);
    EXPECT_LT(GetReplayFileSize(0), 0);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(ScreenScript::TakeEffects(), (std::vector<int>{1, 2, 1, 2, 1, 2, 2}));
}

TEST_F(RecordsBrowserTest, EveryListedReplayCanBeReachedAndPlayed) {
    for (int slot = 0; slot < 20; ++slot) WriteReplay(slot, slot * 10 + 1, {0, 1});
    WriteReplay(40, 401, {2, 3});
    // Down 17 times reaches the 18th row on the second page; Up twice
    // crosses back to the first page's last row; Down to the end.
    std::vector<int> presses(17, R::Down);
    presses.push_back(kShot);
    presses.push_back(kShot);          // plays 171 from area 0
    presses.push_back(kMana);
    presses.push_back(R::Up);
    presses.push_back(R::Up);
    presses.push_back(kShot);
    presses.push_back(R::Down);        // area 1
    presses.push_back(kShot);          // plays 151 from area 1
    presses.push_back(kMana);
    for (int i = 0; i < 8; ++i) presses.push_back(R::Down);
    presses.push_back(kShot);
    presses.push_back(kShot);          // plays 401 from its first scored area, 2
    presses.push_back(kMana);
    presses.push_back(kMana);
    ScreenScript::pads = InReplayTab(presses);
    EXPECT_EQ(RunRecordsBrowser(), 0);
    ASSERT_EQ(played.size(), 3u);
    const int replay = GameFlag::Base | GameFlag::Replay;
    EXPECT_EQ(played[0].score, 171);
    EXPECT_EQ(played[0].area, 0);
    EXPECT_EQ(played[0].flags, replay);
    EXPECT_EQ(played[1].score, 151);
    EXPECT_EQ(played[1].area, 1);
    EXPECT_EQ(played[1].flags, replay | GameFlag::OneArea);
    EXPECT_EQ(played[2].score, 401);
    EXPECT_EQ(played[2].area, 2);
}

// The tint each listed slot number is drawn in: the tint in force at the
// draws of its two digits (screen x 180 and 191, 8 below the row's top).
std::vector<std::string> SlotNumberTints(const std::vector<std::string>& calls, int rows) {
    std::vector<std::string> tints(rows);
    std::string tint = "none";
    for (const std::string& call : calls) {
        if (call.rfind("SetDrawTint(", 0) == 0) tint = call;
        if (call.rfind("DrawImageRotated(", 0) != 0) continue;
        const std::vector<double> n = CallNumbers(call);
        const int row = ((int)n.at(1) - 120) / 16;
        if ((n[0] == 180 || n[0] == 191) && (int)n[1] % 16 == 8 && row >= 0 && row < rows) {
            if (!tints[row].empty() && tints[row] != tint) tint = "mixed";
            tints[row] = tint;
        }
    }
    return tints;
}

// The slot number takes no tint of its own: the first row's is the headers'
// red, each later row's the last tint of the row above (the DERAY figure's
// red when it is above 100 %, else the yellow of the mode and score).
TEST_F(RecordsBrowserTest, SlotNumbersKeepTheTintInForce) {
    const std::string red = "SetDrawTint(255,127,127)", yellow = "SetDrawTint(255,255,127)";
    struct Case {
        int firstRatio;
        std::vector<std::string> tints;
    } cases[] = {{5000, {red, yellow, yellow}}, {10500, {red, red, yellow}}};
    for (const Case& c : cases) {
        WriteReplay(0, 10, {0}, 103, c.firstRatio);
        WriteReplay(1, 20, {0});
        WriteReplay(2, 30, {0});
        static std::vector<std::string> frame;
        frame.clear();
        ScreenScript::pumps = 0;
        ScreenScript::onPump = [](int pump) {
            if (pump == kScanned + 4) KitTestClearCallLog();
            if (pump == kScanned + 5) frame = KitTestCallLog();
        };
        ScreenScript::pads = InReplayTab({0, 0, 0, kMana});
        EXPECT_EQ(RunRecordsBrowser(), 0);
        ScreenScript::onPump = nullptr;
        EXPECT_EQ(SlotNumberTints(frame, 3), c.tints) << c.firstRatio;
    }
}

TEST_F(RecordsBrowserTest, RefusedReplaysAreNotPlayed) {
    WriteReplay(0, 1, {0}, 102);   // too old
    WriteReplay(1, 2, {});         // no area scored: does not open
    WriteReplay(2, 3, {0});        // damaged after the scan
    ScreenScript::onPump = [](int frame) {
        if (frame == kScanned) std::ofstream("replay/zqrpy02.rpy") << "damaged";
    };
    ScreenScript::pads = InReplayTab({kShot, kShot, kMana, R::Down, kShot, R::Down, kShot, kShot,
                                      kMana, kMana});
    EXPECT_EQ(RunRecordsBrowser(), 0);
    EXPECT_TRUE(played.empty());
    std::vector<int> effects = ScreenScript::TakeEffects();
    EXPECT_EQ(effects, (std::vector<int>{1, 2, 20, 2, 1, 20, 1, 2, 20, 2, 2}));
}

TEST_F(RecordsBrowserTest, NoReplayFilesAndAWindowClosedDuringTheScan) {
    ScreenScript::pads = InReplayTab({kShot, kMana});
    EXPECT_EQ(RunRecordsBrowser(), 0);
    EXPECT_EQ(ScreenScript::TakeEffects(), (std::vector<int>{1, 2}));   // SHOT does nothing

    ScreenScript::pumps = 0;
    ScreenScript::pads = InReplayTab({});
    ScreenScript::closeAtPump = 40 + 2 + 3 + 10;
    EXPECT_EQ(RunRecordsBrowser(), -1);
}

namespace {

// The browser's playback of a recorded game, its world taken pass by pass.
WorldTrace playedTrace;
int quitPass = 0;

void TakePlayedPass() {
    playedTrace.push_back(CaptureWorld());
    EndFrame();
    // The live PAUSE ends a replay at the pass the recording was quit on.
    bool quit = (int)playedTrace.size() == quitPass;
    KitTestSetPadState(kPadKeyboardAndPad1, quit ? R::KeyEsc : 0);
}

int RunGameTakingTheWorld(int area, int flags) {
    played.push_back({area, flags, GetReplayValue(ReplayHeader::finalScore)});
    FlowCalls browserCalls = gFlowCalls;
    gFlowCalls = DefaultFlowCalls();
    gFlowCalls.endFrame = TakePlayedPass;
    ScreenScript::InstallPumpHook(false);
    KitTestSetPadState(kPadKeyboardAndPad1, 0);
    int result = RunGame(area, flags);
    ScreenScript::InstallPumpHook(true);
    gFlowCalls = browserCalls;
    return result;
}

// Records the game as slot 7's replay, listed: the list opens only replays
// with a scored area, so area 0 gets a score (a header word the playback of
// area 0 does not read).
WorldTrace RecordListedReplay(const ScriptedGame& game) {
    std::filesystem::create_directories("replay");
    WorldTrace recorded = RecordScriptedGame(game, "replay/zqrpy07.rpy");
    std::fstream file("replay/zqrpy07.rpy", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4 * ReplayHeader::areaEndScore);
    const char one[4] = {1, 0, 0, 0};
    file.write(one, 4);
    ScreenScript::InstallPumpHook(true);
    return recorded;
}

// Opens slot 7's replay from the list and plays it; once back, closes it
// and leaves.
std::function<int(int)> PlayListedReplayAndLeave() {
    auto script = InReplayTab({kShot, kShot});
    return [script](int frame) {
        if (played.empty()) return script(frame);
        static int back = -1;
        if (back < 0) back = frame;
        return Sequence(back + 2, {kMana, kMana})(frame);
    };
}

}  // namespace

TEST_F(RecordsBrowserTest, AListedReplayPlaysBackExactlyThroughTheGame) {
    ScriptedGame game;
    game.quitPass = 300;
    WorldTrace recorded = RecordListedReplay(game);
    ASSERT_GT((int)recorded.size(), game.quitPass);

    playedTrace.clear();
    quitPass = game.quitPass;
    gFlowCalls.runGame = RunGameTakingTheWorld;
    ScreenScript::pads = PlayListedReplayAndLeave();
    EXPECT_EQ(RunRecordsBrowser(), 0);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].area, 0);
    EXPECT_EQ(CompareWorldTraces(recorded, playedTrace), "");
    EXPECT_EQ(playedTrace.size(), recorded.size());
}

namespace {

// The playback with SHOT held from its first pass to its last.
int RunGameFastForwarded(int area, int flags) {
    played.push_back({area, flags, GetReplayValue(ReplayHeader::finalScore)});
    ScreenScript::InstallPumpHook(false);
    KitTestSetPadState(kPadKeyboardAndPad1, kShot);
    int result = RunGame(area, flags);
    ScreenScript::InstallPumpHook(true);
    return result;
}

}  // namespace

TEST_F(RecordsBrowserTest, FastForwardEndsWithThePlayback) {
    ScriptedGame game;
    game.quitPass = 100;
    ASSERT_FALSE(RecordListedReplay(game).empty());
    gFlowCalls.runGame = RunGameFastForwarded;
    // Each browser frame after the playback: its flips and its interval.
    struct Frame {
        int flips, interval;
    };
    std::vector<Frame> after;
    int mark = 0;
    ScreenScript::onPump = [&](int) {
        if (!played.empty()) after.push_back({(int)LoggedCalls("FlipScreen").size(),
                                              FrameTiming.pacingMark - mark});
        mark = FrameTiming.pacingMark;
        KitTestClearCallLog();
    };
    ScreenScript::pads = PlayListedReplayAndLeave();
    EXPECT_EQ(RunRecordsBrowser(), 0);
    ASSERT_EQ(played.size(), 1u);
    // The first pump after it closes the playback's last pass.
    ASSERT_GT(after.size(), 4u);
    for (size_t i = 1; i < after.size(); ++i) {
        EXPECT_EQ(after[i].flips, 1) << "frame " << i;
        EXPECT_TRUE(after[i].interval == 16 || after[i].interval == 17)
            << "frame " << i << ": " << after[i].interval << " ms";
    }
}
