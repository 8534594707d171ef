/*
 * Checks how a finished game reaches the stored records and what the results screen does with its
 * replay. The tests stage a game with MakeGame, then call EnterGameRecords directly or run
 * ShowResults against scripted pad input, and read the outcome from config words, replay files and
 * effect numbers. Config, game state and the replay buffer outlive a call, so a case sets its own
 * scores or continue count first and builds a new game for each attempt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "screens/records.h"
#include "screens/results.h"
#include "tests/screen_script.h"

namespace {

namespace R = RawInputBits;
using ScreenScript::Sequence;

constexpr int kLive = 40;   // the fade-in is over
constexpr int kShot = R::KeyZ, kMana = R::KeyX;

// A difficulty owns 32 words and a row three, so ten rows fill 30 of them: score, gems, then the
// area word. Row(1, 2, 2) reads scoreTable + 32 + 6 + 2.
int Row(int d, int row, int word) {
    return GetConfigValue(ConfigWord::scoreTable + 32 * d + 3 * row + word);
}

// Writes the score word of all ten rows, with 0 past the end of the list, so {} clears the scores.
// The gems and area words keep what they held.
void SetRowScores(int d, const std::vector<int>& scores) {
    for (int i = 0; i < 10; ++i)
        SetConfigValue(ConfigWord::scoreTable + 32 * d + 3 * i, i < (int)scores.size() ? scores[i] : 0);
}

// A finished game of difficulty d with its recording in the replay buffer.
void MakeGame(int d, int flags, int score, int area, int gems) {
    CreateGameState(d);
    SetGameValue(GameField::gameFlags, flags);
    SetGameValue(GameField::score, score);
    SetGameValue(GameField::area, area);
    SetGameValue(GameField::gems, gems);
    BeginReplayRecording();
    for (int i = 0; i < 50; ++i) PushReplayValue(0x10);
    SetReplayValue(ReplayHeader::areaEndScore + 0, score);
    SetMissDoll(0, 3);
    SetReplayValue(ReplayHeader::misses, 1);
}

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenScript::Start("results");
        // With 1 or 2 continues the screen refuses the offer to save, so a count left by an
        // earlier test would change the result.
        SetConfigValue(ConfigWord::continueCount, 0);
    }
    void TearDown() override { ScreenScript::Stop(); }
};

}  // namespace

TEST_F(ResultsTest, AGameEntersTheRecordOfItsModeAndDifficulty) {
    SetRowScores(1, {900, 500, 300, 200, 190, 180, 170, 160, 150, 140});
    MakeGame(1, GameFlag::Base, 500, 3, 77);
    EXPECT_TRUE(EnterGameRecords(1234));
    // An equal score goes below the stored one; the rest move down, row 9 drops.
    EXPECT_EQ(Row(1, 1, 0), 500);
    EXPECT_EQ(Row(1, 2, 0), 500);
    EXPECT_EQ(Row(1, 2, 1), 77);
    // The area is in the low 16 bits with the argument above it: 1234 x 65536 + 3 = 80871427.
    EXPECT_EQ(Row(1, 2, 2), 3 + (1234 << 16));
    EXPECT_EQ(Row(1, 3, 0), 300);
    EXPECT_EQ(Row(1, 9, 0), 150);

    // Below all ten rows: nothing changes.
    MakeGame(1, GameFlag::Base, 100, 1, 5);
    EXPECT_FALSE(EnterGameRecords(0));
    EXPECT_EQ(Row(1, 9, 0), 150);

    // Into an empty table of another difficulty: its first row only.
    MakeGame(3, GameFlag::Base, 40, 6, 9);
    EXPECT_TRUE(EnterGameRecords(0));
    EXPECT_EQ(Row(3, 0, 0), 40);
    EXPECT_EQ(Row(3, 0, 2), 6);
    EXPECT_EQ(Row(3, 1, 0), 0);

    // These modes keep a single best score per word instead of ten rows. The mission offset 12 +
    // 4, for difficulty 2 and area 4, fits six words a difficulty plus the area.
    struct Case {
        const char* what;
        int flags, d, area, doll, word;
    } bests[] = {
        {"mission", GameFlag::Base | GameFlag::Mission, 2, 4, 0, ConfigWord::missionBest + 12 + 4},
        {"solo voyage", GameFlag::SoloVoyage, 0, 2, 5, ConfigWord::soloVoyageBest + 20},
        {"destiny13", GameFlag::Destiny13, 3, 5, 12, ConfigWord::destiny13Best + 3},
    };
    for (const Case& c : bests) {
        SetRowScores(c.d, {});
        // The stored 600 loses to 700 and the later 650 does not beat it, so both outcomes run on
        // one word. nextDoll is written after MakeGame because that call creates the state anew.
        SetConfigValue(c.word, 600);
        MakeGame(c.d, c.flags, 700, c.area, 1);
        SetGameValue(GameField::nextDoll, c.doll);
        EXPECT_TRUE(EnterGameRecords(0)) << c.what;
        EXPECT_EQ(GetConfigValue(c.word), 700) << c.what;
        EXPECT_EQ(Row(c.d, 0, 0), 0) << c.what << ": the score table stays";
        MakeGame(c.d, c.flags, 650, c.area, 1);
        SetGameValue(GameField::nextDoll, c.doll);
        EXPECT_FALSE(EnterGameRecords(0)) << c.what;
        EXPECT_EQ(GetConfigValue(c.word), 700) << c.what;
    }

    // A difficulty or doll outside the tables addresses no word.
    SetDefaultConfig();
    MakeGame(0, GameFlag::Base, 1000, 1, 1);
    // Written after MakeGame, which is given a valid 0, so the first call to meet the bad
    // difficulty is EnterGameRecords.
    SetGameValue(GameField::difficulty, 4);
    EXPECT_FALSE(EnterGameRecords(0));
    MakeGame(0, GameFlag::SoloVoyage, 1000, 1, 1);
    SetGameValue(GameField::nextDoll, 13);
    EXPECT_FALSE(EnterGameRecords(0));
    for (int w = ConfigWord::scoreTable; w < kConfigWords; ++w) {
        int fresh = GetConfigValue(w);
        SetDefaultConfig();
        EXPECT_EQ(GetConfigValue(w), fresh) << "word " << w;
    }
}

TEST_F(ResultsTest, YesSavesTheReplayInTheFirstFreeSlotWithItsResultWords) {
    std::filesystem::create_directories("replay");
    // The name alone occupies slot 0, whatever the file holds, so the save has to go to slot 1.
    std::ofstream("replay/zqrpy00.rpy") << "taken";
    MakeGame(2, GameFlag::Base | GameFlag::NewGame, 4321, 3, 10);
    // SHOT before a choice does nothing; Right then Left, then SHOT.
    ScreenScript::pads = Sequence(kLive, {kShot, R::Right, R::Left, kShot});
    EXPECT_EQ(ShowResults(), 0);
    EXPECT_GT(ScreenScript::pumps, kLive + 12);
    std::vector<int> effects = ScreenScript::TakeEffects();
    EXPECT_EQ(effects, (std::vector<int>{1, 1, 2}));
    ASSERT_EQ(LoadReplay(1), 1);
    EXPECT_EQ(GetReplayValue(ReplayHeader::finalScore), 4321);
    EXPECT_EQ(GetReplayValue(ReplayHeader::difficulty), 2);
    EXPECT_EQ(GetReplayValue(ReplayHeader::lastArea), 3);
    EXPECT_EQ(GetReplayValue(ReplayHeader::gameFlags), GameFlag::Base | GameFlag::NewGame);
    EXPECT_GT(GetReplayValue(ReplayHeader::date), 20000101);
    EXPECT_EQ(Row(2, 0, 0), 4321);   // the records are entered too
}

TEST_F(ResultsTest, NoAndARefusedOfferSaveNothing) {
    struct Case {
        const char* what;
        int continues;
        std::vector<int> presses;
        std::vector<int> effects;
    } cases[] = {
        {"no", 0, {R::Right, kShot}, {1, 2}},
        {"with one continue", 1, {kMana}, {9}},
        {"with continues", 2, {kMana}, {9}},
    };
    for (const Case& c : cases) {
        // The pad script runs on the pump count; without a restart the presses of the next case
        // would already be past.
        ScreenScript::pumps = 0;
        SetConfigValue(ConfigWord::continueCount, c.continues);
        MakeGame(0, GameFlag::Base, 10, 1, 1);
        ScreenScript::pads = Sequence(kLive, c.presses);
        EXPECT_EQ(ShowResults(), 0) << c.what;
        EXPECT_EQ(ScreenScript::TakeEffects(), c.effects) << c.what;
        EXPECT_LT(GetReplayFileSize(0), 0) << c.what;
    }
}

TEST_F(ResultsTest, AFailedSaveRefusesAndWaitsForTheNextPress) {
    // A plain file of this name keeps a folder of the same name from existing, so no slot file can
    // be written.
    std::ofstream("replay") << "a file where the folder should be";
    MakeGame(0, GameFlag::Base, 10, 1, 1);
    const int press = kLive + 100;
    ScreenScript::pads = ScreenScript::Presses(
        {Sequence(kLive, {R::Left, kShot}), ScreenScript::Hold(kMana, press, press + 2)});
    EXPECT_EQ(ShowResults(), 0);
    EXPECT_EQ(ScreenScript::TakeEffects(), (std::vector<int>{1, 20}));
    EXPECT_GT(ScreenScript::pumps, press + 31);   // left only after the press, with its fade
    EXPECT_LT(GetReplayFileSize(0), 0);
}

TEST_F(ResultsTest, AClosedWindowEndsTheScreen) {
    MakeGame(0, GameFlag::Base, 10, 1, 1);
    // Pump 10 falls inside the 40-pump fade-in, before a choice can be made, yet the score must
    // already be in row 0.
    ScreenScript::closeAtPump = 10;
    EXPECT_EQ(ShowResults(), -1);
    EXPECT_EQ(Row(0, 0, 0), 10);   // entered at once
}
