/*
 * Pins down the rules of the shared entity table: how slots are handed out, what reads and writes
 * outside it do, and how the counter helpers clamp. Slot 0 is a null slot that reads 0, slot 1
 * belongs to the player, and 2 to 2797 are handed out by a search that starts at a stored cursor.
 * A slot counts as taken once its type is nonzero, so callers have to write the type after
 * allocating. The table and the player slot are global, so the fixture empties the table around
 * each test.
 */
#include "base/entity_table.h"

#include <gtest/gtest.h>

#include "base/player_access.h"
#include "core/world/world.h"

namespace {

class EntityTableTest : public ::testing::Test {
protected:
    void SetUp() override { ClearEntities(); }
    void TearDown() override { ClearEntities(); }

    // Marks every slot the allocator may hand out, leaving the player slot and the slots above the
    // range empty.
    static void TakeAllDynamicSlots() {
        for (int i = kFirstDynamicSlot; i <= kLastDynamicSlot; ++i)
            SetEntityValue(EntityField::type, i, EntityType::Enemy + 1);
    }
};

TEST_F(EntityTableTest, AllocatesNextFitFromTheCursor) {
    int a = AllocEntity();
    EXPECT_EQ(a, 2);
    // An unmarked slot is handed out again.
    EXPECT_EQ(AllocEntity(), 2);
    // Allocation reserves nothing; writing the type does. From here on the search has to pass slot
    // 2.
    SetEntityValue(EntityField::type, a, EntityType::GameState);
    EXPECT_EQ(AllocEntity(), 3);
    SetEntityValue(EntityField::type, 3, EntityType::Enemy + 1);
    // Freeing a slot below the cursor does not bring the search back to it.
    FreeEntity(2);
    SetEntityValue(EntityField::type, 4, EntityType::Enemy + 1);
    // The cursor stands at 3, so the search tries 3 and 4, both taken, and stops at 5, although 2
    // is free again.
    EXPECT_EQ(AllocEntity(), 5);
    // The cursor rests on the slot handed out, not on the one after it, which is why an unmarked
    // slot comes back.
    EXPECT_EQ(GetEntityCursor(), 5);
}

TEST_F(EntityTableTest, WrapsOnceAndNeverProbesTheSlotBelowTheCursor) {
    TakeAllDynamicSlots();
    EXPECT_EQ(AllocEntity(), -1);
    FreeEntity(10);
    SetEntityCursor(11);
    EXPECT_EQ(AllocEntity(), -1);  // 11..2797, then 2..9
    // The slot under the cursor is tried first, so the same free slot 10 is found now.
    SetEntityCursor(10);
    EXPECT_EQ(AllocEntity(), 10);
    SetEntityCursor(2797);
    EXPECT_EQ(AllocEntity(), 10);  // wraps to 2 and finds it
    EXPECT_EQ(GetEntityCursor(), 10);
    FreeEntity(10);
    FreeEntity(kLastDynamicSlot);
    // Both 10 and the last slot are free; starting at 2 gives the lower one first.
    SetEntityCursor(kFirstDynamicSlot);
    EXPECT_EQ(AllocEntity(), 10);
    // Any nonzero type marks a slot as taken, not just an enemy's.
    SetEntityValue(EntityField::type, 10, 1);
    EXPECT_EQ(AllocEntity(), kLastDynamicSlot);
    // The player slot and the two top slots are never handed out.
    TakeAllDynamicSlots();
    SetEntityCursor(kFirstDynamicSlot);
    EXPECT_EQ(AllocEntity(), -1);
}

TEST_F(EntityTableTest, SlotZeroReadsZeroWhateverIsWritten) {
    SetEntityValue(EntityField::hp, 0, 55);
    AddEntityValue(EntityField::hp, 0, 3);
    SetMotion(1, 2, 3, 4, 0);
    EXPECT_EQ(GetEntityValue(EntityField::hp, 0), 0);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, 0);
    // The OR is 0 only if all four values are 0.
    EXPECT_EQ(x | y | vx | vy, 0);
    // Out-of-range slots and fields read 0 and take no writes.
    SetEntityValue(EntityField::hp, -1, 9);
    // Here the slot is valid and the field number is not.
    SetEntityValue(64, 5, 9);
    EXPECT_EQ(GetEntityValue(EntityField::hp, -1), 0);
    EXPECT_EQ(GetEntityValue(64, 5), 0);
    EXPECT_EQ(GetEntityValue(EntityField::hp, kEntitySlots), 0);
}

TEST_F(EntityTableTest, PlayerAccessorsBeforeTheFirstSpawnReadSlotZero) {
    // With no player yet the accessors point at slot 0, so the write below is dropped and needs no
    // check by the caller.
    SetPlayerSlot(0);
    SetPlayerValue(EntityField::age, 7);
    EXPECT_EQ(GetPlayerValue(EntityField::age), 0);
    EXPECT_FALSE(IsPlayerAlive());
    SetPlayerSlot(kPlayerSlot);
    SetPlayerValue(EntityField::type, EntityType::Player);
    EXPECT_TRUE(IsPlayerAlive());
    SetPlayerValue(EntityField::type, EntityType::Player + 1);
    EXPECT_FALSE(IsPlayerAlive());
    AddPlayerValue(EntityField::age, 4);
    // The result tells whether the value moved: 4 to 5 is true, and a second call at the maximum
    // is false.
    EXPECT_TRUE(IncPlayerValue(EntityField::age, 5));
    EXPECT_FALSE(IncPlayerValue(EntityField::age, 5));
    EXPECT_EQ(GetPlayerValue(EntityField::age), 5);
    EXPECT_TRUE(DecPlayerValue(EntityField::age));
    EXPECT_EQ(GetEntityValue(EntityField::age, kPlayerSlot), 4);
    // The player slot is kept apart from the entity fields, so it is put back by hand.
    SetPlayerSlot(0);
}

TEST_F(EntityTableTest, DecAndIncClampAsCounters) {
    struct Case {
        int start;
        bool decremented;
        int after;
    };
    // A negative start is pulled up to 0 but does not count as a decrement.
    const Case cases[] = {{-5, false, 0}, {0, false, 0}, {1, true, 0}, {9, true, 8}};
    for (const Case& c : cases) {
        SetEntityValue(EntityField::flash, 5, c.start);
        EXPECT_EQ(DecEntityValue(EntityField::flash, 5), c.decremented) << c.start;
        EXPECT_EQ(GetEntityValue(EntityField::flash, 5), c.after) << c.start;
    }
    SetEntityValue(EntityField::flash, 5, 12);
    EXPECT_FALSE(IncEntityValue(EntityField::flash, 5, 10));  // above max: set to max
    EXPECT_EQ(GetEntityValue(EntityField::flash, 5), 10);
    SetEntityValue(EntityField::flash, 5, 9);
    EXPECT_TRUE(IncEntityValue(EntityField::flash, 5, 10));
    EXPECT_EQ(GetEntityValue(EntityField::flash, 5), 10);
}

TEST_F(EntityTableTest, EnemyOfKindExcludesWrecks) {
    SetEntityValue(EntityField::type, 7, EntityType::Enemy + 12);
    // A wreck keeps its kind in the type with an extra offset, so the test has to tell it from a
    // live enemy of kind 12.
    SetEntityValue(EntityField::type, 8, EntityType::Enemy + EntityType::Wreck + 12);
    SetEntityValue(EntityField::type, 9, EntityType::Player);
    EXPECT_TRUE(IsEnemyOfKind(7, 12));
    EXPECT_FALSE(IsEnemyOfKind(7, 11));
    EXPECT_FALSE(IsEnemyOfKind(8, 12));
    // Kinds below 1 match nothing, neither on the player's slot nor on the null slot.
    EXPECT_FALSE(IsEnemyOfKind(9, -0x3000));
    EXPECT_FALSE(IsEnemyOfKind(0, 0));
}

TEST_F(EntityTableTest, ClearAllButGameStateKeepsOnlyTheGameState) {
    SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
    SetEntityValue(EntityField::type, 2, EntityType::GameState);
    SetEntityValue(EntityField::hp, 2, 77);
    SetEntityValue(EntityField::type, 3, EntityType::Enemy + 1);
    SetEntityValue(EntityField::hp, 3, 5);
    SetEntityCursor(900);
    ClearAllButGameState();
    EXPECT_EQ(GetEntityValue(EntityField::hp, 2), 77);
    EXPECT_EQ(GetEntityValue(EntityField::type, kPlayerSlot), 0);
    EXPECT_EQ(GetEntityValue(EntityField::hp, 3), 0);
    EXPECT_EQ(GetEntityCursor(), kFirstDynamicSlot);
    // The game state still holds slot 2, so the reset cursor moves on to 3.
    EXPECT_EQ(AllocEntity(), 3);
}

}  // namespace
