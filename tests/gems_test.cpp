/*
 * Exercises gems and the cancelling of bullets on the shot and effect pools. Bullets are spawned
 * from one shared pattern and then cancelled, slowed or pulled; a cancel leaves a spark and, when
 * asked for, a homing gem. A gem first flies out its throw for sixteen frames, and after that it
 * can fall, home in on the doll or be collected. The tests step this frame by frame and read the
 * pools, the game values and the draw list back. ResetWorld separates the parts of a test that
 * need empty pools.
 */
#include "core/shots/gems.h"

#include <gtest/gtest.h>

#include "base/maths.h"
#include "core/dolls/dolls.h"
#include "core/shots/bullet_cancel.h"
#include "core/shots/bullets.h"
#include "foundation/draw_list.h"
#include "tests/shot_support.h"

namespace {

using namespace shot_test;
namespace C = ShotColumn;

class GemsTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        // Bullets spawn without effects of their own, so the sparks counted later come from the
        // cancel alone.
        pattern.muzzleFlash = 0;
        pattern.spark = 0;
    }

    int BulletAt(int x, int y) {
        pattern.x = x;
        pattern.y = y;
        return SpawnBullet(&pattern, 0, 0);
    }
    static int Game(int field) { return GetGameValue(field); }
};

TEST_F(GemsTest, CancellingAllBulletsLeavesShortSparksAndHomingGems) {
    for (int i = 0; i < 5; ++i) BulletAt(100 + 20 * i, 200);
    ASSERT_GT(SpawnGem(50, 50, 0, 0, kGemBigSprite), 0);  // gems are no bullets
    EXPECT_EQ(CancelAllBullets(true), 5);
    EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 0);
    // Five gems from the cancelled bullets plus the big one, which the cancel left alone.
    EXPECT_EQ(CountShots(ShotFlag::Gem), 6);
    EXPECT_EQ(CountEffects(EffectType::Spark, 32), 5);
    int homing = 0;
    for (int i = 0; i < kShotSlots; ++i) {
        // 0xC00 is the whole flag word of a gem in play. The sprite test passes over the big gem,
        // which was not made by the cancel.
        if (Shot(C::shotFlags, i) != 0xC00 || Shot(C::sprite, i) != kGemSmallSprite) continue;
        homing += Shot(C::behaviour, i) == 1;
    }
    EXPECT_EQ(homing, 5);
    for (int i = 0; i < kEffectSlots; ++i) {
        if (EffectPool[EffectField::effectType][i] == EffectType::Spark) {
            EXPECT_EQ(EffectPool[EffectField::life][i], 2);
            EXPECT_GE(EffectPool[EffectField::scale][i], 160);
            EXPECT_LE(EffectPool[EffectField::scale][i], 240);
        }
    }

    // Without gems: sparks only. A doll that draws gems adds its own mark.
    ResetWorld();
    BulletAt(100, 200);
    EXPECT_EQ(CancelAllBullets(false), 1);
    EXPECT_EQ(CountShots(ShotFlag::Live), 0);
    PutPlayer(DollKind::Clover, 240, 500);
    RunShotFrame();
    const int bullet = BulletAt(100, 200);
    CancelAllBullets(true);
    EXPECT_EQ(Shot(C::shotFlags, bullet + 1), 0xC00);  // made while the bullet still lived
    // 1 for the homing gem of a cancel and 1 more for the mark of the doll that draws gems.
    EXPECT_EQ(Shot(C::behaviour, bullet + 1), 2);
}

TEST_F(GemsTest, ACancelWithAFullEffectPoolStillRemovesTheBullets) {
    // Fills every slot an effect may take, so the cancel finds no room for its sparks.
    for (int i = kFirstEffectSlot; i <= kLastEffectSlot; ++i) {
        EffectPool[EffectField::effectType][i] = EffectType::Fade;
        EffectPool[EffectField::life][i] = 50;
    }
    BulletAt(100, 200);
    BulletAt(120, 200);
    EXPECT_EQ(CancelAllBullets(true), 2);
    EXPECT_EQ(CountShots(ShotFlag::Gem), 2);
    for (int i = 0; i < kEffectSlots; ++i) {
        // No spark may overwrite a running effect or land outside the allowed slots: the lives
        // stay 50 inside the range and 0 elsewhere.
        ASSERT_EQ(EffectPool[EffectField::life][i], i >= kFirstEffectSlot && i <= kLastEffectSlot ? 50 : 0);
    }
    ClearEffects();
}

TEST_F(GemsTest, AtTheSoftCapCancelledBulletsMakeNoGems) {
    for (int i = 0; i < kShotSoftCap; ++i) BulletAt(100, 200);
    ASSERT_EQ(RebuildShotList(true), kShotSoftCap);
    // All the bullets count as cancelled and go, but with the pool at its soft cap no gem is made
    // for them, so nothing is left alive.
    EXPECT_EQ(CancelAllBullets(true), kShotSoftCap);
    EXPECT_EQ(CountShots(ShotFlag::Live), 0);
}

TEST_F(GemsTest, NearbyCancelsSlowsAndPullsReachOnlyTheirRange) {
    const int near = BulletAt(100, 100);
    const int far = BulletAt(100, 110);  // exactly 10 away: not below r
    // Only 1 away from the centre, so it is its kind and not its distance that spares it.
    ASSERT_GT(SpawnGem(101, 100, 0, 0, kGemSmallSprite), 0);
    EXPECT_EQ(CancelBulletsNear(100, 100, 10), 1);
    // 0x4400 is the whole flag word of a bullet in play; the one at the edge of the range is
    // untouched.
    EXPECT_EQ(Shot(C::shotFlags, far), 0x4400);
    EXPECT_EQ(Shot(C::shotFlags, near), 0);
    EXPECT_EQ(CountShots(ShotFlag::Gem), 2);
    EXPECT_EQ(Shot(C::behaviour, 5), 1);  // its homing gem, in the next free slot
    EXPECT_EQ(CountEffects(EffectType::Spark, 32), 1);

    // Slowing and pulling go by the shot list: new bullets are not touched.
    ResetWorld();
    const int listed = BulletAt(100, 100);
    const int slowed = BulletAt(100, 130);
    // A timer already running is left as it is. This bullet is 30 away, within the range of 40,
    // yet keeps its 2, while the listed one goes from 0 to 8.
    ShotPool[C::slowTimer][slowed] = 2;
    // The order matters here: the bullet spawned after this call lives in the pool but is not yet
    // in the list.
    RebuildShotList(true);
    const int fresh = BulletAt(100, 100);
    SlowBulletsNear(100, 100, 40);
    EXPECT_EQ(Shot(C::slowTimer, listed), 8);
    EXPECT_EQ(Shot(C::slowTimer, slowed), 2);
    EXPECT_EQ(Shot(C::slowTimer, fresh), 0);

    int dx = 0, pull = 0;
    // Both listed bullets lie straight above the point (100, 200), so the expected pull points
    // along heading 256, which is down, with strength 512.
    PolarToXY(&dx, &pull, 256, 512);
    // The last argument is a squared distance within which bullets are removed. The two lie 100
    // and 70 away, both beyond 50, so they are pulled and kept. With 71 * 71 = 5041 the nearer
    // one, at 4900, is removed.
    AttractBullets(100, 200, 512, 50 * 50);
    EXPECT_EQ(Shot(C::velY, listed), pull);
    EXPECT_EQ(Shot(C::velY, slowed), pull);
    EXPECT_EQ(Shot(C::heading, slowed), 0);
    EXPECT_EQ(Shot(C::velY, fresh), 0);
    AttractBullets(100, 200, 0, 71 * 71);  // slowed lies 70 away: gone without a gem
    EXPECT_EQ(Shot(C::shotFlags, slowed), 0);
    EXPECT_EQ(Shot(C::shotFlags, listed), 0x4400);
    EXPECT_EQ(CountShots(ShotFlag::Gem), 0);
}

TEST_F(GemsTest, AGemIsCollectedOnlyAfterItsSixteenthFrame) {
    PutPlayer(DollKind::Leaf, 200, 300);
    // Leaves room for mana, so the point gained from the gem is not cut off.
    SetPlayerValue(PlayerField::manaMax, 200);
    SetGameValue(GameField::gemValue, 50);
    const int gem = SpawnGem(200, 300, 0, 0, kGemSmallSprite);
    // The gem lies right on the doll all this time, so only its age keeps it from being collected.
    Run(16);
    EXPECT_EQ(Shot(C::shotFlags, gem), 0xC00);
    EXPECT_EQ(Game(GameField::gems), 0);
    Run(1);
    EXPECT_EQ(Shot(C::shotFlags, gem), 0);
    EXPECT_EQ(Game(GameField::gems), 1);
    // A small gem pays the gem value as score and counts as one gem, but leaves the value itself
    // at 50.
    EXPECT_EQ(Game(GameField::score), 50);
    EXPECT_EQ(Game(GameField::gemValue), 50);
    EXPECT_EQ(GetPlayerValue(PlayerField::mana), 1);
    EXPECT_EQ(GetReplayValue(ReplayHeader::gemsCollected), 1);
    EXPECT_EQ(CountEffects(EffectType::Number, 500), 1);
}

TEST_F(GemsTest, BigGemsPayFourAndRaiseTheValueUpToAThousand) {
    PutPlayer(DollKind::Leaf, 200, 300);
    struct Case {
        int value, valueAfter;
    } cases[] = {{999, 1000}, {1000, 1000}, {0, 1}};
    int gems = 0;
    for (const Case& c : cases) {
        SetGameValue(GameField::gemValue, c.value);
        SpawnGem(200, 300, 0, 0, kGemBigSprite);
        Run(17);
        gems += 4;
        EXPECT_EQ(Game(GameField::gemValue), c.valueAfter) << c.value;
        EXPECT_EQ(Game(GameField::gems), gems);
        EXPECT_EQ(GetReplayValue(ReplayHeader::gemsCollected), gems);
    }
    // Each gem pays the value from before its own raise, so the third one pays 0 although it
    // leaves 1. The world is not reset between the rows, so score and gems add up.
    EXPECT_EQ(Game(GameField::score), 999 + 1000 + 0);
}

TEST_F(GemsTest, FallingGemsLeaveAtTheBottomAndCostGemValue) {
    // A gem lost at the bottom costs 4 of the gem value, which stops at 0: 50 becomes 46 and 2
    // becomes 0. One that leaves at the side costs nothing.
    struct Case {
        int x, y, heading, speed, value, valueAfter;
    } cases[] = {
        {200, 630, 0, 0, 50, 46},
        {200, 630, 0, 0, 2, 0},
        {-16, 600, 512, 2000, 50, 50},   // thrown off the side: leaves outside the margin
    };
    for (const Case& c : cases) {
        ResetWorld();
        SetGameValue(GameField::gemValue, c.value);
        const int gem = SpawnGem(c.x, c.y, c.heading, c.speed, kGemSmallSprite);
        ASSERT_GT(gem, 0);
        int frames = 0;
        // The limit keeps the test from hanging should a gem never leave; the check after the loop
        // then fails.
        while (Shot(C::shotFlags, gem) != 0 && frames < 200) {
            RunShotFrame();
            ++frames;
        }
        EXPECT_LT(frames, 200);
        EXPECT_EQ(Game(GameField::gemValue), c.valueAfter) << c.x << "," << c.y;
    }
}

TEST_F(GemsTest, GemsFallAfterTheirThrowAndHomeOnceTheDollComesNear) {
    PutPlayer(DollKind::Leaf, 400, 100);
    const int gem = SpawnGem(100, 100, 768, 1000, kGemSmallSprite);
    const int throwY = Shot(C::velY, gem);
    Run(16);
    EXPECT_EQ(Shot(C::heading, gem), 768);
    // Velocity is in 1/256 pixel a frame. With a velY of -1000 the sixteen frames would give
    // (25600 - 16000) / 256, which is 37 in whole pixels.
    EXPECT_EQ(Shot(C::posY, gem), (100 * 256 + 16 * throwY) / 256);
    Run(1);
    EXPECT_EQ(Shot(C::heading, gem), 256);
    EXPECT_EQ(Shot(C::speed, gem), 256);
    Run(2);
    // The fall starts at 256 on the seventeenth frame and gains 256 on each of the next two.
    EXPECT_EQ(Shot(C::speed, gem), 768);
    EXPECT_EQ(Shot(C::behaviour, gem), 0);

    // Within 120 pixels it homes for good, even when the doll moves off.
    SetPlayerValue(EntityField::posX, Shot(C::posX, gem) + 100);
    SetPlayerValue(EntityField::posY, Shot(C::posY, gem));
    Run(1);
    EXPECT_EQ(Shot(C::behaviour, gem), 1);
    // The doll is now about 370 pixels away, far beyond the 120 that started the homing.
    SetPlayerValue(EntityField::posX, 470);
    SetPlayerValue(EntityField::posY, 20);
    Run(1);
    EXPECT_EQ(Shot(C::behaviour, gem), 1);
    EXPECT_EQ(Shot(C::heading, gem), AngleToPlayer(Shot(C::posX, gem), Shot(C::posY, gem)));
    EXPECT_NE(Shot(C::heading, gem), 256);
    // Speed climbs by 256 a frame to 3200.
    Run(20);
    // Twenty steps of 256 would go well past the cap. At 3200, or 12.5 pixels a frame, the gem
    // covers at most 250 pixels, so it is still on its way to the doll.
    EXPECT_EQ(Shot(C::speed, gem), 3200);
}

TEST_F(GemsTest, DollsThatDrawGemsMarkThemAtSpawn) {
    struct Case {
        int doll, mark;
    } cases[] = {{DollKind::Leaf, 0},      {DollKind::Clover, 1}, {DollKind::Sikkim, 1},
                 {DollKind::Fourtuner, 1}, {DollKind::Bomb, 1},   {DollKind::Fool, 0}};
    for (const Case& c : cases) {
        ResetWorld();
        PutPlayer(c.doll, 240, 500);
        RunShotFrame();
        const int gem = SpawnGem(100, 100, 0, 0, kGemSmallSprite);
        // A gem spawned directly would otherwise start at 0, so the column shows the doll's mark
        // alone.
        EXPECT_EQ(Shot(C::behaviour, gem), c.mark) << "doll " << c.doll;
    }
}

TEST_F(GemsTest, GemsAreQueuedGrowingAndFadingIn) {
    // The record the gem queued last.
    auto lastGem = []() {
        // The loop does not stop at a match, so the last record wins; -1 means that no gem was
        // queued.
        int found = -1;
        for (int r = 0; r < kDrawListRecords; ++r) {
            if (DrawList.kind[r] == DrawKind::Sprite && DrawList.spriteId[r] == kGemSmallSprite) found = r;
        }
        return found;
    };
    ResetDrawList();
    SetGameValue(GameField::gemValue, 500);
    const int gem = SpawnGem(100, 100, 0, 0, kGemSmallSprite);
    // The gem's own rotation is read before the frames run, since the queued angle is this plus a
    // part that grows with age.
    const int rotation = Shot(C::rotation, gem);
    Run(3);  // the queued age is 2
    int r = lastGem();
    ASSERT_GE(r, 0);
    // At age 2 the scale, the added angle and the blend value are 16, 78 and 32, which is twice 8,
    // 39 and 16.
    EXPECT_EQ(DrawList.scale[r], 16);
    EXPECT_EQ(DrawList.angle[r], 78 + rotation);
    EXPECT_EQ(DrawList.blendFlags[r], kBlendAlphaFlag);
    EXPECT_EQ(DrawList.blendParam[r], 32);
    ResetDrawList();
    Run(30);
    r = lastGem();
    ASSERT_GE(r, 0);
    // The full size depends on the gem value: 500 / 100 + 100 gives 105.
    EXPECT_EQ(DrawList.scale[r], 105);  // gemValue / 100 + 100
    EXPECT_EQ(DrawList.blendParam[r], 255);
    // The draw list is shared, so no record is left for the next test.
    ResetDrawList();
}

}  // namespace
