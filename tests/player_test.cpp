/*
 * Checks the life of the player's doll: spawning from stock, losing it, the frame update driven by
 * pad input, and what is queued for drawing. The spawn and loss tests call SpawnPlayer and
 * LosePlayer directly, while the update tests start mostly from Fly, which gives a doll under
 * control at 240, 400, and advance it with Run. Stock, game values, replay values and the random
 * sequence are shared by these calls, so the tests set the values a rule depends on before
 * triggering it. Many cases sit on both sides of a limit, such as 599 and 600 on the bomb gauge.
 */
#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/dolls/player_spawn.h"
#include "core/enemy/enemy_damage.h"
#include "core/player/player_draw.h"
#include "core/world/effects.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "platform/kit.h"
#include "tests/player_fixture.h"

namespace {

// Spawn and loss work on the same one-doll game as the update tests.
using PlayerTest = PlayerFixture;

// ---- Spawn -----------------------------------------------------------------

TEST_F(PlayerTest, SpawnBuildsTheDollBelowTheField) {
    SetStock(DollKind::Assam, 2);
    // Slow motion and time stop are switched on first, so the zeros at the end prove that a spawn
    // cancels them.
    SetGameValue(GameField::slowMotion, 1);
    SetGameValue(GameField::timeStop, 5);
    ASSERT_TRUE(SpawnPlayer(DollKind::Assam));
    EXPECT_TRUE(IsPlayerAlive());
    EXPECT_EQ(GetPlayerSlot(), kPlayerSlot);
    // A spawn pays with one doll of the stock, so 2 becomes 1.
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

// A second spawn is allowed while a doll is still in play and rebuilds the same slot. Values left
// by the earlier doll must not leak into the new one, so two fields are dirtied first. The stock
// of 3 covers both spawns.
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
    // Numbers just outside the dolls, below 0 and from 13 up, are refused as well as far ones, and
    // no player is left behind.
    for (int doll : {-1, 13, 14, 100}) EXPECT_FALSE(SpawnPlayer(doll)) << doll;
    EXPECT_FALSE(IsPlayerAlive());
}

// Two exceptions to the usual entry: PECO starts with an empty gauge of 400 instead of a full one,
// and FOOL gets no invincible frames but starts with 2400 mana.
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
    // Continues have been used, which would normally let LEAF turn into SPHERE13. Unlimited stock
    // has to skip that draw, so the doll stays LEAF through 200 spawns.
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
        // The draw that the spawn will make is predicted from the same seed, then the seed is set
        // again. LEAF changes only when GetRandom(63) gives 13.
        const bool expectSphere = GetRandom(63) == 13;
        SeedRandom(seed);
        SetStock(DollKind::Leaf, 1);
        ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
        // The price is always one LEAF, even when SPHERE13 is what enters the field.
        EXPECT_EQ(Stock(DollKind::Leaf), 0);
        EXPECT_EQ(Player(PlayerField::doll), expectSphere ? DollKind::Sphere13 : DollKind::Leaf);
        if (expectSphere) {
            ++spheres;
            EXPECT_EQ(Player(PlayerField::manaMax), 100);
            EXPECT_EQ(Player(PlayerField::burstDamage), 640);
        }
    }
    // A chance of 1 in 63 over 640 seeds makes about 10 changes, so the bounds are loose. They
    // catch a change that never happens or happens far too often.
    EXPECT_GT(spheres, 0);
    EXPECT_LT(spheres, 40);
}

TEST_F(PlayerTest, Sphere13GrantedOnceAfter112Purchases) {
    SetGameValue(GameField::summonStock, 3);
    // The purchases are added up over the dolls: 100 + 12 = 112. Spawning EARL uses up the last
    // doll in stock, and in that state one SPHERE13 is added to the stock and entered under
    // purchase index 12.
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

// Each row breaks one condition: no summon stock, a total of 111 or 113 instead of exactly 112,
// another doll still in stock, or a solo voyage. ROOTY itself does not count as other stock,
// because its only doll is spent by the spawn.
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
        // The game state is built anew for each row so that nothing granted or spent carries over.
        // The purchase entries are written explicitly as well, including index 12, which a grant
        // would have raised.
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
    // With the effects cleared, the fade made by the loss lands in the first slot, where the
    // checks below look for it. Its height is 300 - 64 = 236.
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

// At y 40 the usual 64 pixels up would put the fade at -24, above the field, so it is shown at the
// doll itself.
TEST_F(PlayerTest, LossNearTheTopShowsTheFadeAtTheDoll) {
    SetStock(DollKind::Leaf, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
    SetPlayerValue(PlayerField::posY, 40);
    ClearEffects();
    LosePlayer();
    EXPECT_EQ(EffectPool[EffectField::posY][kFirstEffectSlot], 40);
}

// With 800 mana FOOL pays the whole gauge instead of being lost: it stops sideways, drifts down at
// 3 and gets 10 invincible and 20 entry frames, and no miss is recorded. One point less, 799, is a
// normal loss.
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
    // FOOL still has invincible frames from the first call, yet this one takes the doll.
    // LosePlayer does not look at invincibility, so that test belongs to its callers.
    LosePlayer();
    EXPECT_FALSE(IsPlayerAlive());
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 1);
}

// The bomb form ends through LosePlayer too, but the bomb has already paid for the hit. No miss is
// recorded, spentDolls stays 0 and the gem value is not halved. The next doll enters at once and
// takes one from its stock.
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

// LEAF's only doll was spent by the spawn, so nothing is left to enter and the field stays without
// a player.
TEST_F(PlayerTest, BombFormEndWithoutStockLeavesNoPlayer) {
    SetStock(DollKind::Leaf, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    LosePlayer();
    EXPECT_FALSE(IsPlayerAlive());
}

// The blink starts on the call that reaches the maximum, here 399 to 400. Further calls at a full
// gauge must leave a running blink alone; otherwise it would start over with each bit of mana
// collected.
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
    // A bad column has no spare to fall back on, so it gives 0. Both ends are tried: -1 and
    // kCount, the first number past the last column.
    EXPECT_EQ(GetDollValue(-1, 0), 0);
    EXPECT_EQ(GetDollValue(DollColumn::kCount, 0), 0);
}

}  // namespace

// ---- The player update -----------------------------------------------------

namespace {

using PlayerUpdateTest = PlayerFixture;

// Short names for the pad bits. Run takes them combined with | and then an optional number of
// frames to hold them.
constexpr int kRight = PadBits::Right;
constexpr int kLeft = PadBits::Left;
constexpr int kUp = PadBits::Up;
constexpr int kDown = PadBits::Down;
constexpr int kShot = PadBits::Shot;
constexpr int kMana = PadBits::ManaAction;
constexpr int kNext = PadBits::NextSelect;

TEST_F(PlayerUpdateTest, EntryRisesFromBelowTheFieldThenControlStarts) {
    SetStock(DollKind::Leaf, 1);
    ASSERT_TRUE(SpawnPlayer(DollKind::Leaf));
    Run(kRight | kShot);  // no control during the entry
    EXPECT_EQ(Player(PlayerField::posX), 162);
    // The first step upward would give 640 - 16 = 624, but the doll is brought to 596, the lowest
    // place that the field limits allow.
    EXPECT_EQ(Player(PlayerField::posY), 596);
    // At 2 pixels a frame for 40 frames x goes from 160 to 240. The same 40 frames come off the
    // 120 invincible ones. SHOT was held all the time, but shotHold stays 0 because it does not
    // count during the entry.
    Run(kRight | kShot, 39);
    EXPECT_EQ(Player(PlayerField::posX), 240);
    EXPECT_EQ(Player(PlayerField::posY), 372);
    EXPECT_EQ(Player(PlayerField::velY), 0);
    EXPECT_EQ(Player(PlayerField::entryFrames), 0);
    EXPECT_EQ(Player(PlayerField::invincible), 80);
    EXPECT_EQ(Player(PlayerField::age), 40);
    EXPECT_EQ(Player(PlayerField::shotHold), 0);
    // The entry's sideways speed of 2 is still there and one held frame makes it 3. The doll
    // itself moves by its own 5 pixels, not by that speed.
    Run(kRight);
    EXPECT_EQ(Player(PlayerField::posX), 245);
    EXPECT_EQ(Player(PlayerField::velX), 3);
}

// One direction moves LEAF 5 pixels, two move it 5 * 3 / 4 = 3 on each axis. The inertia is kept
// beside this: it grows by 1 a frame in the held direction, stops at 8 even after 20 frames, and
// falls back by 1 a frame once the key is released, 8 to 5 in three frames.
TEST_F(PlayerUpdateTest, DiagonalsMoveThreeQuartersAndInertiaSettles) {
    Fly(DollKind::Leaf);
    Run(kRight | kDown);
    EXPECT_EQ(Player(PlayerField::posX), 243);
    EXPECT_EQ(Player(PlayerField::posY), 403);
    Run(kRight);
    EXPECT_EQ(Player(PlayerField::posX), 248);
    EXPECT_EQ(Player(PlayerField::velX), 2);
    EXPECT_EQ(Player(PlayerField::velY), 0);  // moved 1 toward 0
    Run(kUp | kLeft);
    EXPECT_EQ(Player(PlayerField::posX), 245);
    EXPECT_EQ(Player(PlayerField::posY), 400);
    Run(kLeft | kRight);  // both keys of an axis: both ways at once
    EXPECT_EQ(Player(PlayerField::posX), 245);
    Run(kDown, 20);
    EXPECT_EQ(Player(PlayerField::velY), 8);
    Run(0, 3);
    EXPECT_EQ(Player(PlayerField::velY), 5);
}

TEST_F(PlayerUpdateTest, HoldingShotSlowsTheDollDownToItsFloor) {
    struct Case {
        int doll;
        int held;   // frames SHOT has been held before the measured frame
        int step;   // pixels moved on the measured frame
    };
    const Case moves[] = {
        {DollKind::Leaf, 14, 5},     // hold 15: no change
        {DollKind::Leaf, 15, 5},     // hold 16: (16 - 16) / 3 = 0
        {DollKind::Leaf, 18, 4},     // hold 19: 1 lower
        {DollKind::Leaf, 95, 2},     // hold 96: 26 lower, held at the floor
        {DollKind::Clover, 95, 4},
        {DollKind::Platina, 30, 5},  // 7 - 5 = 2, at its floor of 5
        {DollKind::Assam, 200, 4},   // the hold stops at 96
    };
    // The measured frame counts toward the hold as well, so 18 frames held beforehand make 19, and
    // (19 - 16) / 3 = 1 pixel is taken off. Each doll has its own floor: 2 for LEAF, 4 for CLOVER
    // and ASSAM, 5 for PLATINA.
    for (const Case& c : moves) {
        Fly(c.doll);
        // SHOT is held without a direction, so the doll stays where it is and the difference in x
        // belongs to the measured frame alone.
        Run(kShot, c.held);
        const int x = Player(PlayerField::posX);
        Run(kShot | kRight);
        EXPECT_EQ(Player(PlayerField::posX) - x, c.step) << "doll " << c.doll << " held " << c.held;
        EXPECT_LE(Player(PlayerField::shotHold), 96);
    }
}

TEST_F(PlayerUpdateTest, FoolMovesOnlyThroughItsInertia) {
    Fly(DollKind::Fool);
    // Speed grows by 1 a frame up to 8. Downward it is used whole, so the steps are 1, 2, 3 up to
    // 8. Sideways half of it is used, rounded down, giving 0, 1, 1, 2, 2, 3, 3, 4 and then 4
    // again.
    const int expectX[] = {240, 241, 242, 244, 246, 249, 252, 256, 260, 264};
    const int expectY[] = {401, 403, 406, 410, 415, 421, 428, 436, 444, 452};
    for (int i = 0; i < 10; ++i) {
        Run(kRight | kDown);
        EXPECT_EQ(Player(PlayerField::posX), expectX[i]) << i;
        EXPECT_EQ(Player(PlayerField::posY), expectY[i]) << i;
    }
}

// The doll is kept within x 4 to 477 and y 20 to 596. A diagonal step of 3 from 6, 22 would reach
// 3, 19, and from 475, 594 it would reach 478, 597, so each limit is passed by exactly one pixel.
// DIMBULA comes out at the opposite side instead, but only the sideways wrap is tested.
TEST_F(PlayerUpdateTest, ClampsAndDimbulaWraps) {
    Fly(DollKind::Leaf);
    SetMotion(6, 22, 0, 0, kPlayerSlot);
    Run(kLeft | kUp);
    EXPECT_EQ(Player(PlayerField::posX), 4);
    EXPECT_EQ(Player(PlayerField::posY), 20);
    SetMotion(475, 594, 0, 0, kPlayerSlot);
    Run(kRight | kDown);
    EXPECT_EQ(Player(PlayerField::posX), 477);
    EXPECT_EQ(Player(PlayerField::posY), 596);

    Fly(DollKind::Dimbula);
    SetPlayer(PlayerField::mana, 100);
    SetMotion(6, 300, 0, 0, kPlayerSlot);
    Run(kLeft);
    EXPECT_EQ(Player(PlayerField::posX), 477);
    Run(kRight);
    EXPECT_EQ(Player(PlayerField::posX), 4);
}

// The selection steps through the dolls in order and jumps over empty ones. It reacts to the
// press, not to the held key, so a frame without input is needed between two steps. Holding Up or
// Left with it reverses the direction.
TEST_F(PlayerUpdateTest, NextSelectSkipsDollsWithoutStock) {
    Fly(DollKind::Leaf);
    SetStock(DollKind::Leaf, 1);
    SetStock(DollKind::Assam, 2);
    SetStock(DollKind::Fool, 1);
    SetGameValue(GameField::nextDoll, DollKind::Leaf);
    Run(kNext);
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Assam);
    Run(kNext);  // held, not newly pressed
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Assam);
    Run(0);
    Run(kNext);
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Fool);
    Run(0);
    Run(kNext);  // wraps round
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Leaf);
    Run(0);
    Run(kNext | kUp);  // backwards
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Fool);
    Run(0);
    Run(kNext | kLeft);
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Assam);
}

// With one doll in stock the search goes all the way round and ends where it began. With none it
// has to give up and leave the choice as it was, or it would go on looking for ever.
TEST_F(PlayerUpdateTest, NextSelectStaysOnTheOnlyDollLeftAndLeavesAnEmptyOne) {
    Fly(DollKind::Leaf);
    SetStock(DollKind::Earl, 1);
    SetGameValue(GameField::nextDoll, DollKind::Earl);
    Run(kNext | kUp);
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Earl);
    // A next doll whose stock ran out moves on by itself.
    SetStock(DollKind::Earl, 0);
    SetStock(DollKind::Lovers, 1);
    Run(0);
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Lovers);
    // With no stock at all nothing is chosen.
    SetStock(DollKind::Lovers, 0);
    SetGameValue(GameField::nextDoll, DollKind::Rooty);
    Run(kNext);
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Rooty);
}

TEST_F(PlayerUpdateTest, NextDollOutsideTheDollsIsBroughtBack) {
    Fly(DollKind::Leaf);
    SetStock(DollKind::Clover, 1);
    // The stored number is used to look up dolls, so a value below 0 or past the last doll must be
    // replaced before use. CLOVER is the doll put in stock here, so the search ends on it wherever
    // it starts again.
    for (int stored : {-3, 13, 40, 100000}) {
        SetGameValue(GameField::nextDoll, stored);
        Run(0);
        EXPECT_EQ(Game(GameField::nextDoll), DollKind::Clover) << stored;
    }
}

// No doll is in play here, so direction keys alone change the choice without the select key. Up
// with Right steps forward from ROOTY to PECO; had Up won, the result would be LEAF.
TEST_F(PlayerUpdateTest, WaitingForTheNextDollKeysChooseAndShotHurries) {
    SetStock(DollKind::Leaf, 1);
    SetStock(DollKind::Rooty, 1);
    SetStock(DollKind::Peco, 1);
    SetGameValue(GameField::nextDoll, DollKind::Leaf);
    SetGameValue(GameField::reloadTimer, 5);
    Run(kRight);  // after a frame with no keys
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Rooty);
    Run(kRight);  // the keys were not released: no step
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Rooty);
    Run(0);
    Run(kUp | kRight);  // the last key that applies wins
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Peco);
    Run(0);
    Run(kLeft);
    EXPECT_EQ(Game(GameField::nextDoll), DollKind::Rooty);
    EXPECT_EQ(Game(GameField::reloadTimer), 5);
    // Each frame with SHOT held adds 2 to the timer, 5 + 3 * 2 = 11, while the frames before it
    // left the timer at 5. The input is also remembered without a doll, so key presses are still
    // recognised on the following frame.
    Run(kShot, 3);
    EXPECT_EQ(Game(GameField::reloadTimer), 11);
    EXPECT_FALSE(IsPlayerAlive());
    EXPECT_EQ(GetPreviousInput(), kShot);
}

// The gauge gains 1 a frame and stops at 600. The frame that fills it sets the blink counter to 1;
// from then on the counter rises by itself and stops at 180, so the signal ends instead of
// repeating.
TEST_F(PlayerUpdateTest, BombGaugeChargesToItsMaximumAndBlinks) {
    Fly(DollKind::Leaf);
    SetPlayer(PlayerField::bombGauge, 597);
    Run(0, 2);
    EXPECT_EQ(Player(PlayerField::bombGauge), 599);
    EXPECT_EQ(Player(PlayerField::bombReadyBlink), 0);
    Run(0);
    EXPECT_EQ(Player(PlayerField::bombGauge), 600);
    EXPECT_EQ(Player(PlayerField::bombReadyBlink), 1);
    Run(0, 10);
    EXPECT_EQ(Player(PlayerField::bombGauge), 600);
    EXPECT_EQ(Player(PlayerField::bombReadyBlink), 11);
    Run(0, 300);
    EXPECT_EQ(Player(PlayerField::bombReadyBlink), 180);
}

// Ten frames would normally add 10 to the gauge. While the stage holds its time limit it gains
// nothing, so waiting cannot charge a bomb.
TEST_F(PlayerUpdateTest, BombGaugeStandsStillUnderTheHeldTimeLimit) {
    Fly(DollKind::Leaf);
    SetGameValue(GameField::stageFlags, StageFlag::HoldTimeLimit);
    Run(0, 10);
    EXPECT_EQ(Player(PlayerField::bombGauge), 0);
}

// During invincible frames the gauge loses 1 a frame instead of gaining it, so 100 becomes 90
// after ten frames. For ROOTY and FOOL it neither falls nor rises. Charging starts again on the
// first frame after the last invincible one.
TEST_F(PlayerUpdateTest, InvincibilityDrainsTheGaugeExceptForRootyAndFool) {
    struct Case {
        int doll;
        int gaugeAfter;
    };
    const Case cases[] = {{DollKind::Leaf, 90}, {DollKind::Rooty, 100}, {DollKind::Fool, 100},
                          {DollKind::Earl, 90}};
    for (const Case& c : cases) {
        Fly(c.doll);
        SetPlayer(PlayerField::mana, 100);
        SetPlayer(PlayerField::bombGauge, 100);
        SetPlayer(PlayerField::invincible, 10);
        Run(0, 10);
        EXPECT_EQ(Player(PlayerField::invincible), 0) << c.doll;
        EXPECT_EQ(Player(PlayerField::bombGauge), c.gaugeAfter) << c.doll;
        Run(0);
        EXPECT_EQ(Player(PlayerField::bombGauge), c.gaugeAfter + 1) << c.doll;
    }
}

TEST_F(PlayerUpdateTest, GaugeMaximaAreRestoredEveryFrameAndManaCapped) {
    Fly(DollKind::Assam);
    // Both the mana and its maximum are set to 5000, so the order matters. The maximum has to be
    // restored to 200 before the mana is capped, or 5000 would pass as a valid amount.
    SetPlayer(PlayerField::manaMax, 5000);
    SetPlayer(PlayerField::mana, 5000);
    SetPlayer(PlayerField::bombGaugeMax, 1);
    Run(0);
    EXPECT_EQ(Player(PlayerField::manaMax), 200);
    EXPECT_EQ(Player(PlayerField::bombGaugeMax), 900);
    EXPECT_EQ(Player(PlayerField::mana), 200);
}

// A full gauge turns a deadly contact into the bomb form, without counting a miss. The age starts
// again from 0, because it measures how long the form lasts.
TEST_F(PlayerUpdateTest, ContactWithAFullGaugeTurnsTheDollIntoABomb) {
    Fly(DollKind::Sikkim);
    SetStock(DollKind::Clover, 1);
    SetGameValue(GameField::nextDoll, DollKind::Clover);
    SetPlayer(PlayerField::bombGauge, 600);
    const int enemy = PlaceEnemy(240, 400, 20);
    CheckPlayerContact(enemy);
    ASSERT_TRUE(IsPlayerAlive());
    EXPECT_EQ(Player(PlayerField::doll), DollKind::Bomb);
    EXPECT_EQ(Player(PlayerField::age), 0);
    EXPECT_EQ(Game(GameField::areaBombAttacks), 1);
    // The burst damage is read after the change, and the hits below are measured against it. With
    // 400 a frame, 120 frames cost the enemy 48000, which it survives.
    const int burst = Player(PlayerField::burstDamage);
    EXPECT_EQ(burst, 400);
    // The form stands still, invincible, and hits around it every frame.
    Run(kRight | kMana);
    EXPECT_EQ(Player(PlayerField::posX), 240);
    // Invincibility is set to 8 again on each frame of the form, so it cannot run out before the
    // form ends.
    EXPECT_EQ(Player(PlayerField::invincible), 8);
    EXPECT_EQ(Player(PlayerField::manaMax), 600);
    EXPECT_EQ(Player(PlayerField::bombGaugeMax), 640);
    EXPECT_EQ(Hp(enemy), 1000000 - burst);
    Run(0, 119);
    EXPECT_EQ(Player(PlayerField::doll), DollKind::Bomb);
    EXPECT_EQ(Hp(enemy), 1000000 - 120 * burst);
    // The 121st frame ends it; the next doll enters at once.
    Run(0);
    ASSERT_TRUE(IsPlayerAlive());
    EXPECT_EQ(Player(PlayerField::doll), DollKind::Clover);
    // The new doll is still at its starting height of 640, so it has entered but not moved yet.
    // Its first own frame would bring it to 596.
    EXPECT_EQ(Player(PlayerField::posY), 640);
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 0);
}

// One point short of the 600 that saved the doll in the test above, the same contact is an
// ordinary loss and counts as a miss.
TEST_F(PlayerUpdateTest, ContactWithoutAFullGaugeLosesTheDoll) {
    Fly(DollKind::Sikkim);
    SetPlayer(PlayerField::bombGauge, 599);
    const int enemy = PlaceEnemy(240, 400, 20);
    CheckPlayerContact(enemy);
    EXPECT_FALSE(IsPlayerAlive());
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 1);
}

}  // namespace

// ---- Drawing ---------------------------------------------------------------

namespace {

using PlayerDrawTest = PlayerFixture;

// The last record queued for a sprite, or -1.
int FindQueued(int sprite) {
    // The index of the record is returned, not one of its values, so a caller can check several
    // columns. Later matches replace earlier ones, and index 0 would be a valid result, which is
    // why callers compare with 0 and not for truth.
    int found = -1;
    for (int r = 0; r < kDrawListRecords; ++r) {
        if (DrawList.kind[r] != DrawKind::Empty && DrawList.spriteId[r] == sprite) found = r;
    }
    return found;
}

TEST_F(PlayerDrawTest, NothingWithoutADoll) {
    const int before = DrawList.count;
    DrawPlayer();
    EXPECT_EQ(DrawList.count, before);
}

TEST_F(PlayerDrawTest, InvincibilityGlowGrowsAndFadesAtTheEnd) {
    Fly(DollKind::Leaf);
    const struct {
        int left;
        int scale;
        int blend;
    } cases[] = {{120, 100, 191}, {30, 100, 191}, {10, 160, 71}, {1, 187, 17}};
    for (const auto& c : cases) {
        ResetDrawList();
        SetPlayer(PlayerField::invincible, c.left);
        DrawPlayer();
        const int r = FindQueued(68);
        ASSERT_GE(r, 0) << c.left;
        EXPECT_EQ(DrawList.scale[r], c.scale) << c.left;
        EXPECT_EQ(DrawList.blendParam[r], c.blend) << c.left;
    }
    // With no invincible frames the glow must be gone while the body is still drawn, so an empty
    // list would not pass this check.
    ResetDrawList();
    SetPlayer(PlayerField::invincible, 0);
    DrawPlayer();
    EXPECT_LT(FindQueued(68), 0);
    EXPECT_GE(FindQueued(1024), 0);  // the body
}

TEST_F(PlayerDrawTest, BombReadyIndicatorBlinksFiveOnThreeOff) {
    Fly(DollKind::Leaf);
    int shown = 0;
    for (int blink = 1; blink <= 180; ++blink) {
        ResetDrawList();
        SetPlayer(PlayerField::bombReadyBlink, blink);
        DrawPlayer();
        const bool on = FindQueued(106) >= 0;
        // The indicator shows only in the first 119 of the 180 counts, in rounds of 8. The counts
        // 0 to 119 hold 15 rounds with 5 shown in each, which is 75; the loop starts at 1, so the
        // count is 74.
        EXPECT_EQ(on, blink <= 119 && blink % 8 < 5) << blink;
        shown += on ? 1 : 0;
    }
    EXPECT_EQ(shown, 74);
}

TEST_F(PlayerDrawTest, BombFormDrawsOnlyItsBlast) {
    Fly(DollKind::Leaf);
    SetPlayer(PlayerField::doll, DollKind::Bomb);
    SetPlayer(PlayerField::age, 10);
    // Invincibility and the ready blink are both active, and either would queue a sprite of its
    // own for a normal doll. A single new record proves that the bomb form leaves them out
    // together with the body.
    SetPlayer(PlayerField::invincible, 8);
    SetPlayer(PlayerField::bombReadyBlink, 1);
    ResetDrawList();
    const int before = DrawList.count;
    DrawPlayer();
    EXPECT_EQ(DrawList.count, before + 1);
    const int r = FindQueued(97);
    ASSERT_GE(r, 0);
    EXPECT_EQ(DrawList.scale[r], 20);
    EXPECT_EQ(DrawList.angle[r], 70);
    EXPECT_LT(FindQueued(68), 0);
}

}  // namespace
