#pragma once

// Shared helpers of the screens' headless tests: a started kit, a game
// state, and input scripted frame by frame through the message pump.

#include <vector>

#include "foundation/input.h"

// Plays `frames` (PadBits words) to a screen, one word a frame: the first
// is set at once, the next at every message pump. Past the end the last word
// is held. `closeAtPump` > 0 closes the window on that pump (1 = the first).
void ScriptInput(const std::vector<int>& frames, int closeAtPump = 0);
// A script of `count` frames of `word`, then `after`.
std::vector<int> HoldThen(int word, int count, const std::vector<int>& after);
// Message pumps since the script was set: the frames the screen ran.
int ScriptedPumps();
void StopScript();

// The kit started headless with the call log off, input cleared, and a
// fresh game state of `difficulty` with no purchases in the replay header.
void StartScreenTest(int screenDirection = 0);
void StartTestGame(int difficulty, int flags);
void StopScreenTest();
