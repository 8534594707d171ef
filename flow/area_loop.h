#pragma once

// The frame loop of one area: enters the area, then runs one pass a frame
// (world, input, player, drawing, talk scene and pause, fades) until the
// fade-out after the area's end is complete. The area's end is left in the
// game state's areaState. 0 after the fade-out; -1 when the area cannot be
// entered (the game is then over) or the window was closed.
int RunArea();

// The loop's own state between passes; kept here rather than on the stack
// so that a saved world holds it too.
struct AreaLoopState {
    int mode;           // the game flags, read on entry
    int fade;           // -32 on entry, 0 while live, up to 31 to leave
    int captureArmed;   // 1: the next time stop still captures the screen
    int input;          // the last pass's frame input word
};
extern AreaLoopState AreaLoop;

// RunArea in its steps, for drivers that run the passes themselves:
// enter the area (0, or -1 as RunArea), then passes while the loop runs
// (each 0, or -1 when the window was closed).
int BeginAreaLoop();
bool IsAreaLoopRunning();
int RunAreaPass();
