// QUICK SHOT's arrival with its escorts, its streams, twin shots, life
// segments, wing loss and the Bomb-form hold; its pieces: WENIGHERZ,
// GEWEHRHULSE with SCHWARZEGRUBE, FLAMMENDESFEUER and the BLASTER.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/dolls/dolls.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/background.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// The child slots are consecutive fields from E::child: in these tests 0 to 3 hold the pieces
// present on arrival, wing 0 among them, and 4 to 7 the escorts. A value of 0 means no child
// there, so check it before using it as a slot.
int Child(int boss, int k) { return Field(E::child + k, boss); }

// QUICK SHOT run from its spawn through the escorts' wave (they are taken
// away as soon as they come) to the hub's rest at y 120.
int RestingQuickShot(int difficulty, int playerY = 560) {
    // The world is reset here, so whatever a test wants changed in the player or game values has
    // to be set after this call.
    ResetWorld(difficulty, 240, playerY);
    const int boss = Spawn(EnemyKind::QuickShot, 240, 660, 0, -8, 24, 0, 0);
    for (int f = 0; f < 2000; ++f) {
        UpdateQuickShot(boss);
        TakeBullets();
        for (int k = 4; k < 8; ++k) {
            // An escort left alive would keep the boss waiting in state 0. The test for a live
            // child also stops the same slot from being freed twice.
            if (Child(boss, k) > 0 && !IsGone(Child(boss, k))) FreeEntity(Child(boss, k));
        }
        // Both conditions are needed: velY is also 0 while it waits off the top in state 0, and
        // state 1 begins with velY 4 on the way down.
        if (Field(E::state, boss) == 1 && Field(F::velY, boss) == 0) break;
    }
    return boss;
}

// Forces a phase. The time goes back to 0 with it, so that frame counts in the tests run from the
// start of that phase.
void SetState(int boss, int state) {
    SetEntityValue(E::state, boss, state);
    SetEntityValue(E::stateTime, boss, 0);
}

TEST(QuickShotTest, FliesOffTheTopAndSendsItsEscortsOnceItHasStopped) {
    ResetWorld(1);
    const int boss = Spawn(EnemyKind::QuickShot, 240, 660, 0, -8, 24, 0, 0);
    int f = 0;
    while (Child(boss, 4) == 0 && f++ < 400) UpdateQuickShot(boss);
    EXPECT_EQ(Field(F::velY, boss), 0);
    EXPECT_LT(Field(F::posY, boss), -160);
    // The column is read back from the first escort, so any starting column will do: x 240 gives
    // 240 / 80 - 1 = 2.
    int r = Field(F::posX, Child(boss, 4)) / 80 - 1;
    for (int k = 4; k < 8; ++k) {
        const int e = Child(boss, k);
        ASSERT_GT(e, 0);
        EXPECT_EQ(Field(F::type, e), EntityType::Enemy + EnemyKind::Wenigherz);
        EXPECT_EQ(Field(F::posX, e), 80 * r + 80) << k;
        EXPECT_EQ(Field(F::posY, e), -64 * k);
        EXPECT_EQ(Field(E::paramA, e), k - 4);
        // Adding 7 modulo 5 moves two columns on. From 2 the columns run 2, 4, 1, 3, that is x
        // 240, 400, 160, 320, so no two escorts share one.
        r = (r + 7) % 5;
    }
    for (int k = 0; k < 4; ++k) EXPECT_GT(Child(boss, k), 0);
    // It waits while any escort lives, then comes down to the hub.
    for (int n = 0; n < 50; ++n) UpdateQuickShot(boss);
    EXPECT_EQ(Field(E::state, boss), 0);
    // The escorts are removed by hand, and a single update afterwards must be enough to start the
    // descent.
    for (int k = 4; k < 8; ++k) FreeEntity(Child(boss, k));
    UpdateQuickShot(boss);
    EXPECT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(Field(F::velY, boss), 4);
}

TEST(QuickShotTest, TheHubPicksASpecialAndItsWingsSpreadToFullSweep) {
    const int boss = RestingQuickShot(2);
    EXPECT_GE(Field(F::posY, boss), 120);
    // It comes down 4 a frame, so the stop may overshoot 120 by up to one step.
    EXPECT_LE(Field(F::posY, boss), 124);
    EXPECT_EQ(Field(E::layer, boss), 32);
    for (int f = 0; f < 80 && Field(E::state, boss) == 1; ++f) UpdateQuickShot(boss);
    const int special = Field(E::state, boss);
    EXPECT_TRUE(special == 5 || special == 7 || special == 10 || special == 11) << special;
    EXPECT_EQ(Field(E::commandA, boss), 128);
    EXPECT_EQ(Field(E::commandA, Child(boss, 0)), 128);
}

TEST(QuickShotTest, ItsCycleRunsThroughEverySpecialAndStreamWithoutStalling) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int boss = RestingQuickShot(difficulty, 300);
        // One flag for each state from 0 to 11, indexed directly by the state; a new state above
        // 11 needs a larger vector.
        std::vector<int> seen(12, 0);
        int longest = 0;
        for (int f = 0; f < 12000; ++f) {
            UpdateQuickShot(boss);
            TakeBullets();
            seen[Field(E::state, boss)] = 1;
            // A phase that stalled would show up as a stateTime above the limit checked below.
            longest = std::max(longest, Field(E::stateTime, boss));
            // The pieces it leaves are cleared away so the table never fills.
            for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
                if (IsEnemyOfKind(s, EnemyKind::Flammendesfeuer) ||
                    IsEnemyOfKind(s, EnemyKind::Schwarzegrube))
                    FreeEntity(s);
            }
        }
        // States 0 and 9 are left out: 0 is the arrival, already over here, and 9 is the segment
        // break, which needs lost hp.
        for (int state : {1, 2, 5, 6, 7, 8, 10, 11}) {
            EXPECT_TRUE(seen[state]) << "state " << state << " difficulty " << difficulty;
        }
        if (difficulty > 0) {
            EXPECT_TRUE(seen[3] && seen[4]) << "difficulty " << difficulty;
        } else {
            EXPECT_FALSE(seen[3] || seen[4]);
        }
        // The strafe with its extra sweep is the longest phase.
        EXPECT_LE(longest, 448) << "difficulty " << difficulty;
        EXPECT_GE(Field(F::posX, boss), 80);
        EXPECT_LE(Field(F::posX, boss), 400);
    }
}

TEST(QuickShotTest, StreamsFireTwoSineVolleysAFrameFrom60To239) {
    const struct {
        int state, ways, sprite;
    } streams[] = {{2, 4, 1592}, {3, 5, 1588}, {4, 7, 1584}};
    // The cycle does not reach states 3 and 4 on difficulty 0, but SetState forces them, which
    // shows that ways, sprites and speed are the same at both ends of the difficulty range.
    for (int difficulty : {0, 3}) {
        for (const auto& s : streams) {
            const int boss = RestingQuickShot(difficulty);
            SetState(boss, s.state);
            const auto shots = RunFrames(UpdateQuickShot, boss, 301);
            // The phase opens with 32 shots in a sprite set by the state: 1728 - 4 * 2 = 1720 for
            // state 2, 1712 for state 4.
            ASSERT_EQ(shots[0].size(), 32u);
            EXPECT_EQ(shots[0][0].sprite, 1728 - 4 * s.state);
            // Frames 59 and 240 lie just outside the stream, so these two checks pin both of its
            // ends.
            EXPECT_TRUE(shots[59].empty());
            EXPECT_TRUE(shots[240].empty());
            for (int t = 60; t <= 239; ++t) {
                ASSERT_EQ(static_cast<int>(shots[t].size()), 2 * s.ways) << t;
                EXPECT_EQ(shots[t][0].sprite, s.sprite);
                EXPECT_EQ(shots[t][0].speed, 2400);
            }
            EXPECT_EQ(Field(E::state, boss), 1);
        }
    }
}

TEST(QuickShotTest, TwinAimedShotsOnlyWhileThePlayerIsAboveOrAtTimeOver) {
    const struct {
        int playerY, timeLeft;
        // The boss rests near y 120, so 40 is above it and 560 below. The last two cases differ
        // only in timeLeft.
        bool fires;
    } cases[] = {{40, 0, true}, {560, 0, false}, {560, 1, true}};
    for (const auto& c : cases) {
        const int boss = RestingQuickShot(1, 560);
        SetPlayerValue(F::posY, c.playerY);
        SetGameValue(GameField::timeLeft, c.timeLeft);
        SetState(boss, 10);
        int twin = 0;
        for (const auto& frame : RunFrames(UpdateQuickShot, boss, 64)) {
            // Only sprite 1724 counts as a twin shot; other bullets fired in the same phase are
            // ignored.
            for (const Bullet& b : frame) twin += b.sprite == 1724;
        }
        EXPECT_EQ(twin, c.fires ? 4 * 8 : 0) << c.playerY << " " << c.timeLeft;
    }
}

TEST(QuickShotTest, ASegmentLostStopsItAndMakesItSlower) {
    const int boss = RestingQuickShot(0);
    SetState(boss, 10);
    // commandD counts the segments lost. One update at this hp must raise it and break off state
    // 10 for state 9.
    SetEntityValue(F::hp, boss, 63999);
    UpdateQuickShot(boss);
    EXPECT_EQ(Field(E::commandD, boss), 1);
    EXPECT_EQ(Field(E::state, boss), 9);
    // Keeps just the changes of state, so states[1] is the one that follows the break, which must
    // be the hub.
    std::vector<int> states{9};
    for (int f = 0; f < 200; ++f) {
        UpdateQuickShot(boss);
        if (Field(E::state, boss) != states.back()) states.push_back(Field(E::state, boss));
    }
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[1], 1);
    // The second threshold, then none: the third segment lasts to death.
    SetEntityValue(F::hp, boss, 31999);
    UpdateQuickShot(boss);
    EXPECT_EQ(Field(E::commandD, boss), 2);
    SetEntityValue(F::hp, boss, 100);
    for (int f = 0; f < 200; ++f) UpdateQuickShot(boss);
    EXPECT_EQ(Field(E::commandD, boss), 2);
}

TEST(QuickShotTest, ABombFormPlayerHoldsItBelowThePlaneInTheSegmentBreak) {
    const int boss = RestingQuickShot(1);
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    SetEntityValue(F::hp, boss, 60000);
    // Without the Bomb form the break ends within 200 frames, as the test above shows, so still
    // being in state 9 after 300 means it is held.
    for (int f = 0; f < 300; ++f) UpdateQuickShot(boss);
    EXPECT_EQ(Field(E::state, boss), 9);
    EXPECT_EQ(Field(E::layer, boss), 28);
    EXPECT_EQ(Field(F::scale, boss), 90);
    SetPlayerValue(PlayerField::doll, 0);
    for (int f = 0; f < 100; ++f) UpdateQuickShot(boss);
    EXPECT_NE(Field(E::state, boss), 9);
}

// The frames on which velX stepped down after wing 0 was lost.
std::vector<int> KnockDecay(int segmentsLost) {
    const int boss = RestingQuickShot(1);
    // The count is written directly and hp left alone, so the knock can be measured for a given
    // number of lost segments.
    SetEntityValue(E::commandD, boss, segmentsLost);
    SetState(boss, 10);
    FreeEntity(Child(boss, 0));
    std::vector<int> steps;
    int last = 0;
    for (int f = 0; f < 60; ++f) {
        UpdateQuickShot(boss);
        const int vx = Field(F::velX, boss);
        if (f == 0) {
            EXPECT_EQ(vx, 6);
        }
        // On frame 0 velX rises from 0 to 6, which is not a drop, so the list holds only the
        // decay.
        if (vx < last) steps.push_back(f);
        last = vx;
        if (f == 15) {
            EXPECT_EQ(Child(boss, 0), 0);  // the 16 burst frames are over
        }
    }
    return steps;
}

TEST(QuickShotTest, ALostWingKnocksItAsideDecayingOneEveryDFrames) {
    for (int lost : {0, 2}) {
        const std::vector<int> steps = KnockDecay(lost);
        ASSERT_EQ(steps.size(), 6u);
        // The interval grows with the segments lost: 4 frames with none, 6 with two. Only the gaps
        // are compared, so the frame of the first step is left free.
        const int d = lost + 6 - 2;
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], d);
    }
}

TEST(WenigherzTest, SettlesOnItsRowAndFiresDownByDifficulty) {
    const int ways[4] = {1, 3, 4, 5};
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        ResetWorld(difficulty, 100, 560);
        // This is where the boss puts its first escort, at y -64 * 4; the row number in paramA is
        // set by hand, as the boss would do.
        const int e = Spawn(EnemyKind::Wenigherz, 160, -256, 0, 2, 24, 0, 0);
        SetEntityValue(E::paramA, e, 1);
        std::vector<Bullet> first;
        for (int f = 0; f < 600 && first.empty(); ++f) {
            UpdateWenigherz(e);
            first = TakeBullets();
        }
        // Two shots for each way: 2, 6, 8 and 10 by difficulty. The speed below runs 720, 800,
        // 880, 960.
        ASSERT_EQ(static_cast<int>(first.size()), 2 * ways[difficulty]);
        EXPECT_EQ(first[0].sprite, 1552);
        EXPECT_EQ(first[0].speed, 80 * (difficulty + 1) + 640);
        EXPECT_GT(Field(F::posY, e), 160);
        EXPECT_EQ(Field(E::layer, e), 32);
    }
}

TEST(GewehrhulseTest, CommandsLaunchAGrubOrFireAnAimedFan) {
    for (int command = 2; command <= 4; ++command) {
        ResetWorld(2);
        const int gun = Spawn(EnemyKind::Gewehrhulse, 240, 200, 0, 0, 32, 0, 0);
        SetEntityValue(E::commandD, gun, command);
        UpdateGewehrhulse(gun);
        const auto shots = TakeBullets();
        // Commands 2, 3 and 4 give 15, 20 and 25 shots at this difficulty.
        EXPECT_EQ(static_cast<int>(shots.size()), (command + 1) * (3 + 2));
        EXPECT_EQ(shots[0].speed, 200 * 3 + 1200);
        // The command is cleared once carried out, so one order gives one action.
        EXPECT_EQ(Field(E::commandD, gun), 0);
    }
    ResetWorld(0);
    const int gun = Spawn(EnemyKind::Gewehrhulse, 240, 300, 0, 0, 32, 0, 0);
    SetEntityValue(E::commandD, gun, 1);
    UpdateGewehrhulse(gun);
    int grub = 0;
    // The gun does not hand back the grub's slot, so the dynamic slots are searched for it.
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot && grub == 0; ++s) {
        if (IsEnemyOfKind(s, EnemyKind::Schwarzegrube)) grub = s;
    }
    ASSERT_GT(grub, 0);
    EXPECT_EQ(Field(E::layer, grub), 33);
    int highest = 300;
    int f = 0;
    for (; f < 300 && !IsGone(grub); ++f) {
        UpdateSchwarzegrube(grub);
        // The update may have just removed the grub, so its position is read only while it still
        // exists.
        if (!IsGone(grub)) highest = std::min(highest, Field(F::posY, grub));
    }
    EXPECT_LT(highest, 300);  // it rises first, then falls off the field
    EXPECT_TRUE(IsGone(grub));
    EXPECT_GT(f, 20);
}

TEST(FlammendesfeuerTest, AnimatesEveryPeriodAndLivesEightPeriods) {
    ResetWorld(0);
    const int flame = Spawn(EnemyKind::Flammendesfeuer, 240, 300, 0, 256, 56, 3, 100);
    // Eight periods of 3 frames are 24 updates, taking the sprite from 100 to 107; the next one
    // removes it. A velY of 256 moves it 1 a frame here, from 300 to 324.
    for (int f = 0; f < 24; ++f) UpdateFlammendesfeuer(flame);
    EXPECT_EQ(Field(F::sprite, flame), 107);
    EXPECT_EQ(Field(F::posY, flame), 324);
    UpdateFlammendesfeuer(flame);
    EXPECT_TRUE(IsGone(flame));
}

TEST(BlasterTest, WhitesOutThenStopsTheScrollOnTheFarGround) {
    ResetWorld(0);
    SetGameValue(GameField::scrollSpeed, -2);
    const int b = Spawn(EnemyKind::Blaster, 240, 120, 0, 0, 0, 0, 0);
    for (int f = 0; f < 128; ++f) UpdateBlaster(b);
    EXPECT_EQ(GetGameValue(GameField::whiteFlash), 96 * 4);
    // Its own velocity is 0: it drifts down with the scroll, 2 a frame for 128 frames, to y 376.
    EXPECT_EQ(Field(F::posY, b), 120 + 2 * 128);
    EXPECT_EQ(GetGameValue(GameField::scrollSpeed), -2);
    // Update 129 does everything at once: the piece goes, the scroll stops, and the background
    // ring starts again from its head on the new ground.
    UpdateBlaster(b);
    EXPECT_TRUE(IsGone(b));
    EXPECT_EQ(GetGameValue(GameField::scrollSpeed), 0);
    EXPECT_EQ(BackgroundRing.tile[0], 3083);
    EXPECT_EQ(BackgroundRing.height[0], 1024);
    EXPECT_EQ(BackgroundRing.head, 0);
    EXPECT_EQ(BackgroundRing.scrollPos, 640);
}

}  // namespace
