/*
 * Checks what DrawEnemy puts into the shared DrawList and how many random numbers it takes while
 * doing so. A test spawns an enemy, writes its fields directly, draws it and reads the records
 * back in queue order. DrawEnemy appends, so a test that draws twice either resets the list or
 * compares counts. Random draws matter as much as records: the last test requires a frame whose
 * requests are discarded to use up as many as a drawn one.
 */
#include "core/enemy/enemy_draw.h"

#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/enemy/enemy_types.h"
#include "core/world/world.h"
#include "foundation/draw_list.h"
#include "tests/enemy_support.h"

namespace {

using EnemyTest::CountRandomDraws;
using EnemyTest::Field;
using EnemyTest::SpawnOnPlane;

class EnemyDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState(Difficulty::Euridice);
        ResetDrawList();
    }
    void TearDown() override { ClearEntities(); }

    // A reset list already counts kDrawHeads entries, so they are taken off here and skipped in
    // Record. Without that, an empty list would not read as 0.
    static int Queued() { return DrawList.count - kDrawHeads; }
    // The records queued since the reset, in queue order.
    static int Record(int n) { return kDrawHeads + n; }
    // The reset sits inside the counted call, so a Queued() that follows describes this one
    // drawing and nothing before it. Tests that use Draws therefore need no reset of their own.
    static int Draws(int slot) {
        return CountRandomDraws([slot] {
            ResetDrawList();
            DrawEnemy(slot);
        });
    }
};

TEST_F(EnemyDrawTest, SpikeonQueuesThirteenPartsAndTwiceAsManyWithAShadow) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    EXPECT_EQ(Draws(s), 13);
    EXPECT_EQ(Queued(), 13);  // no aura yet: no ring
    // The shadow doubles the records to 26 but leaves the draws at 13: a shadow copy takes no
    // random number of its own. Records come in pairs, the part first and its shadow next, which
    // is why records 0 and 1 are compared below.
    SetEntityValue(EnemyField::shadowOffset, s, 6);
    EXPECT_EQ(Draws(s), 13);
    EXPECT_EQ(Queued(), 26);
    // The shadow copy lies on layer 1, offset down by the shadow.
    EXPECT_EQ(DrawList.y[Record(1)] - DrawList.y[Record(0)], 6);
}

TEST_F(EnemyDrawTest, AFreshHitShakesAndTintsRed) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Guardshell);  // one part at the centre
    SetEntityValue(EntityField::flash, s, 30);
    bool moved = false;
    // One drawing may well get a shake of 0, so a single pass proves nothing. Every pass must stay
    // within one pixel, and at least one of the 40 must move.
    for (int i = 0; i < 40; ++i) {
        ResetDrawList();
        DrawEnemy(s);
        ASSERT_EQ(Queued(), 1);
        // The only part sits at the centre, so the distance from the spawn height of 100 is the
        // shake itself. It acts on y alone; x must stay at 100. The tint is four times the flash:
        // 30 gives 120.
        const int dy = DrawList.y[Record(0)] - 100;
        EXPECT_TRUE(dy >= -1 && dy <= 1);
        moved = moved || dy != 0;
        EXPECT_EQ(DrawList.tint[Record(0)], 120);
        EXPECT_EQ(DrawList.x[Record(0)], 100);
    }
    EXPECT_TRUE(moved);
    // At a flash of 20 the tint goes on as 4 x 20 = 80, but the shake has ended.
    SetEntityValue(EntityField::flash, s, 20);
    for (int i = 0; i < 20; ++i) {
        ResetDrawList();
        DrawEnemy(s);
        EXPECT_EQ(DrawList.y[Record(0)], 100);
        EXPECT_EQ(DrawList.tint[Record(0)], 80);
    }
    EXPECT_EQ(DrawList.spriteId[Record(0)], 2059);
    EXPECT_EQ(DrawList.scale[Record(0)], 80);
    EXPECT_EQ(DrawList.angle[Record(0)], 256);
}

TEST_F(EnemyDrawTest, AuraRings) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Guardshell);
    SetEntityValue(EnemyField::aura, s, 40);
    DrawEnemy(s);
    // The ring is queued before the body, so record 0 is the ring. The assert stops the test here
    // if the count is wrong, before records that were not queued get read. For a ring, x2 carries
    // the size and spriteId carries the colour.
    ASSERT_EQ(Queued(), 2);
    EXPECT_EQ(DrawList.kind[Record(0)], DrawKind::Ellipse);
    EXPECT_EQ(DrawList.x2[Record(0)], 40);
    EXPECT_EQ(DrawList.blendParam[Record(0)], 127);
    EXPECT_EQ(DrawList.spriteId[Record(0)], static_cast<int>(MakeColor(255, 255, 127)));

    ResetDrawList();
    SetEntityValue(EnemyField::flags, s, EnemyFlag::Locked);
    DrawEnemy(s);
    EXPECT_EQ(DrawList.kind[Record(0)], DrawKind::FilledEllipse);
    // A locked ring is 32 wider than the aura: 40 + 32 = 72. The status tests use the same margin
    // for the cancel radius.
    EXPECT_EQ(DrawList.x2[Record(0)], 72);
    EXPECT_EQ(DrawList.blendParam[Record(0)], 63);
    EXPECT_EQ(DrawList.spriteId[Record(0)], static_cast<int>(MakeColor(127, 127, 255)));

    ResetDrawList();
    // The flags are written whole, not added to, so Locked has to be named again beside NoContact.
    // The last write below likewise drops both.
    SetEntityValue(EnemyField::flags, s, EnemyFlag::Locked | EnemyFlag::NoContact);
    DrawEnemy(s);
    EXPECT_EQ(DrawList.spriteId[Record(0)], static_cast<int>(MakeColor(63, 255, 63)));

    ResetDrawList();
    SetEntityValue(EnemyField::flags, s, EnemyFlag::AreaBoss);
    DrawEnemy(s);
    EXPECT_EQ(DrawList.kind[Record(0)], DrawKind::Ellipse);
    EXPECT_EQ(DrawList.blendFlags[Record(0)], kBlendAddFlag);

    // A shield is a ring of 32 bullet sprites, taking no random numbers.
    SetEntityValue(EnemyField::flags, s, EnemyFlag::Shield);
    // The age turns the ring: at age 9 its first sprite stands at 9 + 256. The 33 records are the
    // 32 ring sprites and the one body part, and the single draw belongs to the body.
    SetEntityValue(EntityField::age, s, 9);
    EXPECT_EQ(Draws(s), 1);
    EXPECT_EQ(Queued(), 33);
    EXPECT_EQ(DrawList.spriteId[Record(0)], 1617);
    EXPECT_EQ(DrawList.angle[Record(0)], 9 + 256);
}

TEST_F(EnemyDrawTest, AWreckKeepsItsSpritesButLosesItsRingAndTint) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Guardshell);
    SetEntityValue(EnemyField::aura, s, 40);
    SetEntityValue(EntityField::flash, s, 30);
    // A wreck's type is 0x4800 plus the kind, so the kind can still be told and the sprite stays
    // 2059. Aura and flash keep their values of 40 and 30, which shows that the type alone removes
    // the ring and the tint.
    SetEntityValue(EntityField::type, s, 0x4800 + EnemyKind::Guardshell);
    DrawEnemy(s);
    ASSERT_EQ(Queued(), 1);
    EXPECT_EQ(DrawList.spriteId[Record(0)], 2059);
    EXPECT_EQ(DrawList.tint[Record(0)], 0);
}

TEST_F(EnemyDrawTest, ConditionalPartsTakeTheirDrawsOnlyWhenShown) {
    const int azteca = SpawnOnPlane(240, 100, EnemyKind::Azteca);
    SetEntityValue(EnemyField::paramB, azteca, 90);  // no lamp
    struct Case {
        int state;
        int draws;
    };
    // Legs take two draws each; the rim of eight shows below state 3.
    const Case cases[] = {{2, 8 + 8 + 1 + 1}, {6, 8 + 1 + 1}, {7, 4 + 1}, {8, 1}};
    // The sums come to 18, 10, 5 and 1. The rim accounts for the 8 between states 2 and 6.
    for (const Case& c : cases) {
        SetEntityValue(EnemyField::state, azteca, c.state);
        EXPECT_EQ(Draws(azteca), c.draws) << c.state;
    }

    const int familiar = SpawnOnPlane(240, 100, EnemyKind::Leaf);
    // Age 64 is the first at which a part that takes a draw appears. One frame earlier the glow is
    // queued without any draw.
    SetEntityValue(EntityField::age, familiar, 63);
    EXPECT_EQ(Draws(familiar), 0);
    EXPECT_EQ(Queued(), 1);  // its glow
    SetEntityValue(EntityField::age, familiar, 64);
    EXPECT_EQ(Draws(familiar), 1);

    const int goliathe = SpawnOnPlane(240, 100, EnemyKind::Goliathe);
    EXPECT_EQ(Draws(goliathe), 3);
    // Each of the two child fields filled here adds one draw, taking the count from 3 to 5.
    SetEntityValue(EnemyField::child + 1, goliathe, 1234);
    SetEntityValue(EnemyField::child + 3, goliathe, 55);
    EXPECT_EQ(Draws(goliathe), 5);

    const int generator = SpawnOnPlane(240, 100, EnemyKind::Generator);
    EXPECT_EQ(Draws(generator), 0);
    EXPECT_EQ(Queued(), 0);
}

TEST_F(EnemyDrawTest, GroundRemainsFadeOnAStoppedScroll) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Oui);
    struct Case {
        int age;
        int queued;
        int blend;
        int param;
    };
    // The blend parameter is four times the frames left until age 600. Age 537 gives 4 x 63 = 252
    // and age 599 gives 4. Age 536 would give 256, past the top of 255, so the sprite is still
    // drawn opaque. At 600 nothing is queued.
    const Case cases[] = {{536, 1, 0, 255}, {537, 1, kBlendAlphaFlag, 252},
                          {599, 1, kBlendAlphaFlag, 4}, {600, 0, 0, 0}};
    for (const Case& c : cases) {
        SetEntityValue(EntityField::age, s, c.age);
        EXPECT_EQ(Draws(s), c.queued) << c.age;
        ASSERT_EQ(Queued(), c.queued) << c.age;
        if (c.queued == 0) continue;
        EXPECT_EQ(DrawList.blendFlags[Record(0)], c.blend) << c.age;
        EXPECT_EQ(DrawList.blendParam[Record(0)], c.param) << c.age;
    }
    // The age is still 600 from the last case, yet the sprite is drawn again: with the scroll
    // moving, age does not remove it.
    SetGameValue(GameField::scrollSpeed, -2);
    EXPECT_EQ(Draws(s), 1);
}

TEST_F(EnemyDrawTest, PartsArePlacedByFacingScaleAndTurnMode) {
    // GUN POD: its sprite mirrored, (768, 256, E) without turn mode:
    // rotated by 256 + q, placed in direction 768 + 256 + q.
    const int pod = SpawnOnPlane(100, 100, EnemyKind::GunPod);
    SetEntityValue(EntityField::sprite, pod, 2100);
    SetEntityValue(EntityField::scale, pod, 50);
    SetEntityValue(EntityField::angle, pod, 0);
    SetEntityValue(EnemyField::commandE, pod, 40);
    DrawEnemy(pod);
    ASSERT_EQ(Queued(), 1);
    EXPECT_EQ(DrawList.spriteId[Record(0)], 2100);
    EXPECT_EQ(DrawList.flip[Record(0)], 1);
    EXPECT_EQ(DrawList.angle[Record(0)], 256);
    // 40 x 50 / 100 along angle 1024, whose single-precision cosine falls
    // just short of 1.
    EXPECT_EQ(DrawList.x[Record(0)], 119);
    EXPECT_EQ(DrawList.y[Record(0)], 100);
    // FORT CANNON in turn mode: rotated by 0 + q, placed along 0 + q.
    ResetDrawList();
    const int cannon = SpawnOnPlane(100, 100, EnemyKind::FortCannon);
    SetEntityValue(EntityField::angle, cannon, 0);
    SetEntityValue(EnemyField::layer, cannon, 45);
    DrawEnemy(cannon);
    EXPECT_EQ(DrawList.angle[Record(0)], 0);
    // The cosine of angle 0 is exactly 1, so the offset of 12 arrives whole, where the pod lost a
    // pixel to truncation.
    EXPECT_EQ(DrawList.x[Record(0)], 112);
}

TEST_F(EnemyDrawTest, DirectSpritesTakeNoRandomNumbers) {
    // AVALONE from state 14 adds two rings of four lights to its 9 parts.
    const int avalone = SpawnOnPlane(240, 100, EnemyKind::Avalone);
    SetEntityValue(EnemyField::state, avalone, 13);
    EXPECT_EQ(Draws(avalone), 9);
    EXPECT_EQ(Queued(), 9);
    // The two rings add 2 x 4 = 8 records, 9 + 8 = 17, while the draws stay at 9.
    SetEntityValue(EnemyField::state, avalone, 14);
    EXPECT_EQ(Draws(avalone), 9);
    EXPECT_EQ(Queued(), 17);

    const int leap = SpawnOnPlane(240, 100, EnemyKind::Leapshot);
    SetEntityValue(EnemyField::paramA, leap, 100);
    // h is paramA less the age, 100 - 70. The scale checked below equals 100 - 30 = 70 and the
    // blend parameter 255 - 4 x 30 = 135.
    SetEntityValue(EntityField::age, leap, 70);  // h = 30
    EXPECT_EQ(Draws(leap), 0);
    ASSERT_EQ(Queued(), 8);
    EXPECT_EQ(DrawList.scale[Record(0)], 70);
    EXPECT_EQ(DrawList.blendParam[Record(0)], 135);
    EXPECT_EQ(DrawList.blendFlags[Record(0)], kBlendAddFlag);

    const int light = SpawnOnPlane(240, 100, EnemyKind::Sparklight);
    SetEntityValue(EnemyField::commandB, light, 20);
    EXPECT_EQ(Draws(light), 0);
    ASSERT_EQ(Queued(), 1);
    EXPECT_EQ(DrawList.kind[Record(0)], DrawKind::FilledEllipse);
    EXPECT_EQ(DrawList.x2[Record(0)], 20);
}

TEST_F(EnemyDrawTest, QuickShotShowsItsEmptyMountsOnlyOnceThePartsAreGone) {
    const int boss = SpawnOnPlane(240, 100, EnemyKind::QuickShot);
    SetEntityValue(EnemyField::commandD, boss, 5);  // no barrel
    EXPECT_EQ(Draws(boss), 3);  // the body and both mounts
    // Both parts are hung on the boss, at places 0 and 1. The boss then draws its body alone, and
    // the count falls from 3 to 1.
    SpawnEnemyPart(0, 0, EnemyKind::Blaster, boss, 0);
    SpawnEnemyPart(0, 0, EnemyKind::Blaster, boss, 1);
    EXPECT_EQ(Draws(boss), 1);
}

TEST_F(EnemyDrawTest, EveryKindDrawsAliveAndAsAWreck) {
    for (int kind = 1; kind <= kEnemyKindCount; ++kind) {
        SCOPED_TRACE(kind);
        ResetDrawList();
        const int s = SpawnOnPlane(240, 300, kind);
        SetEntityValue(EntityField::age, s, 70);
        SetEntityValue(EnemyField::aura, s, 30);
        SetEntityValue(EntityField::flash, s, 25);
        DrawEnemy(s);
        const int alive = Queued();
        EXPECT_LT(alive, 200);
        // The list is not reset before the wreck is drawn, so its records follow those of the
        // living enemy and its own count is Queued() - alive. The loop below then checks both
        // drawings at once.
        SetEntityValue(EntityField::type, s, 0x4800 + kind);
        DrawEnemy(s);
        EXPECT_LE(Queued() - alive, alive);
        for (int r = kDrawHeads; r < DrawList.count; ++r) EXPECT_GE(DrawList.spriteId[r], 0);
        FreeEntity(s);
    }
}

}  // namespace

namespace {

TEST_F(EnemyDrawTest, AnUndrawnFrameTakesTheDrawsOfADrawnOne) {
    // Parts left unfilled on an undrawn frame still take their shake draws,
    // and every kind's conditions choose the same parts either way.
    const struct {
        int age, state, command, flash, shadow;
    } setups[] = {{0, 0, 0, 0, 0}, {70, 2, 40, 25, 6}, {700, 9, 300, 0, 0}};
    for (int kind = 1; kind <= kEnemyKindCount; ++kind) {
        for (const auto& setup : setups) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", age " << setup.age);
            const int s = SpawnOnPlane(240, 300, kind);
            SetEntityValue(EntityField::age, s, setup.age);
            SetEntityValue(EnemyField::state, s, setup.state);
            // Every field from paramA to commandE gets a different value, its own index plus the
            // setup's base. This relies on those fields being numbered without gaps.
            for (int f = EnemyField::paramA; f <= EnemyField::commandE; ++f)
                SetEntityValue(f, s, setup.command + f);
            SetEntityValue(EntityField::flash, s, setup.flash);
            SetEntityValue(EnemyField::shadowOffset, s, setup.shadow);
            SetEntityValue(EnemyField::aura, s, 30);
            const int drawn = Draws(s);
            // Nothing updates the enemy between the two counts, so both start from the same fields
            // and any difference comes from discarding. If the counts differed, skipping a frame
            // would shift the random numbers that everything after it receives.
            const int undrawn = CountRandomDraws([s] {
                ResetDrawList();
                DiscardDrawRequests();
                DrawEnemy(s);
            });
            EXPECT_EQ(undrawn, drawn);
            FreeEntity(s);
        }
    }
}

}  // namespace
