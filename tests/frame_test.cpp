#include <gtest/gtest.h>

#include <map>

#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/graphics.h"
#include "foundation/sound.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

// What one EndFrame did, read from the call log.
struct FrameCalls {
    int flips = 0;
    int blanks = 0;
    int draws = 0;
    int volumes = 0;
};

FrameCalls RunFrame() {
    KitTestClearCallLog();
    ProcessMessages();
    EndFrame();
    FrameCalls f;
    f.flips = static_cast<int>(LoggedCalls("FlipScreen").size());
    f.blanks = static_cast<int>(LoggedCalls("WaitVerticalBlank").size());
    f.draws = static_cast<int>(LoggedCalls("DrawImageRotated").size());
    f.volumes = static_cast<int>(LoggedCalls("SetSoundVolume").size());
    return f;
}

// Sets the virtual clock for the next reading (a kit call first, so the
// reading does not count as a busy wait's repeat).
void SetClock(int ms) {
    ResetTint();
    KitTestSetClock(ms);
}

class FrameTest : public ::testing::Test {
protected:
    void Start(int frameRate, int frameControl) {
        TestScreenSettings settings;
        settings.frameRate = frameRate;
        settings.frameControl = frameControl;
        ASSERT_EQ(StartTestKit(settings), 0);
        CreateGameState(0);
        ResetFrameTiming();
    }
    void TearDown() override { StopTestKit(); }
};

}  // namespace

// Flip costs: free, and 5 ms of drawing as a software rasteriser spends in
// the flip. Whatever it costs, it falls inside the next interval.
constexpr int kFlipCosts[] = {0, 5};

TEST_F(FrameTest, SixtyFramesTakeTwentyShortAndFortyLongIntervals) {
    for (int flipCost : kFlipCosts) {
        Start(FrameRate::Fps60, FrameControl::Timer);
        KitTestSetFlipCost(flipCost);
        EndFrame();   // the first mark
        std::map<int, int> intervals;
        const int first = FrameTiming.pacingMark;
        int mark = first;
        for (int i = 0; i < 60; ++i) {
            FrameCalls f = RunFrame();
            EXPECT_EQ(f.flips, 1);
            intervals[FrameTiming.pacingMark - mark] += 1;
            mark = FrameTiming.pacingMark;
        }
        EXPECT_EQ(intervals, (std::map<int, int>{{16, 20}, {17, 40}})) << "flip " << flipCost;
        EXPECT_EQ(mark - first, 1000) << "flip " << flipCost;
        // Sixty frames from one measurement to the next take a whole second.
        for (int i = 0; i < 60; ++i) RunFrame();
        EXPECT_EQ(FrameTiming.fpsTimes100, 6000) << "flip " << flipCost;
        StopTestKit();
    }
}

TEST_F(FrameTest, ALateFrameIsNotMadeUpAndTheClockWrapDoesNotHang) {
    Start(FrameRate::Fps60, FrameControl::Timer);
    KitTestSetFlipCost(5);
    RunFrame();
    KitTestAdvanceClock(40);   // a stall: the next frame runs without waiting
    int before = FrameTiming.pacingMark;
    RunFrame();
    EXPECT_EQ(FrameTiming.pacingMark - before, 5 + 40);   // the flip and the stall
    // Then the rhythm again, from the mark the late frame took.
    for (int i = 0; i < 3; ++i) {
        int mark = FrameTiming.pacingMark;
        RunFrame();
        int interval = FrameTiming.pacingMark - mark;
        EXPECT_TRUE(interval == 16 || interval == 17) << interval;
    }

    // The clock wrapped 6 ms after the mark: the wait ends 16 or 17 ms after
    // the mark, on the far side of the wrap.
    FrameTiming.pacingMark = 0x7FFFFFFF - 5;
    KitTestSetClock(2);
    RunFrame();
    EXPECT_TRUE(FrameTiming.pacingMark == 10 || FrameTiming.pacingMark == 11)
        << FrameTiming.pacingMark;
}

TEST_F(FrameTest, ThirtyFpsDrawsEveryOtherFrame) {
    for (int control : {FrameControl::Timer, FrameControl::VSync}) {
        Start(FrameRate::Fps30, control);
        KitTestSetFlipCost(5);
        SetConfigValue(ConfigWord::bgmVolume, 100);
        PlayBgm(-1);
        PlayBgm(3);
        DuckBgm();    // 25, climbing on drawn frames only
        for (int i = 0; i < 6; ++i) {
            bool drawn = i % 2 == 0;
            EXPECT_EQ(IsDrawSkipped(), !drawn) << "frame " << i;
            int mark = FrameTiming.pacingMark;
            FrameCalls f = RunFrame();
            EXPECT_EQ(f.flips, drawn ? 1 : 0) << "frame " << i;
            EXPECT_EQ(f.draws, drawn ? 3 : 0) << "frame " << i;   // the rate figure
            int blanks = control == FrameControl::VSync && !drawn ? 1 : 0;
            EXPECT_EQ(f.blanks, blanks) << "frame " << i;
            if (i > 0) {   // each frame one interval, drawn or not
                int interval = FrameTiming.pacingMark - mark;
                EXPECT_TRUE(interval == 16 || interval == 17) << "frame " << i << ": " << interval;
            }
        }
        EXPECT_EQ(GetBgmLevel(3), 28);
        EXPECT_EQ(FrameTiming.drawnFrames, 3);
        EXPECT_EQ(FrameTiming.endFrameCount, 6);
        PlayBgm(-1);
        StopTestKit();
    }
}

TEST_F(FrameTest, FastForwardPacesOnePassInSixteen) {
    for (int flipCost : kFlipCosts) {
        Start(FrameRate::Fps60, FrameControl::Timer);
        KitTestSetFlipCost(flipCost);
        SetGameValue(GameField::fastForward, 1);
        int paced = 0;
        for (int age = 0; age < 32; ++age) {
            SetGameValue(GameField::gameAge, age);
            int before = FrameTiming.pacingMark;
            int entry = GetTimeMs();
            FrameCalls f = RunFrame();
            bool shown = age % 16 == 0;
            EXPECT_EQ(f.flips, shown ? 1 : 0) << "age " << age;
            if (shown) {
                ++paced;
                EXPECT_GE(FrameTiming.pacingMark - before, 16);
            } else {
                EXPECT_LE(FrameTiming.pacingMark - entry, 1) << "age " << age;
            }
        }
        EXPECT_EQ(paced, 2);
        SetGameValue(GameField::fastForward, 0);
        StopTestKit();
    }
}

TEST_F(FrameTest, DrawingOffLeavesEveryFrameUndrawnAndUnpaced) {
    for (int control : {FrameControl::Timer, FrameControl::VSync}) {
        Start(FrameRate::Fps60, control);
        SetDrawingOff(true);
        EndFrame();   // the first mark
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(IsDrawSkipped());
            const int before = FrameTiming.pacingMark;
            FrameCalls f = RunFrame();
            EXPECT_EQ(f.flips + f.blanks + f.draws, 0) << "frame " << i;
            EXPECT_LE(FrameTiming.pacingMark - before, 1) << "frame " << i;
        }
        EXPECT_EQ(FrameTiming.drawnFrames, 0);
        SetDrawingOff(false);
        EXPECT_FALSE(IsDrawSkipped());
        EXPECT_EQ(RunFrame().flips, 1);
        StopTestKit();
    }
}

TEST_F(FrameTest, RateColourAndSlowFrames) {
    Start(FrameRate::Fps60, FrameControl::Timer);
    EXPECT_EQ(GetSlowFrameRatio(), 10000);
    // Before the first measurement the figure shows 00 in yellow.
    KitTestClearCallLog();
    EndFrame();
    std::vector<std::string> tints = LoggedCalls("SetDrawTint");
    ASSERT_FALSE(tints.empty());
    EXPECT_EQ(tints.front(), "SetDrawTint(255,255,127)");
    std::vector<std::string> figure = LoggedCalls("DrawImageRotated");
    ASSERT_EQ(figure.size(), 3u);   // two digits and the label
    EXPECT_EQ(CallNumbers(figure[0])[4], GetSpriteHandle(kSpriteDigitBase));
    EXPECT_EQ(CallNumbers(figure[1])[4], GetSpriteHandle(kSpriteDigitBase));

    // 60 frames in 900 ms measure 66, shown in red.
    ResetFrameTiming();
    for (int i = 0; i < 59; ++i) EndFrame();
    FrameTiming.fpsMark = FrameTiming.pacingMark - 900;
    RunFrame();
    EXPECT_EQ(FrameTiming.fpsTimes100, 6666);
    EXPECT_EQ(LoggedCalls("SetDrawTint").front(), "SetDrawTint(255,63,63)");

    // A frame 21 ms after the previous drawn one is slow at 60FPS, 20 is not.
    ResetFrameTiming();
    struct Case {
        int frameRate, sinceLastDrawn;
        bool slow;
    } cases[] = {{FrameRate::Fps60, 21, true}, {FrameRate::Fps60, 20, false},
                 {FrameRate::Fps30, 40, false}, {FrameRate::Fps30, 41, true}};
    int slow = 0;
    for (const Case& c : cases) {
        SetConfigValue(ConfigWord::frameRate, c.frameRate);
        SetClock(5000);
        FrameTiming.lastDrawnMs = 5000 - c.sinceLastDrawn;
        UpdateFrameStats();
        slow += c.slow ? 1 : 0;
        EXPECT_EQ(FrameTiming.slowFrames, slow) << c.sinceLastDrawn << " ms";
    }
    EXPECT_EQ(GetSlowFrameRatio(), 5000);
}
