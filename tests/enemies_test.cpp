/*
 * Checks how enemies are put into the entity table and how a parent keeps hold of its parts.
 * SpawnEnemy copies the starting values of a kind from its table row; the other spawn calls add
 * motion and parameters, or a link between parent and part. That link is stored on both sides, and
 * later lookups, placements and kills start from the parent's child slot. Since entity slots are
 * reused, the tests free and refill them on purpose to show when a stored link still counts. Each
 * test begins with a new game state and clears the entities afterwards.
 */
#include "core/enemy/enemy_spawn.h"

#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/enemy/enemy_types.h"
#include "core/world/world.h"

namespace {

class EnemySpawnTest : public ::testing::Test {
protected:
    void SetUp() override { CreateGameState(0); }
    void TearDown() override { ClearEntities(); }

    static int Field(int n, int slot) { return GetEntityValue(n, slot); }
    // Only free slots are filled, so enemies spawned beforehand stay as they are. The filler type
    // 0x2002 lacks the 0x4000 bit that marks an enemy.
    static void FillTable() {
        for (int i = kFirstDynamicSlot; i <= kLastDynamicSlot; ++i) {
            if (Field(EntityField::type, i) == 0) SetEntityValue(EntityField::type, i, 0x2002);
        }
    }
};

TEST_F(EnemySpawnTest, EveryKindIsFilledFromItsRow) {
    // Nothing is freed between the kinds, so the table has to hold one of each at the same time.
    for (int kind = 1; kind <= kEnemyKindCount; ++kind) {
        SCOPED_TRACE(kind);
        const int s = SpawnEnemy(100, 200, kind);
        ASSERT_GT(s, 1);
        // Kinds count from 1 and rows from 0.
        const int32_t* row = EnemyTypeTable[kind - 1];
        EXPECT_EQ(Field(EntityField::type, s), 0x4000 + kind);
        EXPECT_EQ(Field(EntityField::posX, s), 100);
        EXPECT_EQ(Field(EntityField::posY, s), 200);
        EXPECT_EQ(Field(EntityField::hp, s), row[EnemyTypeWord::hpInit]);
        EXPECT_EQ(Field(EntityField::maxHp, s), row[EnemyTypeWord::hpInit]);
        EXPECT_EQ(Field(EnemyField::flags, s), row[EnemyTypeWord::flagsInit]);
        EXPECT_EQ(Field(EntityField::radius, s), row[EnemyTypeWord::radiusInit]);
        EXPECT_EQ(Field(EntityField::scale, s), row[EnemyTypeWord::scaleInit]);
        EXPECT_EQ(Field(EnemyField::shadowOffset, s), row[EnemyTypeWord::shadowInit]);
        EXPECT_EQ(Field(EnemyField::deathSpawn, s), row[EnemyTypeWord::deathSpawnInit]);
        // Whatever the kind, an enemy starts facing down, at angle 256, on layer 0.
        EXPECT_EQ(Field(EntityField::angle, s), 256);
        EXPECT_EQ(Field(EnemyField::layer, s), 0);
    }
}

TEST_F(EnemySpawnTest, HitCirclesComeOnlyFromRowsWithADistance) {
    const int wing = SpawnEnemy(0, 0, EnemyKind::Mishwing);
    // Three circles of three words each; the third one is unset in this row and stays zero.
    const int circles[] = {12, 0, 24, 12, 0, 48, 0, 0, 0};
    for (int w = 0; w < 9; ++w) EXPECT_EQ(Field(EnemyField::hitCircles + w, wing), circles[w]);
    const int arm = SpawnEnemy(0, 0, EnemyKind::ArmLeft);
    EXPECT_EQ(Field(EnemyField::hitCircles + 0, arm), 64);
    EXPECT_EQ(Field(EnemyField::hitCircles + 1, arm), 208);
    EXPECT_EQ(Field(EnemyField::hitCircles + 5, arm), 120);
    const int gun = SpawnEnemy(0, 0, EnemyKind::RurushellGun);  // circle B unset
    EXPECT_EQ(Field(EnemyField::hitCircles + 0, gun), 80);
    EXPECT_EQ(Field(EnemyField::hitCircles + 3, gun), 0);
    EXPECT_EQ(Field(EnemyField::hitCircles + 5, gun), 0);
    // Circle 2 starts at word 6. The last argument is stored first, so 7, 8, 9 lands as 9, 7, 8.
    SetHitCircle(gun, 2, 7, 8, 9);
    EXPECT_EQ(Field(EnemyField::hitCircles + 6, gun), 9);
    EXPECT_EQ(Field(EnemyField::hitCircles + 7, gun), 7);
    EXPECT_EQ(Field(EnemyField::hitCircles + 8, gun), 8);
    SetHitCircle(gun, 3, 1, 1, 1);  // no fourth circle: the next fields stay
    EXPECT_EQ(Field(EnemyField::hitCircles + 9, gun), 0);
    ClearHitCircles(gun);
    // Clearing also zeroes the body's own radius, not just the nine circle words.
    EXPECT_EQ(Field(EntityField::radius, gun), 0);
    for (int w = 0; w < 9; ++w) EXPECT_EQ(Field(EnemyField::hitCircles + w, gun), 0);
}

TEST_F(EnemySpawnTest, FillersWaitWhileABossPlateShows) {
    const int boss = SpawnEnemy(240, 100, EnemyKind::Avalone);
    EXPECT_EQ(GetGameValue(GameField::bossPlate), 56);
    // Adding 0x400 to a kind marks a filler, which is refused as long as the plate value is not
    // zero. The same kind without the mark is spawned regardless.
    EXPECT_EQ(SpawnEnemy(10, 10, 0x400 + EnemyKind::Spikeon), -1);
    EXPECT_EQ(Field(EntityField::type, boss + 1), 0);  // nothing made
    // A kind without a plate leaves the plate as it was.
    EXPECT_GT(SpawnEnemy(10, 10, EnemyKind::Spikeon), boss);
    EXPECT_EQ(GetGameValue(GameField::bossPlate), 56);
    SetGameValue(GameField::bossPlate, 0);
    const int filler = SpawnEnemy(10, 10, 0x400 + EnemyKind::Spikeon);
    ASSERT_GT(filler, 1);
    // The mark is not stored: the type is 0x4000 + 1, as for an ordinary spawn.
    EXPECT_EQ(Field(EntityField::type, filler), 0x4001);
}

TEST_F(EnemySpawnTest, RefusesAFullTableAndKindsOutsideTheTable) {
    // The last case is the filler mark on kind 0, which is no more valid than 0 alone.
    for (int kind : {0, 87, 0x3FF, 0x400}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(SpawnEnemy(5, 5, kind), -1);
        EXPECT_EQ(SpawnEnemyEx(5, 5, kind, 1, 2, 40, 3, 4), -1);
    }
    // A refused kind must not leave a half-made enemy behind, so no slot may carry the 0x4000 bit.
    for (int i = 0; i < kEntitySlots; ++i) EXPECT_EQ(Field(EntityField::type, i) & 0x4000, 0);
    FillTable();
    EXPECT_EQ(SpawnEnemy(5, 5, EnemyKind::Spikeon), -1);
    EXPECT_EQ(SpawnEnemyEx(5, 5, EnemyKind::Spikeon, 1, 2, 40, 3, 4), -1);
    EXPECT_EQ(SpawnEnemyPart(5, 5, EnemyKind::Spikeon, 3, 0), -1);
}

TEST_F(EnemySpawnTest, SpawnExStoresMotionLayerAndParameters) {
    const int s = SpawnEnemyEx(50, 60, EnemyKind::Shellion, -3, 4, 40, 7, 9);
    EXPECT_EQ(Field(EntityField::velX, s), -3);
    EXPECT_EQ(Field(EntityField::velY, s), 4);
    EXPECT_EQ(Field(EnemyField::layer, s), 40);
    // The two trailing arguments go to paramB and paramC; paramA is left at zero.
    EXPECT_EQ(Field(EnemyField::paramA, s), 0);
    EXPECT_EQ(Field(EnemyField::paramB, s), 7);
    EXPECT_EQ(Field(EnemyField::paramC, s), 9);
}

TEST_F(EnemySpawnTest, PartsTakeTheParentsLayerAndScaleAndArePlacedByIt) {
    const int parent = SpawnEnemy(240, 100, EnemyKind::Avalone);
    SetEntityValue(EnemyField::layer, parent, 40);
    const int alone = SpawnEnemy(0, 0, EnemyKind::ArmRight);
    // The row of this kind has scale 0, so an arm gets a size only from its parent.
    EXPECT_EQ(Field(EntityField::scale, alone), 0);
    EXPECT_EQ(Field(EnemyField::layer, alone), 0);
    const int arm = SpawnEnemyPart(0, 0, EnemyKind::ArmRight, parent, 3);
    ASSERT_GT(arm, 1);
    EXPECT_EQ(Field(EnemyField::child + 3, parent), arm);
    // The parent notes the part's type next to its slot number, so that a reused slot can be
    // recognised later.
    EXPECT_EQ(Field(EnemyField::childType + 3, parent), 0x4003);
    EXPECT_EQ(Field(EnemyField::parent, arm), parent);
    EXPECT_EQ(Field(EntityField::scale, arm), 36);
    EXPECT_EQ(Field(EnemyField::layer, arm), 40);
    EXPECT_EQ(GetEnemyPart(parent, 3), arm);

    // The distance is a percentage of the parent's scale, and the last argument is added to the
    // parent's layer: 40 - 2 = 38.
    PlaceEnemyPart(parent, arm, 0, 100, -2);  // 100 x 36 / 100 = 36 pixels
    EXPECT_EQ(Field(EntityField::posX, arm), 276);
    EXPECT_EQ(Field(EntityField::posY, arm), 100);
    EXPECT_EQ(Field(EnemyField::layer, arm), 38);
    PlaceEnemyPart(parent, arm, 256, 150, 1);  // trunc(54 x 0.99999...) = 53
    EXPECT_EQ(Field(EntityField::posX, arm), 240);
    EXPECT_EQ(Field(EntityField::posY, arm), 153);
    // Placing copies the scale afresh each time. At scale 0 any distance shrinks to nothing, and
    // the part sits on its parent's centre.
    SetEntityValue(EntityField::scale, parent, 0);
    PlaceEnemyPart(parent, arm, 128, 500, 0);
    EXPECT_EQ(Field(EntityField::posX, arm), 240);
    EXPECT_EQ(Field(EntityField::posY, arm), 100);
    EXPECT_EQ(Field(EntityField::scale, arm), 0);
}

TEST_F(EnemySpawnTest, AFailedPartSpawnLeavesTheParentAlone) {
    const int parent = SpawnEnemy(240, 100, EnemyKind::Goliathe);
    // The parent must be spawned first, because after this no slot is left for it.
    FillTable();
    EXPECT_EQ(SpawnEnemyPart(0, 0, EnemyKind::Spikeon, parent, 0), -1);
    for (int k = 0; k < kEnemyChildSlots; ++k) {
        EXPECT_EQ(Field(EnemyField::child + k, parent), 0);
        EXPECT_EQ(Field(EnemyField::childType + k, parent), 0);
    }
    // A lookup without a result gives 0, while a refused spawn gives -1.
    EXPECT_EQ(GetEnemyPart(parent, 0), 0);
    EXPECT_EQ(SpawnEnemyPart(0, 0, EnemyKind::Spikeon, parent, 8), -1);
    EXPECT_EQ(GetEnemyPart(parent, 8), 0);
}

TEST_F(EnemySpawnTest, ALostPartIsNotTakenForASlotReusedByAnother) {
    const int parent = SpawnEnemy(240, 100, EnemyKind::Goliathe);
    const int part = SpawnEnemyPart(0, 0, EnemyKind::Spikeon, parent, 1);
    FreeEntity(part);
    EXPECT_EQ(GetEnemyPart(parent, 1), 0);
    // Reused by another kind.
    SetEntityCursor(part);
    ASSERT_EQ(SpawnEnemy(0, 0, EnemyKind::Shellion), part);
    // With the parent link forged, only the noted type can still tell the two enemies apart.
    SetEntityValue(EnemyField::parent, part, parent);
    EXPECT_EQ(GetEnemyPart(parent, 1), 0);
    // Reused by the same kind spawned by someone else.
    FreeEntity(part);
    SetEntityCursor(part);
    ASSERT_EQ(SpawnEnemy(0, 0, EnemyKind::Spikeon), part);
    // Now the type matches, and the lookup fails because the newcomer does not name this parent.
    EXPECT_EQ(GetEnemyPart(parent, 1), 0);
    // The part itself once it is a wreck.
    SetEntityValue(EnemyField::parent, part, parent);
    EXPECT_EQ(GetEnemyPart(parent, 1), part);
    // 0x4801 is 0x4001 with the wreck bit 0x800 added, so it no longer equals the noted type.
    SetEntityValue(EntityField::type, part, 0x4801);
    EXPECT_EQ(GetEnemyPart(parent, 1), 0);
    // A child slot holding a number outside the table.
    SetEntityValue(EnemyField::child + 2, parent, 5000);
    EXPECT_EQ(GetEnemyPart(parent, 2), 0);
}

TEST_F(EnemySpawnTest, KillsOfPartsAreForcedAndCheckedByKind) {
    const int parent = SpawnEnemy(240, 100, EnemyKind::Goliathe);
    const int a = SpawnEnemyPart(0, 0, EnemyKind::Spikeon, parent, 0);
    const int b = SpawnEnemyPart(0, 0, EnemyKind::Shellion, parent, 1);
    // A kill only sets hp to 0 and counts itself in forcedKills; the slot is not freed here.
    KillEnemyPart(parent, 0);
    EXPECT_EQ(Field(EntityField::hp, a), 0);
    EXPECT_EQ(Field(EnemyField::forcedKills, a), 1);
    KillEnemyPartOfKind(parent, 1, EnemyKind::Spikeon);  // another kind: nothing
    EXPECT_EQ(Field(EntityField::hp, b), 100);
    EXPECT_EQ(Field(EnemyField::forcedKills, b), 0);
    // The kind test does not look at the parent.
    SetEntityValue(EnemyField::parent, b, 0);
    KillEnemyPart(parent, 1);
    EXPECT_EQ(Field(EnemyField::forcedKills, b), 0);
    KillEnemyPartOfKind(parent, 1, EnemyKind::Shellion);
    EXPECT_EQ(Field(EntityField::hp, b), 0);
    EXPECT_EQ(Field(EnemyField::forcedKills, b), 1);
    KillEnemyPart(parent, 5);  // an empty child slot
    EXPECT_EQ(Field(EntityField::hp, 0), 0);
}

}  // namespace
