#include "foundation/frame.h"

#include <cstdint>

#include "base/game_state.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/graphics.h"
#include "foundation/sound.h"
#include "foundation/text.h"
#include "platform/kit.h"

FrameTimingRecord FrameTiming;

namespace {

bool drawingOff = false;

// The 60FPS rhythm: 16, 17, 17 ms in turn makes 1000 ms per 60 frames.
int FrameIntervalMs(int statFrames) {
    int phase = statFrames % 3;
    return (phase == 1 || phase == 2) ? 17 : 16;
}

bool IsFastForwardPass() {
    if (drawingOff) return true;
    return GetGameValue(GameField::fastForward) >= 1 &&
           GetGameValue(GameField::gameAge) % 16 != 0;
}

}  // namespace

void SetDrawingOff(bool off) { drawingOff = off; }

bool IsDrawSkipped() {
    if (drawingOff) return true;
    return GetConfigValue(ConfigWord::frameRate) >= 1 && FrameTiming.skipFlag >= 1;
}

int UpdateFrameStats() {
    FrameTiming.statFrames += 1;
    int now = GetTimeMs();
    if (FrameTiming.statFrames > 59) {
        double seconds = ElapsedMs(now, FrameTiming.fpsMark) / 1000.0;
        // Sixty frames within one millisecond give no rate; keep the last one.
        if (seconds > 0) FrameTiming.fpsTimes100 = static_cast<int>(6000.0 / seconds);
        FrameTiming.statFrames = 0;
        FrameTiming.fpsMark = now;
    }
    FrameTiming.drawnFrames += 1;
    int slowAfter = GetConfigValue(ConfigWord::frameRate) >= 1 ? 40 : 20;
    if (ElapsedMs(now, FrameTiming.lastDrawnMs) > slowAfter) FrameTiming.slowFrames += 1;
    FrameTiming.lastDrawnMs = now;
    return FrameTiming.fpsTimes100;
}

namespace {

// Spins until ms have passed since the mark; the moment they had (or the
// moment the frame was found late) is the next mark. The flip comes after
// it, so its cost falls inside the next interval instead of adding to it.
int BusyWaitFromMark(int ms) {
    int now = GetTimeMs();
    while (ElapsedMs(now, FrameTiming.pacingMark) < ms) now = GetTimeMs();
    return now;
}

}  // namespace

int WaitNextFrame(int ms) {
    if (IsFastForwardPass()) {
        FrameTiming.pacingMark = GetTimeMs();
    } else if (GetConfigValue(ConfigWord::frameControl) == FrameControl::Timer) {
        const bool shown = !IsDrawSkipped();
        if (shown) FlushDrawing();  // the renderer draws the frame during the wait
        FrameTiming.pacingMark = BusyWaitFromMark(ms);
        if (shown) FlipScreen();
    } else {
        if (IsDrawSkipped()) {
            WaitVerticalBlank(1);
        } else {
            FlipScreen();
        }
        FrameTiming.pacingMark = GetTimeMs();
    }
    return FrameTiming.pacingMark;
}

void EndFrame() {
    if (!IsDrawSkipped()) {
        SetBlend(0, 255);
        int rate = UpdateFrameStats() / 100;
        if (rate > 60) {
            SetDrawTint(255, 63, 63);
        } else {
            SetDrawTint(255, 255, 127);
        }
        DrawNumber(428, 584, rate, 2, true);
        DrawSprite(466, 592, kSpriteFpsLabel);
        ResetTint();
        UpdateBgmFades();
    }
    WaitNextFrame(FrameIntervalMs(FrameTiming.statFrames));
    FrameTiming.endFrameCount += 1;
    FrameTiming.skipFlag = FrameTiming.endFrameCount & 1;
    UpdateSeCooldowns();
}

void ResetFrameTiming() {
    int now = GetTimeMs();
    FrameTiming.fpsMark = now;
    FrameTiming.lastDrawnMs = now;
    FrameTiming.statFrames = 0;
    FrameTiming.fpsTimes100 = 0;
    FrameTiming.drawnFrames = 0;
    FrameTiming.slowFrames = 0;
    FrameTiming.endFrameCount = 0;
    FrameTiming.skipFlag = 0;
}

int GetSlowFrameRatio() {
    if (FrameTiming.drawnFrames < 1) return 10000;
    return static_cast<int>(static_cast<int64_t>(FrameTiming.slowFrames) * 10000 /
                            FrameTiming.drawnFrames);
}
