// Sound: the kit's own mixer over the SDL audio device (44100 Hz, stereo,
// 16-bit). Every sound handle is one voice: a clip decoded in memory or a
// streamed file; any number play at once. The voices are summed in float,
// with room above full scale, and a limiter brings the sum back under it.
// With no audio device the mixer runs silent on the real clock, so sounds
// still end on time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kit_internal.h"

namespace {

constexpr int kMaxSounds = 2048;
constexpr int kChunkFrames = 1024;

enum SoundKind { kSoundNone, kSoundClip, kSoundStream };

// One entry per handle; handle 0 is never given out.
int soundKind[kMaxSounds];
std::vector<int16_t> soundClip[kMaxSounds];  // stereo frames
int soundFrames[kMaxSounds];
int soundStream[kMaxSounds];
// Shared with the audio thread, under the mixer lock:
bool soundPlaying[kMaxSounds];
bool soundLooping[kMaxSounds];
int soundPosition[kMaxSounds];
float soundGain[kMaxSounds];
int soundCount = 1;

int loadMode = 0;
SDL_AudioDeviceID device = 0;
bool audioStarted = false;
bool silentClock = false;                // no device: advance by real time
Uint32 silentStart = 0;
int64_t silentMixed = 0;

// The limiter: below the knee the sum passes untouched. Above it a gain
// rides the level down (1 ms to act, held 8 ms so a bass note is not
// chopped, then back to full over about 30 ms), and a soft knee rounds off
// what gets through before the gain has caught up, towards a ceiling just
// below full scale, so nothing ever clips.
constexpr float kKnee = 29000.0f;                  // about -1.1 dBFS
constexpr float kCeiling = 32700.0f;
constexpr int kHoldFrames = kMixRate * 8 / 1000;
const float kAttack = 1.0f - (float)std::exp(-1.0 / (0.001 * kMixRate));
const float kRelease = 1.0f - (float)std::exp(-1.0 / (0.030 * kMixRate));

float limiterGain = 1.0f;                          // the gain in use
float limiterHeld = 1.0f;                          // the lowest gain asked lately
int limiterHold = 0;

float mixSum[2 * kChunkFrames];
int16_t streamChunk[2 * kChunkFrames];
int16_t silentSink[2 * kChunkFrames];

// 10000 is full; each 1000 below is -10 dB; 0 is silence.
float GainForVolume(int volume) {
    if (volume <= 0) return 0.0f;
    if (volume >= 10000) return 1.0f;
    return (float)std::pow(10.0, (volume - 10000) / 2000.0);
}

void MixClip(int h, int frames) {
    const int16_t* clip = soundClip[h].data();
    float gain = soundGain[h];
    int pos = soundPosition[h];
    for (int i = 0; i < frames; ++i) {
        if (pos >= soundFrames[h]) {
            if (!soundLooping[h] || soundFrames[h] == 0) {
                soundPlaying[h] = false;
                break;
            }
            pos = 0;
        }
        mixSum[2 * i] += clip[2 * pos] * gain;
        mixSum[2 * i + 1] += clip[2 * pos + 1] * gain;
        ++pos;
    }
    soundPosition[h] = pos;
    if (pos >= soundFrames[h] && !soundLooping[h]) soundPlaying[h] = false;
}

void MixStream(int h, int frames) {
    bool ended = false;
    int got = KitStreamTake(soundStream[h], streamChunk, frames, &ended);
    float gain = soundGain[h];
    for (int i = 0; i < 2 * got; ++i) mixSum[i] += streamChunk[i] * gain;
    if (ended) soundPlaying[h] = false;
}

float SoftKnee(float v) {
    float size = v < 0 ? -v : v;
    if (size <= kKnee) return v;
    float rounded = kKnee + (kCeiling - kKnee) * std::tanh((size - kKnee) / (kCeiling - kKnee));
    return v < 0 ? -rounded : rounded;
}

// One stereo frame of the sum to 16 bits; both sides share one gain so the
// picture stays where it is.
void Limit(const float* sum, int16_t* out) {
    float peak = std::max(std::fabs(sum[0]), std::fabs(sum[1]));
    float wanted = peak > kKnee ? kKnee / peak : 1.0f;
    if (wanted <= limiterHeld) {
        limiterHeld = wanted;
        limiterHold = kHoldFrames;
    } else if (limiterHold > 0) {
        --limiterHold;
    } else {
        limiterHeld = wanted;
    }
    limiterGain += (limiterHeld - limiterGain) * (limiterHeld < limiterGain ? kAttack : kRelease);
    if (limiterGain > 0.9999f) limiterGain = 1.0f;
    for (int c = 0; c < 2; ++c) out[c] = (int16_t)std::lrint(SoftKnee(sum[c] * limiterGain));
}

void MixChunk(int16_t* out, int frames) {
    memset(mixSum, 0, sizeof(float) * 2 * frames);
    for (int h = 1; h < soundCount; ++h) {
        if (!soundPlaying[h]) continue;
        if (soundKind[h] == kSoundClip) MixClip(h, frames);
        else if (soundKind[h] == kSoundStream) MixStream(h, frames);
    }
    for (int i = 0; i < frames; ++i) Limit(&mixSum[2 * i], &out[2 * i]);
}

void AudioCallback(void*, Uint8* stream, int length) {
    KitMixerRender((int16_t*)stream, length / 4);
}

bool OpenDevice() {
    SDL_AudioSpec want = {}, have = {};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return device != 0;
}

// Tries the sound servers first: plain ALSA fails on some machines where a
// server plays fine.
void StartAudio() {
    const char* drivers[] = {"pipewire", "pulseaudio", "alsa"};
    for (const char* driver : drivers) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (OpenDevice()) {
                audioStarted = true;
                SDL_PauseAudioDevice(device, 0);
                return;
            }
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    silentClock = true;
    silentStart = SDL_GetTicks();
    silentMixed = 0;
}

int NewSound(int kind) {
    if (soundCount >= kMaxSounds) return -1;
    int h = soundCount++;
    soundKind[h] = kind;
    soundPlaying[h] = false;
    soundLooping[h] = false;
    soundPosition[h] = 0;
    soundGain[h] = 1.0f;
    soundStream[h] = -1;
    soundFrames[h] = 0;
    return h;
}

bool ValidSound(int h) { return h > 0 && h < soundCount && soundKind[h] != kSoundNone; }

// Converts a whole clip to the mixer's format at once (SDL_ConvertAudio
// keeps every frame; a streaming converter would drop the tail).
bool ConvertClip(SDL_AudioFormat format, int channels, int rate, const Uint8* data, Uint32 bytes,
                 std::vector<int16_t>* out) {
    SDL_AudioCVT cvt;
    int rc = SDL_BuildAudioCVT(&cvt, format, (Uint8)channels, rate, AUDIO_S16SYS, 2, kMixRate);
    if (rc < 0) return false;
    std::vector<Uint8> buffer((size_t)bytes * (cvt.len_mult > 0 ? cvt.len_mult : 1) + 16);
    memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = (int)bytes;
    if (rc > 0 && SDL_ConvertAudio(&cvt) != 0) return false;
    int length = rc > 0 ? cvt.len_cvt : (int)bytes;
    out->resize((size_t)length / 4 * 2);
    memcpy(out->data(), buffer.data(), out->size() * 2);
    return true;
}

int AddClip(std::vector<int16_t>* stereo) {
    int h = NewSound(kSoundClip);
    if (h < 0) return -1;
    soundClip[h].swap(*stereo);
    soundFrames[h] = (int)(soundClip[h].size() / 2);
    return h;
}

int LoadClip(const void* data, int size) {
    if (!data || size <= 0) return -1;
    std::vector<int16_t> stereo;
    std::vector<int16_t> pcm;
    int channels = 0, rate = 0;
    if (size >= 4 && memcmp(data, "OggS", 4) == 0) {
        if (!KitDecodeOggMemory(data, size, &pcm, &channels, &rate) ||
            !ConvertClip(AUDIO_S16SYS, channels, rate, (const Uint8*)pcm.data(),
                         (Uint32)(pcm.size() * 2), &stereo))
            return -1;
        return AddClip(&stereo);
    }
    SDL_AudioSpec clipFormat;
    Uint8* wav = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, size), 1, &clipFormat, &wav, &bytes)) return -1;
    bool ok = ConvertClip(clipFormat.format, clipFormat.channels, clipFormat.freq, wav, bytes, &stereo);
    SDL_FreeWAV(wav);
    return ok ? AddClip(&stereo) : -1;
}

}  // namespace

void KitMixerLock() {
    if (device) SDL_LockAudioDevice(device);
}

void KitMixerUnlock() {
    if (device) SDL_UnlockAudioDevice(device);
}

void KitMixerStart() {
    limiterGain = limiterHeld = 1.0f;
    limiterHold = 0;
    audioStarted = false;
    silentClock = false;
    device = 0;
    if (!kitHeadless) StartAudio();
}

void KitMixerStop() {
    if (device) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted = false;
    silentClock = false;
    KitStreamCloseAll();
    for (int h = 1; h < soundCount; ++h) {
        soundKind[h] = kSoundNone;
        soundPlaying[h] = false;
        soundClip[h].clear();
        soundClip[h].shrink_to_fit();
    }
    soundCount = 1;
    loadMode = 0;
}

void KitMixerPump() {
    for (int h = 1; h < soundCount; ++h)
        if (soundKind[h] == kSoundStream && soundPlaying[h]) KitStreamRefill(soundStream[h]);
    if (!silentClock) return;
    int64_t due = (int64_t)(SDL_GetTicks() - silentStart) * kMixRate / 1000;
    if (due - silentMixed > kMixRate) silentMixed = due - kMixRate;
    while (silentMixed < due) {
        int n = (int)(due - silentMixed < kChunkFrames ? due - silentMixed : kChunkFrames);
        KitMixerRender(silentSink, n);
        silentMixed += n;
        for (int h = 1; h < soundCount; ++h)
            if (soundKind[h] == kSoundStream && soundPlaying[h]) KitStreamRefill(soundStream[h]);
    }
}

void KitMixerRender(int16_t* stereo, int frames) {
    while (frames > 0) {
        int n = frames < kChunkFrames ? frames : kChunkFrames;
        MixChunk(stereo, n);
        stereo += 2 * n;
        frames -= n;
    }
}

int SetSoundLoadMode(int mode) {
    KitCall("SetSoundLoadMode(%d)", mode);
    loadMode = mode;
    return 0;
}

// Mode 2 streams an Ogg Vorbis file; mode 0 decodes a WAV or Ogg file whole.
int LoadSoundFile(const char* path) {
    KitCall("LoadSoundFile(\"%s\")", path ? path : "");
    if (!path) return -1;
    if (loadMode == 2) {
        int stream = KitStreamOpen(path);
        if (stream < 0) return -1;
        int h = NewSound(kSoundStream);
        if (h < 0) {
            KitStreamClose(stream);
            return -1;
        }
        soundStream[h] = stream;
        return h;
    }
    FILE* file = fopen(path, "rb");
    if (!file) return -1;
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    size_t n;
    while ((n = fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + n);
    fclose(file);
    return LoadClip(bytes.data(), (int)bytes.size());
}

int LoadSoundFromMemory(const void* data, int size) {
    KitCall("LoadSoundFromMemory(%d)", size);
    return LoadClip(data, size);
}

int PlaySoundHandle(int sound, int playType, int fromStart) {
    KitCall("PlaySoundHandle(%d,%d,%d)", sound, playType, fromStart);
    if (!ValidSound(sound)) return -1;
    bool looping = playType == kPlayLoop;
    if (soundKind[sound] == kSoundStream) {
        int s = soundStream[sound];
        if (fromStart) KitStreamRestart(s);
        KitStreamSetLooping(s, looping);
        KitStreamRefill(s);
    }
    KitMixerLock();
    if (fromStart || soundPosition[sound] >= soundFrames[sound]) soundPosition[sound] = 0;
    soundLooping[sound] = looping;
    soundPlaying[sound] = true;
    KitMixerUnlock();
    return 0;
}

int StopSoundHandle(int sound) {
    KitCall("StopSoundHandle(%d)", sound);
    if (!ValidSound(sound)) return -1;
    KitMixerLock();
    soundPlaying[sound] = false;
    KitMixerUnlock();
    return 0;
}

int IsSoundPlaying(int sound) {
    KitCall("IsSoundPlaying(%d)", sound);
    if (!ValidSound(sound)) return -1;
    return soundPlaying[sound] ? 1 : 0;
}

int SetSoundVolume(int volume, int sound) {
    KitCall("SetSoundVolume(%d,%d)", volume, sound);
    if (!ValidSound(sound)) return -1;
    float gain = GainForVolume(volume);
    KitMixerLock();
    soundGain[sound] = gain;
    KitMixerUnlock();
    return 0;
}
