/*
 * Checks that a recorded game, played back from its replay file, goes through the same world
 * states pass by pass. The fixture records one scripted game before each test and keeps its trace;
 * the tests play the file back under various options and compare the traces, where an empty text
 * means no difference. The last two tests check the comparison itself: distant passes must differ,
 * and a change made during playback must be reported with its pass and field.
 */
#include "tests/determinism.h"

#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "foundation/frame.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

class DeterminismTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown. The
    // directory is entered before recording because the replay has a relative name.
    void SetUp() override {
        EnterScratchDirectory("determinism");
        ASSERT_EQ(StartTestKit(), 0);
        KitTestEnableCallLog(false);
        recorded = RecordScriptedGame(game, "scripted.rpy");
        ASSERT_EQ(recorded.size(), (size_t)game.quitPass + 16);
    }
    void TearDown() override {
        StopTestKit();
        RestoreWorkingDirectory();
    }

    ScriptedGame game;
    WorldTrace recorded;
};

TEST_F(DeterminismTest, PlaybackMatchesTheRecordingPassForPass) {
    struct Case {
        const char* name;
        bool skipDrawing, fastForward, drawingOff;
    } cases[] = {{"drawn", false, false, false},
                 {"half drawn", true, false, false},
                 {"fast-forward", false, true, false},
                 {"drawing off", false, false, true}};
    for (const Case& c : cases) {
        PlaybackOptions options;
        options.skipDrawing = c.skipDrawing;
        options.fastForward = c.fastForward;
        options.drawingOff = c.drawingOff;
        int undrawn = 0;  // passes the loop left undrawn
        // The hook only reads the state, so counting does not alter the played trace. In
        // fast-forward, a pass whose gameAge is a multiple of 16 does not count as undrawn.
        options.tamper = [&undrawn](int) {
            const bool fast = GetGameValue(GameField::fastForward) > 0 &&
                              GetGameValue(GameField::gameAge) % 16 > 0;
            if (IsDrawSkipped() || fast) ++undrawn;
        };
        const WorldTrace played = PlayBackReplay("scripted.rpy", game, options);
        EXPECT_EQ(CompareWorldTraces(recorded, played), "") << c.name;
        const int passes = (int)played.size();
        // For 320 passes this gives 320 with drawing off, 160 half drawn, 320 - 20 - 1 = 299 in
        // fast-forward and 0 when drawn.
        const int expected = c.drawingOff    ? passes
                             : c.skipDrawing ? passes / 2
                             : c.fastForward ? passes - passes / 16 - 1
                                             : 0;
        EXPECT_NEAR(undrawn, expected, 2) << c.name;
    }
}

TEST_F(DeterminismTest, WithDrawingOffNothingReachesTheScreen) {
    // The whole game with its enemies, bullets and effects, and not one
    // drawing, blend, tint, clip, capture or flip call of the kit.
    KitTestClearCallLog();
    KitTestEnableCallLog(true);
    PlaybackOptions options;
    options.drawingOff = true;
    const WorldTrace played = PlayBackReplay("scripted.rpy", game, options);
    KitTestEnableCallLog(false);
    EXPECT_EQ(CompareWorldTraces(recorded, played), "");
    std::string drawing;
    for (const std::string& call : KitTestCallLog()) {
        for (const char* prefix : {"Draw", "SetDraw", "SetBlend", "SetClip", "Capture", "Flip",
                                   "WaitVerticalBlank"}) {
            // rfind from position 0 matches a prefix only. Once 200 characters are collected no
            // more calls are added, which keeps a failure message short.
            if (call.rfind(prefix, 0) == 0 && drawing.size() < 200) drawing += call + " ";
        }
    }
    EXPECT_EQ(drawing, "");
}

TEST_F(DeterminismTest, TheWorldMovesDuringTheGame) {
    // A harness comparing frozen worlds would prove nothing.
    EXPECT_NE(CompareWorldTraces({recorded[10]}, {recorded[300]}), "");
}

TEST_F(DeterminismTest, FirstDifferingPassAndItsFieldAreNamed) {
    PlaybackOptions options;
    options.tamper = [](int pass) {
        if (pass == 37) AddGameValue(GameField::score, 1);
    };
    std::string report = CompareWorldTraces(recorded, PlayBackReplay("scripted.rpy", game, options));
    // Only the start of the report is compared, because the values after it depend on the game.
    EXPECT_EQ(report.rfind("pass 37: GameState field 51 (score) recorded ", 0), 0u) << report;

    options.tamper = [](int pass) {
        if (pass == 120) GetRandom(9);  // one draw too many
    };
    report = CompareWorldTraces(recorded, PlayBackReplay("scripted.rpy", game, options));
    EXPECT_EQ(report, "pass 120: Random field 0 (generator state)");

    options.tamper = [](int pass) {
        if (pass == 200) SetEntityValue(EntityField::hp, 2700, 5);
    };
    report = CompareWorldTraces(recorded, PlayBackReplay("scripted.rpy", game, options));
    EXPECT_EQ(report, "pass 200: EntityTable field 7 (hp)");
}

}  // namespace
