// Headless system services: the virtual clock, the message pump and the
// close request, scripted input, the call log, message boxes, restart,
// file services and the back buffer saved as PNG.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/kit_test_support.h"

namespace {

using KitSystem = KitScreenTest;

// Each step here depends on the call before it. A GetTimeMs that directly follows another
// GetTimeMs moves the clock by 1 ms, while a different call in between breaks the run. So
// ProcessMessages makes the next reading repeat 1002, and after an advance of 10 the reading is
// 1012 and not 1013.
TEST_F(KitSystem, VirtualClockFollowsItsRule) {
    KitTestSetClock(1000);
    EXPECT_EQ(GetTimeMs(), 1000);
    EXPECT_EQ(GetTimeMs(), 1001);  // directly after GetTimeMs: +1
    EXPECT_EQ(GetTimeMs(), 1002);
    ProcessMessages();
    EXPECT_EQ(GetTimeMs(), 1002);  // another call came between
    KitTestAdvanceClock(10);
    EXPECT_EQ(GetTimeMs(), 1012);
    // A busy wait for 16 ms ends exactly on its target.
    KitTestSetClock(0);
    // The first reading after setting the clock is 0, so the loop reads 1, 2 and so on up to 16.
    // It can end at all because repeated readings move the clock.
    int mark = GetTimeMs();
    int now = mark;
    while (now < mark + 16) now = GetTimeMs();
    EXPECT_EQ(now, 16);
    // With VSync, presenting and waiting move to the next 1/60 s.
    SetFlipWaitsVSync(1);
    // Frame boundaries are multiples of 16.67 ms, rounded up when read: 17 from 0, then 34
    // (33.33). Waiting for two from 34 passes 50 and ends at 67 (66.67).
    KitTestSetClock(0);
    FlipScreen();
    EXPECT_EQ(GetTimeMs(), 17);
    FlipScreen();
    EXPECT_EQ(GetTimeMs(), 34);
    WaitVerticalBlank(2);
    EXPECT_EQ(GetTimeMs(), 67);
    // 50 ms lies exactly on the third boundary. Waiting from there must still move on to the
    // fourth, at 67.
    KitTestSetClock(50);
    WaitVerticalBlank(1);
    EXPECT_EQ(GetTimeMs(), 67);
    // Without it they cost no time.
    SetFlipWaitsVSync(0);
    FlipScreen();
    WaitVerticalBlank(1);
    EXPECT_EQ(GetTimeMs(), 67);
}

// A close request is latched: pumping does not use it up, and here a new start of the library
// clears it. PostQuitRequest must behave the same way as the scripted close.
TEST_F(KitSystem, CloseMakesEveryLaterPumpReportMinusOne) {
    EXPECT_EQ(ProcessMessages(), 0);
    KitTestRequestClose();
    EXPECT_EQ(ProcessMessages(), -1);
    EXPECT_EQ(ProcessMessages(), -1);
    EXPECT_EQ(ProcessMessages(), -1);
    EndLibrary();
    ASSERT_EQ(InitLibrary(), 0);  // a new start has its window open again
    EXPECT_EQ(ProcessMessages(), 0);
    PostQuitRequest();
    EXPECT_EQ(ProcessMessages(), -1);
    EXPECT_EQ(ProcessMessages(), -1);
}

// State handed to the pump hook through its user pointer. It counts the pumps seen so far.
struct Script {
    int frame = 0;
};

// Sets the pads for the current frame and then counts it. Pad 3 is pressed on frame 2 alone, with
// 1 << 9 = 0x200, and is written as 0 on the others because a state holds until it is set again.
void ScriptPads(void* user) {
    Script* s = (Script*)user;
    const int keyboard[] = {0x10, 0x10 | 0x1, 0, 0x1000};
    KitTestSetPadState(kPadKeyboardAndPad1, keyboard[s->frame % 4]);
    KitTestSetPadState(3, s->frame == 2 ? 1 << (4 + 5) : 0);
    ++s->frame;
}

TEST_F(KitSystem, ScriptedInputPerFrame) {
    KitTestSetPadState(kPadKeyboardAndPad1, 0x2000);
    KitTestSetPadState(2, 0x8);
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0x2000);
    EXPECT_EQ(GetPadState(2), 0x8);
    EXPECT_EQ(GetPadState(2), 0x8);  // held until set again
    EXPECT_EQ(GetPadState(4), 0);
    KitTestSetPadState(2, 0);
    Script script;
    // The hook keeps a pointer to this local variable, so it has to be removed before the test
    // returns.
    KitTestSetPumpHook(ScriptPads, &script);
    int seen[4][2];
    for (int frame = 0; frame < 4; ++frame) {
        // The hook runs inside the pump, so the pads read right after it already hold this frame's
        // values.
        ProcessMessages();
        seen[frame][0] = GetPadState(kPadKeyboardAndPad1);
        seen[frame][1] = GetPadState(3);
    }
    KitTestSetPumpHook(nullptr, nullptr);
    EXPECT_EQ(seen[0][0], 0x10);
    EXPECT_EQ(seen[1][0], 0x11);
    EXPECT_EQ(seen[2][0], 0);
    EXPECT_EQ(seen[2][1], 0x200);
    EXPECT_EQ(seen[3][0], 0x1000);
    EXPECT_EQ(seen[3][1], 0);
    ProcessMessages();
    EXPECT_EQ(script.frame, 4);  // the hook is gone
}

TEST_F(KitSystem, CallLogRecordsOperationsWithArguments) {
    int blank = CreateBlankImage(4, 4);
    // Cleared after the image is made, so the expected list can start with SetBlendMode.
    KitTestClearCallLog();
    KitTestEnableCallLog(true);
    SetBlendMode(2, 128);
    DrawImage(3, -4, blank, 1);
    DrawText(4, 5, "\x82\xa0", 16777215, 0);
    PlaySoundHandle(7, kPlayLoop, 1);
    GetTimeMs();
    KitTestEnableCallLog(false);
    // Made with the log switched off, so it must be absent from the list below.
    DrawImage(0, 0, blank, 1);
    std::vector<std::string> want = {
        "SetBlendMode(2,128)", "DrawImage(3,-4," + std::to_string(blank) + ",1)",
        "DrawText(4,5,\"\x82\xa0\",16777215,0)", "PlaySoundHandle(7,3,1)", "GetTimeMs()"};
    EXPECT_EQ(KitTestCallLog(), want);
    KitTestClearCallLog();
    EXPECT_TRUE(KitTestCallLog().empty());
}

TEST_F(KitSystem, MessageBoxesAnswerAsScripted) {
    KitTestResetMessageBoxAnswer();
    EXPECT_EQ(ShowMessageBox("a", "b", MessageBoxKind::YesNoCancel), MessageBoxAnswer::No);
    EXPECT_EQ(ShowMessageBox("a", "b", MessageBoxKind::Ok), MessageBoxAnswer::Ok);
    KitTestSetMessageBoxAnswer(MessageBoxAnswer::Cancel);
    EXPECT_EQ(ShowMessageBox("a", "b", MessageBoxKind::YesNoCancel), MessageBoxAnswer::Cancel);
    // The fixture's SetUp does not reset the scripted answer, so the test puts the default back
    // itself.
    KitTestResetMessageBoxAnswer();
}

TEST_F(KitSystem, RestartIsOnlyRecorded) {
    EXPECT_FALSE(KitTestRestartRequested());
    EXPECT_EQ(RequestRestartAfterExit(), 0);
    EXPECT_TRUE(KitTestRestartRequested());
}

TEST_F(KitSystem, FileSizeAndReadOnly) {
    std::string path = ProcessScratchPath("kit_file_services.bin");
    {
        // The inner scope closes the stream, so the five bytes are on disk before the size is
        // asked for.
        std::ofstream out(path, std::ios::binary);
        out << "12345";
    }
    EXPECT_EQ(GetFileSizeBytes(path.c_str()), 5);
    EXPECT_EQ(GetFileSizeBytes((path + ".missing").c_str()), -1);
    // Takes the owner's write permission away, so the S_IWUSR check below can pass only if
    // ClearReadOnly gives it back.
    chmod(path.c_str(), 0444);
    EXPECT_EQ(ClearReadOnly(path.c_str()), 0);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
    EXPECT_EQ(ClearReadOnly((path + ".missing").c_str()), -1);
    std::remove(path.c_str());
}

TEST_F(KitSystem, BackBufferSavesAsPng) {
    Fill(10, 20, 30);
    std::string path = ProcessScratchPath("kit_back_buffer.png");
    ASSERT_TRUE(KitTestSaveBackBufferPng(path.c_str()));
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    // This reads the header and fills in width and height, which size the buffer below. The format
    // has to be set between this call and the finishing one.
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> px((size_t)image.width * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
    EXPECT_EQ(image.width, (unsigned)kWidth);
    // With a width of 64, index 100 is row 1, column 36. PNG is lossless, so the tolerance is 0.
    EXPECT_TRUE(NearRgb(px[100], Rgb(10, 20, 30), 0));
}

TEST_F(KitSystem, ScreenFacts) {
    int total = 0, free = 0;
    EXPECT_EQ(GetVideoMemorySize(&total, &free), 0);
    EXPECT_GE(total, 60000000);
    EXPECT_EQ(MakeColor(1, 2, 3), 0x010203u);
    LocalDateTime now;
    ASSERT_EQ(GetLocalDateTime(&now), 0);
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    // The back buffer persists across presents: what is not redrawn stays.
    Fill(0, 0, 255);
    FlipScreen();
    EXPECT_TRUE(NearRgb(Pixel(5, 5), Rgb(0, 0, 255)));
    // A new screen size takes effect on the running kit.
    ASSERT_EQ(SetScreenMode(32, 16, 32, -1), 0);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(KitTestReadBackBuffer(&px, &w, &h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    // Puts the fixture's size back after the change to 32 by 16.
    SetScreenMode(kWidth, kHeight, 32, -1);
}

}  // namespace
