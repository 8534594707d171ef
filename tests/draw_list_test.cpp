/*
 * Checks that queued sprites and shapes leave RenderDrawList in the right order, place, tint and
 * blend. Drawing goes to a test kit that logs its calls as text, so a test queues requests,
 * renders once and reads the arguments back from the log. The fixture starts the kit, gives the
 * sprites recognisable handles and resets the list before each test. The tests of a full or
 * discarded list also read its records directly, since the log cannot show what was left in them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/draw_list.h"
#include "foundation/graphics.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, though TearDown still runs.
        ASSERT_EQ(StartTestKit(), 0);
        // The handle is 1000 plus the sprite id, so a logged 1009 can be read back as sprite 9.
        for (int i = 0; i < kSpriteHandleCount; ++i) SpriteHandleTable[i] = 1000 + i;
        ResetDrawList();
    }
    void TearDown() override { StopTestKit(); }

    // The sprites drawn, in order, by their ids.
    static std::vector<int> DrawnSprites() {
        std::vector<int> ids;
        for (const std::string& call : LoggedCalls("DrawImageRotated")) {
            ids.push_back(static_cast<int>(CallNumbers(call)[4]) - 1000);
        }
        return ids;
    }

    // The tint in force when each sprite was drawn.
    static std::vector<std::string> TintsAtDraws() {
        std::vector<std::string> tints;
        std::string tint = "none";
        // Both kinds of call are read as one sequence because a tint stays in force until the next
        // one. An entry of "none" would mean a sprite drawn before any tint was set.
        for (const std::string& call : LoggedCallsOf({"SetDrawTint", "DrawImageRotated"})) {
            // With a start position of 0, rfind only tests whether the text begins with the name.
            if (call.rfind("SetDrawTint", 0) == 0) {
                tint = call;
            } else {
                tints.push_back(tint);
            }
        }
        return tints;
    }
};

}  // namespace

TEST_F(DrawListTest, LayersDrawLowFirstAndInQueueOrderWithin) {
    // The sprite ids number the queue order, so the expected list shows the sort directly. Sprite
    // 5 is clamped onto layer 63 and comes before 6 only because it was queued first.
    QueueSprite(0, 0, 40, 100, 0, 1, 0, 0);
    QueueSprite(0, 0, 40, 100, 0, 2, 0, 0);
    QueueSprite(0, 0, 10, 100, 0, 3, 0, 0);
    QueueSprite(0, 0, 40, 100, 0, 4, 0, 0);
    QueueSprite(0, 0, 70, 100, 0, 5, 0, 0);    // clamped to 63
    QueueSprite(0, 0, 63, 100, 0, 6, 0, 0);
    QueueSprite(0, 0, -5, 100, 0, 7, 0, 0);    // clamped to 0
    RenderDrawList();
    EXPECT_EQ(DrawnSprites(), (std::vector<int>{7, 3, 1, 2, 4, 5, 6}));
}

TEST_F(DrawListTest, DepthShadeAndRedTint) {
    // The last argument packs the red shade above an eight-bit blend parameter. The shade is taken
    // from green and blue only: layer 16 has level 90, so a shade of 200 brings them to 0, not
    // below.
    QueueSprite(0, 0, 16, 100, 0, 1, 0, 200 << 8);   // level 90 caps the shade
    QueueSprite(0, 0, 1, 100, 0, 2, 0, 255 << 8);    // layer 1 is black
    QueueSprite(0, 0, 40, 100, 0, 3, 0, 0);
    // Layer 40 has the full level 255, which leaves 255 - 30 = 225 in green and blue.
    QueueSprite(0, 0, 40, 100, 0, 4, 0, 30 << 8);
    RenderDrawList();
    EXPECT_EQ(DrawnSprites(), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(TintsAtDraws(),
              (std::vector<std::string>{"SetDrawTint(0,0,0)", "SetDrawTint(90,0,0)",
                                        "SetDrawTint(255,255,255)", "SetDrawTint(255,225,225)"}));
    // After the list the tint is white again.
    EXPECT_EQ(LoggedCalls("SetDrawTint").back(), "SetDrawTint(255,255,255)");
}

TEST_F(DrawListTest, SpriteFieldsReachTheDraw) {
    // Alpha wins over additive; scale in percent; Angle 256 is a quarter turn.
    QueueSprite(10, 20, 40, 150, 256, kSpriteFlipBit + 9, kBlendAlphaFlag | kBlendAddFlag, 77);
    // 300 is 0x12C: the low byte 44 reaches the blend mode, and the 1 above it counts as shade.
    QueueSprite(10, 20, 41, 100, 0, 9, kBlendAddFlag, 300);
    RenderDrawList();
    std::vector<std::string> rotated = LoggedCalls("DrawImageRotated");
    ASSERT_EQ(rotated.size(), 2u);
    std::vector<double> first = CallNumbers(rotated[0]);
    // Sprite positions are shifted by 160 in x and not at all in y: 10 becomes 170, 20 stays 20.
    EXPECT_EQ(first[0], 170);
    EXPECT_EQ(first[1], 20);
    EXPECT_NEAR(first[2], 1.5, 1e-4);
    EXPECT_NEAR(first[3], 3.14159265 / 2, 1e-4);
    EXPECT_EQ(first[4], 1009);
    // The flip bit becomes an argument of its own and is stripped from the id, so the handle is
    // still 1009.
    EXPECT_EQ(first[6], 1);
    EXPECT_EQ(CallNumbers(rotated[1])[6], 0);
    // The blend byte holds only the low eight bits of the packed word.
    std::vector<std::string> modes = LoggedCalls("SetBlendMode");
    EXPECT_NE(std::find(modes.begin(), modes.end(), "SetBlendMode(1,77)"), modes.end());
    EXPECT_NE(std::find(modes.begin(), modes.end(), "SetBlendMode(2,44)"), modes.end());
}

TEST_F(DrawListTest, PolarRequestsStandOffTheirCentre) {
    // Distances are in hundredths of a pixel: 5000 is 50 pixels, so x is 100 + 160 + 50 = 310.
    QueueSpritePolar(100, 100, 40, 100, 0, 9, 0, 0, 0, 5000);     // 50 pixels right
    QueueSpritePolar(100, 100, 40, 100, 0, 9, 0, 0, 256, 5000);   // down, truncated to 49
    RenderDrawList();
    std::vector<std::string> calls = LoggedCalls("DrawImageRotated");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(CallNumbers(calls[0])[0], 310);
    EXPECT_EQ(CallNumbers(calls[0])[1], 100);
    EXPECT_EQ(CallNumbers(calls[1])[0], 260);
    EXPECT_EQ(CallNumbers(calls[1])[1], 149);
}

TEST_F(DrawListTest, ShapesTurnWithTheScreen) {
    // The direction is given to the kit when it starts, so it must be restarted. The handle table
    // is not refilled; the 1012 below relies on the values from SetUp.
    StopTestKit();
    TestScreenSettings settings;
    settings.screenDirection = 1;
    ASSERT_EQ(StartTestKit(settings), 0);
    ResetDrawList();
    QueueEllipse(100, 200, 45, 30, 10, 0xFF00FFu, 0, 0, true);
    QueueSpriteStretched(0, 0, 100, 50, 45, 12, 0, 0);
    RenderDrawList();
    // The turn takes (x, y) to (639 - y, x), here 639 - 200 = 439 and 100. The two radii change
    // places with the axes.
    std::vector<double> ellipse = CallNumbers(LoggedCalls("DrawEllipse").at(0));
    EXPECT_EQ(ellipse, (std::vector<double>{439, 100, 10, 30, 0xFF00FF, 1}));
    // The corners keep their order: (0,0), (100,0), (100,50) and (0,50) each go through the same
    // turn.
    std::vector<double> quad = CallNumbers(LoggedCalls("DrawImageQuad").at(0));
    EXPECT_EQ(quad, (std::vector<double>{639, 0, 639, 100, 589, 100, 589, 0, 1012, 1}));
}

TEST_F(DrawListTest, AFullListRefusesUntilTheNextReset) {
    int accepted = 0;
    for (int i = 0; i < 12000; ++i) accepted += QueueSprite(0, 0, 40, 100, 0, 1, 0, 0) ? 1 : 0;
    EXPECT_EQ(accepted, 11999);
    EXPECT_FALSE(QueueEllipse(0, 0, 40, 1, 1, 0, 0, 0, false));
    ResetDrawList();
    int uncleared = 0;
    // Records behind the layer heads must be back at their defaults, where the scale is 100 and
    // not 0.
    for (int r = kDrawHeads; r < kDrawListRecords; ++r)
        if (DrawList.kind[r] != DrawKind::Empty || DrawList.scale[r] != 100 || DrawList.x[r] != 0)
            ++uncleared;
    EXPECT_EQ(uncleared, 0);
    EXPECT_TRUE(QueueSprite(0, 0, 40, 100, 0, 1, 0, 0));
    RenderDrawList();
    EXPECT_EQ(DrawnSprites(), std::vector<int>{1});
}

TEST_F(DrawListTest, ADiscardedFrameCountsItsRequestsAndFillsNoRecord) {
    // Odd values are put into the first record so that anything surviving the reset would show.
    QueueSprite(5, 6, 40, 150, 256, 9, kBlendAddFlag, 300);
    ResetDrawList();
    DiscardDrawRequests();
    EXPECT_TRUE(IsDrawListDiscarding());
    // Requests still report success while discarding, so a caller sees no difference; only the
    // count moves.
    EXPECT_TRUE(QueueSprite(1, 2, 40, 100, 0, 3, 0, 0));
    EXPECT_TRUE(QueueSpritePolar(1, 2, 40, 100, 0, 3, 0, 0, 256, 1000));
    EXPECT_TRUE(QueueEllipse(1, 2, 40, 3, 3, 0xFFFFFF, 0, 0, true));
    EXPECT_EQ(DrawList.count, kDrawHeads + 3);
    // The record the earlier frame filled was cleared and stays so.
    EXPECT_EQ(DrawList.kind[kDrawHeads], DrawKind::Empty);
    EXPECT_EQ(DrawList.scale[kDrawHeads], 100);
    EXPECT_EQ(DrawList.x[kDrawHeads], 0);
    // The heads are chained in layer order, so an empty layer 40 points straight at head 41.
    EXPECT_EQ(DrawList.next[40], 41);  // nothing linked on layer 40
    // The next reset takes requests again.
    ResetDrawList();
    EXPECT_FALSE(IsDrawListDiscarding());
    QueueSprite(0, 0, 40, 100, 0, 4, 0, 0);
    RenderDrawList();
    EXPECT_EQ(DrawnSprites(), (std::vector<int>{4}));
}
