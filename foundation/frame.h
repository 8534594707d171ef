#pragma once

// Ending a frame: the frame-rate mark, the music fades, pacing to 60 frames a
// second on the millisecond clock or the vertical blank, the 30FPS skip and
// the sound-effect cool-downs.

// One record for the whole run.
struct FrameTimingRecord {
    int statFrames;    // drawn frames since the last rate measurement, 0-59
    int fpsTimes100;   // the last measured rate x 100
    int fpsMark;       // clock at the last measurement (and the loading screen's)
    int lastDrawnMs;   // clock when the previous drawn frame was counted
    int drawnFrames;   // drawn frames since the last reset
    int slowFrames;    // of them, the ones that came late
    int endFrameCount; // EndFrame calls since the last reset
    int skipFlag;      // the low bit of endFrameCount
    int pacingMark;    // clock at the end of the previous wait (timer) or flip
};
extern FrameTimingRecord FrameTiming;

void EndFrame();
// True on an undrawn frame: the 30FPS setting's undrawn half, or every frame
// while drawing is off.
bool IsDrawSkipped();
// Headless play (the pilot, replay checks) turns drawing off: every frame is
// then undrawn and unpaced, and the game plays exactly as when drawn.
void SetDrawingOff(bool off);
int WaitNextFrame(int ms);     // the new pacingMark
int UpdateFrameStats();        // fpsTimes100
void ResetFrameTiming();
int GetSlowFrameRatio();       // slow frames per 10000 drawn frames
