/*
 * Checks what starting the system asks of the kit under different screen settings. Each test fills
 * a TestScreenSettings, lets StartTestKit run the start-up, and then reads the logged kit calls,
 * the screen getters and the config words. What the start-up looks at, such as the clock or the
 * video memory size, has to be set before StartTestKit.
 */
#include <gtest/gtest.h>

#include "foundation/config.h"
#include "foundation/system.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

// The logged calls up to the first one of `operation`, that one included.
std::vector<std::string> CallsUpTo(const std::string& operation) {
    std::vector<std::string> calls;
    for (const std::string& call : KitTestCallLog()) {
        calls.push_back(call);
        // The bracket keeps a longer name with the same beginning from matching. If the operation
        // was never called, the whole log comes back.
        if (call.rfind(operation + "(", 0) == 0) break;
    }
    return calls;
}

}  // namespace

TEST(InitSystem, StartsTheKitFromTheSettings) {
    TestScreenSettings settings;
    settings.screenDirection = ScreenDirection::TurnR;
    settings.frameControl = FrameControl::Timer;
    ASSERT_EQ(StartTestKit(settings, false), 0);
    // Compared as a whole list, so the order counts and no other logged call may come before
    // InitLibrary.
    std::vector<std::string> expected = {"SetScreenMode(640,480,32,-1)", "SetFlipWaitsVSync(0)",
                                         "ChangeWindowMode(1)", "SetWindowTitle(\"Velkari\")",
                                         "SetLogEnabled(0)", "InitLibrary()"};
    EXPECT_EQ(CallsUpTo("InitLibrary"), expected);
    EXPECT_EQ(GetScreenWidth(), 640);
    EXPECT_EQ(GetScreenHeight(), 480);
    EXPECT_EQ(GetScreenDirection(), ScreenDirection::TurnR);
    for (const char* call : {"SetDrawFilterMode(1)", "SetBlankImageAlpha(1)", "SetCursorVisible(0)",
                             "SetDrawTarget(-2)", "SetDefaultFontSize(12)",
                             "SetDefaultFontWeight(3)", "SetFontType(1)"}) {
        std::string op = std::string(call).substr(0, std::string(call).find('('));
        // LoggedCalls must return this one entry, so a second call of the same operation fails
        // even with equal arguments.
        EXPECT_EQ(LoggedCalls(op), std::vector<std::string>{call});
    }
    // The loading screen: a black screen and the message near the bottom.
    std::vector<std::string> rects = LoggedCalls("DrawRect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(CallNumbers(rects[0]), (std::vector<double>{0, 0, 640, 480, static_cast<double>(GetBlackColour()), 1}));
    std::vector<std::string> texts = LoggedCalls("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(CallNumbers(texts[0])[0], 4);
    // 464 is 16 above the bottom edge of the 480 line screen.
    EXPECT_EQ(CallNumbers(texts[0])[1], 464);
    EXPECT_EQ(LoggedCalls("FlipScreen").size(), 1u);
    EXPECT_EQ(GetConfigValue(ConfigWord::colourMode), 0);
    StopTestKit();
}

TEST(InitSystem, UprightScreenVSyncAndSixteenBits) {
    TestScreenSettings settings;
    settings.frameControl = FrameControl::VSync;
    settings.colourMode = 1;
    ASSERT_EQ(StartTestKit(settings, false), 0);
    std::vector<std::string> start = CallsUpTo("InitLibrary");
    // Guards the two indexed reads below against a short log.
    ASSERT_GE(start.size(), 2u);
    EXPECT_EQ(start[0], "SetScreenMode(800,600,16,-1)");
    EXPECT_EQ(start[1], "SetFlipWaitsVSync(1)");
    EXPECT_EQ(GetScreenWidth(), 800);
    EXPECT_EQ(GetScreenHeight(), 600);
    EXPECT_EQ(GetScreenDirection(), ScreenDirection::Normal);
    EXPECT_EQ(GetWhiteColour(), MakeColor(255, 255, 255));
    StopTestKit();
}

TEST(InitSystem, LittleVideoMemoryFallsBackToSixteenBitsAndKeepsIt) {
    TestScreenSettings settings;
    settings.screenDirection = ScreenDirection::TurnR;
    settings.colourMode = 0;
    KitTestSetVideoMemorySize(50000000);
    ASSERT_EQ(StartTestKit(settings, false), 0);
    // The 32 bit mode is set first and then replaced, so both calls are in the log, in this order.
    EXPECT_EQ(LoggedCalls("SetScreenMode"),
              (std::vector<std::string>{"SetScreenMode(640,480,32,-1)", "SetScreenMode(640,480,16,-1)"}));
    EXPECT_EQ(GetConfigValue(ConfigWord::colourMode), 1);  // kept for the next save
    StopTestKit();
    // The size outlives StopTestKit, so it is put back for the tests that follow.
    KitTestSetVideoMemorySize(256 * 1024 * 1024);
}

TEST(InitSystem, TheLoadingScreenRedrawsAtMostEvery16Ms) {
    // Its first call draws even with the clock just past 0.
    TestScreenSettings settings;
    settings.clock = 3;
    ASSERT_EQ(StartTestKit(settings, false), 0);
    EXPECT_EQ(LoggedCalls("FlipScreen").size(), 1u);
    int draws = 0;
    // The clock runs from 3 to 42. The start-up drew at 3, so the next draws fall due at 3 + 16 =
    // 19 and 19 + 16 = 35; the one after, at 51, is out of reach.
    for (int step = 0; step < 40; ++step) {
        // Emptied on each step, so a flip is counted once.
        KitTestClearCallLog();
        SetLogEnabled(0);
        KitTestSetClock(3 + step);
        DrawLoadingScreen();
        draws += static_cast<int>(LoggedCalls("FlipScreen").size());
    }
    // Redrawn at 19 and 35 only.
    EXPECT_EQ(draws, 2);
    StopTestKit();
}
