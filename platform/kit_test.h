// The kit's headless backend, for tests and tools. Chosen by the test
// program before InitLibrary; the game itself never includes this header.
//
// Headless: no window on screen (SDL's offscreen video driver), a virtual
// millisecond clock, scripted input, a log of kit calls, a readable back
// buffer and a mixer whose output is pulled by the test instead of an audio
// device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

enum class KitBackend { Window, Headless };
// Before InitLibrary; a close request left over from an earlier run is
// dropped.
void KitUseBackend(KitBackend backend);
bool KitIsHeadless();

// Virtual clock. GetTimeMs returns it; it moves only by KitTestAdvanceClock,
// by FlipScreen and WaitVerticalBlank while VSync is requested (to the next
// 1/60 s), and by 1 ms on a GetTimeMs call that directly follows another
// GetTimeMs call (so busy waits end exactly on their target).
void KitTestSetClock(int ms);
void KitTestAdvanceClock(int ms);
// Every FlipScreen moves the clock on by this much first, as drawing the
// frame would (0 from InitLibrary on).
void KitTestSetFlipCost(int ms);

// Raw input: GetPadState(pad) returns the bits set here (pad is
// kPadKeyboardAndPad1 or 2-4) until they are set again, across InitLibrary
// too (as does the pump hook below).
void KitTestSetPadState(int pad, int bits);
// Called at the start of every ProcessMessages, so a test can script its
// input frame by frame; null removes it.
using KitPumpHook = void (*)(void* user);
void KitTestSetPumpHook(KitPumpHook hook, void* user);
void KitTestRequestClose();                 // as if the window were closed

// The real input path, driven from a test. Keys go in as key events by SDL
// key name ("Z", "Escape", "Down", "Space"); GetPadState sees them after
// the next ProcessMessages, ORed with the scripted bits.
void KitTestSetKey(const char* keyName, bool down);
// A virtual pad plugged in while the kit runs: a known game controller, or
// (controller false) a plain joystick of 12 buttons, 2 axes and a hat. It
// counts from the next ProcessMessages. Controller buttons: 0 A, 1 B, 2 X,
// 3 Y, 4 Back, 5 Guide, 6 Start, 7 left stick, 8 right stick, 9 left
// shoulder, 10 right shoulder, 11-14 d-pad up, down, left, right; axes
// 0/1 the left stick, 4/5 the triggers; values -32768..32767. For the
// joystick, buttons count from 0, axes 0/1 are its stick and `hat` its
// d-pad (SDL hat bits: 1 up, 2 right, 4 down, 8 left).
bool KitTestPlugVirtualPad(bool controller);
void KitTestUnplugVirtualPad();
void KitTestSetVirtualPadButton(int button, bool down);
void KitTestSetVirtualPadAxis(int axis, int value);
void KitTestSetVirtualPadHat(int hat);

// What GetVideoMemorySize reports (256 MiB unless set).
void KitTestSetVideoMemorySize(int bytes);

// Message boxes answer this (default: No for Yes/No/Cancel, Ok for Ok).
void KitTestSetMessageBoxAnswer(MessageBoxAnswer answer);
void KitTestResetMessageBoxAnswer();        // back to the default answers
// RequestRestartAfterExit was called since InitLibrary (headless never
// starts anything).
bool KitTestRestartRequested();

// Call log: "Operation(arg,arg,...)" per kit call while enabled, in call
// order: integers, handles and colours in decimal, floating-point values as
// printf's %g, texts in double quotes as given (Shift-JIS bytes unchanged);
// pointers to results are left out (GetImageSize(5), GetVideoMemorySize()).
// The random generator's calls (GetRandom, SeedRandom, Mt*) are not logged:
// GetRandomState shows the sequence.
void KitTestEnableCallLog(bool enabled);
const std::vector<std::string>& KitTestCallLog();
void KitTestClearCallLog();

// Back buffer read-back, as 0xAARRGGBB rows top to bottom. FlipScreen
// presents nothing here; the back buffer keeps its pixels.
bool KitTestReadBackBuffer(std::vector<uint32_t>* pixels, int* width, int* height);
bool KitTestSaveBackBufferPng(const char* path);

// Images, texts and shapes drawn since the program started.
int KitTestDrawCount();

// Mixer output: renders the next frames of 44100 Hz interleaved stereo.
void KitTestMixAudio(int16_t* stereo, int frames);
