// DEFAULT SETTING's entry, release, sway, centre and final states with the
// hit-point floor and the shield; HIMALAYA's flames, LHASA's sweep and lock
// and SPARKLIGHT's bounces, and the sprays they call for.

#include <gtest/gtest.h>

#include <vector>

#include "core/dolls/dolls.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Child links lie in consecutive fields from E::child; the value is the child's entity slot, or 0
// when there is none.
int Child(int boss, int k) { return Field(E::child + k, boss); }

int SpawnBoss(int difficulty) {
    ResetWorld(difficulty);
    return Spawn(EnemyKind::DefaultSetting, 240, 660, 0, -8, 24, 0, 0);
}

// Runs the boss alone until it reaches the state; the frames it took.
int RunToState(int boss, int state, int maxFrames = 2000) {
    // The state is read before each update, so the result counts updates: 0 when the boss is
    // already there, -1 when it never arrives. Bullets are drained on the way, so that a later
    // count does not include them.
    for (int f = 0; f < maxFrames; ++f) {
        if (Field(E::state, boss) == state) return f;
        UpdateDefaultSetting(boss);
        TakeBullets();
    }
    return -1;
}

int CountKind(int kind) {
    int n = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) n += IsEnemyOfKind(s, kind);
    return n;
}

TEST(DefaultSettingTest, RisesUnfoldsItsLightsReleasesThemAndTakesFourMoreGuns) {
    const int boss = SpawnBoss(1);
    ASSERT_GT(RunToState(boss, 1), 0);
    EXPECT_EQ(Field(F::velY, boss), 0);
    EXPECT_LT(Field(F::posY, boss), 280);
    // Kept now because child links 2 to 5 are handed to the new guns later; after that the boss no
    // longer leads to this lamp.
    const int lamp = Child(boss, 2);
    ASSERT_TRUE(IsEnemyOfKind(lamp, EnemyKind::Lhasa));
    // Links 2 to 7 hold the six lamps, numbered 0 to 5 in paramA.
    EXPECT_EQ(Field(E::paramA, Child(boss, 7)), 5);
    EXPECT_EQ(Field(F::sprite, Child(boss, 1)), 2149);
    EXPECT_EQ(Field(E::paramA, Child(boss, 1)), 1);
    EXPECT_EQ(RunToState(boss, 2), 61);
    EXPECT_EQ(Field(E::layer, boss), 36);
    EXPECT_EQ(Field(E::commandA, boss), 128);
    // The six lamps stand 240 pixels out at 64, 128, 192, 320, 384 and 448;
    // the first at 64.
    const int dx = Field(F::posX, lamp) - Field(F::posX, boss);
    const int dy = Field(F::posY, lamp) - Field(F::posY, boss);
    // A full turn is 1024 steps, so 64 is 22.5 degrees: 240 cos = 221.7 and 240 sin = 91.8. The
    // tolerance of 2 absorbs integer rounding.
    EXPECT_NEAR(dx, 221, 2);
    EXPECT_NEAR(dy, 91, 2);
    EXPECT_EQ(Field(E::commandD, lamp), 1);  // released at the end of state 1
    EXPECT_EQ(Field(E::commandE, lamp), 128);
    // State 2 lasts a single update.
    EXPECT_EQ(RunToState(boss, 3), 1);
    for (int k = 2; k < 6; ++k) {
        ASSERT_TRUE(IsEnemyOfKind(Child(boss, k), EnemyKind::Himalaya)) << k;
        EXPECT_EQ(Field(F::sprite, Child(boss, k)), 2150);
    }
    EXPECT_EQ(Child(boss, 6), 0);
    EXPECT_EQ(Child(boss, 7), 0);
    // The link is one-sided from here on: the boss has dropped the lamp, but the lamp still knows
    // its boss.
    EXPECT_EQ(Field(E::parent, lamp), boss);
}

TEST(DefaultSettingTest, TimeOverAddsAnAimedRingOf9Every8FramesBeforeTheSway) {
    const int boss = SpawnBoss(0);
    // A value of 1 is what brings on time over here; the SPARKLIGHT test uses 0 for the ordinary
    // case.
    SetGameValue(GameField::timeLeft, 1);
    const auto shots = RunFrames(UpdateDefaultSetting, boss, 40);
    for (int f = 0; f < 40; ++f) {
        // Rings come on frames 0, 8, 16, 24 and 32, and the frames between must stay empty.
        EXPECT_EQ(shots[f].size(), f % 8 == 0 ? 9u : 0u) << f;
    }
    EXPECT_EQ(shots[0][0].sprite, 1724);
}

// Rings the sway fires in 64 frames, with n HIMALAYA left.
int SwayBullets(int difficulty, int guns) {
    const int boss = SpawnBoss(difficulty);
    RunToState(boss, 3);
    // Frees the links from `guns` up to 5, so the lowest-numbered guns are the ones that stay.
    for (int k = guns; k < 6; ++k) FreeEntity(Child(boss, k));
    return CountBullets(RunFrames(UpdateDefaultSetting, boss, 64));
}

TEST(DefaultSettingTest, SwayRingsByDifficultyAndGunsLeft) {
    const struct {
        // Difficulty 0 fires nothing however many guns remain. At difficulty 1, going from six
        // guns to four raises one ring's worth of 16 to 32, and with one or two guns the higher
        // difficulties reach 128.
        int difficulty, guns, bullets;
    } cases[] = {{0, 6, 0},       {0, 2, 0},  {1, 6, 16},     {1, 4, 32},
                 {2, 2, 4 * 32},  {3, 6, 16}, {3, 1, 4 * 32}};
    for (const auto& c : cases) {
        EXPECT_EQ(SwayBullets(c.difficulty, c.guns), c.bullets)
            << "difficulty " << c.difficulty << " guns " << c.guns;
    }
}

TEST(DefaultSettingTest, TheLaterGunsLaunchFlamesInTheirWindow) {
    const int boss = SpawnBoss(2);
    RunToState(boss, 3);
    const int gun = Child(boss, 2);
    std::vector<int> told;
    for (int f = 0; f < 64; ++f) {
        // The order matters: the boss sets the gun's commandB, the test reads it, and the gun's
        // own update then consumes it and puts it back to 0.
        UpdateDefaultSetting(boss);
        if (Field(E::commandB, gun) == 1) told.push_back(f);
        UpdateHimalaya(gun);
        EXPECT_EQ(Field(E::commandB, gun), 0);
    }
    EXPECT_EQ(told.size(), static_cast<size_t>(4 * 3 + 16));  // p = t mod 64 below 4 L + 16
    EXPECT_EQ(told.front(), 0);
    // With L = 3 the window is 28 of the 64 frames. Only this one gun is updated, so one flame per
    // order gives the same 28.
    EXPECT_EQ(CountKind(EnemyKind::Flammendesfeuer), 4 * 3 + 16);
}

TEST(DefaultSettingTest, BelowTheFloorOrWithoutGunsTheSwayEndsAndTheFinalStartsAt60000) {
    // Either cause alone must end the sway in one update: all six guns gone, or hit points down to
    // 30000.
    for (bool byGuns : {false, true}) {
        const int boss = SpawnBoss(1);
        RunToState(boss, 3);
        if (byGuns) {
            for (int k = 0; k < 6; ++k) FreeEntity(Child(boss, k));
        } else {
            SetEntityValue(F::hp, boss, 30000);
        }
        UpdateDefaultSetting(boss);
        EXPECT_EQ(Field(E::state, boss), 4);
        EXPECT_EQ(Field(E::flags, boss) & EnemyFlag::Shield, 0);
        // Far below 60000, so the check after the final begins proves that the hit points were
        // raised again.
        SetEntityValue(F::hp, boss, 1000);
        EXPECT_GT(RunToState(boss, 5, 300), 0);
        EXPECT_GE(Field(F::hp, boss), 60000);
        EXPECT_EQ(CountKind(EnemyKind::Sparklight), 16);
    }
}

TEST(DefaultSettingTest, LightsAreKilledWithoutRewardWhenTheSwayEnds) {
    const int boss = SpawnBoss(1);
    RunToState(boss, 1);
    // Fetched in state 1, while link 3 still points to a lamp; by state 3 it holds a gun.
    const int lamp = Child(boss, 3);
    RunToState(boss, 3);
    BuildActorList(true);
    SetEntityValue(F::hp, boss, 100);
    UpdateDefaultSetting(boss);
    // The lamp's own update is not run here, so both values are what the boss wrote into it.
    EXPECT_EQ(Field(F::hp, lamp), 0);
    EXPECT_GT(Field(E::forcedKills, lamp), 0);
}

TEST(DefaultSettingTest, ABombFormKeepsTheShieldInTheFinal) {
    const int boss = SpawnBoss(0);
    RunToState(boss, 3);
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    // One below the 60000 hit points the final starts with.
    SetEntityValue(F::hp, boss, 59999);
    RunToState(boss, 5, 300);
    EXPECT_NE(Field(E::flags, boss) & EnemyFlag::Shield, 0);
    SetPlayerValue(PlayerField::doll, 0);
    // One update without the doll is enough to drop the shield, so the flag follows the player's
    // form during the final and is not fixed on entry.
    UpdateDefaultSetting(boss);
    EXPECT_EQ(Field(E::flags, boss) & EnemyFlag::Shield, 0);
}

TEST(DefaultSettingTest, TheFinalThrowsBallsAndFlowersOnItsPeriod) {
    for (int difficulty : {0, 3}) {
        const int boss = SpawnBoss(difficulty);
        RunToState(boss, 3);
        SetEntityValue(F::hp, boss, 50000);
        RunToState(boss, 5, 300);
        const int L = difficulty + 1;
        // Gives 112 frames at difficulty 0 and 64 at difficulty 3; the lower bound of 32 is not
        // reached by either.
        const int period = 128 - 16 * L < 32 ? 32 : 128 - 16 * L;
        // The final opens with balls of its own, so only the increase is counted.
        const int before = CountKind(EnemyKind::Sparklight);
        const auto shots = RunFrames(UpdateDefaultSetting, boss, 60 + 2 * period);
        std::vector<int> flowers;
        for (int t = 0; t < static_cast<int>(shots.size()); ++t) {
            if (shots[t].empty()) continue;
            flowers.push_back(t);
            EXPECT_EQ(shots[t].size(), 17u * 8u);
            EXPECT_EQ(shots[t][0].sprite, 1544);
        }
        // With a period of 64, for example, flowers may appear at t 16, 80 and 144.
        for (int t : flowers) EXPECT_EQ(t % period, 16) << t;
        EXPECT_FALSE(flowers.empty());
        // Four balls on each of the two period frames from t 60 on.
        EXPECT_EQ(CountKind(EnemyKind::Sparklight) - before, 8) << difficulty;
    }
}

TEST(LhasaTest, LocksOnANearPlayerAndMakesTheBossSprayUntilThePlayerIsLost) {
    ResetWorld(1, 240, 400);
    const int owner = Spawn(EnemyKind::DefaultSetting, 240, 160, 0, 0, 36, 0, 0);
    SetEntityValue(E::flags, owner, Field(E::flags, owner) & ~EnemyFlag::Shield);
    // The owner is put straight into its final state, so the spray is tested without playing
    // through the fight.
    SetEntityValue(E::state, owner, 5);
    SetEntityValue(E::stateTime, owner, 1);  // away from the final's volleys
    const int light = Spawn(EnemyKind::Lhasa, 240, 300, 0, 0, 37, 0, 0);
    SetEntityValue(E::parent, light, owner);
    SetEntityValue(E::paramA, light, 0);
    SetEntityValue(E::commandD, light, 1);
    SetEntityValue(E::commandE, light, 128);
    // The player stands right below the lamp, at 256 in steps of 1024 to the turn, so a beam at
    // 250 is close enough to lock.
    SetEntityValue(F::angle, light, 250);
    UpdateLhasa(light);
    // Difficulty 1 makes L = 2: the lock is set to 4 L + 8 = 16 and has already lost one in the
    // same update.
    EXPECT_EQ(Field(E::commandB, light), 4 * 2 + 8 - 1);
    EXPECT_EQ(Field(E::commandE, light), 255);
    // The lamp fires nothing itself; it leaves a request on its owner, whose next update turns it
    // into bullets.
    EXPECT_EQ(Field(E::commandB, owner), 2);
    UpdateDefaultSetting(owner);
    const auto spray = TakeBullets();
    ASSERT_EQ(spray.size(), 16u);  // two points, 8 at random each
    EXPECT_EQ(spray[0].sprite, 1624);
    for (const Bullet& bullet : spray) {  // random speeds from the set speed to twice it
        // With L = 2 the set speed is 1200, so the range runs from 1200 to 2400.
        EXPECT_GE(bullet.speed, 200 * 2 + 800);
        EXPECT_LE(bullet.speed, 2 * (200 * 2 + 800));
    }
    RemovePlayer();
    UpdateDefaultSetting(owner);
    EXPECT_TRUE(TakeBullets().empty());
    EXPECT_EQ(Field(E::commandB, owner), 0);
}

TEST(LhasaTest, ANegativeBeamAngleIsComparedWithoutWrapping) {
    const struct {
        int angle;
        bool locks;
    } cases[] = {{250, true}, {250 - 1024, false}, {100, false}};
    for (const auto& c : cases) {
        ResetWorld(0, 240, 400);
        const int light = Spawn(EnemyKind::Lhasa, 240, 300, 0, 0, 37, 0, 0);
        SetEntityValue(E::paramA, light, 1);
        SetEntityValue(E::commandD, light, 1);
        SetEntityValue(E::commandE, light, 128);
        SetEntityValue(F::angle, light, c.angle);
        UpdateLhasa(light);
        EXPECT_EQ(Field(E::commandB, light) > 0, c.locks) << c.angle;
        if (!c.locks) {
            EXPECT_EQ(Field(F::angle, light), c.angle - 1) << "odd lamps sweep backwards";
        }
    }
}

TEST(LhasaTest, SweepsUpAndDownOverIts256FrameCycle) {
    // The player is placed in the far corner, since a lock would set the beam to 255 and spoil the
    // values checked below.
    ResetWorld(2, 10, 630);
    const int light = Spawn(EnemyKind::Lhasa, 400, 300, 0, 0, 37, 0, 0);
    SetEntityValue(E::paramA, light, 1);
    SetEntityValue(E::commandD, light, 1);
    std::vector<int> ys;
    std::vector<int> beams;
    for (int f = 0; f < 256; ++f) {
        UpdateLhasa(light);
        ys.push_back(Field(F::posY, light));
        beams.push_back(Field(E::commandE, light));
    }
    // Index f holds phase f + 1. L is 3 here, so 63 steps up bring y from 300 to 111.
    EXPECT_EQ(ys[62], 300 - 3 * 63);        // up at L a frame for phases 1 to 63
    // 128 steps down, phases 64 to 191, end at 495.
    EXPECT_EQ(ys[190], 300 - 3 * 63 + 3 * 128);
    // The last 65 steps up bring it back to 300, so the lamp does not drift from cycle to cycle.
    EXPECT_EQ(ys[255], 300 - 3 * 63 + 3 * 128 - 3 * 65);
    EXPECT_EQ(beams[62], 128);
    EXPECT_EQ(beams[191], 120);  // from phase 192 the beam goes down by 8
    EXPECT_EQ(beams[254], 0);
    EXPECT_EQ(beams[255], 4);  // and comes up again with the next cycle
}

TEST(SparklightTest, BouncesItsCountThenLeavesAndKeepsBouncingAtTimeOver) {
    for (bool timeOver : {false, true}) {
        ResetWorld(0, 240, 620);
        SetGameValue(GameField::timeLeft, timeOver ? 1 : 0);
        const int ball = Spawn(EnemyKind::Sparklight, 470, 300, 2560, 0, 30, 0, 0);
        // One bounce left. The ball starts at x 470 moving right, so it spends this at the near
        // edge and must then cross the field to leave.
        SetEntityValue(E::commandC, ball, 1);
        int f = 0;
        for (; f < 1000 && !IsGone(ball); ++f) UpdateSparklight(ball);
        if (timeOver) {
            EXPECT_FALSE(IsGone(ball));
            // At time over the count runs on below zero instead of ending the ball; the loop stops
            // only at its limit of 1000 updates.
            EXPECT_LT(Field(E::commandC, ball), 0);
        } else {
            EXPECT_TRUE(IsGone(ball));
            EXPECT_GT(f, 48);  // it crossed back over the field first
        }
    }
}

TEST(SparklightTest, TouchingThePlayerCallsTheSprayAndItsRadiusGrows) {
    ResetWorld(1, 240, 300);
    const int owner = Spawn(EnemyKind::DefaultSetting, 240, 100, 0, 0, 36, 0, 0);
    const int ball = Spawn(EnemyKind::Sparklight, 260, 300, 0, 0, 30, 0, 0);
    SetEntityValue(E::parent, ball, owner);
    SetEntityValue(E::commandC, ball, 1);
    for (int f = 0; f < 20; ++f) UpdateSparklight(ball);
    // The radius grows by one an update, here from 0 to 20.
    EXPECT_EQ(Field(E::commandB, ball), 20);
    UpdateSparklight(ball);
    EXPECT_EQ(Field(E::commandB, owner), 0);  // 20 away: a radius of 20 does not reach
    // The radius is compared before it grows: the last update tested 20 against a distance of 20,
    // and this one tests 21 and reaches. The request left on the owner is the same 2 a locked lamp
    // leaves.
    UpdateSparklight(ball);
    EXPECT_EQ(Field(E::commandB, owner), 2);
    for (int f = 0; f < 40; ++f) UpdateSparklight(ball);
    // Growth stops at 8 L + 24, which is 40 for L = 2, although 62 updates have run.
    EXPECT_EQ(Field(E::commandB, ball), 8 * 2 + 24);
}

}  // namespace
