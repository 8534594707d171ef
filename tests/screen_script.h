#pragma once

// Driving a screen's frame loop from a test: the pads are set at every
// message pump from a script of the frame number, the effects played are
// read back by id, and the kit is started with the test packs (or the
// build's own pictures for review shots).

#include <functional>
#include <string>
#include <vector>

namespace ScreenScript {

// Raw pad bits for frame n (counted from 0, the screen's first frame);
// called at the pump of frame n - 1, so frame 0 reads no keys.
extern std::function<int(int frame)> pads;
// Runs at every pump, before the pads are set (frame counted from 0).
extern std::function<void(int frame)> onPump;
extern int pumps;        // pumps since Start
// Closes the window at this pump (-1: never).
extern int closeAtPump;

// Starts the headless kit in a scratch folder with the test sound packs
// loaded (and the build's pictures when `pictures`); installs the pump hook.
void Start(const std::string& scratchName, bool pictures = false, int screenDirection = 0);
// Stops the kit and removes the scratch folder.
void Stop();
// Puts the pump hook back (after code that set its own) or takes it out.
void InstallPumpHook(bool installed);

// Sound effects played since the last call (or Start), by id, in order.
std::vector<int> TakeEffects();
// Links the build's music tracks into the scratch folder's dat/, opens them
// and learns their handles; no track is current afterwards.
void LoadBuildMusic();
// "se 2", "voice 17", "bgm 3", or "sound h" for a handle that is none of them.
std::string SoundName(int handle);
// The pads for "hold `bits` on frames a to b-1", nothing elsewhere.
std::function<int(int)> Hold(int bits, int from, int to);
// Press k of `presses` held on frames start + 4k and start + 4k + 1, so
// each is a fresh press and is let go before the next.
std::function<int(int)> Sequence(int start, const std::vector<int>& presses);
// Presses, each a frame range, ORed.
std::function<int(int)> Presses(const std::vector<std::function<int(int)>>& parts);

}  // namespace ScreenScript
