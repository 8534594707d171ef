// Input: the keyboard and up to four pads as the kit's bit sets. Pads come
// through SDL's game controller API, or its joystick API for devices SDL
// does not know; they may be plugged in or out while the game runs.
#include "platform/kit_internal.h"
#include "platform/kit_test.h"

namespace {

// Turns keyboard and pad state into one int per query: bits 0 to 3 are down, left, right and up,
// and buttons follow from bit 4. KitInputHandleEvent records key events in keyDown and reduces
// device events to the padsChanged flag. GetPadCount and GetPadState act on that flag, renumbering
// the pads through OpenPads before reading them. KitInputStart must run first; until then no pads
// are counted and only scripted headless bits come back. The KitTest functions feed the same path
// with queued key events and one virtual device.
constexpr int kMaxPads = 4;
// Bit 27 is the highest one used, so 1 << (4 + i) stays clear of an int's sign bit.
constexpr int kMaxButtons = 24;          // bits 4..27
// The comparisons are strict, so a reading of exactly 16384 does not yet count as pressed.
constexpr Sint16 kStickThreshold = 16384;

struct KeyBit {
    SDL_Scancode key;
    int bit;
};
// Two keys may share a bit: KeyboardBits ORs them, so the bit stays set until both are up.
const KeyBit kKeyBits[] = {
    {SDL_SCANCODE_DOWN, 0x1},    {SDL_SCANCODE_KP_2, 0x1},    {SDL_SCANCODE_LEFT, 0x2},
    {SDL_SCANCODE_KP_4, 0x2},    {SDL_SCANCODE_RIGHT, 0x4},   {SDL_SCANCODE_KP_6, 0x4},
    {SDL_SCANCODE_UP, 0x8},      {SDL_SCANCODE_KP_8, 0x8},    {SDL_SCANCODE_Z, 0x10},
    {SDL_SCANCODE_X, 0x20},      {SDL_SCANCODE_C, 0x40},      {SDL_SCANCODE_A, 0x80},
    {SDL_SCANCODE_S, 0x100},     {SDL_SCANCODE_D, 0x200},     {SDL_SCANCODE_Q, 0x400},
    {SDL_SCANCODE_W, 0x800},     {SDL_SCANCODE_ESCAPE, 0x1000}, {SDL_SCANCODE_SPACE, 0x2000},
};

// A known controller's buttons by number, laid out so that the default
// assignment fits a modern pad: A, B, X are 0-2 (SHOT, MANA ACTION, NEXT
// SELECT) and Start is 8 (PAUSE). The triggers count as buttons.
struct ControllerButton {
    bool trigger;                        // an axis read as pressed past half way
    int id;                              // SDL_GameControllerButton or _Axis
};
// The position in this table is the button number, and entry i sets bit 4 + i: Start at index 8
// gives 1 << 12 = 0x1000, the same bit as Escape. Inserting an entry moves the bits of those after
// it.
const ControllerButton kControllerButtons[] = {
    {false, SDL_CONTROLLER_BUTTON_A},            {false, SDL_CONTROLLER_BUTTON_B},
    {false, SDL_CONTROLLER_BUTTON_X},            {false, SDL_CONTROLLER_BUTTON_Y},
    {false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {true, SDL_CONTROLLER_AXIS_TRIGGERLEFT},     {true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {false, SDL_CONTROLLER_BUTTON_START},        {false, SDL_CONTROLLER_BUTTON_BACK},
    {false, SDL_CONTROLLER_BUTTON_LEFTSTICK},    {false, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
};
constexpr int kControllerButtonCount = sizeof kControllerButtons / sizeof kControllerButtons[0];

SDL_GameController* padController[kMaxPads];
// For a controller this is the joystick inside it, borrowed from padController; otherwise it is a
// handle opened here.
SDL_Joystick* padJoystick[kMaxPads];
// Slots 0 to padCount - 1 are filled without gaps.
int padCount = 0;
bool padsChanged = false;
bool inputStarted = false;
bool keyDown[SDL_NUM_SCANCODES];         // from key events
SDL_Joystick* virtualPad = nullptr;      // a test's virtual device

void ClosePads() {
    for (int i = 0; i < kMaxPads; ++i) {
        // The controller is tested first because it owns its joystick; closing both would release
        // the same device twice.
        if (padController[i]) SDL_GameControllerClose(padController[i]);
        else if (padJoystick[i]) SDL_JoystickClose(padJoystick[i]);
        padController[i] = nullptr;
        padJoystick[i] = nullptr;
    }
    padCount = 0;
}

// Pads are numbered in SDL's device order, reopened whenever one comes or goes.
void OpenPads() {
    ClosePads();
    int devices = SDL_NumJoysticks();
    for (int d = 0; d < devices && padCount < kMaxPads; ++d) {
        // Headless runs see the test's virtual pads only.
        if (kitHeadless && !SDL_JoystickIsVirtual(d)) continue;
        // The slot advances only after a successful open, so if device 0 cannot be opened, device
        // 1 becomes slot 0. A controller that fails to open as one falls through to the plain
        // joystick call.
        if (SDL_IsGameController(d)) {
            padController[padCount] = SDL_GameControllerOpen(d);
            if (padController[padCount]) {
                padJoystick[padCount] = SDL_GameControllerGetJoystick(padController[padCount]);
                ++padCount;
                continue;
            }
        }
        padJoystick[padCount] = SDL_JoystickOpen(d);
        if (padJoystick[padCount]) ++padCount;
    }
    padsChanged = false;
}

// Positive y is down. For example, x = 20000 and y = -20000 give 0x4 | 0x8 = 0xC, up and right.
int StickBits(int x, int y) {
    int bits = 0;
    if (y > kStickThreshold) bits |= 0x1;
    if (x < -kStickThreshold) bits |= 0x2;
    if (x > kStickThreshold) bits |= 0x4;
    if (y < -kStickThreshold) bits |= 0x8;
    return bits;
}

// Left stick and D-pad share the direction bits, so pushing them opposite ways sets both opposing
// bits.
int ControllerBits(SDL_GameController* c) {
    int bits = StickBits(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                         SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= 0x1;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= 0x2;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= 0x4;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= 0x8;
    for (int i = 0; i < kControllerButtonCount; ++i) {
        const ControllerButton& b = kControllerButtons[i];
        // The trigger flag decides which SDL enum id is cast to, so the two must agree in the
        // table.
        bool down = b.trigger ? SDL_GameControllerGetAxis(c, (SDL_GameControllerAxis)b.id) > kStickThreshold
                              : SDL_GameControllerGetButton(c, (SDL_GameControllerButton)b.id) != 0;
        if (down) bits |= 1 << (4 + i);
    }
    return bits;
}

// With no known layout, axes 0 and 1 serve as the stick, hat 0 as the D-pad, and buttons keep the
// device's own order.
int JoystickBits(SDL_Joystick* j) {
    int bits = 0;
    if (SDL_JoystickNumAxes(j) >= 2)
        bits |= StickBits(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
    if (SDL_JoystickNumHats(j) >= 1) {
        Uint8 hat = SDL_JoystickGetHat(j, 0);
        if (hat & SDL_HAT_DOWN) bits |= 0x1;
        if (hat & SDL_HAT_LEFT) bits |= 0x2;
        if (hat & SDL_HAT_RIGHT) bits |= 0x4;
        if (hat & SDL_HAT_UP) bits |= 0x8;
    }
    int buttons = SDL_JoystickNumButtons(j);
    for (int i = 0; i < buttons && i < kMaxButtons; ++i)
        if (SDL_JoystickGetButton(j, i)) bits |= 1 << (4 + i);
    return bits;
}

int PadBits(int slot) {
    if (slot >= padCount) return 0;
    if (padController[slot]) return ControllerBits(padController[slot]);
    return padJoystick[slot] ? JoystickBits(padJoystick[slot]) : 0;
}

int KeyboardBits() {
    int bits = 0;
    for (const KeyBit& k : kKeyBits)
        if (keyDown[k.key]) bits |= k.bit;
    return bits;
}

int RealBits(int pad) {
    // Reopening waits for a query, so several device events in a row cost one OpenPads.
    if (padsChanged) OpenPads();
    // Pad numbers start at 1 and slots at 0, so pad 3 reads slot 2. The 0x1000 here selects the
    // keyboard alone; it is not the button bit of that value.
    switch (pad) {
    case kPadKeyboardAndPad1: return KeyboardBits() | PadBits(0);
    case 0x1000: return KeyboardBits();
    case 1: return PadBits(0);
    case 2:
    case 3:
    case 4: return PadBits(pad - 1);
    default: return 0;
    }
}

}  // namespace

void KitInputStart() {
    inputStarted = true;
    SDL_memset(keyDown, 0, sizeof keyDown);
    // Headless runs open nothing yet: plugging a virtual pad sets padsChanged, and the next query
    // opens it.
    if (!kitHeadless) OpenPads();
}

void KitInputStop() {
    // The pad slots let go of their handles before the virtual device behind them is detached.
    ClosePads();
    KitTestUnplugVirtualPad();
    inputStarted = false;
}

// SDL sends key-up events for held keys when the window loses focus, so
// the tracked keys never stick.
void KitInputHandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.keysym.scancode < SDL_NUM_SCANCODES)
            keyDown[event.key.keysym.scancode] = event.type == SDL_KEYDOWN;
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: padsChanged = true; break;
    default: break;
    }
}

int GetPadCount() {
    KitCall("GetPadCount()");
    if (!inputStarted) return 0;
    if (padsChanged) OpenPads();
    return padCount;
}

int GetPadState(int pad) {
    KitCall("GetPadState(%d)", pad);
    // Scripted bits are ORed with the real ones, so a headless test can use both at once.
    int scripted = kitHeadless ? KitTestPadBits(pad) : 0;
    return inputStarted ? scripted | RealBits(pad) : scripted;
}

// Queues an event instead of writing keyDown, so the change shows only once KitInputHandleEvent
// has received it. Unknown key names are ignored, as are calls while input is stopped.
void KitTestSetKey(const char* keyName, bool down) {
    SDL_Scancode key = SDL_GetScancodeFromName(keyName);
    if (key == SDL_SCANCODE_UNKNOWN || !inputStarted) return;
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&e);
}

bool KitTestPlugVirtualPad(bool controller) {
    if (!inputStarted || virtualPad) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = controller ? SDL_CONTROLLER_AXIS_MAX : 2;
    // The controller's D-pad is made of buttons, so the count runs through DPAD_RIGHT and no hat
    // is needed. The plain joystick's 12 buttons land on bits 4 to 15.
    desc.nbuttons = controller ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 : 12;
    desc.nhats = controller ? 0 : 1;
    desc.name = controller ? "Virtual controller" : "Virtual joystick";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) return false;
    // This handle is separate from the one OpenPads takes, and gives the KitTestSet functions a
    // target before any query has opened the pads.
    virtualPad = SDL_JoystickOpen(device);
    padsChanged = true;
    return virtualPad != nullptr;
}

void KitTestUnplugVirtualPad() {
    if (!virtualPad) return;
    int device = -1;
    // Detaching takes a device index, which can shift as devices come and go, so it is found by
    // instance ID while the handle is still open.
    for (int d = 0; d < SDL_NumJoysticks(); ++d)
        if (SDL_JoystickGetDeviceInstanceID(d) == SDL_JoystickInstanceID(virtualPad)) device = d;
    SDL_JoystickClose(virtualPad);
    virtualPad = nullptr;
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    padsChanged = true;
}

void KitTestSetVirtualPadButton(int button, bool down) {
    if (virtualPad) SDL_JoystickSetVirtualButton(virtualPad, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void KitTestSetVirtualPadAxis(int axis, int value) {
    // Clamping keeps the cast from wrapping: 40000 becomes 32767, where a bare cast would give
    // -25536, the opposite direction.
    if (virtualPad) SDL_JoystickSetVirtualAxis(virtualPad, axis, (Sint16)SDL_clamp(value, -32768, 32767));
}

void KitTestSetVirtualPadHat(int hat) {
    if (virtualPad) SDL_JoystickSetVirtualHat(virtualPad, 0, (Uint8)hat);
}
