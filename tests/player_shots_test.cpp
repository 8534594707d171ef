/*
 * Checks how player shots are spawned, moved, matched against enemies, drawn and removed, one
 * frame at a time. A test usually picks a doll with Fly, spawns a shot and calls Step, then reads
 * the outcome from the shot columns, the enemy's hit points, the draw list or the effect pool.
 * Those tables are shared state, so a test clears the draw list or the effects before the frame it
 * wants to inspect. Angle 768 points up and 256 down, and speeds are in 1/256 pixel a frame.
 * Enemies start with 1000000 hit points, so they outlive the shots and the loss reads directly as
 * damage.
 */
#include <gtest/gtest.h>

#include "base/maths.h"
#include "core/enemy/enemy_damage.h"
#include "core/player/player_draw.h"
#include "core/player/player_shots.h"
#include "core/world/effects.h"
#include "tests/player_fixture.h"

namespace {

class PlayerShotTest : public PlayerFixture {
protected:
    // One frame of a shot; false once it is gone.
    static bool Step(int slot) {
        UpdatePlayerShot(slot);
        return IsShotLive(slot);
    }
    // Frames until the shot is gone, at most limit.
    static int FramesToRemoval(int slot, int limit) {
        // The count starts at 1, so the result is the number of the step that removed the shot: 1
        // means it went on its first step. A shot that outlives the limit gives -1.
        for (int i = 1; i <= limit; ++i) {
            if (!Step(slot)) return i;
        }
        return -1;
    }
    static int X(int slot) { return ShotValue(ShotColumn::posX, slot); }
    static int Y(int slot) { return ShotValue(ShotColumn::posY, slot); }
    // Holds a shot in place, for shots that sit on an enemy.
    static void Pin(int slot, int x, int y) {
        // Positions are kept in 1/256 pixel in subX and subY. Only these are written, so posX and
        // posY catch up on the next Step, which still adds the shot's own velocity.
        SetShotValue(ShotColumn::subX, slot, x * 256);
        SetShotValue(ShotColumn::subY, slot, y * 256);
    }
    // Frames until a shot held on one spot is gone, at most limit.
    static int FramesPinned(int slot, int x, int y, int limit) {
        int frames = 0;
        // The pin has to be renewed before each step, or a moving shot would drift out of the
        // enemy. The frame that removes the shot is counted too; a result equal to the limit can
        // mean that it is still live.
        while (IsShotLive(slot) && frames < limit) {
            Pin(slot, x, y);
            Step(slot);
            ++frames;
        }
        return frames;
    }
    static int LastQueuedBlend(int sprite) {
        int blend = -1;
        // Later records overwrite earlier matches, so the last one queued wins. The result is -1
        // when the sprite was not queued; unused records are skipped by their kind.
        for (int r = 0; r < kDrawListRecords; ++r) {
            if (DrawList.kind[r] != DrawKind::Empty && DrawList.spriteId[r] == sprite) {
                blend = DrawList.blendParam[r];
            }
        }
        return blend;
    }
};

TEST_F(PlayerShotTest, SpawnTakesTheKindAndDamageOfTheDollInPlay) {
    // Without a doll in play: LEAF shots.
    const int leaf = SpawnPlayerShot(100, 200, 768, 4800, 1531);
    ASSERT_GT(leaf, 0);
    EXPECT_EQ(ShotValue(ShotColumn::shotFlags, leaf), 0x1400);
    EXPECT_EQ(ShotValue(ShotColumn::behaviour, leaf), 0);
    EXPECT_EQ(ShotValue(ShotColumn::damage, leaf), 12);
    EXPECT_EQ(ShotValue(ShotColumn::subY, leaf), 200 * 256);
    // The expected velocity comes from PolarToXY itself because its rounding is not obvious: a
    // speed of 1000 straight up gives -999, as the DIMBULA acceleration test shows.
    int vx = 0, vy = 0;
    PolarToXY(&vx, &vy, 768, 4800);
    EXPECT_EQ(ShotValue(ShotColumn::velX, leaf), vx);
    EXPECT_EQ(ShotValue(ShotColumn::velY, leaf), vy);
    EXPECT_EQ(ShotValue(ShotColumn::rotation, leaf), 768);
    EXPECT_EQ(ShotValue(ShotColumn::serial, leaf), 0);
    Fly(DollKind::Platina);
    const int platina = SpawnPlayerShot(100, 200, 768, 2400, 1522);
    EXPECT_EQ(ShotValue(ShotColumn::behaviour, platina), 8);
    EXPECT_EQ(ShotValue(ShotColumn::damage, platina), 32);
    EXPECT_EQ(ShotValue(ShotColumn::serial, platina), 1);
    EXPECT_EQ(Player(PlayerField::liveShots), 1);
    // PECO draws each shot's rotation.
    Fly(DollKind::Peco);
    // Drawing once, seeding again with the same number and then spawning shows that the rotation
    // is GetRandom(1024) and that no other number is drawn before it.
    SeedRandom(5);
    const int expected = GetRandom(1024);
    SeedRandom(5);
    const int peco = SpawnPlayerShot(100, 200, 0, 0, 32);
    EXPECT_EQ(ShotValue(ShotColumn::rotation, peco), expected);
}

TEST_F(PlayerShotTest, SpawnOfAKindTakesItsDamageAndSpin) {
    Fly(DollKind::Fourtuner);
    // The age matters to the expected rotations: 390 is 39 times the age of 10 set here. The other
    // two kinds keep the firing angle of 768.
    SetPlayer(PlayerField::age, 10);
    const struct {
        int kind;
        int damage;
        int rotation;
    } cases[] = {
        {ShotKind::DimbulaCharge, 1, 768},  {ShotKind::LoversCharge, 100, 390},
        {ShotKind::FourtunerSpecial, 12, 768}, {ShotKind::CloverSpecial, 120, 390},
        {ShotKind::FourtunerSide, 8, 390},
    };
    for (const auto& c : cases) {
        const int slot = SpawnPlayerShotKind(240, 300, 768, 256, 1530, c.kind);
        ASSERT_GT(slot, 0);
        EXPECT_EQ(ShotValue(ShotColumn::behaviour, slot), c.kind);
        EXPECT_EQ(ShotValue(ShotColumn::damage, slot), c.damage);
        EXPECT_EQ(ShotValue(ShotColumn::rotation, slot), c.rotation);
    }
    // The side shot alone takes a number from the sequence.
    SeedRandom(9);
    SpawnPlayerShotKind(240, 300, 768, 256, 1533, ShotKind::FourtunerSide);
    // After the same seed, the draw following the spawn must equal the draw following one
    // GetRandom(14). An additional or missing draw inside the spawn would shift the sequence and
    // break this.
    const int after = GetRandom(1000000);
    SeedRandom(9);
    GetRandom(14);
    EXPECT_EQ(after, GetRandom(1000000));
}

TEST_F(PlayerShotTest, FullPoolRefusesAndAKindSpawnReportsIt) {
    // Marking shotFlags is enough to make a slot count as taken; no other column is filled. With
    // the whole range marked, both ways of spawning return -1 instead of overwriting a shot.
    for (int slot = kFirstShotSlot; slot <= kLastShotSlot; ++slot) {
        SetShotValue(ShotColumn::shotFlags, slot, 0x4400);
    }
    EXPECT_EQ(SpawnPlayerShot(240, 300, 768, 256, 1522), -1);
    EXPECT_EQ(SpawnPlayerShotKind(240, 300, 768, 256, 1522, ShotKind::Trail), -1);
}

TEST_F(PlayerShotTest, DefaultShotFliesStraightAndLeavesTheField) {
    // In 1/256 pixel the shot starts at 40 * 256 = 10240 and loses about 4800 a frame: 5440 is y
    // 21, 640 is y 2, and -4160 is -16.25, cut toward zero to -16. The fourth step reaches about
    // -35 and removes it.
    const int slot = SpawnPlayerShot(240, 40, 768, 4800, 1531);
    ASSERT_TRUE(Step(slot));
    EXPECT_EQ(X(slot), 240);
    EXPECT_EQ(Y(slot), 21);   // 4800 / 256 = 18.75 a frame
    ASSERT_TRUE(Step(slot));
    EXPECT_EQ(Y(slot), 2);
    ASSERT_TRUE(Step(slot));  // -16 is still on the field
    EXPECT_EQ(Y(slot), -16);
    EXPECT_FALSE(Step(slot));
}

TEST_F(PlayerShotTest, DefaultShotBurstsOnItsFirstHit) {
    const int enemy = PlaceEnemy(240, 100);
    const int slot = SpawnPlayerShot(240, 140, 768, 4800, 1531);
    ASSERT_TRUE(Step(slot));  // y 121: not yet
    EXPECT_EQ(Hp(enemy), 1000000);
    EXPECT_FALSE(Step(slot));  // y 102
    EXPECT_EQ(Hp(enemy), 1000000 - 12);
}

// The beam takes its height from the doll on each frame, staying 24 pixels above it: 400 - 24 =
// 376. Moving the doll up by one pixel a frame shows that the beam follows. Its blend falls from
// 255 by 20 a frame to 135 on the seventh, and the eighth step removes it.
TEST_F(PlayerShotTest, CloverBeamHangsFromTheDollForSevenFrames) {
    Fly(DollKind::Clover);
    const int enemy = PlaceEnemy(240, 200);
    const int slot = SpawnPlayerShot(240, 376, 768, 0, 1521);
    for (int frame = 0; frame < 7; ++frame) {
        SetPlayer(PlayerField::posY, 400 - frame);
        // Clearing before each step keeps the lookups to this frame's records. After the loop the
        // list still holds the seventh frame, which the search for the stretched sprite relies on.
        ResetDrawList();
        ASSERT_TRUE(Step(slot)) << frame;
        EXPECT_EQ(Y(slot), 376 - frame);
        EXPECT_EQ(LastQueuedBlend(1521), 255 - 20 * frame);
    }
    // Each frame the beam hit the enemy above it, once.
    EXPECT_EQ(Hp(enemy), 1000000 - 7 * 3);
    // It ends 16 pixels below the point that met the enemy: from y 370 the
    // steps run 354, 338, ... 226, 210, and 210 lies inside the enemy.
    int stretched = -1;
    for (int r = 0; r < kDrawListRecords; ++r) {
        if (DrawList.kind[r] == DrawKind::StretchedSprite) stretched = r;
    }
    ASSERT_GE(stretched, 0);
    EXPECT_EQ(DrawList.y[stretched], 226 - 8);
    EXPECT_EQ(DrawList.y2[stretched], 370 + 8);
    EXPECT_FALSE(Step(slot));
}

// A hit on frame 1 and one on each third frame after it puts the thirtieth on frame 29 * 3 + 1 =
// 88, which removes the shot. Thirty hits of 12 take 360 in all.
TEST_F(PlayerShotTest, RootyShotHitsEveryThirdFrameUntilItsThirtiethHit) {
    Fly(DollKind::Rooty);
    const int enemy = PlaceEnemy(240, 200, 40);
    const int slot = SpawnPlayerShot(240, 200, 768, 3200, 1524);
    EXPECT_EQ(FramesPinned(slot, 240, 200, 200), 29 * 3 + 1);
    EXPECT_EQ(Hp(enemy), 1000000 - 30 * 12);
}

// The speed grows by 400 a frame: 800 becomes 1200 on the first step, and five more make 3200. No
// enemy is placed; the cooldown a hit would leave is written by hand, and the next step drops the
// speed back to 800.
TEST_F(PlayerShotTest, RootyShotSpeedsUpAfterAHit) {
    Fly(DollKind::Rooty);
    const int slot = SpawnPlayerShot(240, 500, 768, 800, 1524);
    Step(slot);
    EXPECT_EQ(ShotValue(ShotColumn::speed, slot), 1200);
    Step(slot);
    Step(slot);
    Step(slot);
    Step(slot);
    Step(slot);
    EXPECT_EQ(ShotValue(ShotColumn::speed, slot), 3200);
    SetShotValue(ShotColumn::cooldown, slot, 2);
    Step(slot);
    EXPECT_EQ(ShotValue(ShotColumn::speed, slot), 800);
}

TEST_F(PlayerShotTest, AssamMissileWithoutATargetLeavesAtTheEdge) {
    Fly(DollKind::Assam);
    const int slot = SpawnPlayerShot(240, 40, 768, 2048, 1525);
    int frames = 0;
    int nextY = 0;  // where the coming frame takes it
    do {
        ASSERT_EQ(ShotValue(ShotColumn::homingTarget, slot), 0);
        // The next height is worked out before the step, since the step may free the slot. When
        // the loop ends, nextY is therefore where the removing frame would have put the missile.
        nextY = (ShotValue(ShotColumn::subY, slot) + ShotValue(ShotColumn::velY, slot)) / 256;
        ++frames;
    } while (Step(slot) && frames < 200);
    EXPECT_LT(frames, 200);
    EXPECT_LT(nextY, -16);  // gone only once off the field
}

// The missile starts far off to the lower left and points straight up, so it can only hit by
// turning. It may take up to 12 frames to find its target; from the 13th on the target has to be
// this enemy. The hit deals 120 and ends the loop before the limit of 300.
TEST_F(PlayerShotTest, AssamMissileHomesOnAnEnemy) {
    Fly(DollKind::Assam);
    const int enemy = PlaceEnemy(400, 300, 24);
    const int slot = SpawnPlayerShot(100, 500, 768, 2048, 1525);
    int frames = 0;
    while (Step(slot) && frames < 300) {
        ++frames;
        if (frames > 12) {
            EXPECT_EQ(ShotValue(ShotColumn::homingTarget, slot), enemy);
        }
    }
    EXPECT_LT(frames, 300);
    EXPECT_EQ(Hp(enemy), 1000000 - 120);
}

TEST_F(PlayerShotTest, AssamMissileWithATargetStaysPastTheEdge) {
    Fly(DollKind::Assam);
    const int enemy = PlaceEnemy(240, 300);
    // The small radius keeps the missile from hitting while it turns round, so the test can first
    // confirm that it has a target and then move it off the field.
    SetEntityValue(EntityField::radius, enemy, 5);
    const int slot = SpawnPlayerShot(240, 600, 256, 2048, 1525);  // away, downward
    for (int i = 0; i < 14; ++i) ASSERT_TRUE(Step(slot));
    ASSERT_EQ(ShotValue(ShotColumn::homingTarget, slot), enemy);
    // Moved off the field with its target: it keeps flying.
    Pin(slot, 240, 700);
    ASSERT_TRUE(Step(slot));
    EXPECT_GT(Y(slot), 656);
}

// Two shots spawned in a row have neighbouring serials, one even and one odd. Which comes first is
// not assumed: evenIsEven looks it up. An even serial turns by +39 a frame and an odd one by -39.
// A spark survives 32 steps and is gone on the 33rd.
TEST_F(PlayerShotTest, SparkShotsLiveThirtyTwoFramesAndSpinBySerial) {
    for (int doll : {DollKind::Sikkim, DollKind::Peco}) {
        Fly(doll);
        const int even = SpawnPlayerShot(240, 300, 0, 0, 32);
        const int odd = SpawnPlayerShot(240, 300, 0, 0, 32);
        const int oddStart = ShotValue(ShotColumn::rotation, odd);
        const bool evenIsEven = ShotValue(ShotColumn::serial, even) % 2 == 0;
        Step(odd);
        EXPECT_EQ(FramesToRemoval(even, 40), 33) << doll;  // drawn on 32
        EXPECT_EQ(ShotValue(ShotColumn::rotation, odd) - oddStart, evenIsEven ? -39 : 39);
        // The second shot was stepped only once and is still live, so it is freed before the next
        // doll's round.
        FreeShot(odd);
    }
}

// A spark that hits adds 1 mana, from 10 to 11. With invincible frames left the hit still uses up
// the spark, but the mana stays at 11.
TEST_F(PlayerShotTest, SikkimSparkFeedsTheManaGaugeUnlessInvincible) {
    Fly(DollKind::Sikkim);
    SetPlayer(PlayerField::mana, 10);
    PlaceEnemy(240, 300);
    const int shot = SpawnPlayerShot(240, 300, 0, 0, 32);
    EXPECT_FALSE(Step(shot));
    EXPECT_EQ(Player(PlayerField::mana), 11);
    SetPlayer(PlayerField::invincible, 5);
    const int again = SpawnPlayerShot(240, 300, 0, 0, 32);
    EXPECT_FALSE(Step(again));
    EXPECT_EQ(Player(PlayerField::mana), 11);
}

// The two spawns differ only in their last argument, 1529 against 32, and that decides whether the
// shot stays after a hit or is removed by it.
TEST_F(PlayerShotTest, PecoPunchStaysOnItsHit) {
    Fly(DollKind::Peco);
    PlaceEnemy(240, 300);
    const int punch = SpawnPlayerShot(240, 300, 0, 0, 1529);
    EXPECT_TRUE(Step(punch));
    const int spark = SpawnPlayerShot(240, 300, 0, 0, 32);
    EXPECT_FALSE(Step(spark));
}

// While the mana action runs, a hit costs 40 and starts a cooldown of 2, so hits fall on steps 1,
// 4 and 7. The mode ends after step 4; steps 5 and 6 only run the cooldown down, and the hit on
// step 7 removes the shot. At 1 pixel a frame it stays within the enemy throughout.
TEST_F(PlayerShotTest, LoversShotPiercesOnlyWhileTheManaActionRuns) {
    Fly(DollKind::Lovers);
    const int enemy = PlaceEnemy(240, 300, 40);
    SetPlayer(PlayerField::manaMode, ManaMode::Running);
    const int slot = SpawnPlayerShot(240, 300, 768, 256, 1522);
    EXPECT_TRUE(Step(slot));
    EXPECT_EQ(ShotValue(ShotColumn::cooldown, slot), 2);
    EXPECT_TRUE(Step(slot));
    EXPECT_TRUE(Step(slot));
    EXPECT_EQ(Hp(enemy), 1000000 - 40);
    EXPECT_TRUE(Step(slot));
    EXPECT_EQ(Hp(enemy), 1000000 - 80);
    SetPlayer(PlayerField::manaMode, ManaMode::Ended);
    Step(slot);
    EXPECT_FALSE(Step(slot) && Step(slot));
    EXPECT_EQ(Hp(enemy), 1000000 - 120);
}

TEST_F(PlayerShotTest, DimbulaChargePiercesSixtyHits) {
    Fly(DollKind::Dimbula);
    const int enemy = PlaceEnemy(240, 300, 40);
    const int slot = SpawnPlayerShot(240, 300, 768, 1600, 69);
    // The shot is spawned the plain way and its behaviour changed afterwards, so that it keeps a
    // damage of 60 a hit. In the table of kinds above, SpawnPlayerShotKind gives this kind a
    // damage of 1.
    SetShotValue(ShotColumn::behaviour, slot, ShotKind::DimbulaCharge);
    // It hits on every second frame, so the sixtieth hit comes on frame 59 * 2 + 1 = 119 and
    // removes it, after 60 * 60 = 3600 damage.
    EXPECT_EQ(FramesPinned(slot, 240, 300, 300), 59 * 2 + 1);
    EXPECT_EQ(Hp(enemy), 1000000 - 60 * 60);
}

TEST_F(PlayerShotTest, DimbulaChargeAcceleratesUpward) {
    Fly(DollKind::Dimbula);
    const int slot = SpawnPlayerShot(240, 600, 768, 1000, 69);
    SetShotValue(ShotColumn::behaviour, slot, ShotKind::DimbulaCharge);
    const int start = ShotValue(ShotColumn::velY, slot);
    Step(slot);
    EXPECT_EQ(ShotValue(ShotColumn::velY, slot), start - 200);
    for (int i = 0; i < 5; ++i) Step(slot);
    // It gains 200 a frame while above -1600: -999 goes on to -1799.
    ASSERT_EQ(start, -999);
    EXPECT_EQ(ShotValue(ShotColumn::velY, slot), -1799);
    // A running cooldown stands for a recent hit. It throws away the speed built up so far, so
    // velY goes from -1799 to -200.
    SetShotValue(ShotColumn::cooldown, slot, 1);
    Step(slot);
    EXPECT_EQ(ShotValue(ShotColumn::velY, slot), -200);
}

TEST_F(PlayerShotTest, FourtunerSpecialSlowsAndGrowsOnEachHit) {
    Fly(DollKind::Fourtuner);
    const int enemy = PlaceEnemy(240, 300, 60);
    const int slot = SpawnPlayerShotKind(240, 300, 768, 256, 1530, ShotKind::FourtunerSpecial);
    SetShotValue(ShotColumn::drawScale, slot, 100);
    EXPECT_TRUE(Step(slot));
    EXPECT_EQ(Hp(enemy), 1000000 - 12);
    EXPECT_EQ(ShotValue(ShotColumn::velY, slot), -256);
    EXPECT_EQ(ShotValue(ShotColumn::drawScale, slot), 108);
    EXPECT_EQ(Player(PlayerField::dollVarC), 12);
    // Six frames in the enemy at 12 each would make 72, yet dollVarC stops at 60. The scale grows
    // by 8 a hit, from 100 to 148.
    for (int i = 0; i < 5; ++i) {
        Pin(slot, 240, 300);
        Step(slot);
    }
    EXPECT_EQ(Player(PlayerField::dollVarC), 60);
    // Away from enemies it speeds up and shrinks back.
    Pin(slot, 240, 600);
    // The speed is set by hand so that the gain of 64 a frame shows clearly: -400 - 64 = -464. The
    // scale falls by 8 in the same step, from 148 to 140.
    SetShotValue(ShotColumn::velY, slot, -400);
    Step(slot);
    EXPECT_EQ(ShotValue(ShotColumn::velY, slot), -464);
    EXPECT_EQ(ShotValue(ShotColumn::drawScale, slot), 140);
}

// The shot starts upward and gains 128 downward a frame. It hits on both steps without a cooldown
// between them, 2 * 8 = 16, and neither hit removes it.
TEST_F(PlayerShotTest, FourtunerSideShotFallsBackAndStaysOnHits) {
    Fly(DollKind::Fourtuner);
    const int enemy = PlaceEnemy(240, 300, 60);
    const int slot = SpawnPlayerShotKind(240, 300, 768, 800, 1533, ShotKind::FourtunerSide);
    const int start = ShotValue(ShotColumn::velY, slot);
    EXPECT_TRUE(Step(slot));
    EXPECT_EQ(ShotValue(ShotColumn::velY, slot), start + 128);
    EXPECT_TRUE(Step(slot));
    EXPECT_EQ(Hp(enemy), 1000000 - 16);
}

// In dollState 24 the charge shot is held on the doll, so it jumps to x 300 with it. In state 17
// the next step removes it and leaves a fade effect in its place. The effects are cleared just
// before, so the fade has to be in the first slot.
TEST_F(PlayerShotTest, LoversChargeFollowsTheDollAndFadesWhenTheChargeEnds) {
    Fly(DollKind::Lovers);
    SetPlayer(PlayerField::dollState, 24);
    const int slot = SpawnPlayerShotKind(240, 380, 768, 6400, 1528, ShotKind::LoversCharge);
    SetPlayer(PlayerField::posX, 300);
    ASSERT_TRUE(Step(slot));
    EXPECT_EQ(X(slot), 300);
    ClearEffects();
    SetPlayer(PlayerField::dollState, 17);
    EXPECT_FALSE(Step(slot));
    EXPECT_EQ(EffectPool[EffectField::effectType][kFirstEffectSlot], EffectType::Fade);
    EXPECT_EQ(EffectPool[EffectField::sprite][kFirstEffectSlot], 1528 + 0x4000);
}

TEST_F(PlayerShotTest, CloverSpecialBurstsOnAHit) {
    Fly(DollKind::Clover);
    const int enemy = PlaceEnemy(240, 300);
    const int slot = SpawnPlayerShotKind(240, 300, 768, 0, 48, ShotKind::CloverSpecial);
    EXPECT_FALSE(Step(slot));
    EXPECT_EQ(Hp(enemy), 1000000 - 120);
}

// The layer a queued record was linked into, by walking the list.
int LayerOf(int record) {
    int layer = -1;
    // Layer heads are records in the same linked list as the sprites, so the last head passed
    // names the layer of what follows. The walk starts at record 0 and gives -1 for a record that
    // was never linked in.
    for (int r = 0; r != kDrawNone; r = DrawList.next[r]) {
        if (DrawList.kind[r] == DrawKind::LayerHead) layer = DrawList.spriteId[r];
        if (r == record) return layer;
    }
    return -1;
}

// These dolls share one simple behaviour and differ in damage only, which is taken from
// ShotDamageTable. At 2560 / 256 = 10 pixels a frame the first step goes from 140 to 130.
TEST_F(PlayerShotTest, PlainShotsFlyAndBurstWithTheirDollsDamage) {
    for (int doll : {DollKind::Leaf, DollKind::Earl, DollKind::Dimbula, DollKind::Platina,
                     DollKind::Fourtuner, DollKind::Fool, DollKind::Sphere13}) {
        Fly(doll);
        const int enemy = PlaceEnemy(240, 100);
        const int slot = SpawnPlayerShot(240, 140, 768, 2560, 1531);
        ASSERT_TRUE(Step(slot)) << doll;
        EXPECT_EQ(Y(slot), 130) << doll;
        EXPECT_EQ(ShotValue(ShotColumn::damage, slot), ShotDamageTable[doll]);
        while (Step(slot)) {
        }
        EXPECT_EQ(Hp(enemy), 1000000 - ShotDamageTable[doll]) << doll;
        // The next doll places its own enemy on the same spot, so this one has to go first or it
        // could take the next shot's hit.
        DestroyEnemy(enemy);
    }
}

TEST_F(PlayerShotTest, EachKindIsDrawnByItsTable) {
    Fly(DollKind::Leaf);
    const struct {
        int kind;
        int layer;
        int scale;
        int blendFlags;
        int blend;
    } cases[] = {
        {0, 54, 100, kBlendAddFlag, 127},  {2, 54, 100, 0, 255},
        {5, 54, 40, kBlendAddFlag, 255},   {6, 56, 200, kBlendAddFlag, 255},
        {7, 56, 120, kBlendAddFlag, 255},  {11, 54, 100, 0, 255},
        {ShotKind::LoversCharge, 54, 100, kBlendAddFlag, 255},
        {ShotKind::FourtunerSpecial, 54, 100, 0, 255},
        {ShotKind::FourtunerSide, 56, 100, 0, 255},
    };
    for (const auto& c : cases) {
        SetPlayer(PlayerField::dollState, 24);  // keeps the LOVERS charge
        const int slot = SpawnPlayerShotKind(240, 300, 0, 0, 1520, c.kind);
        // Kind 5 is drawn at the scale stored in its column, 40. Kinds 6 and 7 are given 100 here
        // but drawn at 200 and 120, so their scale does not come from the column.
        SetShotValue(ShotColumn::drawScale, slot, c.kind == 5 ? 40 : 100);
        ResetDrawList();
        ASSERT_TRUE(Step(slot)) << c.kind;
        // After a reset the list holds just its kDrawHeads layer heads, so the one record the shot
        // queues has the index kDrawHeads.
        ASSERT_EQ(DrawList.count, kDrawHeads + 1) << c.kind;
        const int r = kDrawHeads;
        EXPECT_EQ(LayerOf(r), c.layer) << c.kind;
        EXPECT_EQ(DrawList.scale[r], c.scale) << c.kind;
        EXPECT_EQ(DrawList.blendFlags[r], c.blendFlags) << c.kind;
        EXPECT_EQ(DrawList.blendParam[r], c.blend) << c.kind;
        FreeShot(slot);
    }
    // The charged DIMBULA shot and CLOVER's special are sparks, not sprites.
    for (int kind : {ShotKind::DimbulaCharge, ShotKind::CloverSpecial}) {
        const int slot = SpawnPlayerShotKind(240, 300, 0, 0, 69, kind);
        ResetDrawList();
        ClearEffects();
        ASSERT_TRUE(Step(slot));
        EXPECT_EQ(DrawList.count, kDrawHeads) << kind;
        EXPECT_EQ(EffectPool[EffectField::effectType][kFirstEffectSlot], EffectType::Spark) << kind;
        FreeShot(slot);
    }
}

// For 60 frames the bomb only climbs, coming to rest at y 280 without firing. The next 16 frames
// add 16 shots each, 256 in all, and frame 77 adds a ring of 64 for a total of 320 and frees the
// entity. The shots are never stepped here, so none can leave and spoil the counts.
TEST_F(PlayerShotTest, SpreadBombStopsThenSpiralsAndRings) {
    Fly(DollKind::Platina);
    const int bomb = SpawnSpreadBomb(768);
    ASSERT_GT(bomb, 0);
    for (int i = 0; i < 60; ++i) UpdateSpreadBomb(bomb);
    EXPECT_EQ(GetEntityValue(EntityField::posY, bomb), 280);
    EXPECT_EQ(GetEntityValue(EntityField::posX, bomb), 240);
    EXPECT_EQ(CountShots(), 0);
    for (int i = 0; i < 16; ++i) UpdateSpreadBomb(bomb);
    EXPECT_EQ(CountShots(DollKind::Platina), 16 * 16);
    EXPECT_EQ(GetEntityValue(EntityField::type, bomb), EntityType::SpreadBomb);
    UpdateSpreadBomb(bomb);  // the 77th frame: the ring, and it is gone
    EXPECT_EQ(CountShots(DollKind::Platina), 16 * 16 + 64);
    EXPECT_EQ(GetEntityValue(EntityField::type, bomb), 0);
}

}  // namespace
