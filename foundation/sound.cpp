/*
 * Plays effects, voices and music through kit handles kept in tables indexed by id, where -1
 * stands for no sound. Effects are held back by per-id cool-downs, while a voice normally replaces
 * the one before it. Music requests only set a level and a step for each track; UpdateBgmFades
 * then moves the levels, passes the volumes to the kit and stops tracks that have faded out. The
 * two update functions therefore have to run regularly, or effects stay blocked and fades stand
 * still.
 */
#include "foundation/sound.h"

#include <array>
#include <cstdio>

#include "foundation/config.h"
#include "foundation/da_archive.h"
#include "foundation/system.h"
#include "platform/kit.h"

namespace {

constexpr int kSeCooldownLongFrames = 8;   // effect 17

// Handles start as the kit's failure handle, which plays nothing.
template <int N>
constexpr std::array<int, N> NoHandles() {
    std::array<int, N> handles{};
    for (int& h : handles) h = -1;
    return handles;
}

// Loading fills ids 1 to 28, so 0 and 29 to 31 keep -1: they are counted and cooled down but make
// no sound.
std::array<int, kSeSlots> seHandles = NoHandles<kSeSlots>();
int seCooldowns[kSeSlots];
unsigned seRequests[kSeSlots];
std::array<int, kVoiceCount> voiceHandles = NoHandles<kVoiceCount>();
int currentVoice = -1;
std::array<int, kBgmCount> bgmHandles = NoHandles<kBgmCount>();
int bgmLevels[kBgmCount];
// Added to the track's level at every fade update: 1 rises or holds at the set volume, -1 and -2
// fade out, 0 leaves the track alone.
int bgmSteps[kBgmCount];
int currentBgm = -1;
SoundRequestHook requestHook = nullptr;

// Before any guard or volume test, so that a request counts whether heard or not.
void NoteRequest(int kind, int id) {
    if (requestHook) requestHook(kind, id);
}

// Frames an effect stays silent after it played.
int SeCooldownFrames(int id) { return id == 17 ? kSeCooldownLongFrames : kSeCooldownFrames; }

bool IsSeId(int id) { return id >= 0 && id < kSeSlots; }
bool IsVoiceId(int id) { return id >= 0 && id < kVoiceCount; }
bool IsBgmId(int id) { return id >= 0 && id < kBgmCount; }

// Loads `count` members named by `pattern` (numbered from `first`) of one pack
// into `handles`; 0, or -1 after the failure box.
int LoadPackSounds(const char* packPath, const char* pattern, int first, int count,
                   int* handles) {
    DaArchive pack;
    if (OpenStartUpPack(&pack, packPath) != 0) return -1;
    for (int k = first; k < first + count; ++k) {
        char member[32];
        std::snprintf(member, sizeof member, pattern, k);
        const unsigned char* data = nullptr;
        int size = 0;
        if (FindStartUpMember(&pack, packPath, member, &data, &size) != 0) return -1;
        // The member number is also the index, not an offset from `first`: se01.wav goes to
        // handles[1].
        handles[k] = LoadSoundFromMemory(data, size);
        if (handles[k] == -1) {
            ReportStartUpFailure(packPath, member);
            return -1;
        }
    }
    pack.Close();
    return 0;
}

}  // namespace

int LoadSounds() {
    if (LoadPackSounds("dat/zq02.dat", "se\\se%02d.wav", 1, kSeCount, seHandles.data()) != 0) {
        return -1;
    }
    if (LoadPackSounds("dat/zq01.dat", "vo\\vo%03d.wav", 0, kVoiceCount, voiceHandles.data()) != 0) {
        return -1;
    }
    ApplySeVolume();
    ApplyVoiceVolume();
    currentVoice = -1;
    return 0;
}

int LoadMusic() {
    SetSoundLoadMode(2);
    int silent = 0;
    for (int i = 0; i < kBgmCount; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "dat/zqbgm%02d.ogg", i);
        // A track that does not open keeps the failure handle: it plays nothing.
        bgmHandles[i] = LoadSoundFile(path);
        if (bgmHandles[i] == -1) {
            std::fprintf(stderr, "music: %s is missing or cannot be decoded: it plays silent\n",
                         path);
            ++silent;
        }
    }
    ResetBgmLevels();
    return silent;
}

void ApplySeVolume() {
    int volume = GetConfigValue(ConfigWord::seVolume) * 100;
    for (int id = 1; id <= kSeCount; ++id) SetSoundVolume(volume, seHandles[id]);
}

void ApplyVoiceVolume() {
    int volume = GetConfigValue(ConfigWord::voiceVolume) * 100;
    for (int id = 0; id < kVoiceCount; ++id) SetSoundVolume(volume, voiceHandles[id]);
}

int PlaySe(int id) {
    NoteRequest(SoundRequest::Effect, id);
    if (!IsSeId(id)) return id;
    ++seRequests[id];
    if (seCooldowns[id] < 1) {
        // The cool-down below starts even without a loaded sound. With the usual 2 frames and one
        // update a frame, an effect played in frame 10 is held back in frame 11 and can play again
        // in frame 12.
        if (seHandles[id] != -1) PlaySoundHandle(seHandles[id], kPlayBackground, 1);
        seCooldowns[id] = SeCooldownFrames(id);
    }
    return id;
}

void UpdateSeCooldowns() {
    for (int id = 1; id < kSeSlots; ++id) {
        if (seCooldowns[id] > 0) seCooldowns[id] -= 1;
    }
}

// With voices muted the id is still recorded, but nothing is stopped or started. Otherwise an id
// outside the table, such as -1, just stops the current voice.
void PlayVoice(int id) {
    NoteRequest(SoundRequest::Voice, id);
    if (GetConfigValue(ConfigWord::voiceVolume) <= 0) {
        currentVoice = id;
        return;
    }
    if (IsVoiceId(currentVoice) && IsSoundPlaying(voiceHandles[currentVoice]) == 1) {
        StopSoundHandle(voiceHandles[currentVoice]);
    }
    if (IsVoiceId(id)) PlaySoundHandle(voiceHandles[id], kPlayBackground, 1);
    currentVoice = id;
}

// Leaves the earlier voice sounding but takes over as the current one, so the next PlayVoice stops
// only this voice. When muted, the current voice stays as it was, unlike in PlayVoice.
void PlayVoiceOverlap(int id) {
    NoteRequest(SoundRequest::VoiceOverlap, id);
    if (GetConfigValue(ConfigWord::voiceVolume) <= 0) return;
    if (IsVoiceId(id)) PlaySoundHandle(voiceHandles[id], kPlayBackground, 1);
    currentVoice = id;
}

// Cross-fades by giving the old track a falling step while the new one starts at the full set
// volume, without a fade-in. Asking for the current track again changes nothing, so callers may
// repeat the request every frame.
void PlayBgm(int id) {
    NoteRequest(SoundRequest::Music, id);
    if (id == currentBgm) return;
    if (IsBgmId(currentBgm)) bgmSteps[currentBgm] = -2;
    if (IsBgmId(id)) {
        PlaySoundHandle(bgmHandles[id], kPlayLoop, 1);
        bgmLevels[id] = GetConfigValue(ConfigWord::bgmVolume);
        bgmSteps[id] = 1;
    }
    currentBgm = id;
}

// Drops the music to a quarter without touching its step, so a track with step 1 climbs back by
// itself: at volume 80 it falls to 20 and needs 60 updates to return.
void DuckBgm() {
    if (!IsBgmId(currentBgm)) return;
    bgmLevels[currentBgm] = GetConfigValue(ConfigWord::bgmVolume) / 4;
    SetSoundVolume(bgmLevels[currentBgm] * 100, bgmHandles[currentBgm]);
}

void UpdateBgmFades() {
    int volume = GetConfigValue(ConfigWord::bgmVolume);
    for (int i = 0; i < kBgmCount; ++i) {
        if (bgmSteps[i] == 0) continue;
        // The step comes before the tests. At a set volume of 0 a playing track goes from 0 to 1
        // and is cut back to 0 below, so it runs on silently instead of being stopped. A step of
        // -2 takes a level of 100 to 0 in 50 updates.
        bgmLevels[i] += bgmSteps[i];
        if (bgmLevels[i] < 1) {
            bgmLevels[i] = 0;
            if (IsSoundPlaying(bgmHandles[i]) != -1) StopSoundHandle(bgmHandles[i]);
        }
        // This also carries a lowered volume setting to the playing track at once; a raised one is
        // reached one level per update.
        if (bgmLevels[i] > volume) bgmLevels[i] = volume;
        SetSoundVolume(bgmLevels[i] * 100, bgmHandles[i]);
    }
}

void ResetBgmLevels() {
    for (int i = 0; i < kBgmCount; ++i) {
        SetSoundVolume(0, bgmHandles[i]);
        bgmLevels[i] = 0;
    }
}

void FadeOutBgm() {
    if (IsBgmId(currentBgm)) bgmSteps[currentBgm] = -2;
    currentBgm = -1;
}

// Keeps the track current, unlike FadeOutBgm, so a PlayBgm of the same id during or after this
// fade returns early.
void FadeOutBgmSlowly() {
    if (IsBgmId(currentBgm)) bgmSteps[currentBgm] = -1;
}

void SetSoundRequestHook(SoundRequestHook hook) { requestHook = hook; }

void ClearCurrentBgm() { currentBgm = -1; }

int GetCurrentBgm() { return currentBgm; }
int GetBgmLevel(int id) { return IsBgmId(id) ? bgmLevels[id] : 0; }
int GetCurrentVoice() { return currentVoice; }
unsigned GetSeRequestCount(int id) { return IsSeId(id) ? seRequests[id] : 0; }
