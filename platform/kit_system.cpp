// System and window: start-up and shutdown of SDL, the window and its
// renderer, and the message pump.
#include "platform/kit_internal.h"
#include "platform/kit_test.h"

KitCore kitCore;

namespace {

bool minimized = false;

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // The GL ES 2 renderer: the only one here that takes custom blend modes
    // (subtraction) and render targets together; the others are fallbacks.
    // Waiting for the vertical blank is switched on later, for 60 Hz
    // displays only (kit_screen.cpp).
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    // Naming a driver turns SDL's batching off: it is wanted, so a frame's
    // sprites reach GL in a few draws rather than one each.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const char* drivers[] = {"opengles2", "opengl", ""};
    for (const char* driver : drivers) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver, SDL_HINT_OVERRIDE);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
        if (renderer) return renderer;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: kitCore.closed = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: kitCore.focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: kitCore.focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimized = false; break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: kitCore.closed = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    default: KitInputHandleEvent(e); break;
    }
}

void DrainEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

bool InBackground() {
    return !kitHeadless && (!kitCore.focused || minimized) && !kitCore.closed;
}

}  // namespace

int InitLibrary() {
    KitCall("InitLibrary()");
    if (kitCore.started) return 0;
    KitTestResetRun();
    kitCore.closed = false;
    kitCore.focused = true;
    minimized = false;
    Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (kitHeadless) {
        // No window on screen and no X server needed: SDL's offscreen video
        // driver with GL ES through EGL.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The hidden window never has the focus; test pads count anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        subsystems |= SDL_INIT_GAMECONTROLLER;
    }
    if (SDL_Init(subsystems) != 0) return -1;
    Uint32 windowFlags = kitHeadless ? SDL_WINDOW_HIDDEN
                         : kitCore.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A full-screen window is made at the desktop's size from the start, so
    // the renderer never sees it change size.
    int windowW = kitCore.screenWidth, windowH = kitCore.screenHeight;
    SDL_DisplayMode desktop;
    if (!kitHeadless && !kitCore.windowed && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        windowW = desktop.w;
        windowH = desktop.h;
    }
    kitCore.window = SDL_CreateWindow(kitCore.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, windowW, windowH, windowFlags);
    if (kitCore.window) kitCore.renderer = CreateRenderer(kitCore.window);
    if (!kitCore.renderer || !KitCreateBackBuffer()) {
        if (kitCore.renderer) SDL_DestroyRenderer(kitCore.renderer);
        if (kitCore.window) SDL_DestroyWindow(kitCore.window);
        kitCore.renderer = nullptr;
        kitCore.window = nullptr;
        SDL_Quit();
        return -1;
    }
    SDL_ShowCursor(kitCore.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    kitCore.started = true;
    kitCore.drawTarget = kDrawTargetBackBuffer;
    kitCore.clipOn = false;
    KitResetDrawState();
    KitBindDrawTarget();
    KitInputStart();
    KitMixerStart();
    return 0;
}

int EndLibrary() {
    KitCall("EndLibrary()");
    if (!kitCore.started) return 0;
    KitMixerStop();
    KitInputStop();
    KitReleaseText();
    KitReleaseImages();
    SDL_DestroyTexture(kitCore.backBuffer);
    SDL_DestroyRenderer(kitCore.renderer);
    SDL_DestroyWindow(kitCore.window);
    kitCore.backBuffer = nullptr;
    kitCore.renderer = nullptr;
    kitCore.window = nullptr;
    kitCore.started = false;
    SDL_Quit();
    return 0;
}

int ProcessMessages() {
    KitCall("ProcessMessages()");
    if (kitHeadless) KitTestRunPumpHook();
    if (kitCore.started) {
        DrainEvents();
        KitMixerPump();
        // In the background the game stands still; the music plays on.
        while (InBackground()) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 20)) HandleEvent(e);
            DrainEvents();
            KitMixerPump();
        }
    }
    return kitCore.closed ? -1 : 0;
}

void* GetWindowHandle() {
    KitCall("GetWindowHandle()");
    return kitCore.window;
}

int ChangeWindowMode(int windowed) {
    KitCall("ChangeWindowMode(%d)", windowed);
    kitCore.windowed = windowed != 0;
    if (kitCore.started && !kitHeadless)
        SDL_SetWindowFullscreen(kitCore.window,
                                kitCore.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return 0;
}

int SetWindowTitle(const char* title) {
    KitCall("SetWindowTitle(\"%s\")", title ? title : "");
    kitCore.title = KitShiftJisToUtf8(title ? title : "");
    if (kitCore.window) SDL_SetWindowTitle(kitCore.window, kitCore.title.c_str());
    return 0;
}

int SetLogEnabled(int enabled) {
    KitCall("SetLogEnabled(%d)", enabled);
    return 0;
}

int SetCursorVisible(int visible) {
    KitCall("SetCursorVisible(%d)", visible);
    kitCore.cursorVisible = visible != 0;
    if (kitCore.started) SDL_ShowCursor(kitCore.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    return 0;
}
