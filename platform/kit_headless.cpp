// The headless backend for tests and tools: scripted input, the call log,
// message-box answers, back-buffer read-back and pulled mixer output.
#include <png.h>

#include <cstdarg>
#include <cstdio>

#include "platform/kit_internal.h"
#include "platform/kit_test.h"

bool kitHeadless = false;

namespace {

bool callLogOn = false;
std::vector<std::string> callLog;
bool lastCallWasTime = false;

int padBits[5] = {0, 0, 0, 0, 0};        // [0] keyboard with pad 1, [1..3] pads 2-4
KitPumpHook pumpHook = nullptr;
void* pumpUser = nullptr;
bool answerSet = false;
MessageBoxAnswer answer = MessageBoxAnswer::No;
bool restartRequested = false;
int flipCostMs = 0;

int PadSlot(int pad) {
    if (pad == kPadKeyboardAndPad1 || pad == 1) return 0;
    if (pad >= 2 && pad <= 4) return pad - 1;
    return -1;
}

}  // namespace

void KitCall(const char* format, ...) {
    lastCallWasTime = false;
    if (!callLogOn) return;
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    callLog.emplace_back(line);
}

void KitCallTime(int result) {
    if (callLogOn) callLog.emplace_back("GetTimeMs()");
    (void)result;
}

// True when the previous kit call was GetTimeMs; the clock reads it.
bool KitTimeFollowsTime() {
    bool follows = lastCallWasTime;
    lastCallWasTime = true;
    return follows;
}

void KitTimeFollowReset() { lastCallWasTime = false; }

void KitUseBackend(KitBackend backend) {
    kitHeadless = backend == KitBackend::Headless;
    // A close asked for while no kit ran (a cancelled first-run question,
    // a closed test window) is not carried into the next run.
    if (!kitCore.started) kitCore.closed = false;
}
bool KitIsHeadless() { return kitHeadless; }

void KitTestSetPadState(int pad, int bits) {
    int slot = PadSlot(pad);
    if (slot >= 0) padBits[slot] = bits;
}

int KitTestPadBits(int pad) {
    if (pad == 0x1000) return 0;  // the keyboard alone: nothing scripted apart
    int slot = PadSlot(pad);
    return slot >= 0 ? padBits[slot] : 0;
}

void KitTestSetPumpHook(KitPumpHook hook, void* user) {
    pumpHook = hook;
    pumpUser = user;
}

void KitTestRunPumpHook() {
    if (pumpHook) pumpHook(pumpUser);
}

void KitTestRequestClose() { kitCore.closed = true; }

void KitTestSetMessageBoxAnswer(MessageBoxAnswer a) {
    answer = a;
    answerSet = true;
}

void KitTestResetMessageBoxAnswer() { answerSet = false; }

MessageBoxAnswer KitTestAnswerFor(MessageBoxKind kind) {
    if (answerSet) return answer;
    return kind == MessageBoxKind::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::No;
}

void KitTestNoteRestart() { restartRequested = true; }
bool KitTestRestartRequested() { return restartRequested; }

void KitTestResetRun() {
    restartRequested = false;
    flipCostMs = 0;
}

void KitTestSetFlipCost(int ms) { flipCostMs = ms; }
int KitTestFlipCost() { return flipCostMs; }

void KitTestEnableCallLog(bool enabled) { callLogOn = enabled; }
const std::vector<std::string>& KitTestCallLog() { return callLog; }
void KitTestClearCallLog() { callLog.clear(); }

bool KitTestReadBackBuffer(std::vector<uint32_t>* pixels, int* width, int* height) {
    if (!kitCore.started || !kitCore.backBuffer) return false;
    int w = kitCore.screenWidth, h = kitCore.screenHeight;
    pixels->assign((size_t)w * h, 0);
    SDL_SetRenderTarget(kitCore.renderer, kitCore.backBuffer);
    int rc = SDL_RenderReadPixels(kitCore.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                  pixels->data(), w * 4);
    KitBindDrawTarget();
    if (rc != 0) return false;
    *width = w;
    *height = h;
    return true;
}

bool KitTestSaveBackBufferPng(const char* path) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!KitTestReadBackBuffer(&pixels, &w, &h)) return false;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)w;
    image.height = (png_uint_32)h;
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words, little-endian
    return png_image_write_to_file(&image, path, 0, pixels.data(), w * 4, nullptr) != 0;
}

void KitTestMixAudio(int16_t* stereo, int frames) {
    // Streams refill between chunks, as the message pump would between
    // audio callbacks.
    constexpr int kChunk = 1024;
    while (frames > 0) {
        int n = frames < kChunk ? frames : kChunk;
        KitMixerPump();
        KitMixerRender(stereo, n);
        stereo += 2 * n;
        frames -= n;
    }
}
