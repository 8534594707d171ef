#pragma once

// One demo game: the pilot plays area 0 headless from a fresh game and the
// recording is saved in the replay format, its header filled as the results
// screen would fill it.

#include <cstdint>

struct DemoPlan {
    int flags;          // the GameFlag set the game starts with
    int difficulty;
    int cursorSteps;    // presses of Right in a doll select before SHOT
    int clock;          // the kit clock at the start (the replay's seed comes from it)
    uint32_t pilotSeed;
};

struct DemoOutcome {
    int passes = 0;         // passes of the area loop
    int areaState = 0;      // how the area ended
    int score = 0;
    int firstDoll = -1;     // the doll the pilot flew first
    bool gaveUp = false;    // the pilot quit at its pass limit
};

// Plays the game and writes its replay to path: false when it cannot be saved.
bool RecordDemo(const DemoPlan& plan, const char* path, DemoOutcome* outcome);
