/*
 * Tests what a doll costs and what buying one changes. Prices depend on the doll, its earlier
 * purchases, the difficulty and the game flags; a purchase touches gems, stock and stock cap in
 * the game state and the purchase count in the replay header. Both stores outlive a single test,
 * so the fixture resets them around each one, and tests then set only the values they need.
 */
#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/dolls/doll_price.h"
#include "core/world/world.h"
#include "foundation/replay.h"

namespace {

class DollEconomyTest : public ::testing::Test {
protected:
    void SetUp() override { Start(Difficulty::Allemande, 0); }
    void TearDown() override {
        ClearPurchases();
        ClearEntities();
    }

    // Purchase counts are kept in the replay header, apart from the game state, so they are
    // cleared separately. Flags are written after the state is created so that they land in the
    // new one.
    static void Start(int difficulty, int flags) {
        ClearPurchases();
        CreateGameState(difficulty);
        SetGameValue(GameField::gameFlags, flags);
    }
    static void ClearPurchases() {
        for (int d = 0; d < kDollCount; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, 0);
    }
    static void SetPurchases(int d, int n) { SetReplayValue(ReplayHeader::dollPurchases + d, n); }
    static int Purchases(int d) { return GetReplayValue(ReplayHeader::dollPurchases + d); }
};

struct PriceCase {
    int doll;
    int purchases;
    int difficulty;
    int flags;
    int price;
};

TEST_F(DollEconomyTest, PriceByPurchaseCount) {
    // Doll 0 rises by 20 a purchase: 120 + 10 * 20 = 320, and difficulty 0 halves that to 160.
    // Doll 4 falls by 20 instead, yet after 30 purchases it costs 440, half its first price of
    // 880, and not 280. With SoloVoyage, doll 1 after three purchases costs 500 + 180 / 2 = 590,
    // while on difficulty 0 the full 680 is halved to 340.
    const PriceCase cases[] = {
        {0, 0, 2, 0, 120},    {0, 10, 2, 0, 320},   {0, 10, 0, 0, 160},
        {1, 0, 1, 0, 500},    {1, 2, 3, 0, 620},    {2, 5, 2, 0, 600},
        {3, 1, 1, 0, 480},    {4, 0, 2, 0, 880},    {4, 10, 2, 0, 680},
        {4, 30, 2, 0, 440},   {4, 30, 0, 0, 220},   {5, 3, 2, 0, 600},
        {6, 2, 1, 0, 640},    {7, 4, 3, 0, 960},    {8, 9, 2, 0, 3600},
        {9, 9, 0, 0, 1800},   {10, 7, 1, 0, 2800},  {11, 50, 2, 0, 400},
        // SOLO VOYAGE halves the rise above difficulty 0 only.
        {1, 3, 1, GameFlag::SoloVoyage, 590},
        {1, 3, 0, GameFlag::SoloVoyage, 340},
        {4, 3, 2, GameFlag::SoloVoyage, 850},  // -60 halved toward zero: -30
        {4, 1, 2, GameFlag::SoloVoyage, 870},
    };
    for (const PriceCase& c : cases) {
        Start(c.difficulty, c.flags);
        // This has to follow Start, which sets the purchase counts back to zero.
        SetPurchases(c.doll, c.purchases);
        EXPECT_EQ(GetDollPrice(c.doll), c.price)
            << "doll " << c.doll << " after " << c.purchases << " on difficulty " << c.difficulty;
    }
}

// A price of 0 means not for sale, not free. The large gem balance ensures that a refusal cannot
// come from a lack of gems.
TEST_F(DollEconomyTest, NoPriceOutsideTheSoldDolls) {
    SetGameValue(GameField::gems, 100000);
    for (int d : {-1, 12, 13, 14, 999}) {
        EXPECT_EQ(GetDollPrice(d), 0);
        EXPECT_FALSE(BuyDoll(d));
    }
    EXPECT_EQ(GetGameValue(GameField::gems), 100000);
    EXPECT_EQ(GetGameValue(GameField::dollStock + 12), 0);
    EXPECT_EQ(Purchases(12), 0);
}

TEST_F(DollEconomyTest, ShortGemsChangeNothing) {
    SetGameValue(GameField::gems, 100);
    EXPECT_FALSE(BuyDoll(2));
    EXPECT_EQ(GetGameValue(GameField::gems), 100);
    EXPECT_EQ(GetGameValue(GameField::dollStock + 2), 0);
    EXPECT_EQ(Purchases(2), 0);
}

TEST_F(DollEconomyTest, PurchaseTakesGemsCountsAndRaisesThePrice) {
    SetGameValue(GameField::gems, 1000);
    EXPECT_TRUE(BuyDoll(0));
    EXPECT_EQ(GetGameValue(GameField::gems), 880);
    EXPECT_EQ(GetGameValue(GameField::dollStock), 1);
    EXPECT_EQ(Purchases(0), 1);
    EXPECT_TRUE(BuyDoll(0));  // now 140
    EXPECT_EQ(GetGameValue(GameField::gems), 740);
    EXPECT_EQ(GetGameValue(GameField::dollStock), 2);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 12);
}

// With the stock already at the cap of 12, the purchase is paid and counted, but it raises the cap
// to 13 and leaves the stock at 12.
TEST_F(DollEconomyTest, PurchaseBeyondTheCapRaisesTheCap) {
    SetGameValue(GameField::gems, 10000);
    SetGameValue(GameField::dollStock + 3, 12);
    EXPECT_TRUE(BuyDoll(3));
    EXPECT_EQ(GetGameValue(GameField::gems), 10000 - 440);
    EXPECT_EQ(Purchases(3), 1);
    EXPECT_EQ(GetGameValue(GameField::dollStock + 3), 12);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 13);
    // Another doll below the new cap is simply added.
    SetGameValue(GameField::dollStock + 5, 12);
    EXPECT_TRUE(BuyDoll(5));
    EXPECT_EQ(GetGameValue(GameField::dollStock + 5), 13);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 13);
}

// At 99 the purchase still succeeds, though neither stock nor cap grows.
TEST_F(DollEconomyTest, CapStopsAt99) {
    SetGameValue(GameField::gems, 10000);
    SetGameValue(GameField::stockCap, 99);
    SetGameValue(GameField::dollStock, 99);
    EXPECT_TRUE(BuyDoll(0));
    EXPECT_EQ(GetGameValue(GameField::dollStock), 99);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 99);
}

// Here the stock passes the cap value, going from 12 to 13 while stockCap stays 12. The price is
// 250, half of doll 1's 500.
TEST_F(DollEconomyTest, NoCapOnTheEasiestDifficulty) {
    Start(Difficulty::Euridice, 0);
    SetGameValue(GameField::gems, 10000);
    SetGameValue(GameField::dollStock + 1, 12);
    EXPECT_TRUE(BuyDoll(1));
    EXPECT_EQ(GetGameValue(GameField::gems), 10000 - 250);
    EXPECT_EQ(GetGameValue(GameField::dollStock + 1), 13);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 12);
}

}  // namespace
