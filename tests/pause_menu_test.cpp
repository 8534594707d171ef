#include "screens/pause_menu.h"

#include <gtest/gtest.h>

#include "foundation/config.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"
#include "tests/screen_support.h"

namespace {

constexpr int kUp = PadBits::Up;
constexpr int kDown = PadBits::Down;
constexpr int kShot = PadBits::Shot;

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override { StartScreenTest(); }
    void TearDown() override { StopScreenTest(); }
};

TEST_F(PauseMenuTest, EachItemReturnsItsResultOnTheReleaseOfShot) {
    struct Case {
        std::vector<int> frames;
        int result;
        int pumps;  // frames the menu ran, the release frame included
    };
    const Case cases[] = {
        {{kShot, 0}, PauseResult::ContinueGame, 2},
        {{kUp, 0, kShot, 0}, PauseResult::ReturnTitle, 4},
        {{kDown, 0, kShot, 0}, PauseResult::RetryGame, 4},
        // Held directions move once; Up twice from the top wraps past CONFIG MENU.
        {{kDown, kDown, kDown, 0, kUp, 0, kShot, kShot, 0}, PauseResult::ContinueGame, 9},
        {{kUp, 0, kUp, 0, kUp, 0, kShot, 0}, PauseResult::RetryGame, 8},
    };
    for (const Case& c : cases) {
        ScriptInput(c.frames);
        EXPECT_EQ(RunPauseMenu(), c.result);
        EXPECT_EQ(ScriptedPumps(), c.pumps);
    }
}

TEST_F(PauseMenuTest, KeysHeldWhenItOpensDoNothingUntilReleased) {
    // PAUSE still held from the press that opened it, SHOT held with it.
    ScriptInput(HoldThen(PadBits::Pause | kShot, 30, {PadBits::Pause, 0}));
    EXPECT_EQ(RunPauseMenu(), PauseResult::ContinueGame);
    EXPECT_EQ(ScriptedPumps(), 31);  // confirmed on the frame SHOT let go
    // A direction pressed while SHOT is held does not move the cursor.
    ScriptInput({kShot, kShot | kDown, 0});
    EXPECT_EQ(RunPauseMenu(), PauseResult::ContinueGame);
}

TEST_F(PauseMenuTest, ClosingTheWindowReturnsMinusOne) {
    ScriptInput({kDown, 0}, 5);
    EXPECT_EQ(RunPauseMenu(), -1);
    EXPECT_EQ(ScriptedPumps(), 5);
}

TEST_F(PauseMenuTest, HelpLineOnlyInTheUprightScreen) {
    for (int direction : {ScreenDirection::Normal, ScreenDirection::TurnR, ScreenDirection::TurnL}) {
        StopScreenTest();
        StartScreenTest(direction);
        KitTestEnableCallLog(true);
        ScriptInput({kShot, 0});
        EXPECT_EQ(RunPauseMenu(), PauseResult::ContinueGame);
        const std::vector<std::string> texts = LoggedCalls("DrawText");
        EXPECT_EQ(texts.size(), direction == ScreenDirection::Normal ? 2u : 0u) << direction;
        // "ゲームに戻ります", the help of CONTINUE GAME, moved onto the playfield.
        if (!texts.empty()) {
            EXPECT_EQ(texts[0].rfind("DrawText(288,112,", 0), 0u) << texts[0];
        }
        KitTestEnableCallLog(false);
    }
}

}  // namespace
