#pragma once

// Sound effects (guarded against repeats), voices and the streamed music
// with its cross-fades. Volumes are settings 0-100, passed to the kit x 100.

constexpr int kSeCount = 28;            // effects 1-28
constexpr int kSeSlots = 32;            // ids 0-31 have a cool-down
constexpr int kSeCooldownFrames = 2;
constexpr int kVoiceCount = 104;        // voices 0-103
constexpr int kBgmCount = 12;           // tracks 0-11

// Start-up loader of the packs: 0, or -1 after a message box naming what
// is missing.
int LoadSounds();
// Opens the music tracks for streaming: 0, or the count of tracks that are
// missing or cannot be decoded; those play silent (a line on stderr says
// which).
int LoadMusic();

void ApplySeVolume();
void ApplyVoiceVolume();

int PlaySe(int id);
void UpdateSeCooldowns();               // once a frame, from EndFrame

void PlayVoice(int id);                 // stops the voice that plays first
void PlayVoiceOverlap(int id);

void PlayBgm(int id);                   // -1 fades the current track out
void DuckBgm();
void UpdateBgmFades();                  // once a drawn frame, from EndFrame
void ResetBgmLevels();
void FadeOutBgm();
void FadeOutBgmSlowly();
void ClearCurrentBgm();                 // no current track (start-up)

// Every request of an effect, a voice or a track, heard or not, in the
// order made: tools that trace play set a hook here (null: none).
namespace SoundRequest {
constexpr int Effect = 0;        // PlaySe
constexpr int Voice = 1;         // PlayVoice
constexpr int VoiceOverlap = 2;  // PlayVoiceOverlap
constexpr int Music = 3;         // PlayBgm
}  // namespace SoundRequest
using SoundRequestHook = void (*)(int kind, int id);
void SetSoundRequestHook(SoundRequestHook hook);

// State read-back, for the HUD's tests and the checks.
int GetCurrentBgm();
int GetBgmLevel(int id);
int GetCurrentVoice();
// Times the effect was asked for since start-up, a guarded repeat included
// (the behaviour checks read which effects a routine plays).
unsigned GetSeRequestCount(int id);
