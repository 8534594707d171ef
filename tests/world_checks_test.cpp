// The promises the game-loop fuzz target checks after every pass: a demo
// keeps them all the way through, and each kind of breakage planted in a
// world in the middle of an area is named.

#include "tests/fuzz/support/world_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "flow/area_loop.h"
#include "flow/game_flow.h"
#include "flow/world_snapshot.h"
#include "foundation/frame.h"
#include "foundation/replay.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

// Replays a recorded demo through the area loop with drawing off and asks FindBrokenPromise for
// its verdict. One test plays the demo to its end and expects no complaint after any pass. The
// other saves the world at pass 900, then damages a restored copy in a different way for each case
// and expects a message that names the damage. The fixture starts the kit, loads the demo and sets
// up the game, while each test calls BeginAreaLoop itself and starts its watch before the first
// pass it checks.
constexpr int kPlantPass = 900;  // the world the breakages are planted in

const char kDemo[] = VELKARI_SOURCE_DIR "/assets/demos/zqdemo0.rpy";

int NoMessages() { return 0; }

class WorldChecksTest : public ::testing::Test {
protected:
    // The replay has to be loaded before SetupGame, because the area to start comes from its
    // header. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_EQ(StartTestKit(), 0);
        KitTestEnableCallLog(false);
        SetDrawingOff(true);
        gReplaySearchPump = NoMessages;
        ASSERT_EQ(LoadReplayFile(kDemo), 1);
        ASSERT_EQ(SetupGame(GetReplayValue(ReplayHeader::lastArea), GameFlag::Replay | GameFlag::Base, 0), 0);
    }
    // The message pump and the drawing switch outlive the fixture, so both are put back for
    // whichever test runs next.
    void TearDown() override {
        gReplaySearchPump = ProcessMessages;
        SetDrawingOff(false);
        StopTestKit();
    }
};

TEST_F(WorldChecksTest, ADemoKeepsEveryPromiseOnEveryPass) {
    ASSERT_EQ(BeginAreaLoop(), 0);
    WorldWatch watch = StartWorldWatch();
    int pass = 0;
    for (; IsAreaLoopRunning(); ++pass) {
        ASSERT_EQ(RunAreaPass(), 0);
        const char* broken = FindBrokenPromise(&watch);
        ASSERT_EQ(broken, nullptr) << broken << " on pass " << pass;
    }
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Cleared);
    // Guards against an empty success: a demo that ended after a few passes would leave the loop
    // above with almost nothing to check.
    EXPECT_GT(pass, 10000);
}

// Finds the first enemy slot, or the first free one when enemy is false. With no match it returns
// kLastDynamicSlot, so a caller can't tell "none" from a match in that very slot; the ASSERT_LT
// below treats both as none.
int FirstSlotOfType(bool enemy) {
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = EntityTable[EntityField::type][s];
        if (enemy ? (type & EntityType::Enemy) != 0 : type == EntityType::Free) return s;
    }
    return kLastDynamicSlot;
}

TEST_F(WorldChecksTest, EachBreakageIsNamed) {
    ASSERT_EQ(BeginAreaLoop(), 0);
    for (int pass = 0; pass < kPlantPass; ++pass) ASSERT_EQ(RunAreaPass(), 0);
    ASSERT_LT(FirstSlotOfType(true), kLastDynamicSlot) << "no enemy to plant in";
    std::vector<char> world(WorldSnapshotBytes());
    ASSERT_TRUE(SaveWorld(world.data(), world.size()));
    // The text must appear word for word in the message. Some texts hold literal numbers that
    // follow from constants: "actor list of 401" is kActorListSize + 1, so a change to that size
    // means changing the text too.
    struct Case {
        const char* named;  // found in what FindBrokenPromise says
        std::function<void()> plant;
    } cases[] = {
        {"slot 0", [] { EntityTable[EntityField::hp][0] = 5; }},
        {"unknown type", [] { EntityTable[EntityField::type][FirstSlotOfType(false)] = EntityType::Enemy + 87; }},
        {"parent slot", [] { EntityTable[EnemyField::parent][FirstSlotOfType(true)] = kEntitySlots; }},
        {"child 3", [] { EntityTable[EnemyField::child + 3][FirstSlotOfType(true)] = -1; }},
        {"actor list of 401", [] { SetActorListCounts(kActorListSize + 1, 0); }},
        {"shot slot 2399", [] { ShotPool[ShotColumn::shotFlags][2399] = ShotFlag::Live | ShotFlag::EnemyBullet; }},
        {"effect slot 10 has type 9", [] { EffectPool[EffectField::effectType][10] = 9; }},
        {"score -1", [] { SetGameValue(GameField::score, -1); }},
        {"gems -3", [] { SetGameValue(GameField::gems, -3); }},
        {"stock of doll 4", [] { SetGameValue(GameField::dollStock + 4, -1); }},
        {"replay moved", [] { AdvanceReplay(); }},
    };
    for (const Case& c : cases) {
        // Each case starts from the same saved world, so one case's damage can't set off the
        // message expected of the next.
        ASSERT_TRUE(RestoreWorld(world.data(), world.size()));
        WorldWatch watch = StartWorldWatch();
        ASSERT_EQ(RunAreaPass(), 0);
        // The restored world must pass before anything is planted; otherwise a later message might
        // come from the restore and not from the plant.
        ASSERT_EQ(FindBrokenPromise(&watch), nullptr) << c.named;
        ASSERT_EQ(RunAreaPass(), 0);
        // Planted after the pass and checked at once, so no pass gets the chance to overwrite or
        // act on the damage.
        c.plant();
        const char* broken = FindBrokenPromise(&watch);
        ASSERT_NE(broken, nullptr) << c.named;
        EXPECT_NE(std::string(broken).find(c.named), std::string::npos) << broken;
    }

    // An area whose fade-out never finishes.
    ASSERT_TRUE(RestoreWorld(world.data(), world.size()));
    WorldWatch watch = StartWorldWatch();
    SetGameValue(GameField::areaState, AreaState::Cleared);
    AreaLoop.fade = -1000;
    const char* broken = nullptr;
    // This breakage shows only as passes go by, so the check is repeated and stops at the first
    // message. After 40 silent passes, broken is still null and the next assertion fails.
    for (int pass = 0; pass < 40 && broken == nullptr; ++pass) {
        ASSERT_EQ(RunAreaPass(), 0);
        broken = FindBrokenPromise(&watch);
    }
    ASSERT_NE(broken, nullptr);
    EXPECT_NE(std::string(broken).find("still runs"), std::string::npos) << broken;
}

}  // namespace
