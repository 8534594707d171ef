/*
 * Starts the headless kit with a chosen screen direction, draws through the field functions and
 * checks the numbers that reach the kit's call log. Each test clears its own ground: StartTestKit
 * writes the settings and empties the log, and StopTestKit ends the kit. The drawing tests number
 * the sprite handles after the start, so a logged handle can be traced back to its sprite.
 */
#include <gtest/gtest.h>

#include "foundation/field_draw.h"
#include "foundation/graphics.h"
#include "foundation/system.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

// A quarter turn, pi / 2, in radians. It is rounded, so the angles built from it are compared with
// a tolerance of 1e-4.
constexpr double kQuarter = 1.5707964;
constexpr double kThreeQuarters = 4.712389;

// Sprite i draws with handle 1000 + i, so the log tells the sprite.
void NumberSpriteHandles() {
    for (int i = 0; i < kSpriteHandleCount; ++i) SpriteHandleTable[i] = 1000 + i;
}

}  // namespace

TEST(FieldDraw, CornersLandOnTheScreenOfEachDirection) {
    // The far corner of the field is (479, 599). Normal adds 160 to x and gives (639, 599); TurnR
    // maps to (639 - y, x) and gives (40, 479); TurnL maps to (y, 479 - x) and gives (599, 0).
    // Both turned directions swap width and height.
    struct Case {
        int direction;
        int topLeft[2];
        int bottomRight[2];
        int size[2];   // FieldToScreenSize of 30 x 70
    } cases[] = {
        {ScreenDirection::Normal, {160, 0}, {639, 599}, {30, 70}},
        {ScreenDirection::TurnR, {639, 0}, {40, 479}, {70, 30}},
        {ScreenDirection::TurnL, {0, 479}, {599, 0}, {70, 30}},
    };
    for (const Case& c : cases) {
        TestScreenSettings settings;
        settings.screenDirection = c.direction;
        ASSERT_EQ(StartTestKit(settings), 0);
        // No case expects -1, so an output that is never written fails the check.
        int sx = -1;
        int sy = -1;
        FieldToScreen(&sx, &sy, 0, 0);
        EXPECT_EQ(sx, c.topLeft[0]) << "direction " << c.direction;
        EXPECT_EQ(sy, c.topLeft[1]) << "direction " << c.direction;
        FieldToScreen(&sx, &sy, 479, 599);
        EXPECT_EQ(sx, c.bottomRight[0]) << "direction " << c.direction;
        EXPECT_EQ(sy, c.bottomRight[1]) << "direction " << c.direction;
        int sw = 0;
        int sh = 0;
        FieldToScreenSize(&sw, &sh, 30, 70);
        EXPECT_EQ(sw, c.size[0]);
        EXPECT_EQ(sh, c.size[1]);
        StopTestKit();
    }
}

TEST(FieldDraw, SpritesTurnWithTheScreenAndMirrorOnTheFlipBit) {
    TestScreenSettings settings;
    settings.screenDirection = ScreenDirection::TurnR;
    ASSERT_EQ(StartTestKit(settings), 0);
    NumberSpriteHandles();

    // The flip bit travels inside the sprite number here, while DrawSpriteRotated takes the mirror
    // flag as its last argument. Both must reach the log as handle 1005 with a final 1.
    DrawSprite(10, 20, kSpriteFlipBit + 5);
    DrawSpriteRotated(10, 20, 2.0f, 0.5f, 5, 1);
    std::vector<std::string> calls = LoggedCalls("DrawImageRotated");
    ASSERT_EQ(calls.size(), 2u);
    std::vector<double> sprite = CallNumbers(calls[0]);
    ASSERT_EQ(sprite.size(), 7u);
    EXPECT_EQ(sprite[0], 619);   // 639 - y
    EXPECT_EQ(sprite[1], 10);    // x
    EXPECT_DOUBLE_EQ(sprite[2], 1.0);
    EXPECT_NEAR(sprite[3], kQuarter, 1e-4);
    EXPECT_EQ(sprite[4], 1005);
    EXPECT_EQ(sprite[5], 1);
    EXPECT_EQ(sprite[6], 1);     // mirrored
    std::vector<double> rotated = CallNumbers(calls[1]);
    EXPECT_DOUBLE_EQ(rotated[2], 2.0);
    // The caller's own angle of 0.5 is added to the quarter turn of the screen, not replaced by
    // it.
    EXPECT_NEAR(rotated[3], 0.5 + kQuarter, 1e-4);
    EXPECT_EQ(rotated[4], 1005);
    EXPECT_EQ(rotated[6], 1);

    // A bullet at angle 0 keeps its picture unturned, centred on the cell.
    KitTestClearCallLog();
    // Angles count 1024 units to a full turn, so 1 is pi / 512. Angle 0 goes out as a plain
    // DrawImage without the screen's quarter turn; angle 1 goes out as DrawImageRotated with it.
    DrawSpriteAtAngle(10, 20, 0, 1600);
    DrawSpriteAtAngle(10, 20, 1, 1600);
    std::vector<std::string> images = LoggedCalls("DrawImage");
    ASSERT_EQ(images.size(), 1u);
    std::vector<double> flat = CallNumbers(images[0]);
    // The centre is (619, 10) and DrawImage gets a point 12 less on both axes: 607 and -2.
    EXPECT_EQ(flat[0], 619 - 12);
    EXPECT_EQ(flat[1], 10 - 12);
    EXPECT_EQ(flat[2], 2600);
    std::vector<std::string> turned = LoggedCalls("DrawImageRotated");
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(CallNumbers(turned[0])[3], 3.14159265 / 512 + kQuarter, 1e-4);
    EXPECT_EQ(CallNumbers(turned[0])[6], 0);
    StopTestKit();
}

TEST(FieldDraw, QuadsRectanglesAndScreenSpritesTakeTheirPoints) {
    TestScreenSettings settings;
    settings.screenDirection = ScreenDirection::TurnL;
    ASSERT_EQ(StartTestKit(settings), 0);
    NumberSpriteHandles();

    DrawSpriteStretched(0, 0, 100, 50, kSpriteFlipBit + 7);
    DrawFieldRect(0, 0, 100, 50, 0xFFu, 1);
    // Screen sprites skip the turn. Mapped like the field, (3, 4) would arrive as (4, 476).
    DrawSpriteScreen(3, 4, kSpriteScreenCapture);
    std::vector<double> quad = CallNumbers(LoggedCalls("DrawImageQuad").at(0));
    // (0,0) (100,0) (100,50) (0,50) in TurnL: (y, 479 - x).
    std::vector<double> expected = {0, 479, 0, 379, 50, 379, 50, 479, 1007, 1};
    EXPECT_EQ(quad, expected);
    std::vector<double> rect = CallNumbers(LoggedCalls("DrawRect").at(0));
    // The two corners stay in field order and are not sorted, so in TurnL the first y, 479, is
    // larger than the second, 379.
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 479);
    EXPECT_EQ(rect[2], 50);
    EXPECT_EQ(rect[3], 379);
    std::vector<double> screen = CallNumbers(LoggedCalls("DrawImage").at(0));
    EXPECT_EQ(screen[0], 3);
    EXPECT_EQ(screen[1], 4);
    EXPECT_EQ(screen[2], 1000 + kSpriteScreenCapture);
    StopTestKit();
}

TEST(FieldDraw, BlendStateClampsAndSkipsRepeats) {
    ASSERT_EQ(StartTestKit(), 0);
    ResetBlend();
    // 300 is clamped to 255 before it is compared with the current state, so the next call counts
    // as a repeat and is not logged.
    SetBlend(1, 300);
    SetBlend(1, 255);
    SetBlend(2, -4);
    ResetBlend();
    ResetBlend();
    std::vector<std::string> calls = LoggedCalls("SetBlendMode");
    // Six calls leave five entries. Both closing resets are logged, so ResetBlend reaches the kit
    // even when nothing changes.
    std::vector<std::string> expected = {"SetBlendMode(0,255)", "SetBlendMode(1,255)",
                                         "SetBlendMode(2,0)", "SetBlendMode(0,255)",
                                         "SetBlendMode(0,255)"};
    EXPECT_EQ(calls, expected);
    KitTestClearCallLog();
    ResetTint();
    EXPECT_EQ(LoggedCalls("SetDrawTint"), std::vector<std::string>{"SetDrawTint(255,255,255)"});
    StopTestKit();
}
