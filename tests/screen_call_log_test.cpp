// The screens' call logs: what a log file keeps reads back as the frames it
// was made of, and a difference is named by frame and call.
#include "tests/screen_call_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CallLog::Frame;

// The sizes are compared first, so indexing b with a's positions stays in range. Order counts: the
// same calls in another order are not the same frame. The round-trip test uses this beside
// FirstDifference, so a difference that FirstDifference failed to see would still show.
bool Same(const std::vector<Frame>& a, const std::vector<Frame>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].number != b[i].number || a[i].calls != b[i].calls) return false;
    }
    return true;
}

// Six calls, which the expected messages below count on: position 2 here is call 3 in a message,
// and a frame that ends after five calls lacks call 6.
const std::vector<std::string> kMenu = {"SetDrawTint(255,255,255)", "DrawRect(0,0,10,10,#000000,1)",
                                        "Glyphs(\"EXIT\",1,0,1,0) x 200 211 222 227 y 352", "SetBlendMode(1,63)",
                                        "DrawRect(176,344,624,360,#ffffff,0)", "SetBlendMode(0,255)"};

// The list is taken by value, so kMenu itself is left as it was. The position counts from 0 and
// must be below the list's size, since the index is not checked.
std::vector<std::string> With(std::vector<std::string> calls, size_t at, const std::string& call) {
    calls[at] = call;
    return calls;
}

}  // namespace

// Repeats, frames that change a few calls, calls put in or taken out, an
// empty frame, and every step-th frame with the last off the step.
TEST(ScreenCallLog, AFileReadsBackAsTheFramesItWasMadeOf) {
    std::vector<std::string> longer = kMenu;
    longer.insert(longer.begin(), "PlaySoundHandle(se 1,1,1)");
    longer.push_back("DrawRect(0,0,800,600,#000000,1)");
    // Drops the first two calls and the last one, leaving three, so frame 6 differs from the full
    // menu at both ends at once.
    std::vector<std::string> shorter(kMenu.begin() + 2, kMenu.end() - 1);
    const struct {
        int step;
        std::vector<Frame> frames;
    } cases[] = {
        {1, {{0, kMenu}, {1, kMenu}, {2, kMenu}, {3, With(kMenu, 3, "SetBlendMode(1,95)")}, {4, longer}, {5, kMenu},
             {6, shorter}, {7, {}}, {8, kMenu}, {9, kMenu}}},
        {4, {{0, kMenu}, {4, kMenu}, {8, kMenu}, {12, With(kMenu, 0, "SetDrawTint(1,2,3)")}, {13, kMenu}}},
        {4, {{0, {}}, {4, kMenu}, {8, kMenu}, {11, kMenu}}},
    };
    for (const auto& c : cases) {
        const std::string text = CallLog::Format("a test", c.step, c.frames);
        std::vector<Frame> read;
        std::string error;
        // A failed parse ends the test here, because the frames read would mean nothing to the two
        // checks after it.
        ASSERT_TRUE(CallLog::Parse(text, &read, &error)) << error << "\n" << text;
        EXPECT_TRUE(Same(read, c.frames)) << text;
        EXPECT_EQ(CallLog::FirstDifference(c.frames, read), "") << text;
    }
}

TEST(ScreenCallLog, TheFirstDifferenceIsNamedByFrameAndCall) {
    const std::vector<Frame> expected = {{0, kMenu}, {1, kMenu}};
    std::vector<std::string> fewer = kMenu;
    fewer.pop_back();
    std::vector<std::string> more = kMenu;
    // A seventh call after the menu's six, so the difference lies past the end of the expected
    // frame and is named as call 7.
    more.push_back("DrawText(0,0,\"X\",#ffffff,#000000)");
    const struct {
        std::vector<Frame> actual;
        const char* message;
    } cases[] = {
        {{{0, kMenu}, {1, With(kMenu, 2, "Glyphs(\"EXTI\",1,0,1,0) x 200 211 222 227 y 352")}},
         "frame 1, call 3: expected Glyphs(\"EXIT\",1,0,1,0) x 200 211 222 227 y 352\n"
         "    but the screen called Glyphs(\"EXTI\",1,0,1,0) x 200 211 222 227 y 352"},
        {{{0, fewer}, {1, kMenu}}, "frame 0, call 6: expected SetBlendMode(0,255) but the frame ended (5 calls instead of 6)"},
        {{{0, kMenu}, {1, more}},
         "frame 1, call 7: expected the frame to end (6 calls) but the screen called DrawText(0,0,\"X\",#ffffff,#000000)"},
        {{{0, kMenu}}, "the screen ended after frame 0; expected frame 1 too"},
        {{{0, kMenu}, {1, kMenu}, {2, {}}}, "frame 2 is one frame more than expected (0 calls, the first: none)"},
        {{{0, kMenu}, {2, kMenu}}, "expected frame 1 next, the screen's is frame 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(CallLog::FirstDifference(expected, c.actual), c.message);
}

TEST(ScreenCallLog, AFileThatIsNotACallLogIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"DrawRect(0,0,1,1,#000000,1)\n", "line 1: a call before the first frame: DrawRect(0,0,1,1,#000000,1)"},
        {"frame 0\nframes 3-4 same as 2\n", "line 2: a fold that does not follow the frame it repeats: frames 3-4 same as 2"},
        {"frame 0\nA()\nframe 1 as 0, but\n@5 -1\nB()\n", "line 3: changes beyond the frame before: frame 1 as 0, but"},
        {"frame 0\nA()\nframe 1 as 0, but\nB()\n", "line 4: a call before the first change: B()"},
    };
    for (const auto& c : cases) {
        std::vector<Frame> frames;
        std::string error;
        EXPECT_FALSE(CallLog::Parse(c.text, &frames, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
