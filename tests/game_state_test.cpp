/*
 * Checks that the game state is an entity like others, made in slot 2 of a cleared table and read
 * by field number, and that the stock and purchase sums stop at the right fields.
 */
#include "base/game_state.h"

#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "core/dolls/doll_price.h"
#include "core/world/world.h"
#include "foundation/replay.h"

namespace {

TEST(GameStateTest, CreateMakesSlotTwoAndTheFirstEnemyGetsSlotThree) {
    // An entity left from an earlier game; CreateGameState has to remove it.
    SetEntityValue(EntityField::type, 40, EntityType::Enemy + 3);
    CreateGameState(Difficulty::Allemande);
    EXPECT_EQ(GetGameStateSlot(), 2);
    EXPECT_EQ(GetEntityValue(EntityField::type, 40), 0);
    EXPECT_EQ(GetGameValue(GameField::type), EntityType::GameState);
    EXPECT_EQ(GetGameValue(GameField::difficulty), 2);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 12);
    EXPECT_EQ(GetGameValue(GameField::score), 0);
    EXPECT_EQ(GetGameValue(GameField::nextDoll), 0);
    EXPECT_EQ(AllocEntity(), 3);
}

TEST(GameStateTest, AccessorsWorkByFieldNumber) {
    CreateGameState(0);
    SetGameValue(GameField::gems, 10);
    AddGameValue(GameField::gems, 5);
    EXPECT_EQ(GetGameValue(GameField::gems), 15);
    OrGameValue(GameField::gameFlags, GameFlag::Replay);
    OrGameValue(GameField::gameFlags, GameFlag::Mission);
    // Both flags are present, so the second Or kept the bit set by the first.
    EXPECT_EQ(GetGameValue(GameField::gameFlags), 0x82);
    SetGameValue(GameField::timeStop, 1);
    // True as long as there was something to count down: 1 gives true, the 0 it leaves gives
    // false.
    EXPECT_TRUE(DecGameValue(GameField::timeStop));
    EXPECT_FALSE(DecGameValue(GameField::timeStop));
    EXPECT_EQ(GetEntityValue(GameField::gems, GetGameStateSlot()), 15);
}

TEST(GameStateTest, StockSumCoversAllThirteenDolls) {
    CreateGameState(0);
    EXPECT_TRUE(IsStockEmpty());
    SetGameValue(GameField::dollStock + 12, 1);
    EXPECT_EQ(SumDollStock(), 1);
    EXPECT_FALSE(IsStockEmpty());
    SetGameValue(GameField::dollStock + 0, 999);
    SetGameValue(GameField::spentDolls, 50);  // just past the stock fields
    SetGameValue(GameField::nextFamiliar, 50);  // just before them
    // 999 + 1; a sum running one field too far at either end would add 50.
    EXPECT_EQ(SumDollStock(), 1000);
}

TEST(GameStateTest, PurchaseSumLeavesOutSphereThirteen) {
    for (int d = 0; d < kDollCount; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, d + 1);
    // All thirteen would give 91; the last entry, 13, is not counted.
    EXPECT_EQ(SumDollPurchases(), 78);  // 1 + 2 + ... + 12
    // The replay header is shared between tests, so its purchases are set back to 0.
    for (int d = 0; d < kDollCount; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, 0);
}

}  // namespace
