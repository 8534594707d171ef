/*
 * Starts areas through BeginArea and EnterArea and checks what they leave in the game state, the
 * config words and the purchase counts of the replay header. Those tables are shared by the whole
 * program, so the fixture puts the config words back and clears the entities after each test. A
 * test first creates a game state, then sets its flags and stocks, then starts the area, because
 * creating the state wipes earlier values. The Replay flag keeps screens and records out of the
 * tests that are not about them.
 */
#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/dolls/doll_price.h"
#include "core/stage/background.h"
#include "core/stage/stage_script.h"
#include "core/world/world.h"
#include "flow/area_start.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "tests/screen_support.h"

namespace {

class AreaStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedContinue_ = GetConfigValue(ConfigWord::continueArea);
        // One word for each of the four difficulties; the record test below writes the one for
        // Allemande.
        for (int d = 0; d < 4; ++d) savedReached_[d] = GetConfigValue(ConfigWord::areasReached + d);
    }
    // The purchase counts are not put back here, so a test that reads them calls ClearPurchases
    // first.
    void TearDown() override {
        SetConfigValue(ConfigWord::continueArea, savedContinue_);
        for (int d = 0; d < 4; ++d) SetConfigValue(ConfigWord::areasReached + d, savedReached_[d]);
        ClearEntities();
    }

    static void ClearPurchases() {
        for (int d = 0; d < kDollCount; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, 0);
    }
    static int Purchases(int doll) { return GetReplayValue(ReplayHeader::dollPurchases + doll); }

    // A game in replay playback: no screens, no records, no purchase counts.
    static void StartReplayGame(int difficulty, int flags) {
        // The state must come first: creating it sets the flags to 0, so flags written earlier
        // would be lost.
        CreateGameState(difficulty);
        SetGameValue(GameField::gameFlags, flags | GameFlag::Replay);
    }

private:
    int savedContinue_ = 0;
    int savedReached_[4] = {};
};

TEST_F(AreaStartTest, NewGameStockByDifficulty) {
    StartReplayGame(Difficulty::Euridice, 0);
    // Seeded with 4 so that the 0 read below can only come from the area start.
    SetGameValue(GameField::nextDoll, 4);
    BeginArea(0);
    EXPECT_EQ(GetGameValue(GameField::dollStock), 999);
    EXPECT_EQ(GetGameValue(GameField::nextDoll), 0);
    StartReplayGame(Difficulty::Allemande, 0);
    BeginArea(0);
    EXPECT_EQ(GetGameValue(GameField::dollStock), 10);
    // The sum equals doll 0's own 10, so no other doll was given stock.
    EXPECT_EQ(SumDollStock(), 10);
}

TEST_F(AreaStartTest, StartingStockIsCountedAsPurchasesOutsideReplays) {
    ClearPurchases();
    CreateGameState(Difficulty::Allemande);
    BeginArea(0);
    EXPECT_EQ(GetGameValue(GameField::dollStock), 10);
    EXPECT_EQ(Purchases(0), 10);
    ClearPurchases();
    CreateGameState(Difficulty::Euridice);
    BeginArea(0);
    EXPECT_EQ(GetGameValue(GameField::dollStock), 999);
    EXPECT_EQ(Purchases(0), 0);  // the unlimited LEAF is not bought
    // DESTINY13 opens the doll select: SHOT after its fade-in takes the first doll.
    StartScreenTest();
    CreateGameState(Difficulty::Doomsday);
    SetGameValue(GameField::gameFlags, GameFlag::Destiny13);
    // The keys are scripted before BeginArea because the doll select runs inside that call and
    // returns only when a doll is taken.
    ScriptInput(HoldThen(0, 40, {PadBits::Shot, 0}));
    BeginArea(0);
    StopScreenTest();
    for (int d = 0; d < kDollCount; ++d) EXPECT_EQ(Purchases(d), 1) << d;
    // Playback counts nothing: the area block brings the counts.
    ClearPurchases();
    StartReplayGame(Difficulty::Allemande, GameFlag::Destiny13);
    BeginArea(0);
    StartReplayGame(Difficulty::Allemande, 0);
    BeginArea(0);
    // Both playback games run before this one check. Doll 12 is added by itself so that a count on
    // it shows even if the sum leaves it out.
    EXPECT_EQ(SumDollPurchases() + Purchases(12), 0);
}

TEST_F(AreaStartTest, EnterAreaStartsTheScriptAndRefusesUnknownAreas) {
    StartReplayGame(Difficulty::Nobilmente, 0);
    BeginArea(2);
    // These three values stand for a finished area; EnterArea has to replace all of them.
    SetGameValue(GameField::areaFrame, 50);
    SetGameValue(GameField::tallyTimer, 9);
    SetGameValue(GameField::areaState, AreaState::Cleared);
    const int enemy = AllocEntity();
    SetEntityValue(EntityField::type, enemy, EntityType::Enemy + 2);
    EnterArea();
    EXPECT_EQ(GetGameValue(GameField::scriptPc), GetAreaScriptStart(2));
    EXPECT_EQ(GetGameValue(GameField::areaFrame), 0);
    EXPECT_EQ(GetGameValue(GameField::tallyTimer), 0);
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Playing);
    EXPECT_EQ(GetEntityValue(EntityField::type, enemy), 0);
    // An area the script does not hold is refused before anything is spawned.
    SetGameValue(GameField::area, 7);
    // The accepted call above left Playing here, so Cleared is set again: finding it unchanged
    // proves that the refused call returned before writing the state.
    SetGameValue(GameField::areaState, AreaState::Cleared);
    EXPECT_EQ(EnterArea(), -1);
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Cleared);
}

TEST_F(AreaStartTest, UnlimitedLeafLastsOneArea) {
    StartReplayGame(Difficulty::Euridice, 0);
    BeginArea(0);
    // Given after area 0 has started, as a doll gained in play would be. Area 1 must take away the
    // 999 of doll 0 and leave these 2.
    SetGameValue(GameField::dollStock + 3, 2);
    BeginArea(1);
    EXPECT_EQ(GetGameValue(GameField::dollStock), 0);
    EXPECT_EQ(GetGameValue(GameField::dollStock + 3), 2);
    EXPECT_EQ(GetGameValue(GameField::area), 1);
}

TEST_F(AreaStartTest, AreaResetClearsTheAreaFieldsAndKeepsTheGame) {
    StartReplayGame(Difficulty::Nobilmente, 0);
    // The game state lies in an entity slot, so its fields are numbered like an entity's. Each
    // gets its own value, 1000 plus its number, which makes a cleared, kept or mixed-up field
    // visible. Flags and difficulty stay real because they steer the area start.
    for (int f = 1; f < kEntityFields; ++f) {
        if (f != GameField::gameFlags && f != GameField::difficulty) SetGameValue(f, 1000 + f);
    }
    const int enemy = AllocEntity();
    SetEntityValue(EntityField::type, enemy, EntityType::Enemy + 1);
    BeginArea(4);
    for (int f = GameField::kFirstAreaField; f <= GameField::kLastAreaField; ++f) {
        // The scroll speed lies inside the cleared range but is given its starting value of -16
        // afterwards.
        if (f != GameField::scrollSpeed) {
            EXPECT_EQ(GetGameValue(f), 0) << f;
        }
    }
    EXPECT_EQ(GetGameValue(GameField::scrollSpeed), -16);
    EXPECT_EQ(GetGameValue(GameField::area), 4);
    EXPECT_EQ(GetGameValue(GameField::score), 1000 + GameField::score);
    EXPECT_EQ(GetGameValue(GameField::summonStock), 1000 + GameField::summonStock);
    EXPECT_EQ(GetGameValue(GameField::bgTile), 3082);  // area 4's strip
    EXPECT_EQ(BackgroundRing.scrollPos, 600);
    EXPECT_EQ(GetEntityValue(EntityField::type, enemy), 0);
    // Clearing the entities frees the enemy above but must leave the game state in its own slot.
    EXPECT_EQ(GetGameStateSlot(), 2);
}

TEST_F(AreaStartTest, RecordsTheAreaReachedOutsideReplays) {
    // The record counts areas, not indexes: starting area 4 stores 5. Area 1 would give 2, which
    // is below the 3 set here, so the 3 stays. The continue area has no such rule and drops from 5
    // to 1.
    SetConfigValue(ConfigWord::areasReached + 2, 3);
    SetConfigValue(ConfigWord::continueArea, 5);
    StartReplayGame(Difficulty::Allemande, 0);
    BeginArea(0);
    EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), 5);  // a replay leaves them
    CreateGameState(Difficulty::Allemande);
    SetGameValue(GameField::gameFlags, GameFlag::SoloVoyage);
    BeginArea(1);  // SOLO VOYAGE has no shop between areas
    EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), 1);
    EXPECT_EQ(GetConfigValue(ConfigWord::areasReached + 2), 3);  // never lowered
    BeginArea(4);
    EXPECT_EQ(GetConfigValue(ConfigWord::areasReached + 2), 5);
}

TEST_F(AreaStartTest, DestinyThirteenStartsWithOneOfEachAndEndsWhenAllAreSpent) {
    StartReplayGame(Difficulty::Allemande, GameFlag::Destiny13);
    BeginArea(0);
    EXPECT_EQ(SumDollStock(), 13);
    for (int d = 0; d < kDollCount; ++d) EXPECT_EQ(GetGameValue(GameField::dollStock + d), 1);
    // Between areas, outside a replay, an empty stock ends the game at once.
    SetGameValue(GameField::gameFlags, GameFlag::Destiny13);
    for (int d = 0; d < kDollCount; ++d) SetGameValue(GameField::dollStock + d, 0);
    // Cleared marks the pause between two areas, where the empty stock is looked at.
    SetGameValue(GameField::areaState, AreaState::Cleared);
    BeginArea(3);
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::GameOver);
    EXPECT_EQ(GetGameValue(GameField::area), 0);  // the area start went no further
}

TEST_F(AreaStartTest, AreasOutsideTheGameEndItUnrecorded) {
    SetConfigValue(ConfigWord::continueArea, 2);
    for (int area : {-1, 6, 40}) {
        CreateGameState(Difficulty::Allemande);
        // SOLO VOYAGE outside a replay does record its areas, so the unchanged continue area below
        // means the bad number was turned away, not that recording was off.
        SetGameValue(GameField::gameFlags, GameFlag::SoloVoyage);
        // Stock on a doll other than the first shows that the refused start neither clears nor
        // deals dolls.
        SetGameValue(GameField::dollStock + 1, 3);
        BeginArea(area);
        EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::GameOver) << area;
        EXPECT_EQ(GetGameValue(GameField::dollStock + 1), 3);
        EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), 2);
    }
}

TEST_F(AreaStartTest, RetryRecreatesTheGameState) {
    StartReplayGame(Difficulty::Doomsday, GameFlag::Mission);
    BeginArea(2);
    SetGameValue(GameField::score, 12345);
    SetGameValue(GameField::dollStock + 5, 4);
    // A retry is a second CreateGameState over the running game. Score, stock and flags all go
    // back to 0, so the caller has to set Mission or Replay again afterwards.
    CreateGameState(Difficulty::Doomsday);
    EXPECT_EQ(GetGameValue(GameField::score), 0);
    EXPECT_EQ(SumDollStock(), 0);
    EXPECT_EQ(GetGameValue(GameField::gameFlags), 0);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 12);
}

}  // namespace
