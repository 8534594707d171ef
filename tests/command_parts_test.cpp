// The parts that fire on their parents' commands, and the passive parts.

#include <gtest/gtest.h>

#include <vector>

#include "core/enemy/enemy_kind.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Commands are left to the caller, which writes them into the returned slot before running the
// update, as a parent would.
int MakePart(int kind, int x = 240, int y = 300) {
    const int slot = Spawn(kind, x, y, 0, 0, 40, 0, 0);
    SetEntityValue(F::scale, slot, 100);
    return slot;
}

TEST(CannonPodTest, EachCommandFiresItsVolleyPerDifficulty) {
    // Bullets of one command by d = difficulty + 1.
    const struct {
        // The counts are written out rather than computed, since they follow no single rule in d:
        // command 4 gives 4, 12, 16 and 32, and command 6 gives 2 throughout.
        int command, sprite;
        int bullets[4];
    } cases[] = {
        {1, 1572, {3, 4, 9, 25}},
        {2, 1620, {4, 6, 18, 30}},
        {3, 1680, {1, 2, 4, 8}},
        {4, 1680, {4, 12, 16, 32}},
        {5, 1576, {3, 4, 9, 25}},
        {6, 1624, {2, 2, 2, 2}},
        {7, 1536, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        for (int difficulty = 0; difficulty < 4; ++difficulty) {
            ResetWorld(difficulty);
            const int pod = MakePart(EnemyKind::CannonPod);
            SetEntityValue(E::commandA, pod, c.command);
            const auto shots = RunFrames(UpdateCannonPod, pod, 1);
            // This has to be an ASSERT: the next check reads the first bullet, which does not
            // exist if nothing was fired.
            ASSERT_EQ(shots[0].size(), static_cast<size_t>(c.bullets[difficulty]))
                << "command " << c.command << ", difficulty " << difficulty;
            EXPECT_EQ(shots[0][0].sprite, c.sprite);
            // A command is used up by the frame that carries it out, so the pod does not fire
            // again until a new one is written.
            EXPECT_EQ(Field(E::commandA, pod), 0);
            EXPECT_EQ(Field(E::commandE, pod), 15);  // 16, counted down once
        }
    }
}

TEST(CannonPodTest, CommandThreeFiresUpwardWhateverItsFacing) {
    ResetWorld(1);
    const int pod = MakePart(EnemyKind::CannonPod);
    // An angle other than 768 is needed here, or a volley along the pod's facing would pass as
    // well.
    SetEntityValue(F::angle, pod, 100);
    SetEntityValue(E::commandA, pod, 3);
    const auto shots = RunFrames(UpdateCannonPod, pod, 1);
    ASSERT_EQ(shots[0].size(), 2u);
    for (const Bullet& b : shots[0]) {
        EXPECT_EQ(b.heading, 768);
        EXPECT_LT(b.y, 300 - 16);
    }
}

TEST(CannonPodTest, TurnsTowardThePlayerOnlyWhileItHasNotJustFired) {
    // The player is straight below the pod, at heading 256, so a pod facing 0 has reason to turn
    // from the start and only the hold after the shot keeps it still.
    ResetWorld(0, 240, 560);
    const int pod = MakePart(EnemyKind::CannonPod);
    SetEntityValue(F::angle, pod, 0);
    SetEntityValue(E::commandC, pod, 100);
    SetEntityValue(E::commandA, pod, 1);
    RunFrames(UpdateCannonPod, pod, 16);
    EXPECT_EQ(Field(F::angle, pod), 0);  // held for the 16 frames after a shot
    // The hold was set to 16 and counted down in the firing frame too, so the 17th frame is the
    // first that turns. At d = 1 the step is 8 + 4 = 12.
    RunFrames(UpdateCannonPod, pod, 1);
    EXPECT_EQ(Field(F::angle, pod), 12);  // 8 + 4 x d
}

TEST(GunPodTest, IgnoresCommandsBeforeFrame96ThenBurstsWithDelays) {
    ResetWorld(0);
    const int pod = MakePart(EnemyKind::GunPod);
    SetEntityValue(E::commandB, pod, 6);
    // The command is written before frame 0 and is kept, not dropped, while the pod waits. Running
    // 97 frames covers ages 0 to 96, so the burst falls in the last one.
    const auto shots = RunFrames(UpdateGunPod, pod, 97);
    EXPECT_EQ(FireFrames(shots), std::vector<int>{96});
    ASSERT_EQ(shots[96].size(), 6u);
    const int delays[6] = {12, 10, 8, 6, 4, 2};
    const int sprites[6] = {1720, 1720, 1704, 1704, 1688, 1688};
    for (int i = 0; i < 6; ++i) {
        // A waiting bullet has a negative age, so the first of the burst, with delay 12, is the
        // last to move off.
        EXPECT_EQ(shots[96][i].age, -delays[i]) << i;
        EXPECT_EQ(shots[96][i].sprite, sprites[i]) << i;
    }
    EXPECT_EQ(Field(E::commandB, pod), 0);
}

TEST(GunPodTest, SweepTurnsThePodAShotAtATime) {
    ResetWorld(2);
    const int pod = MakePart(EnemyKind::GunPod);
    // Starting at age 96 skips the pod's opening wait, so the sweep begins on frame 0.
    SetEntityValue(F::age, pod, 96);
    SetEntityValue(F::angle, pod, 256);
    SetEntityValue(E::commandD, pod, 3);
    const auto shots = RunFrames(UpdateGunPod, pod, 4);
    EXPECT_EQ(FireFrames(shots), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shots[0].size(), 3u);
    EXPECT_EQ(shots[0][0].sprite, 1592);
    // Three shots turn the pod 9 units in total. The fourth frame neither fires nor adds to the
    // angle, as the sweep has run out.
    EXPECT_EQ(Field(F::angle, pod), 256 + 9);
}

TEST(GuardshellTest, WaitsTillFrame33ThenFiresAnAimedRingWithARandomSprite) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        ResetWorld(difficulty);
        const int part = MakePart(EnemyKind::Guardshell);
        SetEntityValue(E::commandB, part, 1);
        SetEntityValue(E::commandC, part, 1);
        const auto shots = RunFrames(UpdateGuardshell, part, 34);
        EXPECT_EQ(FireFrames(shots), std::vector<int>{33});
        const int d = difficulty + 1;
        // The two commands together give 3 + 2d bullets for the ring and one more: 6 in all at d =
        // 1, 12 at d = 4. The extra one comes last, which is why its sprite is read from the back.
        ASSERT_EQ(shots[33].size(), static_cast<size_t>(3 + 2 * d + 1));
        const int ringSprite = shots[33][0].sprite;
        // The sprite is drawn at random from three, so the check accepts each of them instead of
        // relying on a seed.
        EXPECT_TRUE(ringSprite == 1684 || ringSprite == 1700 || ringSprite == 1716);
        EXPECT_EQ(shots[33].back().sprite, 1664);
    }
}

TEST(MishwingTest, SingleShotsEveryFourFramesAndOneFan) {
    ResetWorld(2);
    const int wing = MakePart(EnemyKind::Mishwing);
    SetEntityValue(E::commandA, wing, 2);
    SetEntityValue(E::commandC, wing, 1);
    // Command value 2 stands for two single shots, four frames apart. Twelve frames include frame
    // 8, where a third would show.
    const auto shots = RunFrames(UpdateMishwing, wing, 12);
    EXPECT_EQ(FireFrames(shots), (std::vector<int>{0, 4}));
    EXPECT_EQ(shots[0].size(), 1u + 3u);  // the single shot and a fan of d ways
    EXPECT_EQ(shots[4].size(), 1u);
    EXPECT_EQ(shots[4][0].sprite, 1592);
}

TEST(PolopellaTest, CommandOneFiresTheCrossAndOtherCommandsOnlyClear) {
    const struct {
        int command;
        // At d = 2 the cross is 24 bullets. Command 2 fires nothing but must still be cleared, or
        // it would stay pending.
        size_t bullets;
    } cases[] = {{1, 4 * 6}, {2, 0}};
    for (const auto& c : cases) {
        ResetWorld(1);
        const int part = MakePart(EnemyKind::Polopella);
        SetEntityValue(E::commandA, part, c.command);
        const auto shots = RunFrames(UpdatePolopella, part, 1);
        EXPECT_EQ(shots[0].size(), c.bullets) << c.command;
        EXPECT_EQ(Field(E::commandA, part), 0);
    }
}

TEST(GunarmTest, CommandsPickSpeedAndSprite) {
    // Command 1 stays a single bullet and gains speed with difficulty, 560 to 800. Command 2 also
    // widens, from one bullet at d = 2 to three at d = 3.
    const struct {
        int difficulty, command, sprite, speed;
        size_t bullets;
    } cases[] = {{0, 1, 1568, 560, 1}, {3, 1, 1568, 800, 1}, {1, 2, 1584, 880, 1},
                 {2, 2, 1584, 1000, 3}};
    for (const auto& c : cases) {
        ResetWorld(c.difficulty);
        const int arm = MakePart(EnemyKind::Gunarm);
        SetEntityValue(E::commandB, arm, c.command);
        const auto shots = RunFrames(UpdateGunarm, arm, 1);
        ASSERT_EQ(shots[0].size(), c.bullets);
        EXPECT_EQ(shots[0][0].sprite, c.sprite);
        EXPECT_EQ(shots[0][0].speed, c.speed);
        EXPECT_EQ(Field(E::commandE, arm), 15);
    }
}

TEST(PassivePartsTest, ArmLatchesOnThePlanePartsCountTheirAgeHeatShellNothing) {
    ResetWorld(0);
    const int arm = MakePart(EnemyKind::ArmRight);
    // Layer 31 is one short of the 32 at which the arm latches, so the first update must leave
    // commandE at 0.
    SetEntityValue(E::layer, arm, 31);
    SetEntityValue(E::state, arm, 2);
    SetEntityValue(E::stateTime, arm, 2);
    UpdateArm(arm);
    EXPECT_EQ(Field(E::commandE, arm), 0);
    EXPECT_EQ(Field(E::state, arm), 2);
    SetEntityValue(E::layer, arm, 32);
    // Two updates on the plane show that commandE is set to 1 and not counted up. They also use up
    // the stateTime of 2, which returns the state to 0.
    UpdateArm(arm);
    UpdateArm(arm);
    EXPECT_EQ(Field(E::commandE, arm), 1);  // latched once
    EXPECT_EQ(Field(E::state, arm), 0);     // knock-back timer ran out
    EXPECT_EQ(Field(F::age, arm), 3);

    const int shell = MakePart(EnemyKind::Rurushell);
    UpdateIdlePart(shell);
    EXPECT_EQ(Field(F::age, shell), 1);
    const int heat = MakePart(EnemyKind::HeatShell);
    UpdateHeatShell(heat);
    EXPECT_EQ(Field(F::age, heat), 0);
}

}  // namespace
