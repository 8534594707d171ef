// Shared state and helpers of the kit's own files; nothing outside platform/
// includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

// ---- Core state (kit_system.cpp) ------------------------------------------
struct KitCore {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;   // the screen the game draws on
    int screenWidth = 640;
    int screenHeight = 480;
    bool windowed = true;
    bool vsync = true;
    bool started = false;
    bool closed = false;                 // window closed or quit posted
    bool focused = true;
    bool cursorVisible = false;
    std::string title;                   // UTF-8
    int drawTarget = -2;                 // kDrawTargetBackBuffer or an image
    bool clipOn = false;
    SDL_Rect clip = {0, 0, 0, 0};
};
extern KitCore kitCore;

// Every kit operation calls this first: it clears the clock's "GetTimeMs
// follows GetTimeMs" state and, while the call log is on, appends the call
// formatted with printf rules.
void KitCall(const char* format, ...) __attribute__((format(printf, 1, 2)));
void KitCallTime(int result);            // GetTimeMs's own entry
bool KitTimeFollowsTime();               // previous call was GetTimeMs
void KitTimeFollowReset();
extern bool kitHeadless;

// ---- Screen (kit_screen.cpp) ------------------------------------------------
// Points SDL at the current draw target and its clip rectangle again.
void KitBindDrawTarget();
bool KitCreateBackBuffer();
// Pacing step of a vertical blank: sleeps (window) or moves the clock.
void KitWaitOneBlank();

// ---- Time (kit_time.cpp) -----------------------------------------------------
int KitVirtualClock();
void KitVirtualClockToNextBlank();

// ---- Images (kit_image.cpp) --------------------------------------------------
// The texture and source rectangle of an image, or null for a bad handle.
SDL_Texture* KitImageTexture(int image, SDL_Rect* source);
bool KitImageIsBlank(int image);
void KitReleaseImages();

// ---- Drawing state (kit_draw.cpp) ----------------------------------------------
// Sets a texture's blend, tint, alpha and filter for the next copy.
void KitPrepareTexture(SDL_Texture* texture, bool transparent, bool filtered);
void KitResetDrawState();
// A colour value under the current tint.
SDL_Color KitTintedColour(unsigned colour);

// ---- Text (kit_text.cpp) ---------------------------------------------------------
std::string KitShiftJisToUtf8(const char* text);
void KitReleaseText();

// ---- Input (kit_input.cpp) -------------------------------------------------------
void KitInputStart();
void KitInputStop();
void KitInputHandleEvent(const SDL_Event& event);

// ---- Sound (kit_mixer.cpp, kit_music.cpp) -------------------------------------------
constexpr int kMixRate = 44100;
void KitMixerStart();
void KitMixerStop();
void KitMixerPump();                      // refills streams; silent clock
void KitMixerRender(int16_t* stereo, int frames);
void KitMixerLock();
void KitMixerUnlock();

// Streamed Ogg Vorbis sources; all but KitStreamTake run on the main thread.
int KitStreamOpen(const char* path);     // stream index, or -1
void KitStreamClose(int stream);
void KitStreamCloseAll();
void KitStreamRestart(int stream);       // back to its start, buffer emptied
void KitStreamSetLooping(int stream, bool looping);
void KitStreamRefill(int stream);        // decodes ahead while buffer has room
// Audio side, under the mixer lock: copies up to frames frames; returns the
// count copied; *ended is set once a non-looping stream has run dry.
int KitStreamTake(int stream, int16_t* stereo, int frames, bool* ended);
// Whole-file decoding for sounds loaded into memory, as 16-bit samples in
// the file's own channels and rate; false when not Ogg Vorbis.
bool KitDecodeOggMemory(const void* data, int size, std::vector<int16_t>* pcm, int* channels,
                        int* rate);

// ---- Headless backend (kit_headless.cpp) ------------------------------------------
int KitTestPadBits(int pad);
void KitTestRunPumpHook();
MessageBoxAnswer KitTestAnswerFor(MessageBoxKind kind);
void KitTestNoteRestart();
void KitTestResetRun();                   // at InitLibrary
int KitTestFlipCost();                    // ms a headless flip moves the clock
