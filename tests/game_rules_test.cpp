/*
 * Steps UpdateStage frame by frame over a game state set by hand and checks the rules of an area:
 * respawn, game over, the boss going down, the time limit, purchases, tints and weather. The stage
 * double logs calls such as spawnPlayer or playSe as text, so their order and arguments are
 * compared as strings. The script counter is parked on an End, which leaves the rules to act
 * alone. A test without PutPlayerInPlay has no living player, and the respawn and game over counts
 * then run.
 */
#include "core/stage/game_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/stage/stage_script.h"
#include "core/world/world.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "tests/stage_double.h"

namespace {

namespace F = GameField;
using Calls = std::vector<std::string>;

constexpr int kParkedPc = kScriptWords - 1;  // an End the script rests on

class GameRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the entity table as well, so the tests that call SetUp again for each row do not
        // keep the last row's player.
        CreateGameState(Difficulty::Allemande);
        StageDouble::Install();
        // UpdateStage runs the script before the rules, so the counter needs an End to stand on.
        // StageScript outlives the fixture, which is why TearDown clears the word again.
        StageScript[kParkedPc] = ScriptOp::End;
        SetGameValue(F::scriptPc, kParkedPc);
        SetGameValue(F::areaState, AreaState::Playing);
        // Only names the slot. The entity in it has no type until PutPlayerInPlay sets one, and
        // until then no player is alive.
        SetPlayerSlot(kPlayerSlot);
    }
    void TearDown() override {
        StageDouble::Remove();
        StageScript[kParkedPc] = 0;
    }
    void PutPlayerInPlay(int doll) {
        SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
        SetPlayerValue(PlayerField::doll, doll);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) UpdateStage();
    }
};

TEST_F(GameRulesTest, NextDollSpawnsOnThe120thFrameWithoutOne) {
    SetGameValue(F::nextDoll, 5);
    // The doll named by nextDoll needs stock of its own: + 5 is the field of doll 5.
    SetGameValue(F::dollStock + 5, 2);
    Run(kRespawnFrames - 1);
    EXPECT_TRUE(StageDouble::Calls("spawnPlayer").empty());
    // The timer counts the frames without a player: 119 after 119 frames, then the spawn on the
    // next frame sets it back to 0.
    EXPECT_EQ(GetGameValue(F::reloadTimer), 119);
    Run(1);
    EXPECT_EQ(StageDouble::Calls("spawnPlayer"), Calls{"spawnPlayer(5)"});
    EXPECT_EQ(GetGameValue(F::reloadTimer), 0);
    EXPECT_EQ(GetGameValue(F::areaState), AreaState::Playing);
}

TEST_F(GameRulesTest, GameIsOverOnThe300thFrameWithoutStockOrTime) {
    struct Case {
        int stock, timeLeft;
    };
    // Either lack is enough. The second row has three dolls left, but timeLeft 1 is the value a
    // spent time limit rests on, so nothing may spawn when the count passes the 120th frame.
    for (Case c : {Case{0, 0}, Case{3, 1}}) {
        SetUp();
        SetGameValue(F::dollStock, c.stock);
        SetGameValue(F::timeLeft, c.timeLeft);
        Run(kGameOverFrames - 1);
        EXPECT_EQ(GetGameValue(F::areaState), AreaState::Playing) << "stock " << c.stock;
        Run(1);
        EXPECT_EQ(GetGameValue(F::areaState), AreaState::GameOver) << "stock " << c.stock;
        EXPECT_TRUE(StageDouble::Calls("spawnPlayer").empty());
    }
}

TEST_F(GameRulesTest, LivingPlayerLeavesTheReloadTimerAlone) {
    PutPlayerInPlay(0);
    SetGameValue(F::reloadTimer, 7);  // the player update counts it while SHOT is held
    // Longer than the 120 frames of a respawn, so a timer counted by mistake would show.
    Run(200);
    EXPECT_EQ(GetGameValue(F::reloadTimer), 7);
    EXPECT_EQ(GetGameValue(F::areaState), AreaState::Playing);
}

TEST_F(GameRulesTest, BossDownClearsOnThe480thFrameAwardingAfterEachCount) {
    PutPlayerInPlay(3);
    // The doll in play goes back into its stock when the area is cleared: 1 becomes 2, and the ten
    // further frames at the end must not make it 3.
    SetGameValue(F::dollStock + 3, 1);
    SetGameValue(F::areaState, AreaState::BossDown);
    // Lightening takes 1 a frame, so this reaches 0 long before the clear and must then stay
    // there, not go negative.
    SetGameValue(F::darkness, 5);
    SetGameValue(F::reloadTimer, 50);
    SetGameValue(F::bossBar, 400);
    SetGameValue(F::bossPlate, 56);
    Run(kBossDownClearFrames - 1);
    EXPECT_EQ(GetGameValue(F::areaState), AreaState::BossDown);
    // The boss bar keeps its value through all 479 frames before the clear and goes to 0 only with
    // it.
    EXPECT_EQ(GetGameValue(F::bossBar), 400);
    Run(1);
    EXPECT_EQ(GetGameValue(F::areaState), AreaState::Cleared);
    EXPECT_EQ(GetGameValue(F::tallyTimer), 480);
    EXPECT_EQ(GetGameValue(F::bossBar), 0);
    EXPECT_EQ(GetGameValue(F::bossPlate), 0);
    EXPECT_EQ(GetGameValue(F::dollStock + 3), 2);
    EXPECT_EQ(GetGameValue(F::darkness), 0);
    EXPECT_EQ(GetGameValue(F::reloadTimer), 0);
    // One award call a frame, each after the tally timer was counted: the
    // award's own test of 240 therefore sees that value exactly once.
    Calls expected;
    for (int t = 1; t <= 480; ++t) expected.push_back("awardAreaBonus(" + std::to_string(t) + ")");
    EXPECT_EQ(StageDouble::Calls("awardAreaBonus"), expected);
    Run(10);  // cleared: the rules rest
    EXPECT_EQ(StageDouble::Calls("awardAreaBonus").size(), 480u);
    EXPECT_EQ(GetGameValue(F::dollStock + 3), 2);
}

TEST_F(GameRulesTest, BossDownGivesNothingBackForTheBombFormOrNoPlayer) {
    struct Case {
        bool alive;
        int doll;
    };
    // Stock fields exist for dolls 0 to 12, so form 14 has none to give back to, and bgTile is
    // watched for a stray write. In the second row doll 0 has a stock of 4, but with no player
    // alive it must not grow to 5.
    for (Case c : {Case{true, 14}, Case{false, 0}}) {
        SetUp();
        if (c.alive) PutPlayerInPlay(c.doll);
        SetGameValue(F::dollStock, 4);
        SetGameValue(F::bgTile, 3077);
        SetGameValue(F::areaState, AreaState::BossDown);
        Run(kBossDownClearFrames);
        EXPECT_EQ(GetGameValue(F::areaState), AreaState::Cleared);
        EXPECT_EQ(SumDollStock(), 4);
        EXPECT_EQ(GetGameValue(F::bgTile), 3077);
        EXPECT_TRUE(StageDouble::Calls("spawnPlayer").empty());  // no respawn in BossDown
        EXPECT_EQ(GetGameValue(F::reloadTimer), 0);
    }
}

TEST_F(GameRulesTest, BossDownLightensTheBackgroundExceptInArea4) {
    SetGameValue(F::areaState, AreaState::BossDown);
    SetGameValue(F::area, 4);
    SetGameValue(F::darkness, 120);
    // Ten frames change nothing in area 4, while the next ten in area 5 take 1 each: 120 becomes
    // 110.
    Run(10);
    EXPECT_EQ(GetGameValue(F::darkness), 120);
    SetGameValue(F::area, 5);
    Run(10);
    EXPECT_EQ(GetGameValue(F::darkness), 110);
}

TEST_F(GameRulesTest, TimeLimitRunsOutIntoOvertime) {
    PutPlayerInPlay(0);
    SetGameValue(F::timeLeft, 4);
    // Starting at frame 13 with 4 left puts the end of the time on frame 15. The longer run after
    // it then covers frames 16 to 32.
    SetGameValue(F::areaFrame, 13);
    Run(2);  // frames 13 and 14
    EXPECT_EQ(GetGameValue(F::timeLeft), 2);
    EXPECT_TRUE(StageDouble::log.empty());
    Run(1);  // frame 15: time over
    EXPECT_EQ(GetGameValue(F::timeLeft), 1);
    EXPECT_EQ(StageDouble::log, (Calls{"requestDollPanelRedraw()", "playSe(22)"}));
    EXPECT_EQ(GetGameValue(F::overtime), 0);
    StageDouble::log.clear();
    Run(17);  // frames 16 to 32
    // Overtime starts on the frame after the one that ended the time, so it equals the 17 frames
    // run. That span takes in both ends of a 16-frame interval, hence two sounds and not one.
    EXPECT_EQ(GetGameValue(F::overtime), 17);
    EXPECT_EQ(StageDouble::log, (Calls{"playSe(24)", "playSe(24)"}));
    EXPECT_EQ(GetGameValue(F::timeLeft), 1);
}

TEST_F(GameRulesTest, HeldTimeLimitStandsStill) {
    PutPlayerInPlay(0);
    SetGameValue(F::timeLeft, 100);
    SetGameValue(F::stageFlags, StageFlag::HoldTimeLimit);
    Run(50);
    EXPECT_EQ(GetGameValue(F::timeLeft), 100);
}

TEST_F(GameRulesTest, ScriptRunsBeforeTheRulesOnTheSameFrame) {
    PutPlayerInPlay(0);
    // A Set takes three words: the operation, the field and the value. The rules count the new
    // 5940 down on the same frame, giving 5939; if they ran first, it would still read 5940.
    StageScript[kParkedPc - 4] = ScriptOp::Set;
    StageScript[kParkedPc - 3] = F::timeLeft;
    StageScript[kParkedPc - 2] = 5940;
    StageScript[kParkedPc - 1] = ScriptOp::End;
    SetGameValue(F::scriptPc, kParkedPc - 4);
    Run(1);
    EXPECT_EQ(GetGameValue(F::timeLeft), 5939);
    EXPECT_EQ(GetGameValue(F::areaFrame), 1);
    // The script table is shared between tests, so the four words written here are cleared again;
    // TearDown sees to the parked one.
    for (int i = 1; i <= 4; ++i) StageScript[kParkedPc - i] = 0;
}

TEST_F(GameRulesTest, SoloVoyageBuysEvery8FramesAndPaysForAFullStock) {
    struct Case {
        // A plain function pointer, so the lambdas in the rows cannot capture anything and act on
        // the game state directly.
        bool (*buy)(int doll);
        Calls popups;
        int score;
    };
    const Case cases[] = {
        {[](int d) {
             AddGameValue(F::dollStock + d, 1);
             return true;
         },
         {"showPopup(4,552,3,30)"}, 0},
        {[](int) {
             // Raises the cap and leaves the stock alone. The rule has to tell this from a normal
             // purchase: it shows popup 4 in place of 3 and pays 20000 points.
             AddGameValue(F::stockCap, 1);  // stock at the cap: the cap grows
             return true;
         },
         {"showPopup(4,552,4,30)"}, 20000},
        {[](int) { return false; }, {}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PutPlayerInPlay(3);
        SetGameValue(F::gameFlags, GameFlag::SoloVoyage);
        SetGameValue(F::nextDoll, 3);
        SetGameValue(F::dollStock + 3, 12);
        // Frame 1 leaves seven frames before 8, the next multiple of 8, so the first seven must
        // log nothing at all.
        SetGameValue(F::areaFrame, 1);
        StageDouble::buyDoll = c.buy;
        Run(7);  // frames 1 to 7: no purchase
        EXPECT_TRUE(StageDouble::log.empty());
        Run(1);  // frame 8
        EXPECT_EQ(StageDouble::Calls("buyDoll"), Calls{"buyDoll(3)"});
        EXPECT_EQ(StageDouble::Calls("showPopup"), c.popups);
        EXPECT_EQ(GetGameValue(F::score), c.score);
        // The sound and the panel redraw come with the popup; a refused purchase brings none of
        // them.
        const size_t after = c.popups.empty() ? 0 : 1;
        EXPECT_EQ(StageDouble::Calls("playSe").size(), after);
        EXPECT_EQ(StageDouble::Calls("requestDollPanelRedraw").size(), after);
    }
}

TEST_F(GameRulesTest, ManaTintAndWhiteFlashStep) {
    struct Case {
        int slow, tint, tintAfter, flash, flashAfter;
    };
    // The tint rises by 1 while slowMotion is not 0, up to 32, and otherwise falls by 1 down to 0.
    // The flash is first held to 280 and then loses 1, so 300 and 280 both give 279, and 0 stays
    // 0.
    const Case cases[] = {{1, 0, 1, 0, 0}, {1, 32, 32, 300, 279}, {0, 32, 31, 280, 279},
                          {0, 0, 0, 1, 0}, {3, 5, 6, 5, 4}};
    for (const Case& c : cases) {
        PutPlayerInPlay(0);
        SetGameValue(F::slowMotion, c.slow);
        SetGameValue(F::manaTint, c.tint);
        SetGameValue(F::whiteFlash, c.flash);
        Run(1);
        EXPECT_EQ(GetGameValue(F::manaTint), c.tintAfter) << c.tint;
        EXPECT_EQ(GetGameValue(F::whiteFlash), c.flashAfter) << c.flash;
    }
}

TEST_F(GameRulesTest, WeatherFallsEvery8FramesDrawingSizeThenX) {
    PutPlayerInPlay(0);
    SetGameValue(F::stageFlags, StageFlag::Weather);
    SeedRandom(5);
    // These draws repeat what the first particle takes from the same seed, so the order matters:
    // size before x. An r of 8 would give 16, 120 and 1024 in the expected call.
    const int r = 8 + GetRandom(8);
    const int x = GetRandom(480);
    SeedRandom(5);
    Run(9);  // frames 0 to 8: particles on 0 and 8
    const auto effects = StageDouble::Calls("spawnFadeEffect");
    ASSERT_EQ(effects.size(), 2u);
    // Only the first particle is compared in full, since the one on frame 8 uses later draws.
    EXPECT_EQ(effects[0], "spawnFadeEffect(" + std::to_string(x) + ",-128," + std::to_string(2 * r) +
                              "," + std::to_string(10 * r + 40) + ",256," +
                              std::to_string(128 * r) + ",3074,240,1)");
}

}  // namespace
