// soundgen: makes the free asset set's sound effects, voices and music.
//
//   soundgen --sources assets/sounds --out build/game/dat --work build/soundgen
//
// The effects and voices are written as WAVE files under the work folder
// (se/se01.wav .., vo/vo000.wav ..) and packed into zq02.dat and zq01.dat; the
// music tracks are encoded straight to zqbgm00.ogg .. zqbgm11.ogg. Jobs run on
// all cores; the same sources always give the same bytes.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "flow/flow_calls.h"
#include "tools/soundgen/effects.h"
#include "tools/soundgen/master.h"
#include "tools/soundgen/music_render.h"
#include "tools/soundgen/ogg_file.h"
#include "tools/soundgen/pack_sounds.h"
#include "tools/soundgen/score.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/voices.h"
#include "tools/soundgen/wav_file.h"
#include "tools/tool_usage.h"

namespace {

constexpr int kTrackCount = 12;
constexpr float kVorbisQuality = 0.5f;
// Every track is mastered to one loudness, its decoded peaks at -6 dBFS or
// below, which leaves the effects and voices room over it.
constexpr float kTrackRms = 0.112f;         // about -19 dBFS
constexpr float kTrackCeiling = 0.47f;      // about -6.6 dBFS before coding
constexpr float kDecodedPeakLimit = 0.5f;   // -6 dBFS
constexpr int kFirstSerial = 0x56454C00;  // fixed stream serials, one per track

const char kUsage[] =
    "usage: soundgen --sources DIR --out DIR --work DIR\n"
    "Makes the free asset set's sound effects, voices and music from the sources DIR:\n"
    "the packs zq01.dat and zq02.dat and the tracks zqbgm00.ogg .. zqbgm11.ogg go into\n"
    "the out DIR, the WAVE files they are packed from into the work DIR.\n";

struct Options {
    std::string sources, out, work;
};

bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 == argc) return false;  // an option without its value
        if (!std::strcmp(argv[i], "--sources")) o->sources = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out")) o->out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--work")) o->work = argv[i + 1];
        else return false;
    }
    return !o->sources.empty() && !o->out.empty() && !o->work.empty();
}

bool MakeFolder(const std::string& path) {
    std::string part;
    for (size_t i = 0; i <= path.size(); i++) {
        if (i == path.size() || path[i] == '/') {
            if (!part.empty()) {
                struct stat st;
                if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0755) != 0) return false;
            }
        }
        if (i < path.size()) part += path[i];
    }
    return true;
}

std::string Numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Collects the first failure of any job.
struct Failures {
    std::mutex lock;
    std::vector<std::string> messages;
};

void Fail(Failures* f, const std::string& message) {
    std::lock_guard<std::mutex> hold(f->lock);
    f->messages.push_back(message);
}

void MakeEffect(const Options& o, int id, Failures* failures) {
    std::string path = o.work + "/se/" + Numbered("se%02d.wav", id);
    if (!WriteWavFile(path, ToPcm16(RenderEffect(id)), 1, synth::kRate))
        Fail(failures, "cannot write " + path);
}

void MakeVoices(const Options& o, Failures* failures) {
    std::vector<VoiceClip> clips;
    std::string error;
    if (!MakeVoiceClips(o.sources + "/voices.txt", &clips, &error)) {
        Fail(failures, error);
        return;
    }
    for (const auto& clip : clips) {
        std::string path = o.work + "/vo/" + Numbered("vo%03d.wav", clip.id);
        if (!WriteWavFile(path, ToPcm16(clip.samples), 1, synth::kRate))
            Fail(failures, "cannot write " + path);
    }
}

void MakeTrack(const Options& o, int track, Failures* failures) {
    Score score;
    std::string error;
    std::vector<float> dryLeft, dryRight;
    std::string source = o.sources + "/music/" + Numbered("bgm%02d.txt", track);
    std::string path = o.out + "/" + Numbered("zqbgm%02d.ogg", track);
    std::string temporary = path + ".part";
    bool ok = ReadScore(source, &score, &error) && RenderScore(score, &dryLeft, &dryRight, &error);
    // Lossy coding overshoots the limited peaks a little: should the decoded
    // track peak above -6 dBFS, it is mastered again under a lower ceiling,
    // at the same loudness.
    float ceiling = kTrackCeiling;
    for (int attempt = 0; ok && attempt < 4; attempt++) {
        std::vector<float> left = dryLeft, right = dryRight;
        MasterLoop(&left, &right, kTrackRms, ceiling);
        ok = WriteOggVorbis(temporary, left, right, synth::kRate, kVorbisQuality, kFirstSerial + track,
                            &error);
        float peak = ok ? DecodedOggPeak(temporary) : 0;
        if (peak < 0) {
            ok = false;
            error = "cannot decode " + temporary;
        }
        if (!ok || peak <= kDecodedPeakLimit) break;
        ceiling *= 0.98f * kDecodedPeakLimit / peak;
    }
    if (!ok) {
        Fail(failures, error);
        std::remove(temporary.c_str());
        return;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail(failures, "cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    InstallCallTables();
    Options o;
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (!ParseOptions(argc, argv, &o)) return PrintUsage(kUsage, false);
    if (!MakeFolder(o.out) || !MakeFolder(o.work + "/se") || !MakeFolder(o.work + "/vo")) {
        std::fprintf(stderr, "soundgen: cannot make the output folders\n");
        return 1;
    }

    // The voices go first: espeak-ng runs on one thread, the rest share the others.
    Failures failures;
    std::vector<std::function<void()>> jobs;
    jobs.push_back([&] { MakeVoices(o, &failures); });
    for (int t = 0; t < kTrackCount; t++) jobs.push_back([&, t] { MakeTrack(o, t, &failures); });
    for (int id = kFirstEffectId; id <= kLastEffectId; id++)
        jobs.push_back([&, id] { MakeEffect(o, id, &failures); });
    std::atomic<size_t> next{0};
    unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; w++)
        threads.emplace_back([&] {
            for (size_t j = next++; j < jobs.size(); j = next++) jobs[j]();
        });
    for (auto& t : threads) t.join();

    if (failures.messages.empty()) {
        std::string error;
        if (!PackSounds(o.work, o.out, &error)) failures.messages.push_back(error);
    }
    for (const auto& m : failures.messages) std::fprintf(stderr, "soundgen: %s\n", m.c_str());
    return failures.messages.empty() ? 0 : 1;
}
