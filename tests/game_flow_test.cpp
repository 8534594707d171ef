/*
 * Plays whole games through RunGame with the area loop replaced by a lambda, then checks which
 * areas were entered, which screens followed, and what was left in the game state, the config and
 * the settings file. The fixture's lambda notes the area and the gems found at its start, then
 * writes the scripted gems and end state for RunGame to act on. A test fills the scripts first and
 * clears areasPlayed between games, because its length is the index into them. The playback tests
 * record a game, save and load it, and run it again with kReplayFlags.
 */
#include "flow/game_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/player/player_update.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/flow_calls.h"
#include "screens/results.h"
#include "tests/flow_double.h"
#include "tests/foundation_support.h"
#include "tests/stage_double.h"

namespace {

// The game flow with the area loop stood in for: each area "played" ends in
// the next scripted state, with the gems it sets.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests save replays under bare names such as four.rpy, so they land in this directory
        // and not where the test program was started.
        EnterScratchDirectory("game_flow");
        ASSERT_EQ(StartTestKit(), 0);
        StageDouble::Install();
        FlowDouble::Install();
        // Tests work out config words from this difficulty (bestGems + 6 * difficulty + area), so
        // it has to be the one RunGame plays with.
        SetConfigValue(ConfigWord::difficulty, Difficulty::Nobilmente);
        SetConfigValue(ConfigWord::continueCount, 0);
        FlowDouble::runArea = [this] {
            areasPlayed.push_back(GetGameValue(GameField::area));
            gemsAtStart.push_back(GetGameValue(GameField::gems));
            // The area just entered is already in the list, so the first one reads index 0. If
            // areasPlayed is not cleared before a second game, the scripts go on where the first
            // game stopped.
            const size_t i = areasPlayed.size() - 1;
            if (i < gemsSet.size()) SetGameValue(GameField::gems, gemsSet[i]);
            // Past the end of the script an area quits, so a game that goes on longer than planned
            // still comes to an end.
            SetGameValue(GameField::areaState, i < ends.size() ? ends[i] : AreaState::Quit);
            return 0;
        };
    }
    // Undoes SetUp in reverse. The area lambda holds a pointer to this fixture, so it must not be
    // called after the fixture is gone.
    void TearDown() override {
        FlowDouble::Remove();
        StageDouble::Remove();
        StopTestKit();
        RestoreWorkingDirectory();
    }

    // Records a game through areas 0 to 3 (3 a game over) and loads it back.
    void RecordFourAreaReplay() {
        ends = {AreaState::Cleared, AreaState::Cleared, AreaState::Cleared, AreaState::GameOver};
        ASSERT_EQ(RunGame(0, GameFlag::Base), 0);
        ASSERT_TRUE(SaveReplayFile("four.rpy"));
        ASSERT_EQ(LoadReplayFile("four.rpy"), 1);
        // Clearing this list sets the script index back to 0. As ends keeps its four entries, a
        // playback from area 0 meets the same end states as the recording.
        areasPlayed.clear();
        FlowDouble::log.clear();
    }

    std::vector<int> ends;      // the state each area ends in
    // May be shorter than ends: an area without an entry leaves the gems as it found them.
    std::vector<int> gemsSet;   // the gems each area leaves
    // RetryStartsAFreshGameState stores scores in gemsAtStart instead of gems.
    std::vector<int> areasPlayed, gemsAtStart;
};

// Base stays set because the recordings in these tests are made with it.
constexpr int kReplayFlags = GameFlag::Replay | GameFlag::Base;

TEST_F(GameFlowTest, AreaEndsLeadOnAsTheModeSays) {
    using V = std::vector<int>;
    using S = std::vector<std::string>;
    const int C = AreaState::Cleared, G = AreaState::GameOver, Q = AreaState::Quit;
    // One row is one game: the start area, the flags and the scripted ends go in, and the areas,
    // the screens and the final area field come out. The two retry rows differ in where they
    // restart: a mission begins its own area 2 again, while a plain game retried in area 3 goes
    // back to area 0.
    struct Case {
        const char* name;
        int area, flags;
        V ends, played;
        S screens;
        // Clearing area 5, the last, moves the field on to 6. A game over or a quit leaves it on
        // the area where it happened, and a cleared mission or single area does not move it
        // either.
        int lastAreaField;
    } cases[] = {
        {"new game over", 0, GameFlag::Base, {C, G}, {0, 1}, {"showResults"}, 1},
        {"quit", 0, GameFlag::Base, {C, Q}, {0, 1}, {}, 1},
        {"last area cleared", 4, GameFlag::Base, {C, C}, {4, 5}, {"showEnding", "showResults"}, 6},
        {"mission cleared", 2, GameFlag::Base | GameFlag::Mission, {C}, {2}, {"showResults"}, 2},
        {"one area cleared", 1, GameFlag::Base | GameFlag::OneArea, {C}, {1}, {"showResults"}, 1},
        {"mission retried", 2, GameFlag::Base | GameFlag::Mission, {AreaState::Retry, Q}, {2, 2}, {}, 2},
        {"game retried", 3, GameFlag::Base, {AreaState::Retry, Q}, {3, 0}, {}, 0},
    };
    for (const Case& c : cases) {
        ends = c.ends;
        areasPlayed.clear();
        FlowDouble::log.clear();
        EXPECT_EQ(RunGame(c.area, c.flags), 0) << c.name;
        EXPECT_EQ(areasPlayed, c.played) << c.name;
        EXPECT_EQ(FlowDouble::log, c.screens) << c.name;
        EXPECT_EQ(GetGameValue(GameField::area), c.lastAreaField) << c.name;
    }
}

TEST_F(GameFlowTest, RetryStartsAFreshGameState) {
    ends = {AreaState::Retry, AreaState::Quit};
    FlowDouble::runArea = [this] {
        areasPlayed.push_back(GetGameValue(GameField::area));
        gemsAtStart.push_back(GetGameValue(GameField::score));
        // A state kept across the retry would show this score at the second start, and the list
        // would read {0, 777}.
        SetGameValue(GameField::score, 777);
        SetGameValue(GameField::areaState, ends[areasPlayed.size() - 1]);
        return 0;
    };
    EXPECT_EQ(RunGame(2, GameFlag::Base | GameFlag::Mission), 0);
    EXPECT_EQ(gemsAtStart, (std::vector<int>{0, 0}));  // the score restarted
}

TEST_F(GameFlowTest, BestGemsOfAnAreaAreRaisedOnlyWhenBeaten) {
    // Each difficulty has six words, one for each area from 0 to 5. The game starts in area 2, so
    // + 3 is the word of the area entered once that one is cleared.
    const int word = ConfigWord::bestGems + 6 * Difficulty::Nobilmente + 3;
    for (int gems : {150, 100}) {
        // Put back for each round, since the round with 150 gems raises it. The round with 100
        // must leave 120 standing, while lastGems follows the game both times.
        SetConfigValue(word, 120);
        areasPlayed.clear();
        ends = {AreaState::Cleared, AreaState::Quit};
        // Both areas leave the same amount, so the expected values do not depend on which of the
        // two they are taken from.
        gemsSet = {gems, gems};
        EXPECT_EQ(RunGame(2, GameFlag::Base), 0);
        EXPECT_EQ(GetConfigValue(word), gems > 120 ? gems : 120) << gems;
        EXPECT_EQ(GetConfigValue(ConfigWord::lastGems), gems);
    }
}

TEST_F(GameFlowTest, EveryGameStartsWithNoKeyHeldForNewPresses) {
    // A key held at the end of the last game would otherwise hide a new press
    // on a replay's first frame, and the playback would part from the record.
    ends = {AreaState::Quit};
    // Not a possible expected result, so an area that never ran is told apart from one that saw no
    // key held.
    int seen = -1;
    FlowDouble::runArea = [&] {
        seen = GetPreviousInput();
        SetGameValue(GameField::areaState, AreaState::Quit);
        return 0;
    };
    // Stands for keys still held when an earlier game ended. RunGame has to clear them before it
    // enters the area, or seen would hold these two bits.
    SetPreviousInput(PadBits::NextSelect | PadBits::Shot);
    EXPECT_EQ(RunGame(0, GameFlag::Base), 0);
    EXPECT_EQ(seen, 0);
}

TEST_F(GameFlowTest, ContinueAndMissionStartWithTheAreasBestGems) {
    // The word of area 2, where all three games start. A continue count of 1 or the mission flag
    // alone is enough to begin with its 345 gems; a plain start begins with 0.
    SetConfigValue(ConfigWord::bestGems + 6 * Difficulty::Nobilmente + 2, 345);
    ends = {AreaState::Quit};
    struct Case {
        int continues, flags, gems;
    } cases[] = {{1, GameFlag::Base, 345},
                 {0, GameFlag::Base | GameFlag::Mission, 345},
                 {0, GameFlag::Base, 0}};
    for (const Case& c : cases) {
        SetConfigValue(ConfigWord::continueCount, c.continues);
        // Entry 0 has to belong to this round, and the size check below counts on one area for
        // each game.
        gemsAtStart.clear();
        areasPlayed.clear();
        EXPECT_EQ(RunGame(2, c.flags), 0);
        ASSERT_EQ(gemsAtStart.size(), 1u);
        EXPECT_EQ(gemsAtStart[0], c.gems) << c.continues << " " << c.flags;
    }
}

TEST_F(GameFlowTest, ReplayPlaysTheRecordedAreasWithoutResultsOrEnding) {
    RecordFourAreaReplay();
    EXPECT_EQ(RunGame(0, kReplayFlags), 0);
    EXPECT_EQ(areasPlayed, (std::vector<int>{0, 1, 2, 3}));
    // The recording ends in a game over, which brings up the results in a played game; the
    // playback of the same end must show no screen.
    EXPECT_TRUE(FlowDouble::log.empty());
}

TEST_F(GameFlowTest, ReplayClearingTheLastAreaEndsWithoutTheEnding) {
    ends = {AreaState::Cleared, AreaState::Cleared};
    ASSERT_EQ(RunGame(4, GameFlag::Base), 0);
    // Makes sure that the played game did show both screens, so that the empty log after the
    // playback means something.
    ASSERT_EQ(FlowDouble::log, (std::vector<std::string>{"showEnding", "showResults"}));
    ASSERT_TRUE(SaveReplayFile("last.rpy"));
    ASSERT_EQ(LoadReplayFile("last.rpy"), 1);
    areasPlayed.clear();
    FlowDouble::log.clear();
    EXPECT_EQ(RunGame(4, kReplayFlags), 0);
    EXPECT_EQ(areasPlayed, (std::vector<int>{4, 5}));
    EXPECT_TRUE(FlowDouble::log.empty());
    EXPECT_EQ(GetGameValue(GameField::area), 5);  // not moved on to 6
}

TEST_F(GameFlowTest, ReplayLackingAnAreaEndsThePlaybackThere) {
    RecordFourAreaReplay();
    // No block for area 5: the playback ends before the area is entered.
    EXPECT_EQ(RunGame(5, kReplayFlags), -1);
    EXPECT_TRUE(areasPlayed.empty());
    // Blocks for 2 and 3, none for 4: area 3 is cleared, 4 is never played.
    ends = {AreaState::Cleared, AreaState::Cleared};
    // The refused game above added nothing to areasPlayed, so area 2 reads ends[0] and area 3
    // reads ends[1], both cleared. This playback got to play areas and returns 0, where the one
    // that found no first block returned -1.
    EXPECT_EQ(RunGame(2, kReplayFlags), 0);
    EXPECT_EQ(areasPlayed, (std::vector<int>{2, 3}));
    EXPECT_TRUE(FlowDouble::log.empty());
}

TEST_F(GameFlowTest, StartAreaOutsideTheGameIsRefused) {
    SetConfigValue(ConfigWord::continueArea, 1);
    // The areas run from 0 to 5, so -1 and 6 lie just outside on either side. The refusal returns
    // 0 and must not touch the stored continue area.
    for (int area : {-1, 6, 99}) {
        EXPECT_EQ(RunGame(area, GameFlag::Base), 0) << area;
        EXPECT_TRUE(areasPlayed.empty()) << area;
        EXPECT_TRUE(FlowDouble::log.empty()) << area;
        EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), 1) << area;
    }
}

TEST_F(GameFlowTest, ClosedWindowEndsTheGameAfterTheArea) {
    FlowDouble::runArea = [this] {
        areasPlayed.push_back(GetGameValue(GameField::area));
        // No end state is written here, so RunGame has to stop on the close itself and must not go
        // on to area 1 or the results.
        KitTestRequestClose();
        return -1;  // the area's own pump saw the close; the state stays Playing
    };
    EXPECT_EQ(RunGame(0, GameFlag::Base), -1);
    EXPECT_EQ(areasPlayed.size(), 1u);
    EXPECT_TRUE(FlowDouble::log.empty());
}

namespace fs = std::filesystem;

// A game's records (its results and play time) reach the settings file as the
// game ends, also when the window is then closed on the results or on the
// title menu; a game cut short by a close in an area, a menu or the ending,
// and a playback, write nothing.
TEST_F(GameFlowTest, AGamesRecordsReachTheSettingsFileAsItEnds) {
    const int C = AreaState::Cleared, G = AreaState::GameOver, Q = AreaState::Quit;
    // Serves as the script's mark for a close inside an area: the lambda below requests the close
    // when it meets this state.
    const int closedInArea = AreaState::Playing;
    const int base = GameFlag::Base;
    const int d = Difficulty::Nobilmente;
    const int topScore = ConfigWord::scoreTable + ConfigWord::kScoreTableStride * d;
    // Six words for each difficulty, as with the best gems; + 2 because the mission row plays area
    // 2.
    const int missionBest = ConfigWord::missionBest + 6 * d + 2;
    // The screen that requests the close. A close in an area is scripted through ends instead, and
    // the rows closed on the title need no request, since RunGame has returned by then.
    enum Close { None, OnResults, InEnding };
    struct Case {
        const char* name;
        int area, flags;
        std::vector<int> ends;
        Close close;
        bool saved;
        int recordWord;   // a record the results enter (-1 none), with the score
    } cases[] = {
        {"game over, closed on the results", 0, base, {C, G}, OnResults, true, topScore},
        {"mission cleared, closed on the results", 2, base | GameFlag::Mission, {C}, OnResults, true,
         missionBest},
        {"game over, closed on the title after it", 0, base, {G}, None, true, -1},
        {"quit, closed on the title after it", 0, base, {C, Q}, None, true, -1},
        {"last area cleared, closed in the ending", 5, base, {C}, InEnding, false, -1},
        {"closed in an area or its menus", 0, base, {C, closedInArea}, None, false, -1},
        {"playback", 0, kReplayFlags, {C, G}, None, false, -1},
    };
    for (const Case& c : cases) {
        // A close requested in the last row must not reach this one, so each row gets a newly
        // started kit.
        StopTestKit();
        ASSERT_EQ(StartTestKit(), 0);
        // Puts the doubles back in place of the screen calls an earlier row may have set in
        // gFlowCalls.
        FlowDouble::Install();
        SetConfigValue(ConfigWord::difficulty, d);
        SetConfigValue(ConfigWord::continueCount, 0);
        ends = c.ends;
        // Static, so that the lambda can use it while capturing only this; it has to be set to 0
        // for every row.
        static int areaIndex;
        areaIndex = 0;
        FlowDouble::runArea = [this] {
            // Each area takes 65 seconds of play, so a game of two areas must leave at least 130
            // in playSeconds.
            KitTestAdvanceClock(65000);
            SetGameValue(GameField::score, 4321);
            const int end = ends[areaIndex++ % ends.size()];
            SetGameValue(GameField::areaState, end);
            if (end != AreaState::Playing) return 0;
            KitTestRequestClose();
            return -1;
        };
        // The playback row first plays and records a normal game. The index then goes back to 0 so
        // that the playback meets the same ends.
        if ((c.flags & GameFlag::Replay) != 0) {
            ASSERT_EQ(RunGame(c.area, base), 0) << c.name;
            ASSERT_TRUE(SaveReplayFile("played.rpy"));
            ASSERT_EQ(LoadReplayFile("played.rpy"), 1);
            areaIndex = 0;
        }
        if (c.close == OnResults) {
            // Closes the window and then opens the real results screen, which has to enter the
            // score of 4321 with the close already pending.
            gFlowCalls.showResults = [] {
                KitTestRequestClose();
                return ShowResults();
            };
        }
        if (c.close == InEnding) {
            gFlowCalls.showEnding = [] {
                KitTestRequestClose();
                return -1;
            };
            gFlowCalls.showResults = ShowResults;
        }
        // The game recorded for the playback row also ends normally, and earlier rows leave files
        // too. Without this the check would find a file this game did not write.
        fs::remove(kConfigFileName);
        RunGame(c.area, c.flags);
        EXPECT_EQ(fs::exists(kConfigFileName), c.saved) << c.name;
        if (!c.saved || !fs::exists(kConfigFileName)) continue;
        // Started again: the settings come from the file alone.
        SetDefaultConfig();
        ASSERT_EQ(LoadConfigFile(kConfigFileName), kConfigFileBytes) << c.name;
        EXPECT_GE(GetConfigValue(ConfigWord::playSeconds), 65 * (int)c.ends.size()) << c.name;
        if (c.recordWord >= 0) EXPECT_EQ(GetConfigValue(c.recordWord), 4321) << c.name;
    }
}

}  // namespace

