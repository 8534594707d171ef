// AZTECA's entry, its pod phases, ring, arms and change into AZTECA120, and
// AZTECA120's flower and the shield its ring of wings decides.

#include <gtest/gtest.h>

#include <vector>

#include "base/game_state.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/world/actor_list.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Part numbers are reused as the fight goes on: pods hold 0 to 3, then the ring's shells 0 to 7,
// then the arms 0 and 1. A slot that must outlive a phase change has to be copied first.
int Part(int boss, int k) { return GetEnemyPart(boss, k); }

// Runs AZTECA until it reaches the state; the frames it took, or -1.
int RunToState(int boss, int state, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        // Checked before the state is read, since the fields of a freed slot no longer describe
        // the boss.
        if (IsGone(boss)) return -1;
        if (Field(E::state, boss) == state) return f;
        UpdateAzteca(boss);
        TakeBullets();
    }
    return -1;
}

// AZTECA spawned above the field, run to the first frame of its pod phase.
int SettledAzteca(int difficulty) {
    ResetWorld(difficulty);
    const int boss = Spawn(EnemyKind::Azteca, 240, -40, 0, 4, 30, 0, 0);
    EXPECT_GE(RunToState(boss, 1, 200), 0);
    return boss;
}

// AZTECA in its pod phase, come down to its place.
int LoweredAzteca(int difficulty) {
    const int boss = SettledAzteca(difficulty);
    // The pod phase begins while the boss is still above its place. The check after the loop also
    // proves that it stops at exactly 120 and does not overshoot.
    for (int f = 0; f < 200 && Field(F::posY, boss) < 120; ++f) {
        UpdateAzteca(boss);
        TakeBullets();
    }
    EXPECT_EQ(Field(F::posY, boss), 120);
    return boss;
}

TEST(AztecaTest, EntryCrushesTheCarriersBelowItAndEndsWhenItStops) {
    ResetWorld(0);
    const int boss = Spawn(EnemyKind::Azteca, 240, -40, 0, 4, 30, 0, 0);
    const int below = Spawn(EnemyKind::Wafflio, 200, 300, 0, 0, 20, 0, 0);
    const int above = Spawn(EnemyKind::Wafflio, 200, -260, 0, 0, 20, 0, 0);
    // Built after all three spawns, so that both carriers are on the list when the boss updates.
    BuildActorList(true);
    UpdateAzteca(boss);
    EXPECT_EQ(Field(F::hp, below), 0);
    EXPECT_EQ(Field(E::forcedKills, below), 1);
    EXPECT_GT(Field(F::hp, above), 0);
    EXPECT_TRUE(HasFlag(boss, EnemyFlag::NoContact));
    const int frames = RunToState(boss, 1, 200);
    // The update above was the first, so the whole entry takes 1 + 3 * 8 = 25 updates.
    EXPECT_EQ(frames, 24);  // 3, 2, 1 for eight frames each after the first
    EXPECT_FALSE(HasFlag(boss, EnemyFlag::NoContact));
    EXPECT_EQ(Field(F::velY, boss), 0);
}

TEST(AztecaTest, PodPhaseCommandsPodsOneAndTwoAtEuridiceAndAllFourAbove) {
    for (int d : {0, 1}) {
        const int boss = SettledAzteca(d);
        std::vector<int> commanded(4, 0);
        for (int f = 0; f < 128; ++f) {
            UpdateAzteca(boss);
            TakeBullets();
            for (int j = 0; j < 4; ++j) {
                const int pod = Part(boss, j);
                if (pod == 0) continue;
                // Either value is an order from the boss. Only the boss is updated here, so the
                // pods never act on their orders, and the test wipes each one to be able to see
                // the next.
                if (Field(E::commandB, pod) == 5 || Field(E::commandC, pod) == 12) {
                    commanded[j] = 1;
                    SetEntityValue(E::commandB, pod, 0);
                    SetEntityValue(E::commandC, pod, 0);
                }
            }
        }
        EXPECT_EQ(Field(E::commandC, boss), 4);  // four pods made
        EXPECT_EQ(commanded, d == 0 ? (std::vector<int>{0, 1, 1, 0}) : (std::vector<int>{1, 1, 1, 1}))
            << d;
    }
}

TEST(AztecaTest, PodAndMouthPhasesAlternateAndEscalate) {
    const int boss = SettledAzteca(1);
    std::vector<int> states{1};
    for (int f = 0; f < 1600; ++f) {
        UpdateAzteca(boss);
        TakeBullets();
        if (Field(E::state, boss) != states.back()) states.push_back(Field(E::state, boss));
    }
    // Each phase lasts 513 updates, so the changes fall at 513, 1026 and 1539. The 1600 frames end
    // inside the fourth phase, well before 2052.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(Field(E::counter, boss), 3);  // once in each of three 512-frame cycles
    EXPECT_EQ(Field(E::commandC, boss), 4);  // none lost, none re-grown
}

TEST(AztecaTest, MouthPhaseEndsWithATabulletFromItsHatch) {
    const int boss = SettledAzteca(0);
    // 513 updates use up the pod phase exactly, which puts the loop below at t = 0 of the mouth
    // phase.
    for (int f = 0; f < 513; ++f) {
        UpdateAzteca(boss);
        TakeBullets();
    }
    ASSERT_EQ(Field(E::state, boss), 2);
    int tabullet = 0;
    // The last of these updates is t = 448, the frame on which the TABULLET must be out.
    for (int t = 0; t < 449; ++t) {
        UpdateAzteca(boss);
        TakeBullets();
    }
    // The boss keeps no part number for the TABULLET that the test could ask for, so the slots are
    // searched by kind.
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (IsEnemyOfKind(s, EnemyKind::Tabullet)) tabullet = s;
    }
    ASSERT_GT(tabullet, 0);
    EXPECT_EQ(Field(F::posX, tabullet), Field(F::posX, boss));
    EXPECT_EQ(Field(F::posY, tabullet), Field(F::posY, boss) + 120);
    EXPECT_EQ(Field(F::velY, tabullet), -3);
    EXPECT_EQ(Field(F::hp, tabullet), 1000);
    EXPECT_EQ(Field(F::radius, tabullet), 80);
    EXPECT_EQ(Field(E::paramB, boss), 252);  // the hatch opened, now closing
    // Another 64 updates make 449 + 64 = 513, the full mouth phase. In that time the hatch goes
    // from 252 down to 0 or less, and the boss is back in its pod phase.
    for (int t = 449; t <= 512; ++t) UpdateAzteca(boss);
    EXPECT_LE(Field(E::paramB, boss), 0);  // shut again
    EXPECT_EQ(Field(E::state, boss), 1);
}

TEST(AztecaTest, LosingThePodsOrHitPointsBringsTheRingThenTheArms) {
    for (bool byHp : {false, true}) {
        const int boss = SettledAzteca(2);
        // 300 frames are more than enough for all four pods to be made; otherwise there would be
        // none to lose.
        for (int f = 0; f < 300; ++f) {
            UpdateAzteca(boss);
            TakeBullets();
        }
        if (byHp) {
            // At difficulty 2 this is already low enough for the ring, although all the pods still
            // live.
            SetEntityValue(F::hp, boss, 79999);
        } else {
            for (int j = 0; j < 4; ++j) FreeEntity(Part(boss, j));
        }
        UpdateAzteca(boss);
        EXPECT_EQ(Field(E::state, boss), 3) << byHp;
        for (int i = 0; i < 8; ++i) {
            ASSERT_GT(Part(boss, i), 0);
            // In the hit point case the pods were never freed, so this also shows that the shells
            // take over their part numbers.
            EXPECT_EQ(Field(F::type, Part(boss, i)), EntityType::Enemy + EnemyKind::Guardshell);
        }
        EXPECT_EQ(Field(F::velY, boss), 4);
    }
    // Below 48000 the ring is killed and the two arms come.
    const int boss = LoweredAzteca(0);
    // Low enough for the ring but still above the 48000 that brings the arms.
    SetEntityValue(F::hp, boss, 70000);
    UpdateAzteca(boss);
    std::vector<int> shells;
    // Copied now, because the arms will take over part numbers 0 and 1.
    for (int i = 0; i < 8; ++i) shells.push_back(Part(boss, i));
    for (int f = 0; f < 10; ++f) UpdateAzteca(boss);
    SetEntityValue(F::hp, boss, 47000);
    UpdateAzteca(boss);
    EXPECT_EQ(Field(E::state, boss), 4);
    // The boss only orders the kill. The shells are not updated here, so their slots still hold
    // them and the order can be read.
    for (int s : shells) EXPECT_EQ(Field(E::forcedKills, s), 1);
    EXPECT_EQ(Field(F::velY, boss), -4);
    // State 4 is entered on one update and its arms are made on the next.
    UpdateAzteca(boss);
    for (int j = 0; j < 2; ++j) {
        const int arm = Part(boss, j);
        ASSERT_GT(arm, 0);
        EXPECT_EQ(Field(F::hp, arm), 40000);
        EXPECT_TRUE(HasFlag(arm, EnemyFlag::TimeBonus));
    }
}

// AZTECA brought to its arms phase.
int AztecaWithArms(int difficulty) {
    const int boss = LoweredAzteca(difficulty);
    // 47000 is below both limits, so the boss goes from state 1 to 3 to 4 in two updates, without
    // waiting in the ring phase.
    SetEntityValue(F::hp, boss, 47000);
    UpdateAzteca(boss);  // the ring
    UpdateAzteca(boss);  // and at once the arms
    UpdateAzteca(boss);  // which are made
    EXPECT_EQ(Field(E::state, boss), 4);
    return boss;
}

TEST(AztecaTest, BombFormHoldsTheArmsPhaseBelowThePlayPlane) {
    const int boss = AztecaWithArms(1);
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    // Without BOMB the wait is shorter than this: the next test must reach state 5 in under 100
    // updates. Once the doll is changed, a single update is enough.
    for (int f = 0; f < 100; ++f) UpdateAzteca(boss);
    EXPECT_EQ(Field(E::state, boss), 4);
    EXPECT_EQ(Field(E::layer, boss), 31);
    SetPlayerValue(PlayerField::doll, 0);
    UpdateAzteca(boss);
    EXPECT_EQ(Field(E::state, boss), 5);
}

TEST(AztecaTest, LosingBothArmsShakesItIntoAzteca120) {
    const int boss = AztecaWithArms(0);
    EXPECT_GE(RunToState(boss, 5, 100), 0);
    // Kept for the last check, which wants the new boss to appear at a different x.
    const int x = Field(F::posX, boss);
    for (int f = 0; f < 40; ++f) UpdateAzteca(boss);
    FreeEntity(Part(boss, 0));
    UpdateAzteca(boss);
    // One arm left is enough to hold state 5; the change starts only when the second is gone.
    EXPECT_EQ(Field(E::state, boss), 5);
    FreeEntity(Part(boss, 1));
    UpdateAzteca(boss);
    EXPECT_EQ(Field(E::state, boss), 7);
    int frames = 0;
    while (!IsGone(boss) && frames < 200) {
        UpdateAzteca(boss);
        ++frames;
    }
    // 72 updates from the loss of the second arm to the frame on which AZTECA removes itself.
    EXPECT_EQ(frames, 31 + 41);
    int second = 0;
    // AZTECA's slot is gone by now, so its successor has to be found by kind.
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (IsEnemyOfKind(s, EnemyKind::Azteca120)) second = s;
    }
    ASSERT_GT(second, 0);
    EXPECT_EQ(Field(F::angle, second), 768);
    EXPECT_EQ(Field(E::layer, second), 36);
    EXPECT_NE(Field(F::posX, second), x);  // shaken aside
}

TEST(AztecaTest, TimeOverAddsARingEveryThirdFrame) {
    const int boss = SettledAzteca(0);
    for (int f = 0; f < 40; ++f) UpdateAzteca(boss);
    auto ringCount = [&](int frames) {
        int rings = 0;
        for (int f = 0; f < frames; ++f) {
            UpdateAzteca(boss);
            for (const Bullet& b : TakeBullets()) rings += b.sprite == 1720;
        }
        return rings;
    };
    EXPECT_EQ(ringCount(30), 0);
    SetGameValue(GameField::timeLeft, 1);
    // 30 frames hold 10 rings, one every third frame, and each ring has 8 bullets: 80 in all.
    EXPECT_EQ(ringCount(30), 10 * 8);
}

// AZTECA120 as AZTECA leaves it, run to its first attack state.
int SettledAzteca120(int difficulty) {
    ResetWorld(difficulty);
    const int boss = Spawn(EnemyKind::Azteca120, 300, 160, 0, 0, 36, 0, 0);
    // Set after the spawn, which takes no angle. 768 points straight up, and both it and layer 36
    // match what the test above finds on the new boss.
    SetEntityValue(F::angle, boss, 768);
    for (int f = 0; f < 300 && Field(E::state, boss) == 0; ++f) UpdateAzteca120(boss);
    EXPECT_EQ(Field(E::state, boss), 1);
    return boss;
}

TEST(Azteca120Test, MakesItsRingAndFiresItsFlowerFacingUpOnlyAtEuridice) {
    for (int d : {0, 1}) {
        const int boss = SettledAzteca120(d);
        EXPECT_EQ(GetGameValue(GameField::bossPlate), 62);
        for (int k = 0; k < 8; ++k) ASSERT_GT(Part(boss, k), 0);
        // 68 short of straight up, so the boss cannot turn back within one update but has done so
        // by the eighth.
        SetEntityValue(F::angle, boss, 700);
        UpdateAzteca120(boss);  // t = 0: it has turned only part way back
        const auto first = TakeBullets();
        // The same frame tells the difficulties apart: Euridice holds its fire until the boss
        // faces up, the next one fires its six bullets at any angle.
        EXPECT_EQ(first.size(), d == 0 ? 0u : 6u) << d;
        for (int f = 0; f < 7; ++f) UpdateAzteca120(boss);
        TakeBullets();
        ASSERT_EQ(Field(F::angle, boss), 768);
        UpdateAzteca120(boss);  // t = 8, facing straight up
        EXPECT_EQ(TakeBullets().size(), 6u) << d;
    }
}

TEST(Azteca120Test, ShieldBreaksBelowThreeWingsAndReturnsWithAFullRing) {
    const int boss = SettledAzteca120(0);
    ASSERT_TRUE(HasFlag(boss, EnemyFlag::Shield));
    // 8 - 5 = 3 wings left, the smallest number that still holds the shield. Freeing one more
    // leaves 2 and breaks it.
    for (int k = 0; k < 5; ++k) FreeEntity(Part(boss, k));
    UpdateAzteca120(boss);
    EXPECT_TRUE(HasFlag(boss, EnemyFlag::Shield));  // three are left
    FreeEntity(Part(boss, 5));
    UpdateAzteca120(boss);
    EXPECT_FALSE(HasFlag(boss, EnemyFlag::Shield));
    EXPECT_EQ(Field(E::paramA, boss), -128);
    // The wings grow back once 256 frames have passed since the break,
    // at the end of a state 2, and the shield 64 frames after that.
    int regrown = -1;
    // -1 means not seen yet. Both numbers are counted from the frame after the break, and the loop
    // ends as soon as the shield is back.
    int shielded = -1;
    for (int f = 0; f < 1200 && shielded < 0; ++f) {
        UpdateAzteca120(boss);
        TakeBullets();
        int wings = 0;
        for (int k = 0; k < 8; ++k) wings += Part(boss, k) > 0;
        if (wings == 8 && regrown < 0) regrown = f;
        if (HasFlag(boss, EnemyFlag::Shield)) shielded = f;
    }
    ASSERT_GE(regrown, 0);
    // A lower bound only, because the regrowth also waits for a state 2 to end.
    EXPECT_GE(regrown, 384);
    // The count is 1 on the frame of the regrowth and the shield returns at 64, which is 63 frames
    // later.
    EXPECT_EQ(shielded - regrown, 63);  // its count restarts at 1 on that frame
}

TEST(Azteca120Test, TheFrameItsShieldReturnsStillFiresThatFramesRing) {
    for (int d : {0, 2}) {
        const int boss = SettledAzteca120(d);
        ClearFlag(boss, EnemyFlag::Shield);
        // The count rises by one a frame and returns the shield at 64, so -1000 leaves over a
        // thousand frames without it.
        SetEntityValue(E::paramA, boss, -1000);  // keeps the shield from returning yet
        while (Field(F::age, boss) % 16 != 0) UpdateAzteca120(boss);
        TakeBullets();
        // Bullets and sounds of the waiting frames are thrown away, so that what is read below
        // belongs to the one frame under test.
        TakeSounds();
        // The age is now a multiple of 16, a frame on which the ring is due, so the ring and the
        // shield's return fall together.
        SetEntityValue(E::paramA, boss, 63);  // 64 on this frame: the shield returns
        UpdateAzteca120(boss);
        ASSERT_TRUE(HasFlag(boss, EnemyFlag::Shield)) << d;
        const auto shots = TakeBullets();
        const auto sounds = TakeSounds();
        // Difficulty 0 fires 7 aimed bullets and no flower; difficulty 2 fires 11 and a flower
        // ring of 16.
        EXPECT_EQ(CountSprite(shots, 1596), 2 * d + 7) << d;
        EXPECT_EQ(CountSprite(shots, 1592), d >= 2 ? 16 : 0) << d;
        EXPECT_TRUE(Played(sounds, 8)) << d;
        EXPECT_TRUE(Played(sounds, 13)) << d;
    }
}

TEST(Azteca120Test, UnshieldedItFiresAimedRingsAndAFlowerRingFromDifficulty2) {
    for (int d : {1, 2}) {
        const int boss = SettledAzteca120(d);
        ClearFlag(boss, EnemyFlag::Shield);
        SetEntityValue(E::paramA, boss, -1000);  // keeps the shield from returning
        int aimed = 0;
        int flower = 0;
        for (int f = 0; f < 64; ++f) {
            UpdateAzteca120(boss);
            for (const Bullet& b : TakeBullets()) {
                aimed += b.sprite == 1596;
                flower += b.sprite == 1592;
            }
        }
        // One ring every 16 frames makes 4 in 64 frames: 4 * 9 = 36 aimed bullets at difficulty 1
        // and 4 * 11 = 44 at difficulty 2, which adds 64 flower bullets.
        EXPECT_EQ(aimed, 4 * (2 * d + 7)) << d;
        EXPECT_EQ(flower, d >= 2 ? 4 * 16 : 0) << d;
    }
}

}  // namespace
