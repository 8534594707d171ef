/*
 * Runs LoadGraphics against a recording test kit and checks the calls it logged against the
 * expected grids and the cut table. The fixture starts the kit in a scratch directory, a test
 * writes a picture pack there, and LoadGraphics then reads it. The call log gives the order of the
 * cuts, while SpriteHandleTable shows which sprites received a handle. Start has to come before
 * the pack is written, because it changes the working directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "foundation/graphics.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

// The text has to match the kit's log entry character for character. Five ints of at most 11
// characters, plus the name, commas and brackets, make 75, so 80 bytes hold any call.
std::string SubImageCall(int x, int y, int w, int h, int source) {
    char call[80];
    std::snprintf(call, sizeof call, "CreateSubImage(%d,%d,%d,%d,%d)", x, y, w, h, source);
    return call;
}

class GraphicsTest : public ::testing::Test {
protected:
    void Start(int direction) {
        EnterScratchDirectory("graphics");
        TestScreenSettings settings;
        settings.screenDirection = direction;
        ASSERT_EQ(StartTestKit(settings), 0);
        // An earlier test's handles died with its kit: start from none.
        std::fill(std::begin(SpriteHandleTable), std::end(SpriteHandleTable), 0);
    }
    void TearDown() override {
        StopTestKit();
        RestoreWorkingDirectory();
    }
};

}  // namespace

TEST_F(GraphicsTest, CutsTheGlyphAndCellGridsOfPictureZero) {
    Start(0);
    WriteTestPicturePack();
    ASSERT_EQ(LoadGraphics(), 0);
    EXPECT_EQ(LoggedCalls("SetColorKey"), std::vector<std::string>{"SetColorKey(0,255,0)"});
    EXPECT_EQ(LoggedCalls("CreateImageFromMemory").size(), 14u);

    std::vector<std::string> cuts = LoggedCalls("CreateSubImage");
    ASSERT_GE(cuts.size(), 560u);
    // The handle is not known in advance, so it is read from the fifth argument of the first cut;
    // the grid cuts below must all name the same picture.
    int picture0 = static_cast<int>(CallNumbers(cuts[0])[4]);
    EXPECT_GT(picture0, 0);
    // Glyph "0" first at (0, 16); "A" (sprite 785) at (16, 32).
    EXPECT_EQ(cuts[0], SubImageCall(0, 16, 16, 16, picture0));
    // Entry 17 is one row down and one column in on a grid 16 wide: x = 16, y = 16 + 16 = 32.
    EXPECT_EQ(cuts[785 - 768], SubImageCall(16, 32, 16, 16, picture0));
    EXPECT_EQ(cuts[47], SubImageCall(240, 48, 16, 16, picture0));
    // Cell 1536 + 16 r + c at (512 + 24 c, 24 r): the first and the last.
    EXPECT_EQ(cuts[48], SubImageCall(512, 0, 24, 24, picture0));
    EXPECT_EQ(cuts[48 + 16 * 3 + 5], SubImageCall(512 + 24 * 5, 72, 24, 24, picture0));
    // 511 = 31 * 16 + 15, so x = 512 + 15 * 24 = 872 and y = 31 * 24 = 744.
    EXPECT_EQ(cuts[48 + 511], SubImageCall(872, 744, 24, 24, picture0));
    for (int id : {768, 785, 815, 1536, 2047}) EXPECT_GT(SpriteHandleTable[id], 0) << id;

    // Then the cut table, in table order, up to its end row; rows naming an
    // unloaded picture cut nothing.
    size_t next = 560;
    for (int row = 0; SpriteCutTable[row].picture >= 0; ++row) {
        const SpriteCut& cut = SpriteCutTable[row];
        if (!IsPictureLoaded(cut.picture)) continue;
        ASSERT_LT(next, cuts.size());
        std::vector<double> n = CallNumbers(cuts[next++]);
        EXPECT_EQ(n[0], cut.x) << "row " << row;
        EXPECT_EQ(n[1], cut.y) << "row " << row;
        EXPECT_EQ(n[2], cut.width) << "row " << row;
        EXPECT_EQ(n[3], cut.height) << "row " << row;
    }
    // Equality also catches surplus cuts, since next stops after the last row whose picture is
    // loaded.
    EXPECT_EQ(next, cuts.size());
    EXPECT_EQ(SpriteHandleTable[3072], 0);   // its picture 1 is never loaded

    EXPECT_EQ(LoggedCalls("CreateBlankImage"), std::vector<std::string>{"CreateBlankImage(800,600)"});
    EXPECT_GT(GetSpriteHandle(kSpriteScreenCapture), 0);
    EXPECT_EQ(GetSpriteHandle(kSpriteHandleCount), -1);
    EXPECT_TRUE(LoggedCalls("ShowMessageBox").empty());
}

TEST_F(GraphicsTest, TheTurnedScreenCapturesAt640By480) {
    Start(2);
    WriteTestPicturePack();
    ASSERT_EQ(LoadGraphics(), 0);
    EXPECT_EQ(LoggedCalls("CreateBlankImage"), std::vector<std::string>{"CreateBlankImage(640,480)"});
}

TEST_F(GraphicsTest, AMissingOrDamagedPictureEndsStartUpWithAMessage) {
    Start(0);
    EXPECT_EQ(LoadGraphics(), -1);
    std::vector<std::string> boxes = LoggedCalls("ShowMessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("dat/zq00.dat"), std::string::npos) << boxes[0];

    for (int broken : {0, 1}) {
        // The log still holds the message box of the failed load before this one, which would
        // spoil the count of one.
        KitTestClearCallLog();
        if (broken == 0) {
            WriteTestPicturePack(5, -1);
        } else {
            WriteTestPicturePack(-1, 5);
        }
        EXPECT_EQ(LoadGraphics(), -1);
        boxes = LoggedCalls("ShowMessageBox");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("pic\\zqdat05.png"), std::string::npos) << boxes[0];
        EXPECT_TRUE(LoggedCalls("CreateSubImage").empty());
    }
}
