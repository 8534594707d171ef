#include <gtest/gtest.h>

#include "core/dolls.h"
#include "core/effects.h"
#include "core/entity_table.h"
#include "core/game_state.h"
#include "core/player_access.h"
#include "core/player_spawn.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "platform/kit.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedContinues_ = GetConfigValue(ConfigWord::continueCount);
        SetConfigValue(ConfigWord::continueCount, 0);
        for (int w = 0; w < kReplayHeaderWords; ++w) SetReplayValue(w, 0);
        CreateGameState(Difficulty::Allemande);
        SeedRandom(1);
    }
    void TearDown() override {
        SetConfigValue(ConfigWord::continueCount, savedContinues_);
        for (int w = 0; w < kReplayHeaderWords; ++w) SetReplayValue(w, 0);
        ClearEntities();
    }

    static int Player(int field) { return GetPlayerValue(field); }
    static int Stock(int doll) { return GetGameValue(GameField::dollStock + doll); }
    static void SetStock(int doll, int n) { SetGameValue(GameField::dollStock + doll, n); }

private:
    int savedContinues_ = 0;
};

// ---- Spawn -----------------------------------------------------------------

TEST_F(PlayerTest, SpawnBuildsTheDollBelowTheField) {
    SetStock(DollKind::Assam, 2);
    SetGameValue(GameField::slowMotion, 1);
    SetGameValue(GameField::timeStop, 5);
    ASSERT_TRUE(SpawnPlayer(DollKind::Assam));
    EXPECT_TRUE(IsPlayerAlive());
    EXPECT_EQ(GetPlayerSlot(), kPlayerSlot);
    EXPECT_EQ(Stock(DollKind::Assam), 1);
    EXPECT_EQ(Player(PlayerField::posX), 160);
    EXPECT_EQ(Player(PlayerField::posY), 640);
    EXPECT_EQ(Player(PlayerField::velX), 2);
    EXPECT_EQ(Player(PlayerField::velY), -16);
    EXPECT_EQ(Player(PlayerField::doll), DollKind::Assam);
    EXPECT_EQ(Player(PlayerField::burstDamage), 560);
    EXPECT_EQ(Player(PlayerField::manaMax), 200);
    EXPECT_EQ(Player(PlayerField::mana), 200);
    EXPECT_EQ(Player(PlayerField::bombGaugeMax), 900);
    EXPECT_EQ(Player(PlayerField::invincible), 120);
    EXPECT_EQ(Player(PlayerField::entryFrames), 40);
    EXPECT_EQ(Player(PlayerField::age), 0);
    EXPECT_EQ(Player(PlayerField::bombGauge), 0);
    EXPECT_EQ(GetGameValue(GameField::slowMotion), 0);
    EXPECT_EQ(GetGameValue(GameField::timeStop), 0);
}

TEST_F(PlayerTest, SpawnRebuildsEveryOtherFieldAsZero) {
    SetStock(DollKind::Leaf, 3);
    ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
    SetPlayerValue(PlayerField::dollVarC, 77);
    SetPlayerValue(PlayerField::liveShots, 9);
    ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
    EXPECT_EQ(Player(PlayerField::dollVarC), 0);
    EXPECT_EQ(Player(PlayerField::liveShots), 0);
}

TEST_F(PlayerTest, SpawnRefusedWithoutStockOrOutsideTheDolls) {
    EXPECT_FALSE(SpawnPlayer(DollKind::Clover));
    EXPECT_FALSE(IsPlayerAlive());
    for (int doll : {-1, 13, 14, 100}) EXPECT_FALSE(SpawnPlayer(doll)) << doll;
    EXPECT_FALSE(IsPlayerAlive());
}

TEST_F(PlayerTest, PecoEntersEmptyAndFoolWithoutInvincibility) {
    SetStock(DollKind::Peco, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Peco));
    EXPECT_EQ(Player(PlayerField::mana), 0);
    EXPECT_EQ(Player(PlayerField::manaMax), 400);
    SetStock(DollKind::Fool, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Fool));
    EXPECT_EQ(Player(PlayerField::invincible), 0);
    EXPECT_EQ(Player(PlayerField::mana), 2400);
}

TEST_F(PlayerTest, UnlimitedStockStaysAndDrawsNothing) {
    SetStock(DollKind::Leaf, kUnlimitedStock);
    SetConfigValue(ConfigWord::continueCount, 3);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
        EXPECT_EQ(Player(PlayerField::doll), DollKind::Leaf);
    }
    EXPECT_EQ(Stock(DollKind::Leaf), kUnlimitedStock);
    // No number was drawn: the sequence is where the seed left it.
    const int next = GetRandom(1000000);
    SeedRandom(1);
    EXPECT_EQ(next, GetRandom(1000000));
}

TEST_F(PlayerTest, LeafAfterAContinueSometimesTurnsIntoSphere13) {
    SetConfigValue(ConfigWord::continueCount, 1);
    int spheres = 0;
    for (int seed = 0; seed < 640; ++seed) {
        SeedRandom(seed);
        const bool expectSphere = GetRandom(63) == 13;
        SeedRandom(seed);
        SetStock(DollKind::Leaf, 1);
        ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
        EXPECT_EQ(Stock(DollKind::Leaf), 0);
        EXPECT_EQ(Player(PlayerField::doll), expectSphere ? DollKind::Sphere13 : DollKind::Leaf);
        if (expectSphere) {
            ++spheres;
            EXPECT_EQ(Player(PlayerField::manaMax), 100);
            EXPECT_EQ(Player(PlayerField::burstDamage), 640);
        }
    }
    EXPECT_GT(spheres, 0);
    EXPECT_LT(spheres, 40);
}

TEST_F(PlayerTest, Sphere13GrantedOnceAfter112Purchases) {
    SetGameValue(GameField::summonStock, 3);
    SetReplayValue(ReplayHeader::dollPurchases + 0, 100);
    SetReplayValue(ReplayHeader::dollPurchases + 11, 12);
    SetStock(DollKind::Earl, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Earl));
    EXPECT_EQ(Player(PlayerField::doll), DollKind::Earl);
    EXPECT_EQ(Stock(DollKind::Sphere13), 1);
    EXPECT_EQ(GetReplayValue(ReplayHeader::dollPurchases + 12), 1);
    // Not a second time.
    SetStock(DollKind::Sphere13, 0);
    SetStock(DollKind::Earl, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Earl));
    EXPECT_EQ(Stock(DollKind::Sphere13), 0);
}

TEST_F(PlayerTest, Sphere13NotGrantedWhenAnyRuleFails) {
    struct Case {
        int summons;
        int purchases;
        int otherStock;
        int flags;
    };
    const Case cases[] = {
        {0, 112, 0, 0}, {1, 111, 0, 0}, {1, 113, 0, 0}, {1, 112, 1, 0},
        {1, 112, 0, GameFlag::SoloVoyage},
    };
    for (const Case& c : cases) {
        CreateGameState(Difficulty::Allemande);
        SetGameValue(GameField::gameFlags, c.flags);
        SetGameValue(GameField::summonStock, c.summons);
        SetReplayValue(ReplayHeader::dollPurchases + 0, c.purchases);
        SetReplayValue(ReplayHeader::dollPurchases + 12, 0);
        SetStock(DollKind::Rooty, 1);
        SetStock(DollKind::Lovers, c.otherStock);
        ASSERT_TRUE(SpawnPlayer(DollKind::Rooty));
        EXPECT_EQ(Stock(DollKind::Sphere13), 0) << c.summons << " " << c.purchases;
    }
}

// ---- Loss ------------------------------------------------------------------

TEST_F(PlayerTest, LossFreesTheSlotAndRecordsTheMiss) {
    SetStock(DollKind::Sikkim, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Sikkim));
    SetPlayerValue(PlayerField::posY, 300);
    SetGameValue(GameField::gemValue, 7);
    SetGameValue(GameField::spentDolls, 2);
    SetGameValue(GameField::slowMotion, 1);
    ClearEffects();
    LosePlayer();
    EXPECT_FALSE(IsPlayerAlive());
    EXPECT_EQ(GetEntityValue(EntityField::type, kPlayerSlot), 0);
    EXPECT_EQ(GetMissDoll(2), DollKind::Sikkim);
    EXPECT_EQ(GetGameValue(GameField::spentDolls), 3);
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 1);
    EXPECT_EQ(GetGameValue(GameField::areaMisses), 1);
    EXPECT_EQ(GetGameValue(GameField::gemValue), 3);
    EXPECT_EQ(GetGameValue(GameField::slowMotion), 0);
    // The fade effect shows 64 pixels above the doll.
    const int fx = kFirstEffectSlot;
    EXPECT_EQ(EffectPool[EffectField::effectType][fx], EffectType::Fade);
    EXPECT_EQ(EffectPool[EffectField::posX][fx], 160);
    EXPECT_EQ(EffectPool[EffectField::posY][fx], 236);
    EXPECT_EQ(EffectPool[EffectField::sprite][fx], 96);
    EXPECT_EQ(EffectPool[EffectField::effectLayer][fx], 62);
}

TEST_F(PlayerTest, LossNearTheTopShowsTheFadeAtTheDoll) {
    SetStock(DollKind::Leaf, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
    SetPlayerValue(PlayerField::posY, 40);
    ClearEffects();
    LosePlayer();
    EXPECT_EQ(EffectPool[EffectField::posY][kFirstEffectSlot], 40);
}

TEST_F(PlayerTest, FoolSurvivesWith800Mana) {
    SetStock(DollKind::Fool, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Fool));
    SetPlayerValue(PlayerField::mana, 800);
    SetPlayerValue(PlayerField::velX, 5);
    LosePlayer();
    ASSERT_TRUE(IsPlayerAlive());
    EXPECT_EQ(Player(PlayerField::mana), 0);
    EXPECT_EQ(Player(PlayerField::velX), 0);
    EXPECT_EQ(Player(PlayerField::velY), 3);
    EXPECT_EQ(Player(PlayerField::invincible), 10);
    EXPECT_EQ(Player(PlayerField::entryFrames), 20);
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 0);
    SetPlayerValue(PlayerField::mana, 799);
    LosePlayer();
    EXPECT_FALSE(IsPlayerAlive());
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 1);
}

TEST_F(PlayerTest, BombFormEndRecordsNothingAndBringsTheNextDoll) {
    SetStock(DollKind::Leaf, 1);
    SetStock(DollKind::Platina, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    SetGameValue(GameField::nextDoll, DollKind::Platina);
    SetGameValue(GameField::gemValue, 8);
    LosePlayer();
    ASSERT_TRUE(IsPlayerAlive());
    EXPECT_EQ(Player(PlayerField::doll), DollKind::Platina);
    EXPECT_EQ(Player(PlayerField::posY), 640);
    EXPECT_EQ(Stock(DollKind::Platina), 0);
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 0);
    EXPECT_EQ(GetGameValue(GameField::spentDolls), 0);
    EXPECT_EQ(GetGameValue(GameField::gemValue), 8);
}

TEST_F(PlayerTest, BombFormEndWithoutStockLeavesNoPlayer) {
    SetStock(DollKind::Leaf, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    LosePlayer();
    EXPECT_FALSE(IsPlayerAlive());
}

TEST_F(PlayerTest, ManaFillsToItsMaximumAndBlinks) {
    SetStock(DollKind::Peco, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Peco));
    SetPlayerValue(PlayerField::mana, 398);
    AddMana();
    EXPECT_EQ(Player(PlayerField::mana), 399);
    EXPECT_EQ(Player(PlayerField::manaFullBlink), 0);
    AddMana();
    EXPECT_EQ(Player(PlayerField::mana), 400);
    EXPECT_EQ(Player(PlayerField::manaFullBlink), 1);
    SetPlayerValue(PlayerField::manaFullBlink, 50);
    AddMana();
    EXPECT_EQ(Player(PlayerField::mana), 400);
    EXPECT_EQ(Player(PlayerField::manaFullBlink), 50);
}

TEST_F(PlayerTest, DollTableRangeCheck) {
    EXPECT_EQ(GetDollValue(DollColumn::moveSpeed, DollKind::Clover), 8);
    EXPECT_EQ(GetDollValue(DollColumn::voiceBase, DollKind::Sphere13), 100);
    // Outside the dolls the spare row answers.
    for (int doll : {-5, 13, 14, 9999}) {
        EXPECT_EQ(GetDollValue(DollColumn::manaMax, doll), 1);
        EXPECT_EQ(GetDollValue(DollColumn::moveSpeed, doll), 5);
    }
    EXPECT_EQ(GetDollValue(-1, 0), 0);
    EXPECT_EQ(GetDollValue(DollColumn::kCount, 0), 0);
}

}  // namespace
