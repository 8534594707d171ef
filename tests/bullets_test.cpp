/*
 * Fires bullet patterns, rings and single bullets into the shared shot pool, steps the world with
 * Run, then reads the pool's columns, the effects and the game fields back. The fixture's one
 * pattern is the input throughout a test, so whatever a case writes to it stays until
 * ResetBulletPattern. FireBulletPattern only fires when a doll is old enough or the stage has
 * FireAlways, while SpawnBullet places a bullet with neither. Cases that share a test therefore
 * reset first, then set flags and doll, then fill the pattern, and fire last. Expected frame
 * counts start at age 0, so Run(n) covers ages 0 to n - 1 for an undelayed bullet.
 */
#include "core/shots/bullets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/maths.h"
#include "core/dolls/dolls.h"
#include "core/shots/bullet_pattern.h"
#include "tests/shot_support.h"

namespace {

using namespace shot_test;
namespace C = ShotColumn;
namespace B = BulletBehaviour;

constexpr int kFlashScale = 150;  // the muzzle-flash spark
constexpr int kDebrisSprite = 71;

// Helpers here look bullets up afresh on each call, because splitting, re-aiming and bursting
// replace a bullet with others and an earlier slot number may then be stale.
class BulletsTest : public ShotTest {
protected:

    // Every live enemy bullet's slot, in slot order.
    static std::vector<int> Bullets() {
        std::vector<int> slots;
        for (int i = 0; i < kShotSlots; ++i) {
            // A slot whose flags are 0 is free, so this one bit test skips both free slots and
            // shots of other kinds.
            if (Shot(C::shotFlags, i) & ShotFlag::EnemyBullet) slots.push_back(i);
        }
        return slots;
    }
    // Values come out in slot order, not firing order; a test that compares them directly also
    // fixes how bullets fill the slots.
    static std::vector<int> Column(int column) {
        std::vector<int> values;
        for (int slot : Bullets()) values.push_back(Shot(column, slot));
        return values;
    }
    // One bullet of the behaviour, shot from (x, y) under FireAlways.
    int OneBullet(int behaviour, int heading, int speed, int start, int end, int param) {
        // The flag is not needed for the spawn itself but for what the bullet does later: Split,
        // Reaim and Burst fire new volleys, which are held back without it when no old enough doll
        // is present. The fields written below stay in the shared pattern for later spawns.
        SetGameValue(GameField::stageFlags, StageFlag::FireAlways);
        pattern.behaviour = behaviour;
        pattern.behaviourStart = start;
        pattern.behaviourEnd = end;
        pattern.param = param;
        return SpawnBullet(&pattern, heading, speed);
    }
};

TEST_F(BulletsTest, ResetGivesTheDefaults) {
    // Two fields are moved off their defaults first, so that the checks on them pass only if the
    // reset really writes them.
    pattern.delay = 9;
    pattern.spark = 0;
    ResetBulletPattern(&pattern);
    EXPECT_EQ(pattern.perWay, 1);
    EXPECT_EQ(pattern.ways, 1);
    EXPECT_EQ(pattern.spare, 60);
    EXPECT_EQ(pattern.delay, 0);
    EXPECT_EQ(pattern.x, 0);
    EXPECT_EQ(pattern.muzzleFlash, 1);
    EXPECT_EQ(pattern.spark, 1);
}

TEST_F(BulletsTest, FansCentreOnTheDirectionAndSpeedUpWithinAWay) {
    SetGameValue(GameField::stageFlags, StageFlag::FireAlways);
    // A fan starts at direction - spread x (ways - 1) / 2 and adds the spread for each way: 256 -
    // 40 x 2 / 2 = 216, then 256 and 296. In the last row 64 - 128 = -64 wraps to 960, and the
    // next way is 960 + 256 = 1216, left above 1023. Within a way each further bullet is faster,
    // by 50 at speed 500 and by 256 at speed 3000.
    struct Case {
        int ways, spread, direction, perWay, speed;
        std::vector<int> headings, speeds;
    } cases[] = {
        {3, 40, 256, 1, 500, {216, 256, 296}, {500, 500, 500}},
        {1, 40, 1100, 1, 500, {1100}, {500}},  // one way keeps the direction as it is
        {1, 0, 0, 3, 3000, {0, 0, 0}, {3000, 3256, 3512}},
        {1, 0, 0, 3, 500, {0, 0, 0}, {500, 550, 600}},
        {2, 256, 64, 1, 100, {960, 1216}, {100, 100}},  // only the first way is reduced
    };
    for (const Case& c : cases) {
        // Only the shots are cleared between cases, so the FireAlways set once above still holds
        // for the whole loop.
        ResetShots();
        ResetBulletPattern(&pattern);
        pattern.x = 240;
        pattern.y = 300;
        pattern.ways = c.ways;
        pattern.spread = c.spread;
        pattern.direction = c.direction;
        pattern.perWay = c.perWay;
        pattern.speed = c.speed;
        FireBulletPattern(&pattern);
        std::vector<int> headings = Column(C::heading);
        // Headings are sorted on both sides so the order in which the ways take slots does not
        // matter. Speeds are not sorted, so within a way the slowest bullet must come first.
        std::sort(headings.begin(), headings.end());
        std::vector<int> expected = c.headings;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(headings, expected) << c.ways << " ways";
        EXPECT_EQ(Column(C::speed), c.speeds) << c.ways << " ways";
    }
}

TEST_F(BulletsTest, ARandomSpreadDrawsSpeedThenAngleAndIgnoresTheFan) {
    SetGameValue(GameField::stageFlags, StageFlag::FireAlways);
    // A random count replaces the fan altogether: 4 bullets come out, not 5 x 3 = 15. The spread
    // becomes the width of the random arc around the direction.
    pattern.randomCount = 4;
    pattern.ways = 5;
    pattern.perWay = 3;
    pattern.spread = 100;
    pattern.direction = 20;
    pattern.speed = 300;
    pattern.muzzleFlash = 0;  // no sparks: the volley's own draws only
    pattern.spark = 0;
    SeedRandom(99);
    FireBulletPattern(&pattern);
    // Seeding again with the same number replays the same sequence, so the loop below can predict
    // each bullet. It must draw speed before angle, as the volley does; swapping the two would
    // shift every later draw.
    SeedRandom(99);
    std::vector<int> speeds, headings;
    for (int i = 0; i < 4; ++i) {
        speeds.push_back(GetRandom(300) + 300);
        // The start of the arc is wrapped but the sum is not, so a heading here can exceed 1023.
        headings.push_back(994 + GetRandom(100));  // (20 - 50 + 1024) % 1024
    }
    EXPECT_EQ(Column(C::speed), speeds);
    EXPECT_EQ(Column(C::heading), headings);
}

TEST_F(BulletsTest, FlashAndDebrisMarkTheFirstBulletOrEveryWayWithAnOffset) {
    SetGameValue(GameField::stageFlags, StageFlag::FireAlways);
    // Without an offset the volley starts from one point and gets one flash. With an offset of 512
    // there is one flash per way, 4 for 8 bullets, or one per random bullet, 3 for a count of 3.
    // The debris stays at one in each case.
    struct Case {
        int offset, randomCount, flashes;
    } cases[] = {{0, 0, 1}, {512, 3, 3}, {0, 3, 1}, {512, 0, 4}};
    for (const Case& c : cases) {
        ResetWorld();
        // The flag is set again after ResetWorld so that the case does not depend on what the
        // reset leaves in the game fields.
        SetGameValue(GameField::stageFlags, StageFlag::FireAlways);
        ResetBulletPattern(&pattern);
        pattern.x = 240;
        pattern.y = 300;
        pattern.ways = 4;
        pattern.perWay = 2;
        pattern.spread = 64;
        pattern.offset = c.offset;
        pattern.randomCount = c.randomCount;
        FireBulletPattern(&pattern);
        EXPECT_EQ(CountEffects(EffectType::Spark, 32, kFlashScale), c.flashes) << c.offset;
        EXPECT_EQ(CountEffects(EffectType::Debris, kDebrisSprite), 1);
        EXPECT_EQ(pattern.spark, 0);  // used up
    }
    // The offset moves each bullet out along its heading.
    const int slot = Bullets().front();
    // These checks read the world left by the last row, so that row has to keep a non-zero offset.
    // Sub-pixel positions count 256 to the pixel, which makes the offset of 512 a distance of 2
    // pixels.
    int dx = 0, dy = 0;
    PolarToXY(&dx, &dy, Shot(C::heading, slot), 512);
    EXPECT_EQ(Shot(C::subX, slot), 240 * 256 + dx);
    EXPECT_EQ(Shot(C::posY, slot), (300 * 256 + dy) / 256);
}

TEST_F(BulletsTest, RingsSpreadEvenlyWithoutTheDebrisSpark) {
    SetGameValue(GameField::stageFlags, StageFlag::FireAlways);
    // Eight bullets share the 1024 units of a full turn, 128 apart. The first heading is 10 - 448
    // = -438, wrapped to 586, and the later ones run on to 1482 without wrapping.
    FireBulletRing(240, 300, 10, 400, 1600, 0, 8, B::Vanish);  // from 10 - 7 x 128 / 2
    EXPECT_EQ(Column(C::heading), (std::vector<int>{586, 714, 842, 970, 1098, 1226, 1354, 1482}));
    // For Vanish the start is the age at which the bullet ends, so a ring fired this way lasts
    // until age 60.
    EXPECT_EQ(Column(C::behaviourStart), std::vector<int>(8, 60));
    EXPECT_EQ(CountEffects(EffectType::Debris, kDebrisSprite), 0);
    EXPECT_EQ(CountEffects(EffectType::Spark, 32, kFlashScale), 1);
}

TEST_F(BulletsTest, VolleysWaitForAnOldEnoughDollUnlessTheStageFiresAlways) {
    // The rows stand on either side of each limit: a doll of age 89 is too young on Euridice and
    // 90 is enough, while on Doomsday the limit is 60. The last row has no doll and fires on the
    // stage flag alone.
    struct Case {
        bool alive;
        int difficulty, age, stageFlags;
        bool fires;
    } cases[] = {
        {false, 0, 0, 0, false},
        {true, Difficulty::Euridice, 89, 0, false},
        {true, Difficulty::Euridice, 90, 0, true},
        {true, Difficulty::Doomsday, 59, 0, false},
        {true, Difficulty::Doomsday, 60, 0, true},
        {false, 0, 0, StageFlag::FireAlways, true},
    };
    for (const Case& c : cases) {
        ResetWorld();
        SetGameValue(GameField::difficulty, c.difficulty);
        SetGameValue(GameField::stageFlags, c.stageFlags);
        if (c.alive) {
            PutPlayer(DollKind::Leaf, 240, 600);
            SetPlayerValue(EntityField::age, c.age);
        }
        ResetBulletPattern(&pattern);
        pattern.x = 240;
        pattern.y = 100;
        FireBulletPattern(&pattern);
        EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), c.fires ? 1 : 0) << c.difficulty << "/" << c.age;
        // The spark is used up only by a volley that really fires, so a pattern held back keeps it
        // for its next try.
        EXPECT_EQ(pattern.spark, c.fires ? 0 : 1);  // an unfired pattern is unchanged
    }
}

TEST_F(BulletsTest, SpawnSetsTheColumnsFromThePatternAndArguments) {
    pattern.delay = 5;
    pattern.spin = 3;
    pattern.param = 7;
    pattern.behaviour = B::TurnPlus;
    pattern.behaviourStart = 10;
    pattern.behaviourEnd = 20;
    const int slot = SpawnBullet(&pattern, 300, 1000);
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(Shot(C::shotFlags, slot), 0x4400);
    // The delay is stored as a negative age, which lets one counter serve both the wait and the
    // behaviour's timing.
    EXPECT_EQ(Shot(C::age, slot), -5);
    EXPECT_EQ(Shot(C::rotation, slot), 300);
    EXPECT_EQ(Shot(C::baseSprite, slot), 1600);
    EXPECT_EQ(Shot(C::behaviour, slot), B::TurnPlus);
    EXPECT_EQ(Shot(C::behaviourEnd, slot), 20);
    EXPECT_EQ(Shot(C::speed, slot), 1000);
    int vx = 0, vy = 0;
    PolarToXY(&vx, &vy, 300, 1000);
    // Velocity is worked out at the spawn even though the bullet is still waiting; it takes effect
    // once the age reaches 0.
    EXPECT_EQ(Shot(C::velX, slot), vx);
    EXPECT_EQ(Shot(C::velY, slot), vy);
    pattern.sprite = 1680;
    // Heading 300 gives rotation 300 with sprite 1600 but 0 with sprite 1680, so the sprite
    // decides whether a bullet is drawn turned.
    EXPECT_EQ(Shot(C::rotation, SpawnBullet(&pattern, 300, 0)), 0);

    // A delayed bullet stands still, even on frozen frames, then moves.
    SetGameValue(GameField::slowMotion, 1);
    // Five frames take the age from -5 to 0 although slow motion freezes some frames, so the delay
    // does not lengthen in slow motion.
    Run(5);
    EXPECT_EQ(Shot(C::age, slot), 0);
    EXPECT_EQ(Shot(C::subX, slot), 240 * 256);
    SetGameValue(GameField::slowMotion, 0);
    Run(1);
    EXPECT_EQ(Shot(C::subX, slot), 240 * 256 + vx);

    // Copied back into a pattern.
    BulletPattern copy;
    ResetBulletPattern(&copy);
    CopyBulletToPattern(&copy, slot);
    EXPECT_EQ(copy.sprite, 1600);
    EXPECT_EQ(copy.direction, 300);
    EXPECT_EQ(copy.param, 7);
    EXPECT_EQ(copy.behaviourStart, 10);
    EXPECT_EQ(copy.x, Shot(C::posX, slot));
    // The delay of 5 is not carried over, so bullets fired from the copy would not wait again.
    EXPECT_EQ(copy.delay, 0);
}

// Each behaviour on the frames it acts.
TEST_F(BulletsTest, TurningAcceleratingAndHomingBehaviours) {
    PutPlayer(DollKind::Leaf, 240, 600, 999);  // invincible: nothing hits
    // Start is included and end is not: from 2 to 5 the turn acts at ages 2, 3 and 4, giving 100 +
    // 3 x 10 = 130. The sprite moves on by 4 only when the end age is processed, which takes a
    // sixth frame. Accelerate adds 3 x 100 to 300, and Home turns 3 x 5 units toward heading 256.
    struct Case {
        int behaviour, heading, speed, start, end, param, frames;
        int heading2, speed2, baseSpriteAdd;
    } cases[] = {
        {B::Plain, 100, 300, 0, 0, 0, 10, 100, 300, 0},
        {10, 100, 300, 0, 0, 0, 10, 100, 300, 0},               // unlisted: straight on
        {B::TurnPlus, 100, 300, 2, 5, 10, 10, 130, 300, 4},     // ages 2, 3, 4
        {B::TurnMinus, 100, 300, 2, 5, 10, 10, 70, 300, 4},
        {B::TurnPlus, 100, 300, 2, 5, 10, 5, 130, 300, 0},      // age 5 not yet reached
        {B::Accelerate, 0, 300, 1, 4, 100, 10, 0, 600, 0},
        {B::Home, 0, 300, 0, 3, 5, 10, 15, 300, 0},             // toward the doll below
    };
    for (const Case& c : cases) {
        ResetShots();
        const int slot = OneBullet(c.behaviour, c.heading, c.speed, c.start, c.end, c.param);
        ASSERT_GT(slot, 0);
        Run(c.frames);
        EXPECT_EQ(Shot(C::heading, slot), c.heading2) << "behaviour " << c.behaviour;
        EXPECT_EQ(Shot(C::speed, slot), c.speed2) << "behaviour " << c.behaviour;
        EXPECT_EQ(Shot(C::baseSprite, slot), 1600 + c.baseSpriteAdd) << "behaviour " << c.behaviour;
        int vx = 0, vy = 0;
        // Velocity has to be rebuilt whenever heading or speed changes, otherwise the bullet would
        // keep flying along its old line.
        PolarToXY(&vx, &vy, c.heading2, c.speed2);
        EXPECT_EQ(Shot(C::velX, slot), vx) << "behaviour " << c.behaviour;
        EXPECT_EQ(Shot(C::velY, slot), vy) << "behaviour " << c.behaviour;
        if (c.behaviour == B::TurnPlus || c.behaviour == B::Home) {
            EXPECT_EQ(Shot(C::rotation, slot), c.heading2);
        }
    }
}

TEST_F(BulletsTest, SplitBulletsBranchUntilTheirParameterRunsOut) {
    PutPlayer(DollKind::Leaf, 240, 600, 999);
    // Start 3 means three frames pass untouched and the fourth splits. The bullet is replaced by
    // two at 256 - 128 and 256 + 128, and since the parameter falls from 1 to 0 they are Plain and
    // do not split again.
    const int slot = OneBullet(B::Split, 256, 0, 3, 0, 1);
    Run(3);
    EXPECT_EQ(Bullets(), std::vector<int>{slot});
    Run(1);  // age 3
    EXPECT_EQ(Column(C::heading), (std::vector<int>{128, 384}));
    EXPECT_EQ(Column(C::behaviour), (std::vector<int>{B::Plain, B::Plain}));

    ResetShots();
    // A parameter of 3 allows three generations, 1 to 2 to 4 to 8 bullets. The 20 frames outlast
    // them, so the count shows that splitting has stopped.
    OneBullet(B::Split, 256, 0, 2, 0, 3);
    Run(20);
    EXPECT_EQ(Bullets().size(), 8u);
    EXPECT_EQ(Column(C::param), std::vector<int>(8, 0));
}

TEST_F(BulletsTest, FiringBehavioursEndTheBulletEvenWhenTheVolleyIsHeldBack) {
    // No doll: the copies or the ring are not made, the bullet goes all the same.
    for (int behaviour : {B::Split, B::Reaim, B::Burst}) {
        ResetWorld();
        const int slot = SpawnBullet(&pattern, 0, 0);
        // The behaviour goes straight into the pool because OneBullet would set FireAlways and let
        // the volley through, which is the case this test must avoid.
        ShotPool[C::behaviour][slot] = behaviour;
        Run(1);
        EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 0) << behaviour;
    }
}

TEST_F(BulletsTest, ReaimedBulletsTurnAtTheDollAtTwiceTheSpeed) {
    PutPlayer(DollKind::Leaf, 240, 600, 999);
    // At age 2 the bullet is replaced by one aimed at the doll, at 2 x 200 = 400. The new bullet
    // is Plain, so it neither turns nor doubles its speed a second time.
    const int slot = OneBullet(B::Reaim, 0, 200, 2, 0, 0);
    Run(2);
    EXPECT_EQ(Bullets(), std::vector<int>{slot});
    Run(1);
    ASSERT_EQ(Bullets().size(), 1u);
    const int copy = Bullets().front();
    EXPECT_EQ(Shot(C::heading, copy), 256);  // straight down to the doll
    EXPECT_EQ(Shot(C::speed, copy), 400);
    EXPECT_EQ(Shot(C::behaviour, copy), B::Plain);
}

TEST_F(BulletsTest, BurstingBulletsSlowDownThenRingOut) {
    PutPlayer(DollKind::Leaf, 240, 600, 999);
    // The bullet loses 32 of speed a frame, 64 to 32 to 0, leaving a spark each time. The ring of
    // 32 comes on the frame after it has stopped, and the count of exactly 32 shows that the
    // original is gone.
    const int slot = OneBullet(B::Burst, 0, 64, 0, 0, 0);
    Run(2);  // speeds 32 and 0
    EXPECT_EQ(Shot(C::speed, slot), 0);
    EXPECT_EQ(CountEffects(EffectType::Spark, 32, 240), 2);  // its trail
    Run(1);
    EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 32);
    EXPECT_EQ(Shot(C::sprite, Bullets().front()), 1584);
    EXPECT_EQ(Column(C::speed), std::vector<int>(32, 480));
}

TEST_F(BulletsTest, VanishingBulletsEndAtTheirStartAge) {
    struct Case {
        int behaviour, sparks;
    } cases[] = {{B::Vanish, 1}, {B::VanishQuiet, 0}};
    for (const Case& c : cases) {
        ResetWorld();
        const int slot = OneBullet(c.behaviour, 0, 0, 3, 0, 0);
        ASSERT_GT(slot, 0);
        // Ages 0 to 2 leave the bullet alone; the fourth frame sees age 3 and ends it. The two
        // behaviours share this timing and differ in the spark.
        Run(3);
        EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 1);
        Run(1);
        EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 0);
        EXPECT_EQ(CountEffects(EffectType::Spark, 32, 100), c.sparks);
    }
}

TEST_F(BulletsTest, BouncingBulletsTurnBackOnceAtTheSide) {
    pattern.x = 0;
    const int slot = OneBullet(B::Bounce, 512, 1024, 0, 0, 0);
    const int vx = Shot(C::velX, slot);
    const int vy = Shot(C::velY, slot);
    // The bullet must cover more than a pixel a frame to the left, or the first frame would not
    // carry it past the edge and the bounce would not come on the second.
    ASSERT_LT(vx, -256);
    Run(1);
    EXPECT_LT(Shot(C::posX, slot), 0);
    EXPECT_EQ(Shot(C::behaviour, slot), B::Bounce);
    Run(1);  // bounces before it moves
    EXPECT_EQ(Shot(C::velX, slot), -vx);
    EXPECT_EQ(Shot(C::behaviour, slot), B::Plain);
    EXPECT_EQ(Shot(C::baseSprite, slot), 1604);
    EXPECT_EQ(Shot(C::rotation, slot), AngleBetween(0, 0, -vx, vy));
    // Only velocity and rotation are mirrored; the heading keeps its launch value, so after a
    // bounce it no longer tells the direction of flight. Becoming Plain is what limits the bullet
    // to one bounce.
    EXPECT_EQ(Shot(C::heading, slot), 512);
    EXPECT_EQ(Shot(C::subX, slot), 0);
}

TEST_F(BulletsTest, EmittersLeaveRingsOfVanishingBullets) {
    PutPlayer(DollKind::Leaf, 240, 600, 999);
    // The emitter reads the fields its own way: start is the age at which ring bullets vanish, end
    // their speed, and the parameter the frames between rings.
    const int slot = OneBullet(B::Emitter, 256, 0, 6, 300, 4);  // ring speed 300
    Run(1);  // age 0: a ring
    std::vector<int> ring = Bullets();
    // The emitter has to be live still, since erase needs an iterator to a real element and find
    // returns end() when nothing matches.
    ring.erase(std::find(ring.begin(), ring.end(), slot));
    ASSERT_EQ(ring.size(), 8u);
    EXPECT_EQ(Shot(C::behaviour, ring[0]), B::Vanish);
    EXPECT_EQ(Shot(C::behaviourStart, ring[0]), 6);
    EXPECT_EQ(Shot(C::speed, ring[0]), 300);
    EXPECT_EQ(Shot(C::baseSprite, ring[0]), 1600 + 176);
    EXPECT_EQ(CountEffects(EffectType::Spark, 32, kFlashScale), 0);  // no muzzle flash
    EXPECT_EQ(Shot(C::heading, slot), 257);  // it turns a unit a frame
    Run(3);  // ages 1 to 3: no ring
    EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 9);
    Run(1);  // age 4
    EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 17);
    // Eight frames have now run: 17 bullets less the first ring's 8 leave 9, and the third ring is
    // not due until age 8. The heading has gone from 256 to 264.
    Run(3);  // the first ring vanishes at its age 6
    EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 9);
    EXPECT_EQ(Shot(C::heading, slot), 264);
    EXPECT_EQ(Shot(C::rotation, slot), 264);
}

TEST_F(BulletsTest, GravityBendsTheVelocityTowardItsEnd) {
    // Here the end is a limit on velY, not an age. From age 2 on, velX loses 32 a frame and velY
    // gains 32: 80, 48, 16, 0 against 0, 32, 64, 64. Heading and speed keep their launch values.
    const int slot = OneBullet(B::Gravity, 0, 80, 1, 64, 0);  // velX 80, velY 0
    Run(2);  // age 1 is not after the start
    EXPECT_EQ(Shot(C::velX, slot), 80);
    Run(1);
    EXPECT_EQ(Shot(C::velX, slot), 48);
    EXPECT_EQ(Shot(C::velY, slot), 32);
    EXPECT_EQ(Shot(C::rotation, slot), AngleBetween(0, 0, 48, 32));
    Run(2);
    EXPECT_EQ(Shot(C::velX, slot), 0);   // 16 drops straight to 0
    EXPECT_EQ(Shot(C::velY, slot), 64);  // capped at the end
    EXPECT_EQ(Shot(C::heading, slot), 0);
    EXPECT_EQ(Shot(C::speed, slot), 80);
}

TEST_F(BulletsTest, SlowMotionAndSlowTimersHoldBulletsBack) {
    const int slot = OneBullet(B::Plain, 0, 1024, 0, 0, 0);
    SetGameValue(GameField::slowMotion, 1);
    SetGameValue(GameField::areaFrame, 1);  // odd: frozen
    Run(1);
    EXPECT_EQ(Shot(C::subX, slot), 240 * 256);
    EXPECT_EQ(Shot(C::age, slot), 0);
    EXPECT_EQ(Shot(C::slowSpriteShift, slot), 256);
    EXPECT_EQ(Shot(C::sprite, slot), 1601);  // animation runs on frozen frames
    Run(1);  // even: moves, still on the slowed sprite set
    EXPECT_EQ(Shot(C::subX, slot), 240 * 256 + 1024);
    EXPECT_EQ(Shot(C::slowSpriteShift, slot), 256);
    SetGameValue(GameField::slowMotion, 0);
    // While the timer runs the bullet moves at a quarter of its velocity, 1024 / 4 = 256. A timer
    // of 2 gives two such frames, then the full 1024 returns and the sprite shift drops to 0.
    ShotPool[C::slowTimer][slot] = 2;
    Run(1);
    EXPECT_EQ(Shot(C::subX, slot), 240 * 256 + 1024 + 256);
    EXPECT_EQ(Shot(C::slowTimer, slot), 1);
    Run(2);
    EXPECT_EQ(Shot(C::subX, slot), 240 * 256 + 1024 + 256 + 256 + 1024);
    EXPECT_EQ(Shot(C::slowSpriteShift, slot), 0);
}

TEST_F(BulletsTest, AnimationStepsEveryEighthFrame) {
    const int slot = OneBullet(B::Plain, 0, 0, 0, 0, 0);
    std::vector<int> sprites;
    // The first update already shows 1601, so the cycle runs 1601, 1602, 1603, 1600 in blocks of
    // eight; 34 frames are enough to see it come round.
    for (int i = 0; i < 34; ++i) {
        Run(1);
        sprites.push_back(Shot(C::sprite, slot));
    }
    EXPECT_EQ(sprites[0], 1601);
    EXPECT_EQ(sprites[7], 1601);
    EXPECT_EQ(sprites[8], 1602);
    EXPECT_EQ(sprites[24], 1600);  // four frames, then round again
    EXPECT_EQ(sprites[32], 1601);
}

TEST_F(BulletsTest, BulletsHitWithinTheSnapshotRadiusAndGrazeWithin800) {
    // The bullet sits still 10 pixels from the doll: d = 100.
    struct Case {
        int doll;
        bool hit;
    } cases[] = {{DollKind::Leaf, false}, {DollKind::Fool, true}};
    for (const Case& c : cases) {
        ResetWorld();
        PutPlayer(c.doll, 250, 300);
        const int slot = SpawnBullet(&pattern, 0, 0);
        Run(1);
        EXPECT_EQ(Shot(C::shotFlags, slot) == 0, c.hit) << "doll " << c.doll;
        EXPECT_EQ(CountEffects(EffectType::Spark, 40), c.hit ? 16 : 0);
        EXPECT_EQ(GetGameValue(GameField::areaGrazes), c.hit ? 0 : 1);  // a hit is no graze
        EXPECT_EQ(GetGameValue(GameField::score), c.hit ? 0 : 1);
        EXPECT_EQ(ShotSnapshot.playerHitRadiusSq, c.hit ? 0 : 36);
    }
}

TEST_F(BulletsTest, AHitLosesTheDollAndAGrazeFillsTheManaOfLoversAndFourtuner) {
    PutPlayer(DollKind::Leaf, 240, 304);  // d = 16
    SpawnBullet(&pattern, 0, 0);
    Run(1);
    EXPECT_FALSE(IsPlayerAlive());
    EXPECT_EQ(GetGameValue(GameField::areaMisses), 1);

    struct Case {
        int doll, manaGain;
    } cases[] = {{DollKind::Lovers, 1}, {DollKind::Fourtuner, 1}, {DollKind::Leaf, 0}};
    for (const Case& c : cases) {
        ResetWorld();
        // 20 pixels aside gives 400, outside Leaf's hit radius of 36 but under the graze limit of
        // 800.
        PutPlayer(c.doll, 260, 300);  // d = 400: a graze
        SetPlayerValue(PlayerField::manaMax, 200);
        SpawnBullet(&pattern, 0, 0);
        Run(1);
        EXPECT_EQ(GetPlayerValue(PlayerField::mana), c.manaGain) << "doll " << c.doll;
        EXPECT_EQ(CountEffects(EffectType::Spark, 48, 80), 1);
    }
}

TEST_F(BulletsTest, TwoBulletsInTheRadiusCostOneDollAFrame) {
    PutPlayer(DollKind::Leaf, 240, 302);
    const int first = SpawnBullet(&pattern, 0, 0);
    const int second = SpawnBullet(&pattern, 256, 0);
    ASSERT_NE(first, second);
    // Slots are handled in order, so the first bullet takes the doll and is freed. Its hit zeroes
    // the radius before the second is tested, although both are at a squared distance of 4.
    Run(1);
    EXPECT_EQ(Shot(C::shotFlags, first), 0);
    EXPECT_NE(Shot(C::shotFlags, second), 0);  // the radius is 0 for the rest of the frame
    EXPECT_EQ(CountEffects(EffectType::Spark, 40), 16);
}

TEST_F(BulletsTest, AGrazingBulletWaitsSixtyFramesBeforeGrazingAgain) {
    PutPlayer(DollKind::Leaf, 260, 300);  // d = 400
    const int slot = SpawnBullet(&pattern, 0, 0);
    Run(1);
    EXPECT_EQ(GetGameValue(GameField::areaGrazes), 1);
    EXPECT_EQ(Shot(C::cooldown, slot), 60);
    // The graze sets the cooldown to 60 and these frames count it down without a new graze, so the
    // next one comes on frame 62.
    Run(60);
    EXPECT_EQ(GetGameValue(GameField::areaGrazes), 1);
    Run(1);
    EXPECT_EQ(GetGameValue(GameField::areaGrazes), 2);
    EXPECT_EQ(GetGameValue(GameField::score), 2);
    // 800 or more away it does not graze.
    ResetWorld();
    // 20 x 20 + 20 x 20 is exactly 800, which shows that the limit itself is excluded.
    PutPlayer(DollKind::Leaf, 260, 320);  // d = 800
    SpawnBullet(&pattern, 0, 0);
    Run(1);
    EXPECT_EQ(GetGameValue(GameField::areaGrazes), 0);
}

TEST_F(BulletsTest, BulletsLeaveBeyondTheMargin) {
    pattern.x = 494;
    // Speed 512 is 2 pixels a frame, so the bullet goes from 494 to 496, where it is kept, and
    // then to 498, where its slot is freed.
    const int slot = OneBullet(B::Plain, 0, 512, 0, 0, 0);
    Run(1);
    EXPECT_EQ(Shot(C::posX, slot), 496);
    Run(1);
    EXPECT_EQ(Shot(C::shotFlags, slot), 0);
}

}  // namespace
