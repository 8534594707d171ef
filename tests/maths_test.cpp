/*
 * Pins the exact integer results of the angle, polar, rectangle, counter and random helpers, and
 * the pattern that a bullet ring leaves behind. Angles are whole steps, 1024 to the circle, with 0
 * to the right and 256 straight down the screen. Conversions cut toward zero, so some expected
 * values sit one below the rounded ones. Plain tests pass literals, while the fixture puts a
 * player at (240, 500) for the helpers that look the player up. The random and ring tests work on
 * global state, which they reseed or overwrite before comparing.
 */
#include "base/maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/entity_table.h"
#include "base/player_access.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/world.h"
#include "platform/kit.h"

namespace {

TEST(MathsTest, RadiansUseTheSinglePrecisionPi) {
    EXPECT_EQ(static_cast<double>(kPi), 3.1415927410125732);
    EXPECT_EQ(AngleToRadians(512), kPi);
    EXPECT_EQ(AngleToRadians(256), kPi / 2);
    // Sin returns the double sine of the float value: just short of 1.
    EXPECT_LT(Sin(AngleToRadians(256)), 1.0);
    // The float half pi lies about 4.4e-8 above the true one, which costs the sine roughly 1e-15.
    // A double still shows that gap; a float result would round to 1.
    EXPECT_GT(Sin(AngleToRadians(256)), 0.9999999999);
}

TEST(MathsTest, AngleBetweenPoints) {
    struct Case {
        int x2, y2, angle;
    };
    // The fraction is cut before the wrap into 0..1023: -75.56 becomes -75 and then 949, where
    // flooring would give 948.
    const Case cases[] = {
        {10, 0, 0},   {0, 10, 256},  {-10, 0, 512}, {0, -10, 768}, {0, 0, 0},
        {10, 10, 128}, {10, -10, 896},
        // 3/4 pi held as a float, times 512 over the float pi: 383.99998.
        {-10, 10, 383}, {-10, -10, 641},
        // atan2(1, 2) = 0.4636 rad = 75.56 steps; atan2(-1, 2) gives -75.
        {2, 1, 75},   {2, -1, 949},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngleBetween(0, 0, c.x2, c.y2), c.angle) << c.x2 << "," << c.y2;
    EXPECT_EQ(AngleBetween(100, 50, 100, 80), 256);
}

TEST(MathsTest, PolarOffsetsTruncateTowardZero) {
    struct Case {
        int angle, r, dx, dy;
    };
    // The sine of 256 is a hair under 1, so 100 times it is cut to 99. At angle 0 the cosine is
    // exactly 1 and the full 100 survives.
    const Case cases[] = {
        {0, 100, 100, 0}, {256, 100, 0, 99}, {512, 100, -99, 0}, {768, 100, 0, -99},
        {128, 100, 70, 70}, {384, 100, -70, 70},
        // 85 steps = 29.88 degrees: 60 cos = 52.02, 60 sin = 29.89.
        {85, 60, 52, 29},
        {0, -100, -100, 0},
    };
    for (const Case& c : cases) {
        // Starting from 1 makes a missing write visible in the rows that expect 0.
        int dx = 1, dy = 1;
        PolarToXY(&dx, &dy, c.angle, c.r);
        EXPECT_EQ(dx, c.dx) << c.angle;
        EXPECT_EQ(dy, c.dy) << c.angle;
    }
    int dx, dy;
    // Each axis has its own radius: 200 * 0.7071 = 141.4 and 10 * 0.7071 = 7.07.
    PolarToXYEllipse(&dx, &dy, 128, 200, 10);
    EXPECT_EQ(dx, 141);
    EXPECT_EQ(dy, 7);
    int ox, oy;
    PolarOffsetPercent(10, 20, &ox, &oy, 128, 1000);  // 7.07 either way
    EXPECT_EQ(ox, 17);
    EXPECT_EQ(oy, 27);
}

TEST(MathsTest, EveryWholeAngleGivesTheOffsetOfItsOwnSineAndCosine) {
    // A large radius shows any difference in the last bits; the angles run
    // past both ends of the precomputed range.
    constexpr int r = 1 << 30;
    // One count over 9001 angles gives a single failure instead of thousands.
    int wrong = 0;
    for (int angle = -4000; angle <= 5000; ++angle) {
        const double radians = static_cast<double>(AngleToRadians(angle));
        int dx = 0, dy = 0, ox = 0, oy = 0;
        PolarToXY(&dx, &dy, angle, r);
        PolarOffsetPercent(0, 0, &ox, &oy, angle, r);
        // A radius of 2^30 keeps the products inside int, so the casts stay defined. The percent
        // form divides by 100.0 before the cut, not after it.
        if (dx != static_cast<int>(std::cos(radians) * r) ||
            dy != static_cast<int>(std::sin(radians) * r) ||
            ox != static_cast<int>(std::cos(radians) * r / 100.0) ||
            oy != static_cast<int>(std::sin(radians) * r / 100.0))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(MathsTest, TurnAwayFromStepsAlongTheShorterArc) {
    // Across the wrap, 0 is one step ahead of 1023, so away means down. A plain comparison of the
    // two numbers would turn the wrong way.
    EXPECT_EQ(TurnAwayFrom(1023, 0, 1), 1022);
    EXPECT_EQ(TurnAwayFrom(10, 20, 3), 7);
    EXPECT_EQ(TurnAwayFrom(0, 5, 1), 1023);  // wraps below 0
    EXPECT_EQ(TurnAwayFrom(300, 300, 5), 300);
    EXPECT_EQ(TurnAwayFrom(0, 600, 2), 2);    // far side: away means up
    // 519 is 7 + 512: the turned angle of the same inputs above, plus half a circle.
    EXPECT_EQ(TurnAwayFlipped(10, 20, 3), 519);
}

class PlayerMathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearEntities();
        SetPlayerSlot(kPlayerSlot);
        SetMotion(240, 500, 0, 0, kPlayerSlot);
        // The player lookups go by the slot's type as well as its position, so SetMotion alone
        // would not make a player.
        SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
    }
    // The entity table and player slot are global, so a player left behind would leak into tests
    // that expect none.
    void TearDown() override {
        ClearEntities();
        SetPlayerSlot(0);
    }
};

TEST_F(PlayerMathsTest, TurningTowardThePlayer) {
    int a = 0;
    TurnTowardPlayerFrom(&a, 240, 100, 1);  // player straight below
    EXPECT_EQ(a, 1);
    TurnTowardPlayerFrom(&a, 240, 100, 255);
    EXPECT_EQ(a, 256);                      // reaches it ...
    TurnTowardPlayerFrom(&a, 240, 100, 1);
    EXPECT_EQ(a, 255);                      // ... and then swings by one
    TurnTowardPlayerFrom(&a, 240, 100, 1);
    EXPECT_EQ(a, 256);
    int enemy = 5;
    SetMotion(240, 500 - 100, 0, 0, enemy);
    a = 768;                                // exactly away from the player
    TurnTowardPlayer(&a, enemy, 10);
    // 768 and 256 are exactly 512 apart, so neither way round is shorter and the angle stays put.
    EXPECT_EQ(a, 768);
    a = -1024;                              // normalised before turning
    TurnTowardPlayer(&a, enemy, 2);
    EXPECT_EQ(a, 2);
    a = 100;
    TurnAwayFromPlayer(&a, enemy, 4);
    EXPECT_EQ(a, 96);
    EXPECT_EQ(AngleToPlayer(240, 600), 768);
    EXPECT_EQ(DistSqToPlayer(243, 504), 25);
}

TEST_F(PlayerMathsTest, TurningTowardAnEntity) {
    const int target = 7;
    SetMotion(300, 100, 0, 0, target);
    int a = 10;
    TurnTowardEntity(&a, 100, 100, target, 4);  // target straight right: 0
    EXPECT_EQ(a, 6);
    a = 500;
    TurnTowardEntity(&a, 100, 100, 0, 4);       // no target: unchanged
    EXPECT_EQ(a, 500);
}

TEST_F(PlayerMathsTest, NoPlayerMeansStraightDownAndFarAway) {
    // The position stays at (240, 500), so the second check asks for the distance at that very
    // point and still expects kFarAway.
    SetEntityValue(EntityField::type, kPlayerSlot, 0);
    EXPECT_EQ(AngleToPlayer(0, 0), 256);
    EXPECT_EQ(DistSqToPlayer(240, 500), kFarAway);
}

TEST(MathsTest, FieldTestsAndRectangles) {
    // The limits fit a 480 by 640 field with an inclusive margin of 16 on each side. IsInField
    // takes its margins per axis: 520 is 480 + 40.
    EXPECT_TRUE(IsOnField(-16, 656));
    EXPECT_TRUE(IsOnField(496, -16));
    EXPECT_FALSE(IsOnField(-17, 0));
    EXPECT_FALSE(IsOnField(0, 657));
    EXPECT_TRUE(IsInField(520, 0, 40, 0));
    EXPECT_FALSE(IsInField(0, -1, 40, 0));
    EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 9, 9, 5, 5));
    EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 10, 0, 5, 5));  // touching edges
    EXPECT_FALSE(RectsOverlap(10, 0, 5, 5, 0, 0, 10, 10));
    EXPECT_EQ(DistSq(1, 2, 4, 6), 25);
}

TEST(MathsTest, CountersAndTables) {
    const int expected[16] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1};
    for (int t = 0; t < 16; ++t) EXPECT_EQ(PingPongFrame(t, 4), expected[t]) << t;
    // Integer division keeps the sign: -8 / 4 is -2, and the remainder by the cycle of four stays
    // -2.
    EXPECT_EQ(PingPongFrame(-8, 4), -2);
    EXPECT_EQ(PingPongFrame(5, 0), 0);
    EXPECT_EQ(Wobble(4), 3);
    EXPECT_EQ(Wobble(16 + 11), -2);
    EXPECT_EQ(Wobble(-1), -1);
    EXPECT_EQ(CountDigits(1230), 4);
    EXPECT_EQ(CountDigits(9), 1);
    EXPECT_EQ(CountDigits(0), 0);
    EXPECT_EQ(CountDigits(-5), 0);
    EXPECT_EQ(FindExponent(2, 1), 0);
    EXPECT_EQ(FindExponent(2, 1024), 10);
    EXPECT_EQ(FindExponent(3, 10), -1);
    EXPECT_EQ(FindExponent(2, 65536), -1);  // past 2^15
}

TEST(MathsTest, StepAndDecay) {
    int x = 0, y = 10;
    // Both distances, 3 and 2, are under the step of 5, so the point lands on the target without
    // overshooting.
    StepToward(&x, &y, 3, 8, 5);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 8);
    int vx = 5, vy = -5;
    // A period of 0 changes nothing. With a period of 4, counter 7 is off the beat, while 8 moves
    // both speeds one toward zero.
    DecayToZero(&vx, &vy, 7, 0);
    EXPECT_EQ(vx, 5);
    DecayToZero(&vx, &vy, 7, 4);
    EXPECT_EQ(vx, 5);
    DecayToZero(&vx, &vy, 8, 4);
    EXPECT_EQ(vx, 4);
    EXPECT_EQ(vy, -4);
}

TEST(MathsTest, RandomHelpersTakeOneDrawEach) {
    SeedRandom(1234);
    // The raw draws come in the same order as the helpers below, so an extra draw inside
    // RandomSpread would shift the number RandomSign sees.
    const int a = GetRandom(10);
    const int b = GetRandom(1);
    SeedRandom(1234);
    EXPECT_EQ(RandomSpread(5), a - 5);
    EXPECT_EQ(RandomSign(), b > 0 ? 1 : -1);
}

TEST(BulletRingTest, SetsAFullCircleOnTheSharedPattern) {
    ClearEntities();  // no player and no FireAlways: the volley itself fires nothing
    struct Case {
        int behaviour, start, end, param;
    };
    const Case cases[] = {{0, 0, 0, 0},  {2, 30, 0, 1},  {4, 60, 0, 0},  {5, 30, 0, 0},
                          {7, 8, 40, 0}, {8, 8, 40, 0},  {9, 30, 90, 16}, {12, 0, 0, 0}};
    for (const Case& c : cases) {
        std::memset(&SharedBulletPattern, 0, sizeof(SharedBulletPattern));
        // Set beforehand so that the check for 0 proves the ring clears it.
        SharedBulletPattern.spark = 1;
        FireBulletRing(100, 200, 64, 300, 1724, 512, 12, c.behaviour);
        const BulletPattern& p = SharedBulletPattern;
        EXPECT_EQ(p.behaviour, c.behaviour);
        EXPECT_EQ(p.behaviourStart, c.start) << c.behaviour;
        EXPECT_EQ(p.behaviourEnd, c.end) << c.behaviour;
        EXPECT_EQ(p.param, c.param) << c.behaviour;
        EXPECT_EQ(p.spread, 85);  // 1024 / 12
        EXPECT_EQ(p.ways, 12);
        EXPECT_EQ(p.x, 100);
        EXPECT_EQ(p.y, 200);
        EXPECT_EQ(p.direction, 64);
        EXPECT_EQ(p.speed, 300);
        EXPECT_EQ(p.sprite, 1724);
        EXPECT_EQ(p.offset, 512);
        EXPECT_EQ(p.spark, 0);
    }
    // No ways: nothing fired and the pattern left as it was.
    std::memset(&SharedBulletPattern, 0x5A, sizeof(SharedBulletPattern));
    BulletPattern before;
    std::memcpy(&before, &SharedBulletPattern, sizeof(before));
    // Zero ways would make the spread 1024 / 0, so the count has to be tested before anything is
    // written.
    FireBulletRing(1, 2, 3, 4, 5, 6, 0, 2);
    FireBulletRing(1, 2, 3, 4, 5, 6, -3, 2);
    EXPECT_EQ(std::memcmp(&before, &SharedBulletPattern, sizeof(before)), 0);
}

}  // namespace
