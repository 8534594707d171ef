// KREUTZER's familiars: when each can be hit and fires, the commands they
// act on, SIKKIM's sides, PECO's standing lines, DIMBULA's flight, ROOTY's
// GUNPOD and the falling bomb's burst.

#include <gtest/gtest.h>

#include <vector>

#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Starts from a reset world, so the familiar is the only enemy placed by the test. The expected
// numbers below use L = difficulty + 1, for example L = 2 at difficulty 1.
int SpawnFamiliar(int kind, int difficulty, int x = 240, int y = 200) {
    ResetWorld(difficulty);
    return SpawnEnemy(x, y, kind);
}

void Age(int slot, int age) { SetEntityValue(F::age, slot, age); }

TEST(FamiliarsTest, CannotBeHitBeforeTheirNinetiethFrame) {
    // The order has to follow the kinds from Leaf on, because the kind to spawn is computed as
    // Leaf + k.
    const std::vector<void (*)(int)> routines = {UpdateLeaf, UpdateClover, UpdateRooty, UpdateAssam,
                                                 UpdateEarl, UpdateDimbula, UpdateSikkim, UpdatePeco};
    for (size_t k = 0; k < routines.size(); ++k) {
        const int slot = SpawnFamiliar(EnemyKind::Leaf + static_cast<int>(k), 1);
        // The type table gives all eight a radius of 0, so the routine itself has to set it: 90
        // calls leave it at 0 and the 91st makes it 48.
        for (int f = 0; f < 90; ++f) {
            routines[k](slot);
            EXPECT_EQ(Field(F::radius, slot), 0) << k;
        }
        routines[k](slot);
        EXPECT_EQ(Field(F::radius, slot), 48) << k;
    }
}

TEST(FamiliarsTest, SikkimWithBothCountersFiresFromItsRightSide) {
    const int slot = SpawnFamiliar(EnemyKind::Sikkim, 1);
    Age(slot, 64);
    SetEntityValue(E::commandB, slot, 2);
    SetEntityValue(E::commandC, slot, 2);
    const auto shots = RunFrames(UpdateSikkim, slot, 12);
    // Two orders in each counter give two volleys, not four: each volley uses up one of both, and
    // both end at 0.
    EXPECT_EQ(FireFrames(shots), (std::vector<int>{0, 4}));
    EXPECT_EQ(shots[0].size(), 12u);  // 4 L + 4 per way
    // The familiar stands at x = 240, so every shot starts to its right.
    for (const auto& b : shots[0]) EXPECT_GT(b.x, 240);
    EXPECT_EQ(Field(E::commandB, slot), 0);
    EXPECT_EQ(Field(E::commandC, slot), 0);
}

TEST(FamiliarsTest, PecoLaysALineAsLongAsItsOrder) {
    for (int order : {3, 9}) {
        const int slot = SpawnFamiliar(EnemyKind::Peco, 1);
        Age(slot, 64);
        SetEntityValue(E::commandB, slot, order);
        const auto shots = RunFrames(UpdatePeco, slot, 2);
        EXPECT_EQ(shots[0].size(), static_cast<size_t>(order));
        // The whole line is laid in one frame, and the order is then used up.
        EXPECT_TRUE(shots[1].empty());
        for (const auto& b : shots[0]) EXPECT_EQ(b.speed, 0);
    }
}

TEST(FamiliarsTest, LeafAndCloverFireOnTheirCommands) {
    const int leaf = SpawnFamiliar(EnemyKind::Leaf, 2);  // L = 3: 5 points, a period of 40
    // Frame 0 runs at age 79 and frame 1 at 80, a multiple of the period 40, so the shot falls on
    // frame 1.
    Age(leaf, 79);
    SetEntityValue(E::commandD, leaf, 1);
    auto shots = RunFrames(UpdateLeaf, leaf, 2);
    EXPECT_EQ(FireFrames(shots), (std::vector<int>{1}));
    EXPECT_EQ(shots[1].size(), 5u * 3u);
    EXPECT_EQ(Field(E::commandD, leaf), 0);

    const int clover = SpawnFamiliar(EnemyKind::Clover, 0);
    SetEntityValue(E::commandD, clover, 2);
    shots = RunFrames(UpdateClover, clover, 2);
    EXPECT_EQ(FireFrames(shots), (std::vector<int>{0}));  // no wait for its 64th frame
    // At difficulty 0 the same kind of pattern has 4 points with 3 shots each, 12 in all.
    EXPECT_EQ(shots[0].size(), 4u * 3u);
}

TEST(FamiliarsTest, RootyTurnsItsGunpodAndOrdersItToFire) {
    const int rooty = SpawnFamiliar(EnemyKind::Rooty, 1);
    SetEntityValue(E::paramB, rooty, 1);  // odd: turns by -9
    // 65 calls, 0 to 64, which is why the angle checked below is -9 * 65 = -585. It is not wrapped
    // into one turn.
    for (int f = 0; f <= 64; ++f) UpdateRooty(rooty);
    const int pod = Field(E::child, rooty);
    ASSERT_TRUE(IsEnemyOfKind(pod, EnemyKind::RootyGunpod));
    EXPECT_EQ(Field(E::commandA, rooty), -9 * 65);
    SetEntityValue(E::commandB, rooty, 1);
    int orders = 0;
    for (int f = 0; f < 30; ++f) {
        UpdateRooty(rooty);
        // The pod's own routine does not run here, so the test takes the order in its place. Left
        // at 1, the flag would be counted again on every frame.
        if (Field(E::commandD, pod) == 1) {
            ++orders;
            SetEntityValue(E::commandD, pod, 0);
        }
    }
    EXPECT_EQ(orders, 30 / 6);  // every 8 - L frames
    // The pod is turned by copying the angle of its owner.
    EXPECT_EQ(Field(F::angle, pod), Field(E::commandA, rooty));
}

TEST(FamiliarsTest, DimbulaJumpsUpWhenHitWhileFalling) {
    const int slot = SpawnFamiliar(EnemyKind::Dimbula, 1);
    SetEntityValue(F::velX, slot, 2);
    SetEntityValue(F::velY, slot, 2);
    // Hit while moving down: the speed turns from 2 to -3 and is applied in the same call, so y
    // goes from 200 to 197.
    SetEntityValue(F::flash, slot, 3);
    UpdateDimbula(slot);
    EXPECT_EQ(Field(F::velY, slot), -3);
    EXPECT_EQ(Field(F::posY, slot), 197);
    // The hit is cleared so that no jump mixes with the check of the lower edge.
    SetEntityValue(F::flash, slot, 0);
    SetEntityValue(F::posY, slot, 617);
    SetEntityValue(F::velY, slot, 0);
    UpdateDimbula(slot);
    EXPECT_EQ(Field(F::posY, slot), 617 - 640);  // it comes back in from the top ...
    EXPECT_EQ(Field(F::velX, slot), -2);           // ... the other way
    // Its time is up at this age, and it ends without having been shot.
    Age(slot, 1800);
    UpdateDimbula(slot);
    EXPECT_EQ(Field(F::hp, slot), 0);
}

TEST(FamiliarsTest, AssamLaunchesTwoMisslesFasterWithMoreOrders) {
    const int slot = SpawnFamiliar(EnemyKind::Assam, 1);
    Age(slot, 64);
    SetEntityValue(E::commandB, slot, 1);
    int launches = 0;
    for (int f = 0; f < 56; ++f) {
        UpdateAssam(slot);
    }
    for (int s = 0; s < kEntitySlots; ++s) {
        if (IsEnemyOfKind(s, EnemyKind::Missle)) ++launches;
    }
    EXPECT_EQ(launches, 2);  // one pair per 56 frames with one order
    SetEntityValue(E::commandB, slot, 4);
    for (int f = 0; f < 56; ++f) UpdateAssam(slot);
    launches = 0;
    for (int s = 0; s < kEntitySlots; ++s) {
        if (IsEnemyOfKind(s, EnemyKind::Missle)) ++launches;
    }
    // Four orders make the pairs come four times as often, 8 missles in the same 56 frames. The
    // first two still count because nothing has moved or removed them.
    EXPECT_EQ(launches, 2 + 2 * 4);
}

TEST(FamiliarsTest, FallingBombBurstsAtTheBottomWithoutReward) {
    // At difficulty 1 it sinks 2 a frame, so five calls take it from 590 to 600, and the burst of
    // 16 comes on the fifth.
    const int bomb = SpawnFamiliar(EnemyKind::FallingBomb, 1, 200, 590);
    SetEntityValue(F::velY, bomb, 9);  // ignored: it sinks by L
    std::vector<size_t> counts;
    for (int f = 0; f < 5; ++f) {
        UpdateFallingBomb(bomb);
        counts.push_back(TakeBullets().size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 0, 0, 16}));
    EXPECT_EQ(Field(F::hp, bomb), 0);
    // A forced kill is noted together with the 0 hit points, which sets this end apart from being
    // shot down.
    EXPECT_GE(Field(E::forcedKills, bomb), 1);
}

}  // namespace
