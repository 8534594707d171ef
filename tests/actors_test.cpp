/*
 * Drives the actor list, the wreck updates and the pool scans on a small simulated field and reads
 * the results straight from the entity, shot, effect and draw tables. The fixture builds a new
 * game state with a fixed seed before a test and clears the entities after it. Tests place objects
 * in slots, then call UpdateActors or UpdateWreck by hand, one call to a frame.
 * BuildActorList(true) rebuilds the list while BuildActorList(false) reports the one already
 * there, so the order of those calls matters to the counts.
 */
#include "core/world/actor_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/game_state.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/actors.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "core/world/world.h"
#include "foundation/draw_list.h"
#include "tests/enemy_support.h"

namespace {

using EnemyTest::Field;
using EnemyTest::SpawnOnPlane;

class ActorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState(Difficulty::Euridice);
        SetPlayerSlot(kPlayerSlot);
        SetGameValue(GameField::areaState, AreaState::Playing);
        // The 401-actor test counts draw entries from this empty state.
        ResetDrawList();
        SeedRandom(7);
    }
    void TearDown() override { ClearEntities(); }

    // A wreck of the kind that neither drifts nor spins, on layer 40.
    static int SpawnWreck(int x, int y, int kind, int flags) {
        // Spawned as a live enemy first, then turned into a wreck by moving its type to 0x4800
        // plus the kind. With shadowOffset at 0 and scale at 100, tests that need a shadow set
        // their own.
        const int s = SpawnOnPlane(x, y, kind);
        SetEntityValue(EntityField::type, s, 0x4800 + kind);
        SetEntityValue(EnemyField::flags, s, flags);
        SetEntityValue(EntityField::radius, s, 0);
        SetEntityValue(EnemyField::shadowOffset, s, 0);
        SetEntityValue(EntityField::scale, s, 100);
        return s;
    }
};

TEST_F(ActorsTest, ListsEnemiesWrecksAndPlayerSideObjectsInSlotOrder) {
    const int a = SpawnEnemy(0, 0, EnemyKind::Spikeon);
    const int bomb = AllocEntity();
    SetEntityValue(EntityField::type, bomb, EntityType::SpreadBomb);
    const int wreck = SpawnWreck(0, 0, EnemyKind::Goliathe, 0);
    const int controller = SpawnEnemy(0, 0, EnemyKind::Generator);
    const int dead = SpawnEnemy(0, 0, EnemyKind::Spikeon);
    SetEntityValue(EntityField::hp, dead, 0);
    // The player's slot is in use too, yet it must not appear among the five listed actors.
    SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
    ASSERT_EQ(BuildActorList(true), 5);
    // Slot order is the order of allocation here. The dead enemy is still listed: having no hit
    // points does not keep an object out, it only keeps it out of the destructible count.
    const int expected[] = {a, bomb, wreck, controller, dead};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(ActorList[k], expected[k]);
        EXPECT_EQ(Field(EnemyField::listIndex, expected[k]), k);
    }
    // A 0 follows the last entry and ends the list.
    EXPECT_EQ(ActorList[5], 0);
    EXPECT_EQ(GetDestructibleCount(), 2);  // SPIKEON and the wreck's hit points
    FreeEntity(a);
    // Freeing an actor does not touch the list already built, so it still reports 5; only the
    // rebuild below drops to 4.
    EXPECT_EQ(BuildActorList(false), 5);
    EXPECT_EQ(BuildActorList(true), 4);
    ClearActorList();
    EXPECT_EQ(BuildActorList(false), 0);
    EXPECT_EQ(ActorList[0], 0);
    EXPECT_EQ(GetDestructibleCount(), 0);
}

TEST_F(ActorsTest, TheFourHundredAndFirstActorIsLeftOutOfTheFrame) {
    std::vector<int> slots;
    for (int i = 0; i < 401; ++i) {
        const int s = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
        SetEntityValue(EntityField::flash, s, 5);
        slots.push_back(s);
    }
    const int last = slots.back();
    // Standing apart from the 400 enemies at x 100, this one alone could be hit at x 400, so the
    // failed hit below can only mean that it is not listed.
    SetEntityValue(EntityField::posX, last, 400);
    // 77 is a marker: if it is still there afterwards, the list build has never written an index
    // for this slot.
    SetEntityValue(EnemyField::listIndex, last, 77);
    UpdateActors();
    EXPECT_EQ(BuildActorList(false), kActorListSize);
    EXPECT_EQ(Field(EnemyField::listIndex, last), 77);
    // Not updated: its flash and aura stand still.
    EXPECT_EQ(Field(EntityField::flash, last), 5);
    EXPECT_EQ(Field(EnemyField::aura, last), 0);
    // The 400th enemy is the last to fit. Its flash going from 5 to 4 and its aura from 0 to 4
    // show that the limit cuts off exactly one actor.
    EXPECT_EQ(Field(EntityField::flash, slots[399]), 4);
    EXPECT_EQ(Field(EnemyField::aura, slots[399]), 4);
    // Not drawn: 400 enemies of 13 parts each and their 400 aura rings.
    EXPECT_EQ(DrawList.count - kDrawHeads, 400 * 14);
    // Not hit.
    EXPECT_FALSE(HitEnemies(400, 100, 1, 10));
    EXPECT_EQ(Field(EntityField::hp, last), 100);
}

TEST_F(ActorsTest, SlowMotionSkipsBehavioursButNotStatusOrDrawing) {
    const int wreck = SpawnWreck(100, 300, EnemyKind::Spikeon, EnemyFlag::NoWreckDrift);
    const int fast = SpawnWreck(200, 300, EnemyKind::Spikeon,
                                EnemyFlag::NoWreckDrift | EnemyFlag::NoSlow);
    const int live = SpawnOnPlane(300, 300, EnemyKind::Spikeon);
    SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
    SetPlayerValue(PlayerField::posX, 400);
    SetPlayerValue(PlayerField::posY, 600);
    SetGameValue(GameField::slowMotion, 1);
    // The player's age decides which frames are skipped. Over ages 0 to 5 the slowed wreck moves
    // on at 0, 2 and 4, while the NoSlow one moves on in all six.
    for (int age = 0; age < 6; ++age) {
        SetPlayerValue(PlayerField::age, age);
        UpdateActors();
    }
    EXPECT_EQ(Field(EntityField::age, wreck), 3);  // even player ages only
    EXPECT_EQ(Field(EntityField::age, fast), 6);
    // The aura grows by 4 a frame, so 24 after six frames means that no status update was skipped.
    EXPECT_EQ(Field(EnemyField::aura, live), 24);   // status every frame
    SetGameValue(GameField::slowMotion, 0);
    // An odd age, which slow motion would skip. The wreck reaches 4 all the same, so the skipping
    // ends with the mode.
    SetPlayerValue(PlayerField::age, 7);
    UpdateActors();
    EXPECT_EQ(Field(EntityField::age, wreck), 4);
}

TEST_F(ActorsTest, KindsOutsideTheTableAreFreed) {
    const int none = SpawnEnemy(0, 0, EnemyKind::Spikeon);
    // The kind is the type less EntityType::Enemy, so these two slots have kinds 0 and 87, one
    // below the table and one past it.
    SetEntityValue(EntityField::type, none, EntityType::Enemy);
    const int past = SpawnEnemy(0, 0, EnemyKind::Spikeon);
    SetEntityValue(EntityField::type, past, EntityType::Enemy + 87);
    UpdateActors();
    EXPECT_EQ(Field(EntityField::type, none), 0);
    EXPECT_EQ(Field(EntityField::type, past), 0);
}

TEST_F(ActorsTest, AnEnemySpawnedDuringTheFrameWaitsForTheNext) {
    const int waffle = SpawnOnPlane(100, 100, EnemyKind::Wafflio);
    SetEntityValue(EntityField::hp, waffle, 0);
    UpdateActors();  // dies and leaves its OUI remains
    int oui = 0;
    for (int i = 0; i < kEntitySlots; ++i) {
        if (IsEnemyOfKind(i, EnemyKind::Oui)) oui = i;
    }
    // 0 doubles as the mark for not found, so the test stops here if no remains were made.
    ASSERT_GT(oui, 0);
    // The list was built before the remains appeared, so it still has the one entry for the dead
    // WAFFLIO, and the new slot has had no index written.
    EXPECT_EQ(BuildActorList(false), 1);
    EXPECT_EQ(Field(EnemyField::listIndex, oui), 0);
    UpdateActors();
    EXPECT_EQ(ActorList[0], oui);
}

TEST_F(ActorsTest, WrecksFallAndVanish) {
    struct Case {
        int flags;
        int layer;
        int framesLived;
    };
    const Case cases[] = {
        {EnemyFlag::NoWreckDrift, 40, 60},                        // an ordinary wreck
        {EnemyFlag::NoWreckDrift | EnemyFlag::AreaBoss, 40, 120},  // an area boss's
        {EnemyFlag::NoWreckDrift, 1, 1},                          // no layer left at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const int s = SpawnWreck(240, 100, EnemyKind::Spikeon, c.flags);
        SetEntityValue(EnemyField::layer, s, c.layer);
        int frames = 0;
        // The limit of 200 frames keeps a wreck that never vanishes from hanging the test; it
        // would then fail on the frame count.
        while (Field(EntityField::type, s) != 0 && frames < 200) {
            UpdateWreck(s);
            ++frames;
            // The wreck with layer 1 is gone after one frame and never gets here. Ten frames take
            // the ordinary wreck from 100 to 110, while the boss's stays at 100.
            if (frames == 10 && Field(EntityField::type, s) != 0) {
                // An ordinary wreck sinks a pixel a frame on a still scroll.
                const int expected = (c.flags & EnemyFlag::AreaBoss) != 0 ? 100 : 110;
                EXPECT_EQ(Field(EntityField::posY, s), expected);
            }
        }
        EXPECT_EQ(frames, c.framesLived);
    }
    // With the scroll running backwards the wreck sinks at its speed.
    const int s = SpawnWreck(240, 100, EnemyKind::Spikeon, EnemyFlag::NoWreckDrift);
    SetGameValue(GameField::scrollSpeed, -5);
    UpdateWreck(s);
    EXPECT_EQ(Field(EntityField::posY, s), 105);
}

TEST_F(ActorsTest, DriftingWrecksShrinkAndSpin) {
    const int s = SpawnWreck(240, 100, EnemyKind::Spikeon, 0);
    SetEntityValue(EnemyField::shadowOffset, s, 12);
    // stateTime serves as the spin: one update turns the angle from 0 to 3.
    SetEntityValue(EnemyField::stateTime, s, 3);
    SetEntityValue(EntityField::angle, s, 0);
    UpdateWreck(s);
    EXPECT_EQ(Field(EnemyField::shadowOffset, s), 10);
    EXPECT_EQ(Field(EntityField::angle, s), 3);
    UpdateWreck(s);
    UpdateWreck(s);
    // Over the three updates the offset goes 12, 10, 8, 8. The scale is still 100 because
    // shrinking waits until the offset is 0.
    EXPECT_EQ(Field(EnemyField::shadowOffset, s), 8);  // from 8 down it stays
    EXPECT_EQ(Field(EntityField::scale, s), 100);
    SetEntityValue(EnemyField::shadowOffset, s, 0);
    SetEntityValue(EntityField::age, s, 4);
    UpdateWreck(s);
    EXPECT_EQ(Field(EntityField::scale, s), 99);  // no shadow left: it shrinks
}

// Two runs of the same scripted frames from the same seed end alike.
TEST_F(ActorsTest, ScriptedFramesReplayExactly) {
    auto run = [] {
        // The second run starts from whatever the first one left, so the state, the player's slot
        // and the seed are all set again in here.
        CreateGameState(Difficulty::Nobilmente);
        SetPlayerSlot(kPlayerSlot);
        SetGameValue(GameField::areaState, AreaState::Playing);
        SeedRandom(2024);
        const int kinds[] = {EnemyKind::Spikeon, EnemyKind::Goliathe, EnemyKind::Wafflio,
                             EnemyKind::Azteca,  EnemyKind::Tessa,    EnemyKind::Mishwing,
                             EnemyKind::Siphone, EnemyKind::Cow};
        std::vector<int> slots;
        for (int i = 0; i < 8; ++i) slots.push_back(SpawnOnPlane(40 + 50 * i, 200, kinds[i]));
        for (int frame = 0; frame < 200; ++frame) {
            ResetDrawList();
            SetGameValue(GameField::areaFrame, frame);
            if (frame % 20 == 0) {
                // Strikes wherever each enemy has moved to, ten times over the run, at frames 0,
                // 20 and so on to 180.
                for (int s : slots) HitEnemies(Field(EntityField::posX, s), 200, 1, 900);
            }
            UpdateActors();
        }
        uint64_t hash = 1469598103934665603ull;
        for (int f = 0; f < kEntityFields; ++f) {
            for (int i = 0; i < kEntitySlots; ++i) {
                // Xor and multiply in a fixed order make the hash depend on where a value stands,
                // not just on which values occur. The cast keeps a negative value from spreading
                // its sign into the upper 32 bits.
                hash = (hash ^ static_cast<uint32_t>(EntityTable[f][i])) * 1099511628211ull;
            }
        }
        for (int f = 0; f < kEffectFields; ++f) {
            for (int i = 0; i < kEffectSlots; ++i) {
                hash = (hash ^ static_cast<uint32_t>(EffectPool[f][i])) * 1099511628211ull;
            }
        }
        // One more draw compares the generators as well: runs that took different amounts of
        // random numbers would most likely part here even with equal tables.
        return std::make_pair(hash, GetRandom(0x3FFFFFFF));
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    // Without a score, two runs in which no hit counted would also compare equal.
    EXPECT_GT(GetGameValue(GameField::score), 0);
}

}  // namespace

namespace {

TEST_F(ActorsTest, PoolScansFindLoneSlotsAtTheEdgesOfTheirBlocks) {
    // The scans pass over runs of free slots; a lone live slot at either end
    // of a run, or the pool's very last slot, is still visited in order.
    const std::vector<int> slots = {7, 8, 15, 17, 1000, 2399};
    for (int s : slots) {
        SetEntityValue(EntityField::type, s, EntityType::Enemy + EnemyKind::Generator);
        SetShotValue(ShotColumn::shotFlags, s, ShotFlag::Live);
        EffectPool[EffectField::effectType][s] = EffectType::Number;
        // Enough life to outlast the single update below.
        EffectPool[EffectField::life][s] = 10;
    }
    SetEntityValue(EntityField::type, kEntitySlots - 1, EntityType::Enemy + EnemyKind::Generator);
    EffectPool[EffectField::effectType][kEffectSlots - 1] = EffectType::Number;
    EffectPool[EffectField::life][kEffectSlots - 1] = 10;

    std::vector<int> entities = slots;
    entities.push_back(kEntitySlots - 1);
    ASSERT_EQ(BuildActorList(true), (int)entities.size());
    for (size_t k = 0; k < entities.size(); ++k) EXPECT_EQ(ActorList[k], entities[k]) << k;
    ASSERT_EQ(RebuildShotList(true), (int)slots.size());
    // Shots are read from index 1 of their list, actors from index 0.
    for (size_t k = 0; k < slots.size(); ++k) EXPECT_EQ(ShotList[k + 1], slots[k]) << k;
    UpdateEffects();
    std::vector<int> effects = slots;
    effects.push_back(kEffectSlots - 1);
    // An age of exactly 1 shows that the scan visited the slot once, neither missing nor repeating
    // it.
    for (int s : effects) EXPECT_EQ(EffectPool[EffectField::age][s], 1) << s;
    for (int s : slots) FreeShot(s);
    ClearEffects();
}

}  // namespace
