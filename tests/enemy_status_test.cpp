/*
 * Checks UpdateEnemyStatus, which carries one enemy through a frame: aura, lock, contact, boss
 * bar, ground movement, flash and death. Tests write entity and game fields directly, call the
 * update for one slot and read back the pools and counters. Setting hp to 0 only marks an enemy;
 * its score, gems, remains and cancelled bullets come from the next update of that slot. That call
 * returns false once the enemy is gone and true while it lives on or stays as a wreck. Deaths also
 * spread: a boss marks others, which then die in their own updates.
 */
#include "core/enemy/enemy_status.h"

#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullets.h"
#include "core/shots/gems.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "core/world/world.h"
#include "foundation/replay.h"
#include "tests/enemy_support.h"

namespace {

using EnemyTest::Field;
using EnemyTest::PutPlayer;
using EnemyTest::SpawnOnPlane;

class EnemyStatusTest : public ::testing::Test {
protected:
    // The area must be in the Playing state, since BossDown makes the update kill the enemies it
    // is given. The shoot-down count lives in the replay header and is cleared separately, because
    // a test expects it to be exactly 1. The fixed seed makes the random numbers repeat from run
    // to run.
    void SetUp() override {
        CreateGameState(Difficulty::Euridice);
        SetPlayerSlot(kPlayerSlot);
        SetGameValue(GameField::areaState, AreaState::Playing);
        SetReplayValue(ReplayHeader::shootDowns, 0);
        SeedRandom(99);
    }
    void TearDown() override { ClearEntities(); }

    // A plain bullet at (x, y).
    static void PutBullet(int x, int y) {
        BulletPattern p;
        ResetBulletPattern(&p);
        p.x = x;
        p.y = y;
        p.spark = 0;
        p.muzzleFlash = 0;
        // A failed assert leaves only this helper, not the test that called it, so the test would
        // go on with a bullet too few. Asserts of this kind also need a function that returns
        // nothing.
        ASSERT_GT(SpawnBullet(&p, 0, 0), 0);
    }
    // Bullets and gems share one pool, so a kill that cancels bullets may fill it with gems in the
    // same call. The flag tells the two apart.
    static int CountShots(int flag) {
        int n = 0;
        for (int i = 0; i < kShotSlots; ++i) n += (ShotPool[ShotColumn::shotFlags][i] & flag) != 0;
        return n;
    }
    // Takes the hp away and nothing more. The death itself, with its rewards, runs in the next
    // UpdateEnemyStatus for this slot.
    static void Kill(int slot) { SetEntityValue(EntityField::hp, slot, 0); }
};

TEST_F(EnemyStatusTest, AuraGrowsFourAFrameOnThePlayPlaneOnly) {
    const int s = SpawnEnemy(100, 100, EnemyKind::Spikeon);  // aura max 64
    EXPECT_TRUE(UpdateEnemyStatus(s));
    EXPECT_EQ(Field(EnemyField::aura, s), 0);  // below the play plane
    // Layer 32 is the lowest on which the aura grows. Sixteen frames of 4 reach the maximum of 64,
    // and the seventeenth call below must not pass it.
    SetEntityValue(EnemyField::layer, s, 32);
    for (int frame = 1; frame <= 16; ++frame) {
        UpdateEnemyStatus(s);
        EXPECT_EQ(Field(EnemyField::aura, s), 4 * frame);
    }
    UpdateEnemyStatus(s);
    EXPECT_EQ(Field(EnemyField::aura, s), 64);
    SetEntityValue(EnemyField::layer, s, 31);
    // One layer lower the aura is frozen: it neither grows from 10 nor falls back.
    SetEntityValue(EnemyField::aura, s, 10);
    UpdateEnemyStatus(s);
    EXPECT_EQ(Field(EnemyField::aura, s), 10);
}

TEST_F(EnemyStatusTest, LockReachAndRelease) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    // The aura starts at its maximum, so the repeated updates cannot widen the reach between one
    // check and the next.
    SetEntityValue(EnemyField::aura, s, 64);
    PutPlayer(100, 188);  // 88: just outside
    UpdateEnemyStatus(s);
    EXPECT_EQ(Field(EnemyField::flags, s) & EnemyFlag::Locked, 0);
    SetPlayerValue(PlayerField::posY, 187);
    UpdateEnemyStatus(s);
    EXPECT_NE(Field(EnemyField::flags, s) & EnemyFlag::Locked, 0);
    // Without LockRelease the lock holds however far the player goes.
    SetPlayerValue(PlayerField::posY, 600);
    UpdateEnemyStatus(s);
    EXPECT_NE(Field(EnemyField::flags, s) & EnemyFlag::Locked, 0);

    // With LockRelease a lock ends at a distance of 120, yet it starts only below 88. In between,
    // an existing lock holds and a new one does not begin, so a player moving near the edge does
    // not make it flicker.
    SetEntityValue(EnemyField::flags, s, EnemyFlag::Locked | EnemyFlag::LockRelease);
    SetPlayerValue(PlayerField::posY, 219);  // 119
    UpdateEnemyStatus(s);
    EXPECT_NE(Field(EnemyField::flags, s) & EnemyFlag::Locked, 0);
    SetPlayerValue(PlayerField::posY, 220);  // 120
    UpdateEnemyStatus(s);
    EXPECT_EQ(Field(EnemyField::flags, s) & EnemyFlag::Locked, 0);

    // No live player ends the lock; bosses and shields never lock.
    SetEntityValue(EnemyField::flags, s, EnemyFlag::Locked);
    FreeEntity(kPlayerSlot);
    UpdateEnemyStatus(s);
    EXPECT_EQ(Field(EnemyField::flags, s) & EnemyFlag::Locked, 0);
    PutPlayer(100, 100);
    // The player now stands right on the enemy, so distance cannot be what prevents the lock;
    // being invincible does.
    SetEntityValue(PlayerField::invincible, kPlayerSlot, 5);
    UpdateEnemyStatus(s);
    EXPECT_EQ(Field(EnemyField::flags, s) & EnemyFlag::Locked, 0);
    SetEntityValue(PlayerField::invincible, kPlayerSlot, 0);
    for (int flag : {EnemyFlag::AreaBoss, EnemyFlag::Shield}) {
        SetEntityValue(EnemyField::flags, s, flag);
        // With the player at distance 0, contact could kill him, and the lock would then be
        // missing for want of a live player. A radius of 0 keeps contact out, so the flag alone is
        // tested.
        SetEntityValue(EntityField::radius, s, 0);  // no contact
        UpdateEnemyStatus(s);
        EXPECT_EQ(Field(EnemyField::flags, s) & EnemyFlag::Locked, 0) << flag;
    }
}

TEST_F(EnemyStatusTest, AKillPaysScoreTimesTheBulletsInItsAura) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Spikeon);  // score 12, 6 gems
    SetEntityValue(EnemyField::aura, s, 64);
    // The lock is set by hand because the player stands far off. It survives the update since
    // LockRelease is not set.
    SetEntityValue(EnemyField::flags, s, EnemyFlag::Locked);
    PutPlayer(300, 500);
    // The bullets form rows of 20, 4 pixels apart, from (100, 100) down to y 148. All lie less
    // than 50 from the enemy, so the whole group is inside the radius.
    for (int i = 0; i < 250; ++i) PutBullet(100 + i % 20, 100 + 4 * (i / 20));  // within 96
    PutBullet(100, 197);  // 97 away: outside the cancel radius of 64 + 32
    Kill(s);
    EXPECT_FALSE(UpdateEnemyStatus(s));
    // 250 bullets: the multiplier stops at 100.
    EXPECT_EQ(GetGameValue(GameField::score), 1200);
    // The bullet left over is the one at 97, one pixel beyond the radius. With the multiplier held
    // at 100, the score above is 12 x 100 = 1200.
    EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 1);
    EXPECT_EQ(GetGameValue(GameField::areaShootDowns), 1);
    EXPECT_EQ(GetReplayValue(ReplayHeader::shootDowns), 1);
    EXPECT_EQ(Field(EntityField::type, s), 0);
    int popup = 0;
    for (int i = 0; i < kEffectSlots; ++i) {
        if (EffectPool[EffectField::effectType][i] == EffectType::Number)
            popup = EffectPool[EffectField::sprite][i];
    }
    // The number shown is ten times the score field: 1200 appears as 12000.
    EXPECT_EQ(popup, 12000);
}

TEST_F(EnemyStatusTest, AKillWithNoBulletNearPaysItsScoreOnce) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    SetEntityValue(EnemyField::aura, s, 64);
    Kill(s);
    UpdateEnemyStatus(s);
    // The multiplier never falls to 0: without a bullet the score of 12 is still paid once.
    EXPECT_EQ(GetGameValue(GameField::score), 12);
}

TEST_F(EnemyStatusTest, CancelOnDeathCountsEveryBulletFirst) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Polopella);  // cancels on death, score 12
    SetEntityValue(EnemyField::aura, s, 40);
    PutPlayer(300, 500);
    // These 40 bullets are at least 200 away, well outside the 40 + 32 around the enemy. They
    // count only because this kind clears the whole field. All 41 bullets give a multiplier of 42,
    // and 42 x 12 = 504.
    for (int i = 0; i < 40; ++i) PutBullet(100 + i, 300);
    PutBullet(101, 101);
    Kill(s);
    UpdateEnemyStatus(s);
    EXPECT_EQ(GetGameValue(GameField::score), (41 + 1) * 12);
    EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 0);
}

TEST_F(EnemyStatusTest, GemRingsGrowAndSpeedUp) {
    const int s = SpawnOnPlane(240, 300, EnemyKind::Avalone);  // 88 gems
    SetEntityValue(EntityField::age, s, 10);
    Kill(s);
    UpdateEnemyStatus(s);
    int speeds[2400] = {};
    int count = 0;
    for (int i = 0; i < kShotSlots; ++i) {
        if ((ShotPool[ShotColumn::shotFlags][i] & ShotFlag::Gem) == 0) continue;
        EXPECT_EQ(ShotPool[ShotColumn::sprite][i], kGemBigSprite);
        speeds[count++] = ShotPool[ShotColumn::speed][i];
    }
    ASSERT_EQ(count, 88);
    // Each ring has 4 more gems than the one before and is 200 faster. Five full rings use 8 + 12
    // + 16 + 20 + 24 = 80 gems, so the sixth, which would hold 28, gets the 8 that remain.
    // Comparing in pool order works because the gems fill the pool in the order in which they are
    // made.
    const int rings[][2] = {{8, 600}, {12, 800}, {16, 1000}, {20, 1200}, {24, 1400}, {8, 1600}};
    int at = 0;
    for (const auto& ring : rings) {
        for (int j = 0; j < ring[0]; ++j) EXPECT_EQ(speeds[at++], ring[1]) << at;
    }
    // The first ring is turned by 39 x the age: gem 0 heads at 390.
    for (int i = 0; i < kShotSlots; ++i) {
        if ((ShotPool[ShotColumn::shotFlags][i] & ShotFlag::Gem) == 0) continue;
        EXPECT_EQ(ShotPool[ShotColumn::heading][i], 390);
        break;
    }
}

TEST_F(EnemyStatusTest, ForcedKillsPayNothingButStillLeaveRemains) {
    const int waffle = SpawnOnPlane(100, 100, EnemyKind::Wafflio);  // leaves OUI
    const int siphon = SpawnOnPlane(300, 100, EnemyKind::Siphone);  // leaves BUKUBUKU
    SetEntityValue(EntityField::angle, siphon, 300);
    // Neither enemy has lost its hp here. The area state alone makes their updates remove them,
    // without score.
    SetGameValue(GameField::areaState, AreaState::BossDown);
    EXPECT_FALSE(UpdateEnemyStatus(waffle));
    EXPECT_FALSE(UpdateEnemyStatus(siphon));
    EXPECT_EQ(GetGameValue(GameField::score), 0);
    int oui = 0;
    int bubbles = 0;
    for (int i = 0; i < kEntitySlots; ++i) {
        oui += IsEnemyOfKind(i, EnemyKind::Oui);
        bubbles += IsEnemyOfKind(i, EnemyKind::Bukubuku);
    }
    EXPECT_EQ(oui, 1);
    // The bubble comes only with a rewarded death; OUI is left behind either way. The second half
    // kills another siphon in the Playing state and does find one.
    EXPECT_EQ(bubbles, 0);

    SetGameValue(GameField::areaState, AreaState::Playing);
    const int rewarded = SpawnOnPlane(300, 100, EnemyKind::Siphone);
    SetEntityValue(EntityField::angle, rewarded, 300);
    Kill(rewarded);
    UpdateEnemyStatus(rewarded);
    int bubble = 0;
    for (int i = 0; i < kEntitySlots; ++i) {
        // Slot 0 stands for "none found", so the assert after the loop also guards the field reads
        // that follow.
        if (IsEnemyOfKind(i, EnemyKind::Bukubuku)) bubble = i;
    }
    ASSERT_GT(bubble, 0);
    EXPECT_EQ(Field(EntityField::angle, bubble), 300);
    EXPECT_EQ(Field(EnemyField::layer, bubble), 40);
}

TEST_F(EnemyStatusTest, RemainsLieBelowTheirMaker) {
    const int ground = SpawnOnPlane(100, 100, EnemyKind::FortCannon);  // leaves OUI
    Kill(ground);
    UpdateEnemyStatus(ground);
    const int flier = SpawnOnPlane(100, 100, EnemyKind::Goliathe);  // leaves MENUMODE, shadow 8
    Kill(flier);
    UpdateEnemyStatus(flier);
    int oui = 0;
    int crash = 0;
    for (int i = 0; i < kEntitySlots; ++i) {
        if (IsEnemyOfKind(i, EnemyKind::Oui)) oui = i;
        if (IsEnemyOfKind(i, EnemyKind::Menumode)) crash = i;
    }
    ASSERT_GT(oui, 0);
    ASSERT_GT(crash, 0);
    EXPECT_EQ(Field(EnemyField::layer, oui), 39);
    EXPECT_EQ(Field(EntityField::angle, oui), 0);
    // The crash goes to layer -1, far below the OUI at 39. It also starts lower on the screen, by
    // twice the shadow offset: 100 + 2 x 8 = 116.
    EXPECT_EQ(Field(EnemyField::layer, crash), -1);
    EXPECT_EQ(Field(EntityField::posY, crash), 116);
}

TEST_F(EnemyStatusTest, TheAreaBosssDeathEndsTheArea) {
    const int boss = SpawnOnPlane(240, 100, EnemyKind::Avalone);
    const int other = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    const int controller = SpawnOnPlane(100, 100, EnemyKind::Generator);
    // Time and tally timer get values other than 0 so that their clearing can be seen.
    SetGameValue(GameField::timeLeft, 1);
    SetGameValue(GameField::tallyTimer, 50);
    Kill(boss);
    EXPECT_TRUE(UpdateEnemyStatus(boss));  // AVALONE leaves a wreck
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::BossDown);
    EXPECT_EQ(GetGameValue(GameField::tallyTimer), 0);
    EXPECT_EQ(GetGameValue(GameField::timeLeft), 0);
    EXPECT_EQ(Field(EntityField::hp, other), 0);
    EXPECT_EQ(Field(EnemyField::forcedKills, other), 1);
    // The boss's death leaves the controller's hp alone, unlike the Spikeon's. It is the BossDown
    // state that ends the controller, in its own update below.
    EXPECT_EQ(Field(EntityField::hp, controller), kIndestructibleHp);
    EXPECT_EQ(GetGameValue(GameField::score), 2400);
    // Every enemy that still lives dies without reward during the run-out.
    EXPECT_FALSE(UpdateEnemyStatus(controller));
    EXPECT_EQ(GetGameValue(GameField::score), 2400);
}

TEST_F(EnemyStatusTest, ABossWithABarTurnsIntoAWreckAndClearsTheBar) {
    const int boss = SpawnOnPlane(240, 100, EnemyKind::Goliathe);
    SetGameValue(GameField::bossBar, 200);
    // The part hangs on the boss at place 0. The boss's death clears that link and takes the
    // part's hp, but the part stays in its slot until its own update.
    const int part = SpawnEnemyPart(0, 0, EnemyKind::Spikeon, boss, 0);
    Kill(boss);
    EXPECT_TRUE(UpdateEnemyStatus(boss));
    EXPECT_EQ(Field(EntityField::type, boss), 0x4800 + EnemyKind::Goliathe);
    EXPECT_EQ(GetGameValue(GameField::bossPlate), 0);
    EXPECT_EQ(GetGameValue(GameField::bossBar), 0);
    EXPECT_EQ(Field(EnemyField::flags, boss) & EnemyFlag::BossBar, 0);
    EXPECT_EQ(Field(EntityField::radius, boss), 0);
    EXPECT_EQ(Field(EnemyField::child, boss), 0);
    // For a wreck, stateTime holds the spin. It is 3 in size and may go either way, so both signs
    // pass.
    const int spin = Field(EnemyField::stateTime, boss);
    EXPECT_TRUE(spin == 3 || spin == -3);
    // Its part dies in its own update, unrewarded.
    EXPECT_EQ(Field(EntityField::hp, part), 0);
    EXPECT_EQ(Field(EnemyField::forcedKills, part), 1);
    // A wreck passes straight through.
    EXPECT_TRUE(UpdateEnemyStatus(boss));
}

TEST_F(EnemyStatusTest, KeepersLeaveTheirPartsAlive) {
    const int keeper = SpawnOnPlane(100, 100, EnemyKind::Endlosschraube);
    const int part = SpawnEnemyPart(0, 0, EnemyKind::Spikeon, keeper, 0);
    Kill(keeper);
    UpdateEnemyStatus(keeper);
    // The part keeps its full 100 hp, where Goliathe's part above was brought to 0.
    EXPECT_EQ(Field(EntityField::hp, part), 100);
}

TEST_F(EnemyStatusTest, BossBarGroundRideAndFlash) {
    const int boss = SpawnOnPlane(240, 100, EnemyKind::Avalone);
    SetEntityValue(EntityField::radius, boss, 0);
    SetEntityValue(EntityField::hp, boss, 120000);  // target 200
    // The bar moves toward its target instead of jumping there. From 100, with 100 to go, it takes
    // a step of 8; from 190, with 10 to go, a step of 1.
    SetGameValue(GameField::bossBar, 100);
    UpdateEnemyStatus(boss);
    EXPECT_EQ(GetGameValue(GameField::bossBar), 108);
    SetGameValue(GameField::bossBar, 190);
    UpdateEnemyStatus(boss);
    EXPECT_EQ(GetGameValue(GameField::bossBar), 191);
    // With 1 hp left the target would round to 0, but a living boss keeps a bar of at least 1, so
    // the bar goes from 2 to 1.
    SetEntityValue(EntityField::hp, boss, 1);  // at least 1
    SetGameValue(GameField::bossBar, 2);
    UpdateEnemyStatus(boss);
    EXPECT_EQ(GetGameValue(GameField::bossBar), 1);
    SetEntityValue(EntityField::hp, boss, 300000);  // a higher maximum
    UpdateEnemyStatus(boss);
    EXPECT_EQ(Field(EntityField::maxHp, boss), 300000);

    const int ground = SpawnOnPlane(100, 100, EnemyKind::FortCannon);
    SetEntityValue(EntityField::radius, ground, 0);
    SetEntityValue(EntityField::flash, ground, 2);
    // A negative scroll speed is in pixels a frame: -16 carries the ground enemy from 100 to 116
    // in one update.
    SetGameValue(GameField::scrollSpeed, -16);
    UpdateEnemyStatus(ground);
    EXPECT_EQ(Field(EntityField::posY, ground), 116);
    EXPECT_EQ(Field(EntityField::flash, ground), 1);
    // A positive speed is the number of frames for one pixel. Frames 0 to 5 at speed 3 move it
    // twice, from 116 to 118. The frame number is set by hand because nothing else advances it
    // here. The flash reaches 0 in the first of these updates and stays there.
    SetGameValue(GameField::scrollSpeed, 3);
    for (int frame = 0; frame < 6; ++frame) {
        SetGameValue(GameField::areaFrame, frame);
        UpdateEnemyStatus(ground);
    }
    EXPECT_EQ(Field(EntityField::posY, ground), 118);
    EXPECT_EQ(Field(EntityField::flash, ground), 0);
}

TEST_F(EnemyStatusTest, ContactRunsFromTheStatusUpdate) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    PutPlayer(100, 110);
    UpdateEnemyStatus(s);
    EXPECT_FALSE(IsPlayerAlive());
    const int quiet = SpawnOnPlane(100, 100, EnemyKind::Siphone);  // no contact
    // The radius is set to 30 with the player 10 away, so only the kind can be what prevents
    // contact. The first enemy is still in place but is not updated, and contact runs only from an
    // enemy's own update.
    SetEntityValue(EntityField::radius, quiet, 30);
    PutPlayer(100, 110);
    UpdateEnemyStatus(quiet);
    EXPECT_TRUE(IsPlayerAlive());
}

TEST_F(EnemyStatusTest, TimeBonusAndBadKinds) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Wenigherz);  // time bonus
    SetGameValue(GameField::timeLeft, 1000);
    Kill(s);
    UpdateEnemyStatus(s);
    EXPECT_EQ(GetGameValue(GameField::timeLeft), 1600);
    // The bonus depends on the area. The first kill added 600; in area 5 the same kind adds 180,
    // giving 1600 + 180 = 1780.
    SetGameValue(GameField::area, 5);
    const int late = SpawnOnPlane(100, 100, EnemyKind::Wenigherz);
    Kill(late);
    UpdateEnemyStatus(late);
    EXPECT_EQ(GetGameValue(GameField::timeLeft), 1780);

    const int bad = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    // A type with nothing added to EntityType::Enemy means kind 0, and kinds start at 1. The
    // update frees such a slot and returns false.
    SetEntityValue(EntityField::type, bad, EntityType::Enemy);
    EXPECT_FALSE(UpdateEnemyStatus(bad));
    EXPECT_EQ(Field(EntityField::type, bad), 0);
    // A kind past the table is handled without reading the table.
    const int far = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    SetEntityValue(EntityField::type, far, EntityType::Enemy + 200);
    SetEntityValue(EnemyField::aura, far, 0);
    EXPECT_TRUE(UpdateEnemyStatus(far));
    EXPECT_EQ(Field(EnemyField::aura, far), 0);
}

}  // namespace
