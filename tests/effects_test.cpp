/*
 * Checks the pool of short-lived effects: how slots are found, how effects move, age and are
 * freed, which random draws they take, and what they queue for drawing. Spawning fills a slot,
 * UpdateEffects advances the whole pool by one frame, and DrawEffects turns the live slots into
 * draw requests. The tests read the pool fields and the draw list records directly, without
 * rendering. Every test starts with an empty pool, so its first effect lands in slot 4, and with a
 * fixed seed, so random choices can be replayed by seeding again and drawing in the same order.
 */
#include "core/world/effects.h"

#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/draw_list.h"
#include "platform/kit.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearEffects();
        SeedRandom(77);
    }
    void TearDown() override { ClearEffects(); }

    static int Get(int field, int slot) { return EffectPool[field][slot]; }

    // Only the type is written, because a nonzero type is what marks a slot as taken.
    static void FillPool() {
        for (int i = kFirstEffectSlot; i <= kLastEffectSlot; ++i)
            EffectPool[EffectField::effectType][i] = EffectType::Fade;
    }

    // Updates until the slot is freed; the number of updates it lived through.
    static int FramesAlive(int slot) {
        int frames = 0;
        // The limit of 1000 ends the loop for an effect that never frees itself. The update that
        // frees the slot is not counted.
        while (Get(EffectField::effectType, slot) != 0 && frames < 1000) {
            UpdateEffects();
            if (Get(EffectField::effectType, slot) != 0) ++frames;
        }
        return frames;
    }
};

TEST_F(EffectsTest, AllocationIsNextFitOverItsOwnRange) {
    // Finding a slot does not claim it, so the first spawn below still gets this one.
    EXPECT_EQ(AllocEffect(), kFirstEffectSlot);
    EXPECT_TRUE(SpawnFadeEffect(0, 0, 40, 100, 0, 0, 1, 10, 2));
    EXPECT_TRUE(SpawnFadeEffect(0, 0, 40, 100, 0, 0, 1, 10, 2));
    EXPECT_EQ(Get(EffectField::effectType, 4), EffectType::Fade);
    EXPECT_EQ(Get(EffectField::effectType, 5), EffectType::Fade);
    // The cursor rests on the slot handed out last, which other tests use to find effects whose
    // spawn call returns no slot.
    EXPECT_EQ(GetEffectCursor(), 5);
    FillPool();
    FreeEffect(9);
    SetEffectCursor(10);
    // The search starts at the cursor itself and wraps round, but stops short of the slot just
    // below its start. One free slot can therefore be missed; from the last slot the same search
    // wraps and reaches 9.
    EXPECT_EQ(AllocEffect(), -1);  // 9 sits just below the cursor
    SetEffectCursor(kLastEffectSlot);
    EXPECT_EQ(AllocEffect(), 9);
}

TEST_F(EffectsTest, MotionIsInFixedEightFromAngleAndSpeed) {
    // Angle 128, speed 512: velocity trunc(0.7071 x 512) = 362 on both axes.
    ASSERT_TRUE(SpawnFadeEffect(100, 200, 40, 100, 128, 512, 7, 30, 0));
    const int slot = 4;
    EXPECT_EQ(Get(EffectField::velX, slot), 362);
    EXPECT_EQ(Get(EffectField::velY, slot), 362);
    // Positions are kept in 256ths of a pixel, and the whole-pixel position is derived from them
    // after each move.
    EXPECT_EQ(Get(EffectField::subX, slot), 100 * 256);
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::posX, slot), (25600 + 362) / 256);  // 101
    UpdateEffects();
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::subY, slot), 200 * 256 + 3 * 362);
    EXPECT_EQ(Get(EffectField::posY, slot), 204);                 // 52286 / 256
    // Leftward motion truncates toward zero.
    ClearEffects();
    // Angle 512 is half a turn. The product falls just short of -100 and is cut to -99; -99 / 256
    // then gives pixel 0, where a shift would give -1.
    ASSERT_TRUE(SpawnFadeEffect(0, 0, 40, 100, 512, 100, 7, 30, 0));
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::velX, 4), -99);
    EXPECT_EQ(Get(EffectField::posX, 4), 0);
}

TEST_F(EffectsTest, FadeScalesAfterItsLifeAndIsGoneFifteenFramesLater) {
    ASSERT_TRUE(SpawnFadeEffect(0, 0, 40, 100, 0, 0, 7, 10, 2));
    for (int frame = 1; frame <= 10; ++frame) UpdateEffects();
    // The scale holds still through the ten frames of life.
    EXPECT_EQ(Get(EffectField::scale, 4), 100);
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::scale, 4), 102);
    for (int frame = 12; frame <= 25; ++frame) UpdateEffects();
    EXPECT_EQ(Get(EffectField::effectType, 4), EffectType::Fade);
    // Updates 11 to 25 are fifteen steps of 2, so 100 + 30 = 130. Update 26 frees the slot, which
    // makes life + 15 frames in all.
    EXPECT_EQ(Get(EffectField::scale, 4), 130);
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::effectType, 4), 0);
}

TEST_F(EffectsTest, LifetimesOfEachType) {
    const int spark = SpawnSpark(0, 0, 40, 0, 0, 32, 100);
    ASSERT_EQ(spark, 4);
    // Life 1: the sprite steps on every other frame, gone after 15 frames.
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::sprite, spark), 32);
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::sprite, spark), 33);
    for (int frame = 3; frame <= 14; ++frame) UpdateEffects();
    EXPECT_EQ(Get(EffectField::sprite, spark), 39);  // stepped on frames 2, 4, .. 14
    // FramesAlive counts from now on, so the 14 updates already made are added.
    EXPECT_EQ(FramesAlive(spark) + 14, 15);

    SpawnAnimEffect(0, 0, 40, 0, 0, 512, 100);
    // This spawn returns no slot, so it is read from the cursor at once, before another spawn
    // moves it.
    const int anim = GetEffectCursor();
    UpdateEffects();
    UpdateEffects();
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::sprite, anim), 512);
    UpdateEffects();  // age 3 before this update
    // The picture changes on every fourth update, half as often as a spark's.
    EXPECT_EQ(Get(EffectField::sprite, anim), 513);
    EXPECT_EQ(FramesAlive(anim) + 4, 15);

    SpawnScorePopup(100, 300, 1230);
    const int number = GetEffectCursor();
    EXPECT_EQ(Get(EffectField::posX, number), 78);  // 4 digits: 22 to the left
    // For a popup the scale field holds the number of digits, 4 for 1230, and not a size.
    EXPECT_EQ(Get(EffectField::scale, number), 4);
    EXPECT_EQ(Get(EffectField::effectLayer, number), 59);
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::posY, number), 299);
    EXPECT_EQ(FramesAlive(number) + 1, 15);
    // Freeing wipes the other fields as well as the type.
    EXPECT_EQ(Get(EffectField::posY, number), 0);   // freed

    SpawnScorePopupEx(100, 300, 5, 45);
    // The last argument adds to the usual fifteen frames: 45 + 15 = 60.
    EXPECT_EQ(FramesAlive(GetEffectCursor()), 60);
}

TEST_F(EffectsTest, DebrisIsThrownUpAndFalls) {
    SpawnDebris(50, 50, 40, 0, 256, 600);
    const int slot = 4;
    EXPECT_EQ(Get(EffectField::velX, slot), 256);
    // Angle 0 gives no vertical speed of its own, so all of -512 is the upward throw.
    EXPECT_EQ(Get(EffectField::velY, slot), -512);
    EXPECT_EQ(Get(EffectField::spin, slot), -48);
    EXPECT_EQ(Get(EffectField::life, slot), 16);
    UpdateEffects();
    EXPECT_EQ(Get(EffectField::subY, slot), 50 * 256 - 512);  // moved with the old velocity
    // Gravity adds 128 after the move: -512 + 128 = -384. Doing it before the move would change
    // subY above.
    EXPECT_EQ(Get(EffectField::velY, slot), -384);
    EXPECT_EQ(Get(EffectField::rotation, slot), -48);
    SpawnDebris(50, 50, 40, 300, 256, 600);
    // The direction of the spin follows the angle: 300 heads left and turns by +48, while 0 and
    // 768 turn by -48.
    EXPECT_EQ(Get(EffectField::spin, 5), 48);
    SpawnDebris(50, 50, 40, 768, 256, 600);
    EXPECT_EQ(Get(EffectField::spin, 6), -48);
}

TEST_F(EffectsTest, FullPoolRefusesEverySpawnAndSkipsTheRotationDraw) {
    FillPool();
    // The state is copied, since the generator changes it in place.
    const MtState before = *GetRandomState();
    EXPECT_EQ(SpawnSpark(0, 0, 40, 0, 0, 32, 100), -1);
    SpawnAnimEffect(0, 0, 40, 0, 0, 512, 100);
    EXPECT_FALSE(SpawnFadeEffect(0, 0, 40, 100, 0, 0, 1, 10, 2));
    SpawnDebris(0, 0, 40, 0, 0, 1);
    SpawnScorePopup(0, 0, 10);
    SetEffectLife(-1, 5);  // no write through a refused slot
    // A refused spawn must leave the generator alone. A draw taken before the slot check would
    // shift every later random result whenever the pool is full.
    EXPECT_EQ(GetRandomState()->index, before.index);
    // Bursts still take their three draws for every effect asked for.
    SpawnSparkBurst(0, 0, 40, 2, 100, 32);
    const int afterBurst = GetRandom(1000000);
    SeedRandom(77);
    // Two sparks at three draws each make six. The ranges passed here do not matter, only the
    // number of draws, because what is compared is the draw that follows.
    for (int i = 0; i < 6; ++i) GetRandom(5);
    EXPECT_EQ(afterBurst, GetRandom(1000000));
}

TEST_F(EffectsTest, BurstsDrawScaleSpeedAngleThenRotation) {
    // Layer 60: the anim burst's base is 180, the spark burst's 120.
    SeedRandom(5);
    // Declarators in one statement are evaluated from left to right, so these draws come in the
    // order the burst must use.
    const int s = GetRandom(180), v = GetRandom(300), a = GetRandom(1024), r = GetRandom(1024);
    SeedRandom(5);
    SpawnAnimBurst(10, 20, 60, 1, 300, 512);
    EXPECT_EQ(Get(EffectField::effectType, 4), EffectType::Anim);
    // The base serves as both the fixed part and the range of the draw, so the scale starts at 180
    // and grows by the draw. The speed is built the same way from 300.
    EXPECT_EQ(Get(EffectField::scale, 4), 180 + s);
    EXPECT_EQ(Get(EffectField::speed, 4), 300 + v);
    EXPECT_EQ(Get(EffectField::angle, 4), a);
    EXPECT_EQ(Get(EffectField::rotation, 4), r);

    SeedRandom(6);
    const int s2 = GetRandom(120), v2 = GetRandom(50), a2 = GetRandom(1024), r2 = GetRandom(1024);
    SeedRandom(6);
    SpawnSparkBurst(10, 20, 60, 1, 50, 32);
    EXPECT_EQ(Get(EffectField::effectType, 5), EffectType::Spark);
    EXPECT_EQ(Get(EffectField::scale, 5), 120 + s2);
    EXPECT_EQ(Get(EffectField::speed, 5), 50 + v2);
    EXPECT_EQ(Get(EffectField::angle, 5), a2);
    EXPECT_EQ(Get(EffectField::rotation, 5), r2);
    // Low layers keep the floor of the base.
    SeedRandom(7);
    // The scale is the first draw of a burst, so one draw is enough to predict it.
    const int s3 = GetRandom(80);
    SeedRandom(7);
    SpawnSparkBurst(0, 0, 10, 1, 0, 32);
    EXPECT_EQ(Get(EffectField::scale, 6), 80 + s3);
}

TEST_F(EffectsTest, SparkRingTurnsWithTheAreaPassesAndSkipsRefusals) {
    CreateGameState(0);
    SetGameValue(GameField::gameAge, 10);  // first spark at angle 130
    // A ring of no sparks must return before the full turn is shared out among them.
    SpawnSparkRing(0, 0, 50, 0, 100, 40, 32, 100);
    EXPECT_EQ(Get(EffectField::effectType, 4), 0);
    SpawnSparkRing(0, 0, 50, 4, 256, 64, 32, 100);
    // Four sparks share a turn of 1024, so they stand 256 apart, starting from 130.
    const int expectedAngles[4] = {130, 386, 642, 898};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Get(EffectField::angle, 4 + i), expectedAngles[i]);
        EXPECT_EQ(Get(EffectField::life, 4 + i), 1);
    }
    // Angle 130 is 45.7 degrees: velX = trunc(0.6984 x 256) = 178 from the
    // speed; velY = trunc(0.7157 x 64) = 45 from the ring's own y scale.
    EXPECT_EQ(Get(EffectField::velX, 4), 178);
    EXPECT_EQ(Get(EffectField::velY, 4), 45);
    // Angle 642 is 130 + 512, the opposite side of the ring, so the sign turns.
    EXPECT_EQ(Get(EffectField::velY, 6), -45);
    // A spark that finds no slot is skipped; the others still come.
    ClearEffects();
    FillPool();
    FreeEffect(100);
    SetEffectCursor(100);
    SpawnSparkRing(0, 0, 50, 3, 256, 64, 32, 100);
    // Only one slot is free for three sparks, and the first one, at angle 130, takes it.
    EXPECT_EQ(Get(EffectField::angle, 100), 130);
    // The fixture clears effects only, so the game state made here is released by the test.
    ClearEntities();
}

TEST_F(EffectsTest, RandomSparkPicksSparkOrAnimWithOneDraw) {
    SeedRandom(11);
    // The draw is replayed and the expectation follows it, so the test holds whichever type the
    // seed picks.
    const int pick = GetRandom(1);
    SeedRandom(11);
    SpawnRandomSpark(100, 100, 0, 20, 64);
    EXPECT_EQ(Get(EffectField::effectType, 4), pick > 0 ? EffectType::Spark : EffectType::Anim);
    EXPECT_EQ(Get(EffectField::posX, 4), 120);
    EXPECT_EQ(Get(EffectField::effectLayer, 4), 56);
    EXPECT_EQ(Get(EffectField::angle, 4), 256);
    EXPECT_EQ(Get(EffectField::sprite, 4), pick > 0 ? 32 : 512);
}

// The request queued n-th after a reset of the draw list.
struct Queued {
    int sprite, x, y, layer, scale, angle, flags, param;
};

// Records are handed out in queue order, so the n-th request sits n places behind the heads
// whatever its layer. Valid only for n below QueuedCount().
Queued QueuedRequest(int n) {
    const int r = kDrawHeads + n;
    int layer = -1;
    // The layer is the head the request is chained behind.
    for (int i = 0, at = 0; i < kDrawListRecords && at != kDrawNone; ++i) {
        if (DrawList.kind[at] == DrawKind::LayerHead) layer = DrawList.spriteId[at];
        if (at == r) break;
        at = DrawList.next[at];
    }
    return {DrawList.spriteId[r], DrawList.x[r],          DrawList.y[r],
            layer,                DrawList.scale[r],      DrawList.angle[r],
            DrawList.blendFlags[r], DrawList.blendParam[r]};
}

int QueuedCount() { return DrawList.count - kDrawHeads; }

TEST_F(EffectsTest, DrawingPicksBlendAndFadeByType) {
    const int spark = SpawnSpark(10, 20, 45, 0, 0, 0x8000 + 40, 150);
    SpawnAnimEffect(30, 40, 50, 0, 0, 512, 120);
    const int rotation = Get(EffectField::rotation, 5);
    SpawnFadeEffect(0, 0, 40, 100, 0, 0, 0x4000 + 77, 10, 2);    // additive
    SpawnFadeEffect(0, 0, 41, 100, 0, 0, 0x8000 + 88, 240, 0);   // long-lived
    ResetDrawList();
    DrawEffects();
    ASSERT_EQ(QueuedCount(), 4);
    Queued q = QueuedRequest(0);
    // The high bits of the stored sprite are stripped before queueing, so 0x8000 + 40 is drawn as
    // 40.
    EXPECT_EQ(q.sprite, 40);
    EXPECT_EQ(q.flags, kBlendAddFlag);
    EXPECT_EQ(q.param, 255);
    EXPECT_EQ(q.scale, 150);
    EXPECT_EQ(q.layer, 45);
    q = QueuedRequest(1);
    EXPECT_EQ(q.sprite, 512);
    // Animations are queued without blending, but they do carry the rotation drawn at spawn.
    EXPECT_EQ(q.flags, 0);
    EXPECT_EQ(q.param, 0);
    EXPECT_EQ(q.angle, rotation);
    EXPECT_EQ(q.x, 30);
    q = QueuedRequest(2);
    EXPECT_EQ(q.sprite, 77);
    EXPECT_EQ(q.flags, kBlendAddFlag);
    EXPECT_EQ(q.param, 255);  // short-lived: opaque from the first frame
    q = QueuedRequest(3);
    EXPECT_EQ(q.sprite, 88);
    EXPECT_EQ(q.flags, kBlendAlphaFlag);
    EXPECT_EQ(q.param, 0);    // age 0 of a fade-in

    SetEffectLife(spark, 3);
    for (int frame = 0; frame < 12; ++frame) UpdateEffects();
    ResetDrawList();
    DrawEffects();
    EXPECT_EQ(QueuedRequest(0).param, 85);       // spark: 255 / life
    // The fade is two frames past its life of 10 and loses 15 for each of them.
    EXPECT_EQ(QueuedRequest(2).param, 225);      // life 10, age 12: 255 - 30
    EXPECT_EQ(QueuedRequest(3).param, 16 * 12);  // still fading in
    for (int frame = 0; frame < 4; ++frame) UpdateEffects();
    ResetDrawList();
    DrawEffects();
    ASSERT_EQ(QueuedCount(), 3);                 // the animation has run out
    // The animation's request is gone, so the long-lived fade moves from index 3 to 2. 16 x 16
    // would be 256, so its fade-in is capped at 255.
    EXPECT_EQ(QueuedRequest(2).param, 255);      // age 16
}

TEST_F(EffectsTest, NumbersQueueOneDigitEachFromTheRight) {
    SpawnScorePopupEx(100, 300, 1230, 5);  // life 20
    // The units digit goes first, at 100 - 22 + 48 - 8 = 118; the others step left by 11 to 107,
    // 96 and 85.
    const int x = 100 - 22 + 12 * 4 - 8;
    ResetDrawList();
    DrawEffects();
    ASSERT_EQ(QueuedCount(), 4);
    const int digits[4] = {0, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        const Queued q = QueuedRequest(i);
        EXPECT_EQ(q.sprite, 768 + digits[i]);
        EXPECT_EQ(q.x, x - 11 * i);
        EXPECT_EQ(q.y, 300);
        EXPECT_EQ(q.layer, 59);
        EXPECT_EQ(q.flags, kBlendAlphaFlag);
        EXPECT_EQ(q.param, 255);
    }
    // The last 15 frames of its life fade by 16 a frame.
    for (int frame = 0; frame < 8; ++frame) UpdateEffects();
    ResetDrawList();
    DrawEffects();
    // Three frames into the fade: 255 - 48 = 207. The popup has also risen one pixel a frame, from
    // 300 to 292.
    EXPECT_EQ(QueuedRequest(0).param, 255 - 16 * 3);  // age 8: f = 8 - 20 + 15
    EXPECT_EQ(QueuedRequest(0).y, 292);
    // A popup of 0 has no digits and queues nothing.
    ClearEffects();
    SpawnScorePopup(50, 50, 0);
    ResetDrawList();
    DrawEffects();
    EXPECT_EQ(QueuedCount(), 0);  // no digits: CountDigits(0) is 0
}

}  // namespace
