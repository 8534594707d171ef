// The game-programming kit: every operation the game calls, by family.
//
// Conventions shared by all operations:
// - images and sounds are int handles; -1 means failure;
// - colours are the values MakeColor returns;
// - texts (window title, DrawText, font face, message boxes) are Shift-JIS
//   (code page 932);
// - blend modes: 0 none, 1 alpha, 2 additive, 3 subtractive, each with a
//   parameter 0-255;
// - sound volumes run 0-10000;
// - pure green (0, 255, 0) is the transparent colour of pictures loaded after
//   SetColorKey(0, 255, 0).
//
// The implementation stands on SDL2 (platform/kit_*.cpp, one file per
// family); tests pick the headless backend through kit_test.h before
// InitLibrary.
#pragma once

#include <cstdint>

// ---- System and window --------------------------------------------------
int InitLibrary();                  // 0, or -1 when the window cannot be made
int EndLibrary();
int ProcessMessages();              // 0, or -1 from the window's close on
void* GetWindowHandle();            // owner for message boxes (may be null)
int ChangeWindowMode(int windowed); // before InitLibrary: 1 windowed, 0 full
int SetWindowTitle(const char* title);
int SetLogEnabled(int enabled);     // the kit keeps no log file either way
int SetCursorVisible(int visible);

// ---- Screen -------------------------------------------------------------
int SetScreenMode(int width, int height, int colourBits, int refreshRate);
int SetFlipWaitsVSync(int wait);
// Reports a fixed 256 MiB: the renderer gives no honest figure.
int GetVideoMemorySize(int* totalBytes, int* freeBytes);
// Shows the back buffer, scaled to the window with its aspect kept; the
// back buffer keeps its pixels. Waits for the vertical blank when asked to
// (a 60 Hz timer where the display gives none).
int FlipScreen();
// Hands the frame drawn so far to the renderer, which works on it while the
// caller waits for the time to flip; nothing where it would not help.
int FlushDrawing();
int WaitVerticalBlank(int count);
constexpr int kDrawTargetBackBuffer = -2;
// kDrawTargetBackBuffer or a blank image; the clip is reset to the whole
// target.
int SetDrawTarget(int target);
// Drawing stays inside x1..x2-1, y1..y2-1 of the current target.
int SetClipRect(int x1, int y1, int x2, int y2);

// ---- Time and randomness --------------------------------------------------
int GetTimeMs();                    // ms since the machine started, kept to 31 bits
struct LocalDateTime {
    int year, month, day, hour, minute, second;
};
int GetLocalDateTime(LocalDateTime* out);
int GetRandom(int maxValue);        // 0..maxValue inclusive, MT19937
int SeedRandom(int seed);

// A generator of the kit's kind kept apart from the play's sequence.
struct MtState {
    uint32_t mt[624];
    int index;
};
void MtSeed(MtState* state, uint32_t seed);
uint32_t MtNext(MtState* state);
// The play generator's whole state, for determinism checks.
const MtState* GetRandomState();
// Puts a whole state back (a saved world); the generator counts as seeded.
void SetRandomState(const MtState* state);

// ---- Images ---------------------------------------------------------------
// Pictures made after this call turn the key colour fully transparent
// (there is no key before the first call).
int SetColorKey(int r, int g, int b);
int CreateImageFromMemory(const void* data, int size, const void* alphaData,
                          int alphaSize, int asTexture, int mirrored);
int CreateSubImage(int x, int y, int width, int height, int sourceImage);
int CreateBlankImage(int width, int height);
int SetBlankImageAlpha(int withAlpha);
int CaptureScreenToImage(int x1, int y1, int x2, int y2, int image, int useAlpha);
int GetImageSize(int image, int* width, int* height);

// ---- Drawing --------------------------------------------------------------
// `transparent` 1 keeps the picture's alpha; 0 copies its pixels as they
// are while the blend mode is 0 (none).
int DrawImage(int x, int y, int image, int transparent);
// Centred on (x, y); angle in radians, clockwise on screen.
int DrawImageRotated(float x, float y, double scale, double angle, int image,
                     int transparent, int flip);
// Picture corners top-left, top-right, bottom-right, bottom-left.
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                  int y4, int image, int transparent);
int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned colour);
// Covers x1..x2-1, y1..y2-1 (the outline too).
int DrawRect(int x1, int y1, int x2, int y2, unsigned colour, int filled);
int DrawEllipse(int x, int y, int radiusX, int radiusY, unsigned colour, int filled);
int SetBlendMode(int mode, int param);
int SetDrawTint(int r, int g, int b);
int SetDrawFilterMode(int mode);    // 0 nearest, 1 bilinear
unsigned MakeColor(int r, int g, int b);

// ---- Text -----------------------------------------------------------------
int DrawText(int x, int y, const char* text, unsigned colour, unsigned edgeColour);
int SetDefaultFontSize(int size);
int SetDefaultFontWeight(int weight);  // 0-9; 7 and up bold
// Every face is drawn in IPA Gothic, the Japanese Gothic face installed.
int SetFontFace(const char* face, int charset);
int SetFontType(int type);          // bit 1: edged, bit 2: antialiased

// ---- Input ----------------------------------------------------------------
constexpr int kPadKeyboardAndPad1 = 0x1001;
// Pads are numbered in the order SDL lists them. A known game controller's
// buttons count A, B, X, Y, left and right shoulder, left and right trigger,
// Start, Back, left and right stick (0-11); its d-pad and left stick are
// the directions. Any other pad: its own buttons, first two axes and first
// hat.
int GetPadCount();
int GetPadState(int pad);           // kPadKeyboardAndPad1, or pads 2-4

// ---- Sound ----------------------------------------------------------------
// Sounds play through the kit's own mixer (44100 Hz stereo); with no
// audio device the game runs silent and sounds still end on time.
int SetSoundLoadMode(int mode);     // 0 decoded in memory, 2 streamed from file
// Mode 2: an Ogg Vorbis file streamed while it plays (refilled by
// ProcessMessages and the presenting waits). Mode 0: WAV or Ogg decoded.
int LoadSoundFile(const char* path);
int LoadSoundFromMemory(const void* data, int size);  // WAV or Ogg Vorbis
constexpr int kPlayBackground = 1;
constexpr int kPlayLoop = 3;
int PlaySoundHandle(int sound, int playType, int fromStart);
int StopSoundHandle(int sound);
int IsSoundPlaying(int sound);      // 1 playing, 0 not, -1 bad handle
// 0-10000 on a decibel curve: 10000 is full, each 1000 below is -10 dB,
// 0 is silence.
int SetSoundVolume(int volume, int sound);

// ---- Operating-system services --------------------------------------------
enum class MessageBoxKind { Ok, YesNoCancel };
enum class MessageBoxAnswer { Ok, Yes, No, Cancel };
// Where no box can be shown (no display), Yes/No/Cancel answers No.
MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                MessageBoxKind kind);
void PostQuitRequest();             // the next ProcessMessages reports -1
// Starts the running program's own executable (its full path, from
// /proc/self/exe) anew once this process ends: an exit handler starts it
// after main returns or exit is called.
int RequestRestartAfterExit();
int ClearReadOnly(const char* path);
long GetFileSizeBytes(const char* path); // -1 when the file is missing
