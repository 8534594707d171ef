// Screen: the back buffer (a render target of the screen size, shown scaled
// to the window with its aspect kept), presenting, the vertical blank, the
// draw target and the clip rectangle.
#include "platform/kit_internal.h"
#include "platform/kit_test.h"

namespace {

// Presenting waits for the display's blank only on a 60 Hz display; on
// any other (or where the rate is unknown) a 60 Hz timer paces instead.
bool displayVsync = false;
Uint64 lastBlank = 0;

bool DisplayRunsAt60() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(kitCore.window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

void ApplyVsync() {
    if (!kitCore.renderer || kitHeadless) return;
    displayVsync = kitCore.vsync && DisplayRunsAt60();
    SDL_RenderSetVSync(kitCore.renderer, displayVsync ? 1 : 0);
}

// Sleeps until 1/60 s after the previous blank (or now, when late),
// refilling the music meanwhile.
void WaitTimerBlank() {
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 period = frequency / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    Uint64 target = lastBlank + period;
    if (lastBlank == 0 || now > target + period) target = now;
    while (now < target) {
        KitMixerPump();
        Uint64 left = (target - now) * 1000 / frequency;
        SDL_Delay(left > 2 ? 1 : 0);
        now = SDL_GetPerformanceCounter();
    }
    lastBlank = target;
}

// The GL calls that hand queued work to the rasteriser and wait for it to
// finish; null where the renderer is not GL.
using GlCall = void (*)();
GlCall glFlushCall = nullptr;
GlCall glFinishCall = nullptr;

void LookUpGlCalls() {
    SDL_RendererInfo info;
    bool gl = SDL_GetRendererInfo(kitCore.renderer, &info) == 0 &&
              SDL_strncmp(info.name, "opengl", 6) == 0;
    glFlushCall = gl ? (GlCall)SDL_GL_GetProcAddress("glFlush") : nullptr;
    glFinishCall = gl ? (GlCall)SDL_GL_GetProcAddress("glFinish") : nullptr;
}

SDL_Rect FitToOutput() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(kitCore.renderer, &outW, &outH);
    int w = outW, h = (int)((int64_t)outW * kitCore.screenHeight / kitCore.screenWidth);
    if (h > outH) {
        h = outH;
        w = (int)((int64_t)outH * kitCore.screenWidth / kitCore.screenHeight);
    }
    return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

}  // namespace

bool KitCreateBackBuffer() {
    if (kitCore.backBuffer) SDL_DestroyTexture(kitCore.backBuffer);
    kitCore.backBuffer = SDL_CreateTexture(kitCore.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, kitCore.screenWidth,
                                           kitCore.screenHeight);
    if (!kitCore.backBuffer) return false;
    SDL_SetTextureBlendMode(kitCore.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kitCore.backBuffer, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(kitCore.renderer, kitCore.backBuffer);
    SDL_SetRenderDrawBlendMode(kitCore.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(kitCore.renderer, 0, 0, 0, 255);
    SDL_RenderClear(kitCore.renderer);
    ApplyVsync();
    LookUpGlCalls();
    return true;
}

void KitBindDrawTarget() {
    SDL_Texture* target = kitCore.backBuffer;
    if (kitCore.drawTarget != kDrawTargetBackBuffer) {
        SDL_Rect unused;
        target = KitImageTexture(kitCore.drawTarget, &unused);
    }
    SDL_SetRenderTarget(kitCore.renderer, target);
    SDL_RenderSetClipRect(kitCore.renderer, kitCore.clipOn ? &kitCore.clip : nullptr);
}

void KitWaitOneBlank() {
    if (kitHeadless) {
        if (kitCore.vsync) KitVirtualClockToNextBlank();
        return;
    }
    WaitTimerBlank();
}

int SetScreenMode(int width, int height, int colourBits, int refreshRate) {
    KitCall("SetScreenMode(%d,%d,%d,%d)", width, height, colourBits, refreshRate);
    if (width <= 0 || height <= 0) return -1;
    bool resized = width != kitCore.screenWidth || height != kitCore.screenHeight;
    kitCore.screenWidth = width;
    kitCore.screenHeight = height;
    if (kitCore.started && resized) {
        if (kitCore.windowed && !kitHeadless) SDL_SetWindowSize(kitCore.window, width, height);
        if (!KitCreateBackBuffer()) return -1;
        kitCore.clipOn = false;
        KitBindDrawTarget();
    }
    return 0;
}

int SetFlipWaitsVSync(int wait) {
    KitCall("SetFlipWaitsVSync(%d)", wait);
    kitCore.vsync = wait != 0;
    ApplyVsync();
    return 0;
}

namespace {
int reportedVideoMemory = 256 * 1024 * 1024;
}  // namespace

int GetVideoMemorySize(int* totalBytes, int* freeBytes) {
    KitCall("GetVideoMemorySize()");
    if (totalBytes) *totalBytes = reportedVideoMemory;
    if (freeBytes) *freeBytes = reportedVideoMemory;
    return 0;
}

void KitTestSetVideoMemorySize(int bytes) { reportedVideoMemory = bytes; }

int FlipScreen() {
    KitCall("FlipScreen()");
    if (!kitCore.started) return -1;
    if (kitHeadless) {
        // Finished as a present would finish it: nothing piles up unshown.
        SDL_RenderFlush(kitCore.renderer);
        if (glFinishCall) glFinishCall();
        if (KitTestFlipCost() > 0) KitTestAdvanceClock(KitTestFlipCost());
        if (kitCore.vsync) KitVirtualClockToNextBlank();
        return 0;
    }
    if (kitCore.vsync && !displayVsync) WaitTimerBlank();
    SDL_Renderer* r = kitCore.renderer;
    SDL_SetRenderTarget(r, nullptr);
    // The window may have changed size (full screen) while the back buffer
    // was bound: take the viewport from the window as it is now.
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetTextureColorMod(kitCore.backBuffer, 255, 255, 255);
    SDL_SetTextureAlphaMod(kitCore.backBuffer, 255);
    SDL_Rect fit = FitToOutput();
    SDL_RenderCopy(r, kitCore.backBuffer, nullptr, &fit);
    SDL_RenderPresent(r);
    if (displayVsync) {
        // Where the swap did not wait after all (some drivers ignore the
        // request), the timer paces instead.
        Uint64 now = SDL_GetPerformanceCounter();
        Uint64 period = SDL_GetPerformanceFrequency() / 60;
        if (lastBlank != 0 && now - lastBlank < period / 2) WaitTimerBlank();
        else lastBlank = now;
    }
    KitMixerPump();
    KitBindDrawTarget();
    return 0;
}

int FlushDrawing() {
    KitCall("FlushDrawing()");
    if (!kitCore.started) return -1;
    SDL_RenderFlush(kitCore.renderer);
    if (glFlushCall) glFlushCall();
    return 0;
}

int WaitVerticalBlank(int count) {
    KitCall("WaitVerticalBlank(%d)", count);
    for (int i = 0; i < count; ++i) KitWaitOneBlank();
    return 0;
}

int SetDrawTarget(int target) {
    KitCall("SetDrawTarget(%d)", target);
    if (target != kDrawTargetBackBuffer && !KitImageIsBlank(target)) return -1;
    kitCore.drawTarget = target;
    kitCore.clipOn = false;
    if (kitCore.started) KitBindDrawTarget();
    return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2) {
    KitCall("SetClipRect(%d,%d,%d,%d)", x1, y1, x2, y2);
    if (x2 < x1) x2 = x1;
    if (y2 < y1) y2 = y1;
    kitCore.clip = SDL_Rect{x1, y1, x2 - x1, y2 - y1};
    kitCore.clipOn = true;
    if (kitCore.started) SDL_RenderSetClipRect(kitCore.renderer, &kitCore.clip);
    return 0;
}
