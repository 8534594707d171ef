// The next-fit search of the three pools: a search that finds the pool full
// makes every refusal after it probe nothing until a slot may be free again,
// and hands out the same slots and leaves the same cursor as the plain walk
// over any course of spawns, frees, cursor moves, resets and restored worlds.

#include "base/slot_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <random>
#include <vector>

#include "base/entity_table.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "core/world/world.h"
#include "flow/world_snapshot.h"
#include "platform/kit.h"

namespace {

// ---- The search over a small range --------------------------------------

constexpr int kFirst = 3;
constexpr int kLast = 12;
bool smallFree[kLast + 2];
bool IsSmallFree(int slot) { return smallFree[slot]; }

void TakeSmallRange(std::initializer_list<int> freeSlots) {
    for (bool& f : smallFree) f = false;
    for (int s : freeSlots) smallFree[s] = true;
}

TEST(SlotSearchTest, TheWalkProbesFromTheCursorWrapsOnceAndSkipsTheSlotBelow) {
    const struct {
        int cursor;
        std::initializer_list<int> freeSlots;
        int slot;
        int cursorAfter;
    } cases[] = {
        {7, {7, 9}, 7, 7},
        {8, {7, 9}, 9, 9},
        {10, {4}, 4, 4},          // wraps to the first slot
        {8, {7}, -1, 7},          // the slot below the cursor is not probed
        {7, {7}, 7, 7},           // ... but the next search starts on it
        {kFirst, {}, -1, kFirst},
        {kFirst + 1, {kFirst}, -1, kFirst},
        {kLast + 1, {kLast}, -1, kLast},
        {kLast + 1, {5}, 5, 5},
        {kFirst - 3, {kFirst}, kFirst, kFirst},
        {kFirst - 3, {}, -1, kFirst},
        {kLast + 9, {}, -1, kFirst},  // far past the range: from the first slot
        {kLast + 9, {6}, 6, 6},
    };
    for (const auto& c : cases) {
        TakeSmallRange(c.freeSlots);
        int cursor = c.cursor;
        EXPECT_EQ(WalkForFreeSlot(&cursor, kFirst, kLast, IsSmallFree), c.slot) << c.cursor;
        EXPECT_EQ(cursor, c.cursorAfter) << c.cursor;
    }
}

TEST(SlotSearchTest, ARangeFoundFullRefusesWithoutProbingUntilItsMarkIsCleared) {
    TakeSmallRange({});
    bool full = false;
    int cursor = 8;
    int64_t before = SlotsProbed;
    EXPECT_EQ(FindFreeSlot(&cursor, &full, kFirst, kLast, IsSmallFree), -1);
    EXPECT_EQ(SlotsProbed - before, kLast - kFirst + 1);  // the walk and the slot it skipped
    EXPECT_TRUE(full);
    EXPECT_EQ(cursor, 7);
    before = SlotsProbed;
    for (int n = 0; n < 3; ++n) EXPECT_EQ(FindFreeSlot(&cursor, &full, kFirst, kLast, IsSmallFree), -1);
    EXPECT_EQ(SlotsProbed - before, 0);
    EXPECT_EQ(cursor, 4);  // one down a refusal, as the walk moves it

    smallFree[9] = true;
    full = false;  // what the pool's free does
    EXPECT_EQ(FindFreeSlot(&cursor, &full, kFirst, kLast, IsSmallFree), 9);
    EXPECT_EQ(cursor, 9);

    // A failed walk whose skipped slot is free leaves the mark clear: the next
    // search starts on that slot.
    TakeSmallRange({6});
    cursor = 7;
    EXPECT_EQ(FindFreeSlot(&cursor, &full, kFirst, kLast, IsSmallFree), -1);
    EXPECT_FALSE(full);
    EXPECT_EQ(FindFreeSlot(&cursor, &full, kFirst, kLast, IsSmallFree), 6);
}

// ---- The three pools -----------------------------------------------------

struct PoolUnderTest {
    const char* name;
    int first, last;
    int (*alloc)();
    bool (*isFree)(int slot);
    void (*take)(int slot, int life);   // what a spawner writes into its slot
    int (*cursor)();
    void (*setCursor)(int cursor);
    int freeRoutes;
    void (*freeSlot)(int route, int slot);
    void (*clear)(int route);           // a reset of the pool, by route 0 or 1
};

void PrintTo(const PoolUnderTest& pool, std::ostream* out) { *out << pool.name; }

bool IsTypeFree(int slot) { return GetEntityValue(EntityField::type, slot) == 0; }
bool IsEffectFree(int slot) { return EffectPool[EffectField::effectType][slot] == 0; }
bool IsShotFree(int slot) { return ShotPool[ShotColumn::shotFlags][slot] == 0; }

const PoolUnderTest kPools[] = {
    {"Entities", kFirstDynamicSlot, kLastDynamicSlot, AllocEntity, IsTypeFree,
     [](int slot, int) { SetEntityValue(EntityField::type, slot, EntityType::Enemy + 1); },
     GetEntityCursor, SetEntityCursor, 5,
     [](int route, int slot) {
         switch (route) {
         case 0: FreeEntity(slot); break;
         case 1: SetEntityValue(EntityField::type, slot, 0); break;
         case 2: AddEntityValue(EntityField::type, slot, -GetEntityValue(EntityField::type, slot)); break;
         case 3:
             SetEntityValue(EntityField::type, slot, 1);
             DecEntityValue(EntityField::type, slot);
             break;
         default:
             SetEntityValue(EntityField::type, slot, -1);
             IncEntityValue(EntityField::type, slot, 5);
             break;
         }
     },
     [](int route) { route == 0 ? ClearEntities() : ClearAllButGameState(); }},
    {"Effects", kFirstEffectSlot, kLastEffectSlot, AllocEffect, IsEffectFree,
     [](int slot, int life) {
         EffectPool[EffectField::effectType][slot] = EffectType::Number;
         EffectPool[EffectField::life][slot] = life;
     },
     GetEffectCursor, SetEffectCursor, 2,
     [](int route, int slot) { route == 0 ? FreeEffect(slot) : UpdateEffects(); },
     [](int) { ClearEffects(); }},
    {"Shots", kFirstShotSlot, kLastShotSlot, AllocShot, IsShotFree,
     [](int slot, int) { ShotPool[ShotColumn::shotFlags][slot] = ShotFlag::Gem | ShotFlag::Live; },
     [] { return ShotList[0]; }, [](int cursor) { ShotList[0] = cursor; }, 3,
     [](int route, int slot) {
         switch (route) {
         case 0: FreeShot(slot); break;
         case 1: ClearShotSlot(slot); break;
         default: SetShotValue(ShotColumn::shotFlags, slot, 0); break;
         }
     },
     [](int) { ResetShots(); }},
};

// Emptied pools before and after.
class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearEntities();
        SeedRandom(5);
    }
    void TearDown() override { ClearEntities(); }
};

class PoolSearchTest : public PoolsTest, public ::testing::WithParamInterface<PoolUnderTest> {
protected:
    // Allocates as a spawner does and checks the slot and the cursor against
    // the plain walk over the same pool.
    static int AllocChecked(const PoolUnderTest& pool) {
        int cursor = pool.cursor();
        const int expected = WalkForFreeSlot(&cursor, pool.first, pool.last, pool.isFree);
        const int slot = pool.alloc();
        EXPECT_EQ(slot, expected);
        EXPECT_EQ(pool.cursor(), cursor);
        return slot;
    }

    static void Fill(const PoolUnderTest& pool, int life) {
        for (int slot = pool.alloc(); slot >= 0; slot = pool.alloc()) pool.take(slot, life);
    }
};

TEST_P(PoolSearchTest, RefusalsAfterTheFirstInAFullPoolProbeNothing) {
    const PoolUnderTest& pool = GetParam();
    const int slots = pool.last - pool.first + 1;
    for (int route = 0; route < pool.freeRoutes; ++route) {
        pool.clear(0);
        for (int n = 0; n < slots; ++n) pool.take(pool.alloc(), 100);
        pool.setCursor(pool.first + 100);
        int64_t before = SlotsProbed;
        EXPECT_EQ(pool.alloc(), -1);
        EXPECT_EQ(SlotsProbed - before, slots);  // the walk and the slot it skipped
        before = SlotsProbed;
        for (int n = 0; n < 48; ++n) EXPECT_EQ(pool.alloc(), -1);
        EXPECT_EQ(SlotsProbed - before, 0) << "route " << route;
        EXPECT_EQ(pool.cursor(), pool.first + 99 - 48);

        // The effects free by their update: the slot whose life ran out.
        const int freed = pool.first + 70;
        pool.take(freed, 0);
        pool.freeSlot(route, freed);
        ASSERT_TRUE(pool.isFree(freed)) << "route " << route;
        EXPECT_EQ(pool.alloc(), freed) << "route " << route;
    }
}

TEST_P(PoolSearchTest, AllocationsMatchThePlainWalkOverRandomCourses) {
    const PoolUnderTest& pool = GetParam();
    std::vector<char> saved(WorldSnapshotBytes());
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        auto below = [&rng](int n) { return (int)(rng() % (uint32_t)n); };
        pool.clear(0);
        bool hasSave = false;
        Fill(pool, 20);
        for (int step = 0; step < 1500 && !HasFailure(); ++step) {
            const int op = below(100);
            if (op < 45) {
                const int slot = AllocChecked(pool);
                if (slot >= 0 && below(4) > 0) pool.take(slot, 1 + below(30));
            } else if (op < 55) {
                for (int n = below(48); n > 0; --n) AllocChecked(pool);
            } else if (op < 80) {
                pool.freeSlot(below(pool.freeRoutes), pool.first - 1 + below(pool.last - pool.first + 3));
            } else if (op < 85) {
                pool.freeSlot(below(pool.freeRoutes), pool.cursor() - 1);  // the slot a walk skips
            } else if (op < 90) {
                pool.setCursor(pool.first - 2 + below(pool.last - pool.first + 5));
            } else if (op < 94) {
                ASSERT_TRUE(SaveWorld(saved.data(), saved.size()));
                hasSave = true;
            } else if (op < 98) {
                if (hasSave) {
                    ASSERT_TRUE(RestoreWorld(saved.data(), saved.size()));
                }
            } else {
                pool.clear(below(2));
                Fill(pool, 1 + below(30));
            }
        }
    }
}

TEST_F(PoolsTest, SparksTakeTheirRotationDrawExactlyWhenTheWalkFindsASlot) {
    SeedRandom(9);
    std::mt19937 rng(4);
    int draws = 0;
    for (int step = 0; step < 6000; ++step) {
        if (rng() % 8 == 0) {
            FreeEffect(kFirstEffectSlot + (int)(rng() % (kLastEffectSlot - kFirstEffectSlot + 1)));
            continue;
        }
        int cursor = GetEffectCursor();
        const int expected = WalkForFreeSlot(&cursor, kFirstEffectSlot, kLastEffectSlot, IsEffectFree);
        ASSERT_EQ(SpawnSpark(0, 0, 40, 0, 0, 32, 100), expected);
        ASSERT_EQ(GetEffectCursor(), cursor);
        if (expected >= 0) ++draws;
    }
    EXPECT_GT(draws, kLastEffectSlot - kFirstEffectSlot);  // the pool filled up
    const MtState after = *GetRandomState();
    SeedRandom(9);
    for (int n = 0; n < draws; ++n) GetRandom(1);
    const MtState& walked = *GetRandomState();
    EXPECT_EQ(walked.index, after.index);
    EXPECT_TRUE(std::equal(std::begin(walked.mt), std::end(walked.mt), std::begin(after.mt)));
}

INSTANTIATE_TEST_SUITE_P(Pools, PoolSearchTest, ::testing::ValuesIn(kPools),
                         [](const ::testing::TestParamInfo<PoolUnderTest>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
