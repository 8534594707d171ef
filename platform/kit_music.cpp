// Streamed music: Ogg Vorbis files decoded by libvorbisfile over read, seek
// and tell callbacks into a ring buffer per stream, refilled from the main
// thread (message pump and pacing waits) and drained by the mixer.
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

#include "platform/kit_internal.h"

namespace {

// Decodes Ogg Vorbis either as a stream, a block at a time, or whole from memory through
// KitDecodeOggMemory. KitStreamOpen claims a slot with an empty ring; KitStreamRefill then runs
// DecodeBlock and Push until the ring lacks room for another block, and KitStreamTake copies
// frames out on the audio side. Ring positions and the ended flag are shared under the mixer lock,
// while decoder and converter are used outside it by the refilling side alone. The end passes in
// two steps: streamDecoderDone stops decoding, and streamEnded lets the mixer finish once the ring
// is empty.
constexpr int kMaxStreams = 32;
constexpr int kRingFrames = 65536;       // about 1.5 s at 44100 Hz
// Also the most DecodeBlock can return: convertBuffer's 16384 bytes hold 4096 stereo frames of 4
// bytes.
constexpr int kDecodeFrames = 4096;
constexpr int kMaxReadErrors = 64;       // damaged data: give up after this many

FILE* streamFile[kMaxStreams];
OggVorbis_File streamVorbis[kMaxStreams];
bool streamOpen[kMaxStreams];
bool streamLooping[kMaxStreams];
// Stops further refills, while the ring may still hold frames to play.
bool streamDecoderDone[kMaxStreams];     // non-looping stream read to its end
SDL_AudioStream* streamConvert[kMaxStreams];  // null when already 44100 Hz stereo
std::vector<int16_t> streamRing[kMaxStreams];
// Guarded by the mixer lock:
int ringRead[kMaxStreams];
// The write position is derived from this and ringRead; a count also tells a full ring from an
// empty one.
int ringCount[kMaxStreams];
bool streamEnded[kMaxStreams];           // nothing more will come

int16_t decodeBuffer[2 * kDecodeFrames];
int16_t convertBuffer[2 * kDecodeFrames];

size_t ReadFile(void* buffer, size_t size, size_t count, void* source) {
    return fread(buffer, size, count, (FILE*)source);
}
int SeekFile(void* source, ogg_int64_t offset, int whence) {
    return fseeko((FILE*)source, (off_t)offset, whence);
}
long TellFile(void* source) { return (long)ftello((FILE*)source); }

// With no close callback, ov_clear leaves the FILE open, so whoever opened it must also fclose it.
const ov_callbacks kFileCallbacks = {ReadFile, SeekFile, nullptr, TellFile};

struct MemorySource {
    const unsigned char* data;
    long size;
    long position;
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* source) {
    MemorySource* m = (MemorySource*)source;
    long want = (long)(size * count);
    long left = m->size - m->position;
    if (want > left) want = left;
    if (want <= 0 || size == 0) return 0;
    memcpy(buffer, m->data + m->position, (size_t)want);
    m->position += want;
    // Reports whole items, as fread does; 0 tells vorbisfile that the data is at its end.
    return (size_t)want / size;
}
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    MemorySource* m = (MemorySource*)source;
    long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->position : m->size;
    long to = base + (long)offset;
    // The exact end is a valid target, since vorbisfile seeks there to learn the length. A refused
    // seek leaves the position as it was.
    if (to < 0 || to > m->size) return -1;
    m->position = to;
    return 0;
}
long TellMemory(void* source) { return ((MemorySource*)source)->position; }

const ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};

// Reads up to kDecodeFrames frames in the file's own format, looping back
// to the start when asked; 0 once a non-looping stream is done.
int DecodeNative(int s, int channels) {
    // Cuts the request to whole frames: with 6 channels a frame is 12 bytes, so 16384 becomes
    // 16380 bytes, or 1365 frames.
    int bytesWanted = (int)sizeof decodeBuffer;
    bytesWanted -= bytesWanted % (2 * channels);
    // Allows one rewind per call, so a looping file that yields no samples returns 0 instead of
    // spinning forever.
    bool rewound = false;
    // The error count starts afresh on each call. Reaching the limit returns 0, which DecodeBlock
    // takes as the end even for a looping stream.
    for (int errors = 0; errors < kMaxReadErrors;) {
        int section = 0;
        long got = ov_read(&streamVorbis[s], (char*)decodeBuffer, bytesWanted, 0, 2, 1, &section);
        if (got > 0) return (int)(got / (2 * channels));
        if (got < 0) {
            ++errors;  // a hole in the data: read on
            continue;
        }
        if (!streamLooping[s] || rewound) return 0;
        if (ov_pcm_seek(&streamVorbis[s], 0) != 0) return 0;
        rewound = true;
    }
    return 0;
}

int Channels(int s) {
    vorbis_info* info = ov_info(&streamVorbis[s], -1);
    return info ? info->channels : 2;
}

// Decodes the next block as 44100 Hz stereo into convertBuffer.
int DecodeBlock(int s, bool* done) {
    *done = false;
    int channels = Channels(s);
    if (!streamConvert[s]) {
        int frames = DecodeNative(s, channels);
        if (frames == 0) *done = true;
        memcpy(convertBuffer, decodeBuffer, (size_t)frames * 4);
        return frames;
    }
    // Empties what the converter still holds before decoding more, so converted audio does not
    // pile up inside it.
    int got = SDL_AudioStreamGet(streamConvert[s], convertBuffer, sizeof convertBuffer);
    if (got > 0) return got / 4;
    int frames = DecodeNative(s, channels);
    if (frames == 0) {
        // Flushing releases the samples the resampler holds back, and the read below collects that
        // tail.
        SDL_AudioStreamFlush(streamConvert[s]);
    } else {
        SDL_AudioStreamPut(streamConvert[s], decodeBuffer, frames * 2 * channels);
    }
    got = SDL_AudioStreamGet(streamConvert[s], convertBuffer, sizeof convertBuffer);
    // Done needs both an exhausted decoder and an empty converter. A return of 0 without done only
    // means the converter wants more input, and KitStreamRefill calls again.
    if (got <= 0 && frames == 0) *done = true;
    return got > 0 ? got / 4 : 0;
}

// The caller holds the mixer lock and has checked the room; nothing here stops unread frames from
// being overwritten.
void Push(int s, const int16_t* stereo, int frames) {
    int16_t* ring = streamRing[s].data();
    // With ringRead 65000 and ringCount 1000, writing starts at 66000 % 65536 = 464.
    int write = (ringRead[s] + ringCount[s]) % kRingFrames;
    for (int i = 0; i < frames; ++i) {
        ring[2 * write] = stereo[2 * i];
        ring[2 * write + 1] = stereo[2 * i + 1];
        write = (write + 1) % kRingFrames;
    }
    ringCount[s] += frames;
}

bool Valid(int s) { return s >= 0 && s < kMaxStreams && streamOpen[s]; }

}  // namespace

int KitStreamOpen(const char* path) {
    int s = 0;
    while (s < kMaxStreams && streamOpen[s]) ++s;
    if (s == kMaxStreams || !path) return -1;
    FILE* file = fopen(path, "rb");
    if (!file) return -1;
    // A failed open leaves the file with the caller, hence the fclose here.
    if (ov_open_callbacks(file, &streamVorbis[s], nullptr, 0, kFileCallbacks) != 0) {
        fclose(file);
        return -1;
    }
    vorbis_info* info = ov_info(&streamVorbis[s], -1);
    if (!info || info->channels < 1 || info->channels > 8) {
        ov_clear(&streamVorbis[s]);
        fclose(file);
        return -1;
    }
    streamConvert[s] = nullptr;
    // Either difference needs the converter: 48000 Hz stereo as much as 44100 Hz mono.
    if (info->channels != 2 || info->rate != kMixRate)
        streamConvert[s] = SDL_NewAudioStream(AUDIO_S16SYS, (Uint8)info->channels,
                                              (int)info->rate, AUDIO_S16SYS, 2, kMixRate);
    streamFile[s] = file;
    streamOpen[s] = true;
    streamLooping[s] = false;
    streamDecoderDone[s] = false;
    streamRing[s].assign(2 * kRingFrames, 0);
    ringRead[s] = ringCount[s] = 0;
    streamEnded[s] = false;
    return s;
}

void KitStreamClose(int s) {
    if (!Valid(s)) return;
    // KitStreamTake runs under this lock and checks streamOpen, so once the flag is cleared the
    // ring can be freed outside the lock.
    KitMixerLock();
    streamOpen[s] = false;
    ringCount[s] = 0;
    KitMixerUnlock();
    ov_clear(&streamVorbis[s]);
    fclose(streamFile[s]);
    if (streamConvert[s]) SDL_FreeAudioStream(streamConvert[s]);
    streamConvert[s] = nullptr;
    streamRing[s].clear();
    streamRing[s].shrink_to_fit();
}

void KitStreamCloseAll() {
    for (int s = 0; s < kMaxStreams; ++s) KitStreamClose(s);
}

void KitStreamRestart(int s) {
    if (!Valid(s)) return;
    KitMixerLock();
    ringRead[s] = ringCount[s] = 0;
    // Must be cleared along with the ring: an empty ring with this flag still set would make
    // KitStreamTake report the end.
    streamEnded[s] = false;
    KitMixerUnlock();
    ov_pcm_seek(&streamVorbis[s], 0);
    // Drops converted samples from the old position, which would otherwise play before the new
    // start.
    if (streamConvert[s]) SDL_AudioStreamClear(streamConvert[s]);
    streamDecoderDone[s] = false;
}

void KitStreamSetLooping(int s, bool looping) {
    if (!Valid(s)) return;
    // A stream that ended once may go on again when it now loops.
    if (looping && streamDecoderDone[s]) {
        // Frames still in the ring are kept, so the file's beginning follows its tail.
        ov_pcm_seek(&streamVorbis[s], 0);
        streamDecoderDone[s] = false;
        KitMixerLock();
        streamEnded[s] = false;
        KitMixerUnlock();
    }
    // Needs no lock, as the mixer side never reads it; DecodeNative sees it at the next end of
    // file.
    streamLooping[s] = looping;
}

void KitStreamRefill(int s) {
    if (!Valid(s)) return;
    for (;;) {
        KitMixerLock();
        int room = kRingFrames - ringCount[s];
        // Decoding happens unlocked so the audio thread is not held up. Meanwhile KitStreamTake
        // can only lower ringCount, so the measured room still holds at the Push.
        KitMixerUnlock();
        if (streamDecoderDone[s] || room < kDecodeFrames) return;
        bool done = false;
        int frames = DecodeBlock(s, &done);
        KitMixerLock();
        Push(s, convertBuffer, frames);
        // Set in the same locked step as the last Push, so the mixer sees the final frames and the
        // flag together.
        if (done) streamEnded[s] = true;
        KitMixerUnlock();
        if (done) streamDecoderDone[s] = true;
    }
}

int KitStreamTake(int s, int16_t* stereo, int frames, bool* ended) {
    *ended = false;
    // A closed stream counts as ended, which makes the mixer stop its sound.
    if (s < 0 || s >= kMaxStreams || !streamOpen[s]) {
        *ended = true;
        return 0;
    }
    // When the ring runs short, fewer frames are returned without ended being set, so the sound
    // stays silent for the rest and resumes after a refill.
    int n = frames < ringCount[s] ? frames : ringCount[s];
    const int16_t* ring = streamRing[s].data();
    int read = ringRead[s];
    for (int i = 0; i < n; ++i) {
        stereo[2 * i] = ring[2 * read];
        stereo[2 * i + 1] = ring[2 * read + 1];
        read = (read + 1) % kRingFrames;
    }
    ringRead[s] = read;
    ringCount[s] -= n;
    *ended = streamEnded[s] && ringCount[s] == 0;
    return n;
}

bool KitDecodeOggMemory(const void* data, int size, std::vector<int16_t>* pcm, int* channels,
                        int* rate) {
    // The source points into the caller's data without copying it, and is used only during this
    // call.
    MemorySource source{(const unsigned char*)data, size, 0};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&source, &vorbis, nullptr, 0, kMemoryCallbacks) != 0) return false;
    vorbis_info* info = ov_info(&vorbis, -1);
    if (!info) {
        ov_clear(&vorbis);
        return false;
    }
    *channels = info->channels;
    *rate = (int)info->rate;
    pcm->clear();
    char buffer[8192];
    // Here the errors add up over the whole file. At the limit decoding stops, and the samples
    // gathered so far are kept as a success.
    for (int errors = 0; errors < kMaxReadErrors;) {
        int section = 0;
        long got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            ++errors;
            continue;
        }
        size_t at = pcm->size();
        // Sizes count interleaved 16-bit samples, not frames: 8192 bytes add 4096 samples, or 2048
        // stereo frames.
        pcm->resize(at + (size_t)got / 2);
        memcpy(pcm->data() + at, buffer, (size_t)got);
    }
    ov_clear(&vorbis);
    return true;
}
