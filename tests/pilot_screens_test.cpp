// The search pilot's screens between areas: the shop spends the gems on the
// planned doll first and the select (or SOLO VOYAGE's) picks it; the area's
// first block records what was chosen.

#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/dolls/doll_price.h"
#include "core/dolls/dolls.h"
#include "foundation/replay.h"
#include "platform/kit_test.h"
#include "screens/doll_select.h"
#include "tests/foundation_support.h"
#include "tools/demogen/pilot_game.h"

namespace {

constexpr int kBlock = kReplayHeaderWords;  // the first area's block

int BlockWord(int word) { return GetReplayValue(kBlock + word); }

class PilotScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnterScratchDirectory("pilot_screens"); }
    static void TearDownTestSuite() { RestoreWorkingDirectory(); }
    void SetUp() override {
        ASSERT_EQ(StartTestKit(), 0);
        KitTestEnableCallLog(false);
    }
    void TearDown() override { StopTestKit(); }
};

TEST_F(PilotScreensTest, ThePlannedDollIsBoughtAndPicked) {
    struct Case {
        const char* name;
        int area;
        int flags;
        int doll;
        int minStock;   // of the planned doll
    } cases[] = {
        {"mission shop and select, after the shopkeeper's scene", 1,
         GameFlag::Base | GameFlag::Mission, DollKind::Dimbula, 2},
        {"mission shop and select", 3, GameFlag::Base | GameFlag::Mission, DollKind::Sikkim, 2},
        {"SOLO VOYAGE select", 0, GameFlag::Base | GameFlag::SoloVoyage, DollKind::Clover, 3},
    };
    for (const Case& c : cases) {
        PilotPlan plan;
        plan.area = c.area;
        plan.flags = c.flags;
        plan.doll = c.doll;
        plan.missionGems = 2500;
        plan.search.passLimit = 60;  // the area is quit soon after it starts
        PilotOutcome outcome;
        ASSERT_TRUE(RecordPilotGame(plan, "pilot.rpy", &outcome)) << c.name;
        ASSERT_EQ(BlockWord(AreaBlock::marker), kAreaMarker) << c.name;
        EXPECT_EQ(BlockWord(AreaBlock::nextDoll), c.doll) << c.name;
        EXPECT_EQ(outcome.firstDoll, c.doll) << c.name;
        EXPECT_GE(BlockWord(AreaBlock::dollStock + c.doll), c.minStock) << c.name;
        if (c.flags & GameFlag::Mission) {
            // Nothing offered was left that the gems still buy.
            const int gems = BlockWord(AreaBlock::gems);
            for (int d = 0; d < GetOfferedDollCount(); ++d)
                EXPECT_GT(GetDollPrice(d), gems) << c.name << ", doll " << d;
        }
    }
}

}  // namespace
