#pragma once

// The demo pilot: after each pass of the area loop it reads the world and
// chooses the keys of the next pass as a player would: it keeps clear of
// bullets and enemies, lines up under a target and shoots, and spends its
// mana. It only reads the game and draws from a generator of its own, so a
// game it plays is recorded and played back like any other.

#include <cstdint>

#include "base/entity_table.h"

// A pilot that has not seen its area end by this pass (two minutes in)
// gives up and quits, as a player would.
constexpr int kAutopilotPassLimit = 7200;

struct Autopilot {
    uint32_t noise;        // the pilot's own generator
    int passes;            // decisions made so far
    int targetSlot;        // the enemy it lines up under (0: none)
    int targetHold;        // passes before it looks for another target
    int shotRun;           // passes SHOT has been held in a row
    int manaWait;          // passes before it may start a mana action again
    int lastKeys;          // the keys it chose last
    int cruiseX;           // where it waits while nothing is to be shot
    int cruiseWait;
    // Where each enemy stood at the previous decision, to judge its motion.
    int seenType[kEntitySlots];
    int seenX[kEntitySlots];
    int seenY[kEntitySlots];
    int motionX[kEntitySlots];   // pixels moved across since then
};

void StartAutopilot(Autopilot* pilot, uint32_t seed);
// The PadBits for the next pass of the area loop.
int SteerAutopilot(Autopilot* pilot);

// The keys of a screen between areas (the doll select): after the fade-in,
// `cursorSteps` presses of Right, then SHOT; `frame` counts the screen's
// frames from 0.
int ChooseScreenKeys(int frame, int cursorSteps);
