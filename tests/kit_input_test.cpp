// The real input path in headless runs: key events and virtual pads give
// the kit's bits, pads plugged in and out while the kit runs.
#include "foundation/config.h"
#include "foundation/input.h"
#include "tests/kit_test_support.h"

namespace {

using KitInput = KitScreenTest;

TEST_F(KitInput, KeysGiveTheirBits) {
    struct Case {
        const char* key;
        int bit;
    } cases[] = {{"Down", 0x1},   {"Left", 0x2},     {"Right", 0x4}, {"Up", 0x8},
                 {"Z", 0x10},     {"X", 0x20},       {"C", 0x40},    {"A", 0x80},
                 {"S", 0x100},    {"D", 0x200},      {"Q", 0x400},   {"W", 0x800},
                 {"Escape", 0x1000}, {"Space", 0x2000}, {"Keypad 8", 0x8}, {"B", 0}};
    for (const Case& c : cases) {
        KitTestSetKey(c.key, true);
        ProcessMessages();
        EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), c.bit) << c.key;
        EXPECT_EQ(GetPadState(2), 0) << c.key;
        KitTestSetKey(c.key, false);
        ProcessMessages();
        EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0) << c.key;
    }
    // Held together, with scripted bits on top.
    KitTestSetKey("Z", true);
    KitTestSetKey("Up", true);
    KitTestSetPadState(kPadKeyboardAndPad1, 0x40);
    ProcessMessages();
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0x58);
}

TEST_F(KitInput, GameControllerButtonsSticksAndDpad) {
    EXPECT_EQ(GetPadCount(), 0);
    ASSERT_TRUE(KitTestPlugVirtualPad(true));
    ProcessMessages();
    EXPECT_EQ(GetPadCount(), 1);
    // The virtual device's buttons in SDL's controller order (A, B, X, Y,
    // Back, Guide, Start, sticks, shoulders, d-pad); the kit's numbering puts
    // A, B, X at 0-2 and Start at 8, the triggers (axes 4, 5) at 6 and 7.
    struct Case {
        int button;
        int bits;
    } buttons[] = {{0, 1 << 4},  {1, 1 << 5},  {2, 1 << 6},   {3, 1 << 7},  {9, 1 << 8},
                   {10, 1 << 9}, {6, 1 << 12}, {4, 1 << 13},  {7, 1 << 14}, {8, 1 << 15},
                   {5, 0},       {11, 0x8},    {12, 0x1},     {13, 0x2},    {14, 0x4}};
    for (const Case& c : buttons) {
        KitTestSetVirtualPadButton(c.button, true);
        ProcessMessages();
        EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), c.bits) << "button " << c.button;
        KitTestSetVirtualPadButton(c.button, false);
    }
    struct TriggerCase {
        int axis;
        int bits;
    } triggers[] = {{4, 1 << 10}, {5, 1 << 11}};
    for (const TriggerCase& c : triggers) {
        KitTestSetVirtualPadAxis(c.axis, 32767);
        ProcessMessages();
        EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), c.bits) << "axis " << c.axis;
        KitTestSetVirtualPadAxis(c.axis, -32768);
    }
    ProcessMessages();
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0);
    KitTestSetVirtualPadAxis(0, -30000);
    KitTestSetVirtualPadAxis(1, 30000);
    ProcessMessages();
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0x1 | 0x2);
    KitTestSetVirtualPadAxis(0, 8000);  // inside the dead zone
    KitTestSetVirtualPadAxis(1, -30000);
    ProcessMessages();
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0x8);
    // Unplugged, the pad gives nothing more.
    KitTestUnplugVirtualPad();
    ProcessMessages();
    EXPECT_EQ(GetPadCount(), 0);
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0);
}

TEST_F(KitInput, ControllerFitsTheDefaultAssignment) {
    SetDefaultConfig();
    ASSERT_TRUE(KitTestPlugVirtualPad(true));
    ProcessMessages();
    struct Case {
        int button;  // SDL's controller order
        int action;
    } cases[] = {{6, PadBits::Pause}, {0, PadBits::Shot}, {1, PadBits::ManaAction},
                 {2, PadBits::NextSelect}, {3, 0}, {4, 0}};
    for (const Case& c : cases) {
        KitTestSetVirtualPadButton(c.button, true);
        ProcessMessages();
        EXPECT_EQ(ReadInput(), c.action) << "button " << c.button;
        KitTestSetVirtualPadButton(c.button, false);
    }
    KitTestUnplugVirtualPad();
}

TEST_F(KitInput, UnknownJoystickThroughTheJoystickApi) {
    ASSERT_TRUE(KitTestPlugVirtualPad(false));
    ProcessMessages();
    EXPECT_EQ(GetPadCount(), 1);
    KitTestSetVirtualPadButton(11, true);
    KitTestSetVirtualPadHat(4 | 2);  // down and right
    ProcessMessages();
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), (1 << 15) | 0x1 | 0x4);
    KitTestSetVirtualPadButton(11, false);
    KitTestSetVirtualPadHat(0);
    KitTestSetVirtualPadAxis(0, 32767);
    ProcessMessages();
    EXPECT_EQ(GetPadState(kPadKeyboardAndPad1), 0x4);
    EXPECT_EQ(GetPadState(2), 0);
}

}  // namespace
