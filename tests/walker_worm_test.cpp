// The walker's turret bursts and ring fallback, its legs, and the worm's
// chain: its length per difficulty, the track it follows, the head's end
// and the chain dying behind a lost link.

#include <gtest/gtest.h>

#include <vector>

#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/actors.h"
#include "core/world/actor_list.h"
#include "enemies/behaviours.h"
#include "enemies/walker_worm.h"
#include "foundation/draw_list.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

void WorldFrame() {
    UpdateActors();
    ResetDrawList();
}

// The frames (within `frames`) on which the GUNROBO ordered its arms to fire.
std::vector<int> GunroboShotFrames(int robo, int frames) {
    std::vector<int> out;
    for (int f = 0; f < frames; ++f) {
        UpdateGunrobo(robo);
        const int arm = Field(E::child, robo);
        if (Field(E::commandB, arm) == 2) {
            out.push_back(f);
            SetEntityValue(E::commandB, arm, 0);
        }
    }
    return out;
}

TEST(WalkerTest, GunroboBurstsPerDifficulty) {
    struct Case {
        int difficulty;
        int shots;      // 2 (d + 1) + 1, 4 frames apart
        int nextBurst;  // the frame of the next burst's first shot
    };
    for (const Case& c : {Case{0, 3, 8 + 64 + 4}, Case{1, 5, 16 + 48 + 4},
                          Case{3, 9, 32 + 16 + 4}}) {
        ResetWorld(c.difficulty, 240, 560);
        const int robo = SpawnEnemy(240, 100, EnemyKind::Gunrobo);
        const std::vector<int> frames = GunroboShotFrames(robo, c.nextBurst + 1);
        ASSERT_EQ(static_cast<int>(frames.size()), c.shots + 1) << c.difficulty;
        for (int k = 0; k < c.shots; ++k) EXPECT_EQ(frames[k], 4 * k) << c.difficulty;
        EXPECT_EQ(frames.back(), c.nextBurst) << c.difficulty;
        // Its arms are set up as NoContact parts with three extra circles.
        const int arm = Field(E::child + 1, robo);
        EXPECT_EQ(Field(E::flags, arm), EnemyFlag::NoContact);
        EXPECT_EQ(Field(F::hp, arm), 240);
        EXPECT_EQ(Field(F::scale, arm), 50);
        EXPECT_EQ(Field(E::hitCircles + 2 * 3 + 2, arm), 16);  // circle 2 at 16 pixels
    }
}

TEST(WalkerTest, GunroboAimIsComparedWithoutWrapAround) {
    ResetWorld(3, 250, 100);  // the player just right of the turret: angle ~4
    const int robo = SpawnEnemy(100, 100, EnemyKind::Gunrobo);
    SetEntityValue(F::angle, robo, 1020);
    SetEntityValue(E::commandE, robo, 1000);  // hold the facing
    EXPECT_TRUE(GunroboShotFrames(robo, 40).empty());
}

TEST(WalkerTest, ArmlessGunroboFiresRingsAndLegsTurnHittable) {
    ResetWorld(1);
    const int legs = Spawn(EnemyKind::Robolegs, 240, 100, 0, 1, 40, 1000, 0);
    UpdateRobolegs(legs);
    const int robo = Field(E::child, legs);
    ASSERT_TRUE(IsEnemyOfKind(robo, EnemyKind::Gunrobo));
    UpdateGunrobo(robo);
    for (int k = 0; k < 2; ++k) ForceKillEnemy(Field(E::child + k, robo));
    for (int k = 0; k < 2; ++k) SetEntityValue(F::type, Field(E::child + k, robo), 0);
    TakeBullets();
    const auto shots = RunFrames(UpdateGunrobo, robo, 8);
    EXPECT_EQ(FireFrames(shots), (std::vector<int>{3, 7}));  // ages 4 and 8
    EXPECT_EQ(shots[3].size(), 16u);
    EXPECT_EQ(Field(F::radius, legs), 0);
    SetEntityValue(F::type, robo, 0);
    for (int f = 0; f < 50; ++f) UpdateRobolegs(legs);
    EXPECT_EQ(Field(F::radius, legs), 40);
}

// The worm spawned as the script does: entering from the right at 2 a frame.
int SpawnWorm(int difficulty) {
    ResetWorld(difficulty);
    SetGameValue(GameField::scrollSpeed, 0);
    return Spawn(EnemyKind::Endlosschraube, 560, 200, -2, 0, 40, 0, 0);
}

std::vector<int> ChainOf(int head) {
    std::vector<int> chain;
    for (int s = Field(E::child, head); IsEnemyOfKind(s, EnemyKind::Korper);
         s = Field(E::child, s)) {
        chain.push_back(s);
    }
    return chain;
}

TEST(WormTest, ChainLengthAndArmedSegmentsPerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int head = SpawnWorm(difficulty);
        for (int f = 0; f < 20; ++f) WorldFrame();
        const std::vector<int> chain = ChainOf(head);
        const int n = difficulty == 0 ? 5 : 2 * (difficulty + 1) + 8;
        ASSERT_EQ(static_cast<int>(chain.size()), n) << difficulty;
        for (int k = 0; k < n; ++k) {
            const bool armed = k + 1 > 4 && (k + 1) % 2 == 1;
            EXPECT_EQ(Field(E::commandC, chain[k]), armed ? 1 : 0) << k;
            EXPECT_EQ(Field(F::hp, chain[k]), armed ? 4000 : 800000) << k;
            // Every segment but the last carries a pod.
            EXPECT_EQ(IsEnemyOfKind(Field(E::child + 1, chain[k]), EnemyKind::CannonPod), k + 1 < n)
                << k;
        }
    }
}

TEST(WormTest, SegmentsFollowTheHeadsTrack) {
    const int head = SpawnWorm(1);
    std::vector<int> headX;
    for (int f = 0; f < 120; ++f) {
        headX.push_back(Field(F::posX, head));
        WorldFrame();
    }
    const std::vector<int> chain = ChainOf(head);
    // Segment k stands where the head stood 24 + 40 k frames before the last frame.
    EXPECT_EQ(Field(F::posX, chain[0]), headX[119 - 24]);
    EXPECT_EQ(Field(F::posX, chain[1]), headX[119 - 64]);
    EXPECT_EQ(Field(F::posX, chain[2]), headX[119 - 104]);
    EXPECT_EQ(Field(F::posX, chain[3]), 560);  // not yet moved off the start
    EXPECT_EQ(Field(F::posY, chain[3]), 200);
}

TEST(WormTest, TrackScrollsWithTheGround) {
    const int head = SpawnWorm(1);
    UpdateEndlosschraube(head);
    SetGameValue(GameField::scrollSpeed, 2);
    SetGameValue(GameField::areaFrame, 4);
    const int y = WormTrack[500].y;
    UpdateEndlosschraube(head);
    EXPECT_EQ(WormTrack[500].y, y + 1);
    SetGameValue(GameField::areaFrame, 5);
    UpdateEndlosschraube(head);
    EXPECT_EQ(WormTrack[500].y, y + 1);
}

// Runs the head alone through its path; the frame on which it dies, or -1.
int HeadEndFrame(int difficulty, int* stepAtEnd) {
    const int head = SpawnWorm(difficulty);
    SetEntityValue(F::posX, head, 240);  // keep it on the field for the path test
    SetEntityValue(F::velX, head, 0);
    for (int f = 0; f < 5000; ++f) {
        UpdateEndlosschraube(head);
        SetEntityValue(F::posX, head, 240);
        SetEntityValue(F::posY, head, 300);
        if (Field(F::hp, head) == 0) {
            *stepAtEnd = Field(E::state, head);
            return f;
        }
    }
    return -1;
}

TEST(WormTest, HeadDiesAtTheEndOfItsPath) {
    int step = 0;
    // Steps: straight runs last h + 2 frames, turns 33.
    EXPECT_GT(HeadEndFrame(0, &step), 0);
    EXPECT_EQ(step, 45);
    const int d1 = HeadEndFrame(1, &step);
    EXPECT_EQ(step, 47);
    int total = 0;
    const int limits[] = {199, 119, 39, 15, 119, 111, 127, 15, 15, 15, 15, 31,
                          127, 127, 119, 127, 39, 95, 39, 47, 79, 31, 63, 31};
    for (int h : limits) total += h + 2 + 33;
    EXPECT_EQ(d1, total - 33);  // the last entry is step 46, without a turn after it
}

// The frame (from now) on which each segment is gone, running the world.
std::vector<int> DeathFrames(const std::vector<int>& chain, int frames, int* bullets) {
    std::vector<int> gone(chain.size(), -1);
    *bullets = 0;
    for (int f = 0; f < frames; ++f) {
        WorldFrame();
        *bullets += static_cast<int>(TakeBullets().size());
        for (size_t k = 0; k < chain.size(); ++k) {
            if (gone[k] < 0 && !IsEnemyOfKind(chain[k], EnemyKind::Korper)) gone[k] = f;
        }
    }
    return gone;
}

TEST(WormTest, LosingTheHeadKillsTheChainInOrderWithRings) {
    const int head = SpawnWorm(0);
    for (int f = 0; f < 200; ++f) WorldFrame();  // the chain well on the field
    const std::vector<int> chain = ChainOf(head);
    ASSERT_EQ(chain.size(), 5u);
    TakeBullets();
    ForceKillEnemy(head);
    int bullets = 0;
    // Each segment dies as soon as the one before it is gone (in slot order,
    // within the same frame), all but the last with one ring.
    EXPECT_EQ(DeathFrames(chain, 10, &bullets), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(bullets, 4 * 32);
    EXPECT_EQ(GetGameValue(GameField::score), 0);
}

TEST(WormTest, CuttingAnArmedSegmentKillsOnlyTheSegmentsBehindIt) {
    const int head = SpawnWorm(1);
    for (int f = 0; f < 30; ++f) WorldFrame();
    const std::vector<int> chain = ChainOf(head);
    ASSERT_EQ(chain.size(), 12u);
    ForceKillEnemy(chain[4]);  // segment 5, armed
    int bullets = 0;
    const std::vector<int> gone = DeathFrames(chain, 60, &bullets);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(gone[k] >= 0, k >= 4) << k;
}

}  // namespace
