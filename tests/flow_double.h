#pragma once

// A stand-in for the screens and the world around the program entry, the
// game flow and the area loop: every call through gFlowCalls is counted or
// logged, the screens return scripted results, and the pads are set before
// every pass of the area loop from a script.

#include <functional>
#include <string>
#include <vector>

namespace FlowDouble {

// "showResults", "showEnding", "talkScene", "pauseMenu", "records",
// "config(inGame)", "splash" in call order.
extern std::vector<std::string> log;
// The input word each updatePlayer call was given, in call order.
extern std::vector<int> playerInputs;
extern int passes;          // endFrame calls
extern int actorUpdates;    // updateActors calls
extern int drawnPasses;     // drawHud calls
// The pad state (PadBits) for area-loop pass n, counted from 0; set before
// the pass reads its input. Empty: no keys.
extern std::function<int(int pass)> padScript;
// Runs in the stand-in for updatePlayer, after the input is logged.
extern std::function<void(int input)> onPlayerUpdate;
// Runs at the end of every pass, before the frame ends (pass counted from 0).
extern std::function<void(int pass)> onPassEnd;
// Results the screens give, in order; once used up the last one repeats.
extern std::vector<int> pauseResults;   // default ContinueGame
extern std::vector<int> titleResults;   // default Exit
extern std::vector<int> configResults;  // default 0
// runArea: when set, stands in for the whole area loop.
extern std::function<int()> runArea;

void Install();  // clears everything and installs the double
void Remove();   // puts the default calls back, clears the pads and the pump hook

// The raw pad bits that map to these PadBits through the key assignment.
int RawFor(int padBits);
// Log entries that begin with `name`.
std::vector<std::string> Calls(const std::string& name);

}  // namespace FlowDouble
