// The mid-bosses: GOLIATHE's flight, crash and walk, DEEP ONE's arms, their
// regrowth and its second form, the DEEP ONE ARM chains, and RANDOM SELECT's
// arms, pod and shield.

#include <gtest/gtest.h>

#include <vector>

#include "base/game_state.h"
#include "base/maths.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Reads 0 once a part is lost, which the regrowth loop below depends on. Some checks read E::child
// directly instead.
int Part(int boss, int k) { return GetEnemyPart(boss, k); }

// Returns the number of updates made before the state was seen, 0 if the boss is already in it, or
// -1 if the boss goes or the limit runs out. The state is read before each update, so one reached
// by the very last update still gives -1.
template <typename Routine>
int RunToState(Routine routine, int boss, int state, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (IsGone(boss)) return -1;
        if (Field(E::state, boss) == state) return f;
        routine(boss);
        // Drops the shots fired on the way so that they do not turn up in a later count.
        TakeBullets();
    }
    return -1;
}

// GOLIATHE spawned as the script spawns it, carried down by the scroll and
// run into its flight.
int FlyingGoliathe(int difficulty) {
    ResetWorld(difficulty);
    const int boss = Spawn(EnemyKind::Goliathe, 280, -64, 0, 0, 16, 0, 0);
    UpdateGoliathe(boss);
    SetEntityValue(F::posY, boss, 201);  // as the ground scroll would
    // ASSERT macros need a function returning void, so the helpers that return a slot use EXPECT
    // and carry on after a failure.
    EXPECT_GE(RunToState(UpdateGoliathe, boss, 2, 200), 0);
    return boss;
}

TEST(GoliatheTest, TakesOffOnFourPropellersAndFliesAsABoss) {
    const int boss = FlyingGoliathe(1);
    // Compares the whole flag word, so a leftover flag such as Ground would fail here too.
    EXPECT_EQ(Field(E::flags, boss),
              EnemyFlag::BossBar | EnemyFlag::CancelOnDeath | EnemyFlag::LeavesWreck);
    EXPECT_EQ(Field(F::radius, boss), 80);
    EXPECT_EQ(Field(E::paramA, boss), 240);
    EXPECT_EQ(Field(F::scale, boss), 100);
    EXPECT_GE(Field(E::layer, boss), 36);
    for (int i = 0; i < 4; ++i) {
        ASSERT_GT(Part(boss, i), 0);
        // The sign splits the propellers into sides: 0 and 1 on one, 2 and 3 on the other. The
        // crash test relies on the same pairing.
        EXPECT_EQ(Field(E::commandD, Part(boss, i)), i < 2 ? -1 : 1);
    }
}

TEST(GoliatheTest, PropellersFireOnTheirBeatByDifficulty) {
    for (int d = 0; d < 4; ++d) {
        const int boss = FlyingGoliathe(d);
        const int prop = Part(boss, 0);
        std::vector<int> frames;
        for (int f = 0; f < 40; ++f) {
            UpdateGoliathe(boss);
            if (Field(E::commandA, prop) == 1) {
                frames.push_back(f);
                // The boss raises this order, but the propeller's own routine does not run here.
                // Without clearing it by hand, each later frame would count as a new shot.
                SetEntityValue(E::commandA, prop, 0);
            }
        }
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[0], 0);
        // The gap shrinks with difficulty: 14, 12, 10 and 8 frames for d = 0 to 3.
        EXPECT_EQ(frames[1], 16 - 2 * (d + 1)) << d;
    }
}

TEST(GoliatheTest, ALostSideOrLowHitPointsBringItDown) {
    // One propeller lost: knocked aside by 6, tilted, still flying.
    int boss = FlyingGoliathe(0);
    const int facing = Field(F::angle, boss);
    // Frees the slot directly, so the boss has to notice the missing part in its own update.
    FreeEntity(Part(boss, 0));
    UpdateGoliathe(boss);
    EXPECT_EQ(Field(F::velX, boss), 6);
    UpdateGoliathe(boss);
    EXPECT_EQ(Field(E::state, boss), 2);
    EXPECT_EQ(Field(F::angle, boss), NormaliseAngle(facing + 12));
    // The other of that side: down at once, the far side without reward.
    FreeEntity(Part(boss, 1));
    UpdateGoliathe(boss);
    UpdateGoliathe(boss);
    EXPECT_EQ(Field(E::state, boss), 3);
    // Propellers 0 and 1 are already freed, so the forced kill can be checked just on the far
    // pair.
    for (int i : {2, 3}) EXPECT_EQ(Field(E::forcedKills, Field(E::child + i, boss)), 1);
    // Worn down with every propeller on.
    boss = FlyingGoliathe(0);
    std::vector<int> props;
    // The slots are noted while it still flies, so the check below does not depend on what the
    // boss lists as its parts once it is falling.
    for (int i = 0; i < 4; ++i) props.push_back(Part(boss, i));
    // With all four propellers on, 3999 hit points bring it down in a single update.
    SetEntityValue(F::hp, boss, 3999);
    UpdateGoliathe(boss);
    EXPECT_EQ(Field(E::state, boss), 3);
    for (int p : props) EXPECT_EQ(Field(E::forcedKills, p), 1);
}

TEST(GoliatheTest, CrashesThenWalksAsAGroundUnitSprayingFans) {
    const int boss = FlyingGoliathe(1);
    SetEntityValue(F::hp, boss, 100);
    UpdateGoliathe(boss);
    // The propellers' routines are not run here, so they are removed by hand before the fall.
    for (int p = 0; p < 4; ++p) FreeEntity(Field(E::child + p, boss));
    const int frames = RunToState(UpdateGoliathe, boss, 4, 200);
    EXPECT_EQ(frames, 97);
    EXPECT_TRUE(HasFlag(boss, EnemyFlag::Ground));
    const auto shots = RunFrames(UpdateGoliathe, boss, 64);
    int spray = 0;
    int aimed = 0;
    for (const auto& frame : shots) {
        for (const Bullet& b : frame) {
            spray += b.sprite == 1712;
            aimed += b.sprite == 1540;
        }
    }
    const int L = 2;
    // L is the difficulty plus one. For L = 2 the spray lasts 40 frames, which gives 10 volleys of
    // 8 ways, or 80 bullets. The aimed shots come to 4 * 2 * 5 = 40 and are told apart by sprite.
    EXPECT_EQ(spray, (8 * L + 24) / 4 * 4 * L);  // every 4th frame of 40, 8 ways
    EXPECT_EQ(aimed, 4 * L * (L + 3));
}

// DEEP ONE spawned as the script spawns it and run to its arms phase.
int DeepOneWithArms(int difficulty) {
    ResetWorld(difficulty);
    // Starts at y 660 with an upward speed of 4, so it surfaces from the bottom of the screen.
    const int boss = Spawn(EnemyKind::DeepOne, 240, 660, 0, -4, 1, 0, 0);
    EXPECT_GE(RunToState(UpdateDeepOne, boss, 1, 200), 0);
    const int surfacing = RunToState(UpdateDeepOne, boss, 2, 100);
    EXPECT_EQ(surfacing, 16);
    return boss;
}

TEST(DeepOneTest, GrowsSixArmsAtACostAndRegrowsLostOnesAfterADelay) {
    const int boss = DeepOneWithArms(0);
    const int hp = Field(F::hp, boss);
    // The helper stops on entry to the arms phase, so this update is the one that grows the arms:
    // six at 64 hit points each, 384 in all. The next update finds none missing and charges
    // nothing.
    UpdateDeepOne(boss);
    EXPECT_EQ(Field(F::hp, boss), hp - 6 * 64);
    for (int i = 0; i < 6; ++i) ASSERT_GT(Part(boss, i), 0);
    UpdateDeepOne(boss);
    EXPECT_EQ(Field(F::hp, boss), hp - 6 * 64);
    // Two arms lost: the delay of 120 runs down by two a frame at 128 a frame.
    FreeEntity(Part(boss, 1));
    FreeEntity(Part(boss, 4));
    UpdateDeepOne(boss);  // noticed
    EXPECT_EQ(Field(E::commandA, boss), 120);
    // Read after the frame that noticed the loss, so that frame stays out of the sum.
    const int before = Field(F::hp, boss);
    int frames = 0;
    while ((Part(boss, 1) == 0 || Part(boss, 4) == 0) && frames < 200) {
        UpdateDeepOne(boss);
        ++frames;
    }
    // Sixty updates take the delay from 120 to 0 and one more brings the arms back. Each of the 61
    // is charged, 7808 hit points in total.
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(Field(F::hp, boss), before - 128 * 61);
    EXPECT_GE(Field(F::flash, boss), 15);
}

TEST(DeepOneTest, AtElevenThousandNineHundredNinetyNineItTakesItsSecondForm) {
    const int boss = DeepOneWithArms(1);
    UpdateDeepOne(boss);
    std::vector<int> arms;
    // The second form reuses the child slots, with the pod in slot 0, so the arms must be noted
    // before the change.
    for (int i = 0; i < 6; ++i) arms.push_back(Part(boss, i));
    // 12000 is still the first form. One point less changes it within a single update.
    SetEntityValue(F::hp, boss, 12000);
    UpdateDeepOne(boss);
    EXPECT_EQ(Field(E::state, boss), 2);
    SetEntityValue(F::hp, boss, 11999);
    UpdateDeepOne(boss);
    EXPECT_EQ(Field(E::state, boss), 3);
    for (int arm : arms) EXPECT_EQ(Field(E::forcedKills, arm), 1);
    const int pod = Part(boss, 0);
    ASSERT_GT(pod, 0);
    EXPECT_EQ(Field(F::type, pod), EntityType::Enemy + EnemyKind::CannonPod);
    // The pod gets ten times the hit points the boss has at the change, 119990 here.
    EXPECT_EQ(Field(F::hp, pod), 10 * 11999);
    EXPECT_TRUE(HasFlag(pod, EnemyFlag::LinkedMember));
    EXPECT_TRUE(HasFlag(boss, EnemyFlag::LinkedMember));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_GT(Part(boss, i), 0);
        EXPECT_EQ(Field(F::sprite, Part(boss, i)), 2081);
    }
    // The Bomb form sends it below the play plane, for 180 frames at most.
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    // Starts above the layers expected here, so the first frame replaces it. The 200 frames
    // outlast the limit of 180 and leave 20 in which it can rise again.
    int lowest = 99;
    for (int f = 0; f < 200; ++f) {
        UpdateDeepOne(boss);
        if (Field(E::layer, boss) < lowest) lowest = Field(E::layer, boss);
    }
    EXPECT_EQ(lowest, 24);
    EXPECT_GT(Field(E::layer, boss), 24);  // rising again after 180 frames
}

TEST(DeepOneTest, TheFirstFormLeavesUpwardAtAge3000) {
    const int boss = DeepOneWithArms(0);
    // Far above 11999, so paying for arms cannot tip it into the second form before its time is
    // up.
    SetEntityValue(F::hp, boss, 9999000);
    int lastAge = 0;
    while (!IsGone(boss) && lastAge < 4000) {
        // Read before the update, because the boss may be gone after it.
        lastAge = Field(F::age, boss);
        UpdateDeepOne(boss);
        TakeBullets();
    }
    EXPECT_TRUE(IsGone(boss));
    EXPECT_GT(lastAge, 3000);
    EXPECT_LT(lastAge, 3200);
}

// One arm of four segments as DEEP ONE grows it.
std::vector<int> MakeArmChain(int difficulty) {
    ResetWorld(difficulty, 240, 560);
    const int body = Spawn(EnemyKind::DeepOne, 240, 120, 0, 0, 36, 0, 0);
    // Skips the rise by entering the arms phase directly, so one update of the body is enough to
    // grow the arms.
    SetEntityValue(E::state, body, 2);
    UpdateDeepOne(body);
    std::vector<int> chain{Part(body, 3)};
    for (int s = 0; s < 3; ++s) {
        // Each segment grows the next one in its own update, so three updates from the root give
        // four segments. A failed growth would put 0 in the list, which the caller checks for.
        UpdateDeepOneArm(chain.back());
        chain.push_back(Part(chain.back(), 0));
    }
    return chain;
}

// Runs from root to tip and passes over freed segments, so the chain can still be run after its
// tip is killed.
void RunChain(const std::vector<int>& chain) {
    for (int s : chain) {
        if (!IsGone(s)) UpdateDeepOneArm(s);
    }
}

TEST(DeepOneArmTest, OnlyTheTipFiresWithFiveLessItsNumberWays) {
    // The tip is segment 3, so its fan is 5 - 3 = 2 ways. The table holds that once for the first
    // two difficulties, then twice and three times over.
    const struct {
        int difficulty, period;
        size_t ways;
    } cases[] = {{0, 48, 2}, {1, 24, 2}, {2, 24, 4}, {3, 24, 6}};
    for (const auto& c : cases) {
        const std::vector<int> chain = MakeArmChain(c.difficulty);
        ASSERT_EQ(chain.size(), 4u);
        for (int s = 0; s < 4; ++s) {
            ASSERT_GT(chain[s], 0);
            EXPECT_EQ(Field(E::commandE, chain[s]), s);
        }
        EXPECT_EQ(Part(chain[3], 0), 0);
        std::vector<int> fired;
        // Discards what was fired while the chain was being built.
        TakeBullets();
        for (int f = 1; f < 100; ++f) {
            RunChain(chain);
            const auto shots = TakeBullets();
            if (shots.empty()) continue;
            // The age is read after the update that fired, hence one less for the age at which the
            // shot was decided.
            fired.push_back(Field(F::age, chain[3]) - 1);
            EXPECT_EQ(shots.size(), c.ways) << c.difficulty;
        }
        // Without this an arm that never fired would pass, as the loop over its ages would be
        // empty.
        ASSERT_FALSE(fired.empty());
        for (int age : fired) EXPECT_EQ(age % c.period, 0);
        EXPECT_EQ(Field(E::aura, chain[3]), 48);
    }
    // The tip killed: the segment before it fires from the next frame.
    const std::vector<int> chain = MakeArmChain(1);
    for (int f = 0; f < 30; ++f) RunChain(chain);
    FreeEntity(chain[3]);
    TakeBullets();
    size_t ways = 0;
    // 48 frames cover two periods of 24, so the new tip is sure to have a turn. As segment 2 it
    // fires 5 - 2 = 3 ways.
    for (int f = 0; f < 48; ++f) {
        RunChain(chain);
        const auto shots = TakeBullets();
        if (!shots.empty()) ways = shots.size();
    }
    EXPECT_EQ(ways, 3u);
}

// RANDOM SELECT spawned as the script spawns it, carried to its take-off
// and run to its arms phase.
int ArmedRandomSelect(int difficulty) {
    ResetWorld(difficulty);
    const int boss = Spawn(EnemyKind::RandomSelect, 240, -200, 0, 0, 30, 0, 0);
    UpdateRandomSelect(boss);
    SetEntityValue(F::posY, boss, 120);
    EXPECT_GE(RunToState(UpdateRandomSelect, boss, 2, 200), 0);
    return boss;
}

TEST(RandomSelectTest, ArmCommandsEveryEighthFrameAtEuridiceElseEveryFrame) {
    for (int d : {0, 1}) {
        const int boss = ArmedRandomSelect(d);
        const int arm = Part(boss, 1);
        ASSERT_GT(arm, 0);
        EXPECT_EQ(Field(E::hitCircles + 8, arm), 112);  // circle 2's distance
        int orders = 0;
        for (int f = 0; f < 32; ++f) {
            UpdateRandomSelect(boss);
            // Adds up the raised orders and clears each one, since the arm's own routine is not
            // run. An order left standing would be counted again: 32 frames must give 32 / 8 = 4
            // at the lowest difficulty.
            orders += Field(E::commandB, arm);
            SetEntityValue(E::commandB, arm, 0);
        }
        EXPECT_EQ(orders, d == 0 ? 4 : 32) << d;
    }
}

TEST(RandomSelectTest, PodLooksDownUntilBareThenFollowsThePlayer) {
    const int boss = ArmedRandomSelect(1);
    SetPlayerValue(F::posX, 240);
    // Placed so that following the player would take the aim outside the band checked below, which
    // is 128 steps either side of 768.
    SetPlayerValue(F::posY, 20);  // above it
    for (int f = 0; f < 200; ++f) {
        UpdateRandomSelect(boss);
        TakeBullets();
        const int aim = Field(E::commandE, boss);
        EXPECT_GE(aim, 640);
        EXPECT_LE(aim, 896);
    }
    // GUNARM 1 lost: regroup, then bare with its shield broken.
    FreeEntity(Part(boss, 1));
    UpdateRandomSelect(boss);
    EXPECT_EQ(Field(E::state, boss), 3);
    EXPECT_GE(RunToState(UpdateRandomSelect, boss, 4, 100), 0);
    UpdateRandomSelect(boss);
    EXPECT_FALSE(HasFlag(boss, EnemyFlag::Shield));
    // Gives the aim time to swing round. The final check is the opposite of the band above.
    for (int f = 0; f < 200; ++f) {
        UpdateRandomSelect(boss);
        TakeBullets();
    }
    const int aim = Field(E::commandE, boss);
    EXPECT_TRUE(aim < 640 || aim > 896) << aim;
}

TEST(RandomSelectTest, KeepsItsShieldWhileThePlayerIsTheBombForm) {
    const int boss = ArmedRandomSelect(0);
    FreeEntity(Part(boss, 1));
    EXPECT_GE(RunToState(UpdateRandomSelect, boss, 4, 100), 0);
    // RunToState returns before any update in state 4, so the shield is still up when the doll is
    // changed. One update earlier with another doll would already have dropped it.
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    for (int f = 0; f < 20; ++f) UpdateRandomSelect(boss);
    EXPECT_TRUE(HasFlag(boss, EnemyFlag::Shield));
    SetPlayerValue(PlayerField::doll, 0);
    UpdateRandomSelect(boss);
    EXPECT_FALSE(HasFlag(boss, EnemyFlag::Shield));
}

}  // namespace
