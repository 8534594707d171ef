/*
 * Drives a screen's own loop from a test: at every message pump, Pump runs onPump, requests the
 * close when it is due and sets the pads for the coming frame. Start enters the scratch folder,
 * loads the test sounds, learns their handles and hooks Pump in last, so nothing pumped while
 * loading is counted. The handle maps turn logged PlaySoundHandle calls back into ids for
 * TakeEffects and SoundName. All of this state is shared by the whole namespace, so a Start is
 * paired with a Stop before the next one.
 */
#include "tests/screen_script.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "foundation/config.h"
#include "foundation/graphics.h"
#include "foundation/sound.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace ScreenScript {

std::function<int(int)> pads;
std::function<void(int)> onPump;
int pumps = 0;
int closeAtPump = -1;
constexpr int kRunawayPumps = 5000;   // a screen that never leaves fails, not hangs

namespace {

std::map<int, int> effectOfHandle;
std::map<int, int> voiceOfHandle;
std::map<int, int> trackOfHandle;
std::string scratchFolder;
// Index of the first call log entry TakeEffects has not read; it goes back to 0 wherever the log
// is cleared here.
size_t logSeen = 0;

void Pump(void*) {
    int frame = pumps++;
    // Runs before the close test, so onPump may set closeAtPump to its own frame and still close
    // at this pump.
    if (onPump) onPump(frame);
    if (frame == closeAtPump || frame == kRunawayPumps) KitTestRequestClose();
    // Pump 0 sets the keys of frame 1; frame 0 keeps the empty pads set in Start.
    KitTestSetPadState(kPadKeyboardAndPad1, pads ? pads(frame + 1) : 0);
}

// The handle the kit was asked to play by `play`, or -1.
int PlayedHandle(void (*play)(int), int id) {
    // With the log emptied first, the last PlaySoundHandle entry can only come from this play.
    KitTestClearCallLog();
    play(id);
    std::vector<std::string> calls = LoggedCalls("PlaySoundHandle");
    return calls.empty() ? -1 : (int)CallNumbers(calls.back()).at(0);
}

void PlayEffect(int id) { PlaySe(id); }

// Every effect and voice is played once to learn its handle; the guards then
// run out and the voice stops. An effect still guarded from an earlier test
// would play nothing here, so the guards run out first too.
void LearnSoundHandles() {
    effectOfHandle.clear();
    voiceOfHandle.clear();
    trackOfHandle.clear();
    for (int i = 0; i < 40; ++i) UpdateSeCooldowns();
    for (int id = 1; id <= kSeCount; ++id) effectOfHandle[PlayedHandle(PlayEffect, id)] = id;
    for (int id = 0; id < kVoiceCount; ++id) voiceOfHandle[PlayedHandle(PlayVoice, id)] = id;
    // Ids that played nothing all share the key -1; left in, they would give that key the name of
    // a real sound.
    effectOfHandle.erase(-1);
    voiceOfHandle.erase(-1);
    PlayVoice(-1);
    for (int i = 0; i < 40; ++i) UpdateSeCooldowns();
    KitTestClearCallLog();
    logSeen = 0;
}

}  // namespace

void Start(const std::string& scratchName, bool pictures, int screenDirection) {
    scratchFolder = EnterScratchDirectory(scratchName);
    pads = nullptr;
    onPump = nullptr;
    pumps = 0;
    closeAtPump = -1;
    KitTestSetPadState(kPadKeyboardAndPad1, 0);
    TestScreenSettings settings;
    settings.screenDirection = screenDirection;
    StartTestKit(settings);
    if (pictures) {
        std::filesystem::create_directories("dat");
        std::filesystem::copy_file(VELKARI_GAME_DIR "/dat/zq00.dat", "dat/zq00.dat");
        LoadGraphics();
    }
    WriteTestSoundPacks();
    LoadSounds();
    LearnSoundHandles();
    KitTestSetPumpHook(Pump, nullptr);
}

void InstallPumpHook(bool installed) {
    KitTestSetPumpHook(installed ? Pump : nullptr, nullptr);
}

void Stop() {
    KitTestSetPumpHook(nullptr, nullptr);
    KitTestSetPadState(kPadKeyboardAndPad1, 0);
    pads = nullptr;
    onPump = nullptr;
    StopTestKit();
    // The folder is left before it is deleted, as some platforms refuse to remove a current
    // directory. The error code keeps a failed removal from throwing.
    RestoreWorkingDirectory();
    std::error_code ignored;
    if (!scratchFolder.empty()) std::filesystem::remove_all(scratchFolder, ignored);
    scratchFolder.clear();
}

// Call it after Start, which sets the folder these relative paths need and empties trackOfHandle,
// and once per Start: create_symlink throws if the link exists.
void LoadBuildMusic() {
    std::filesystem::create_directories("dat");
    for (int track = 0; track < kBgmCount; ++track) {
        char name[32];
        std::snprintf(name, sizeof name, "dat/zqbgm%02d.ogg", track);
        std::filesystem::create_symlink(std::string(VELKARI_GAME_DIR) + "/" + name, name);
    }
    LoadMusic();
    for (int track = 0; track < kBgmCount; ++track) trackOfHandle[PlayedHandle(PlayBgm, track)] = track;
    trackOfHandle.erase(-1);
    ResetBgmLevels();
    ClearCurrentBgm();
    KitTestClearCallLog();
    logSeen = 0;
}

std::string SoundName(int handle) {
    auto track = trackOfHandle.find(handle);
    if (track != trackOfHandle.end()) return "bgm " + std::to_string(track->second);
    auto effect = effectOfHandle.find(handle);
    if (effect != effectOfHandle.end()) return "se " + std::to_string(effect->second);
    auto voice = voiceOfHandle.find(handle);
    if (voice != voiceOfHandle.end()) return "voice " + std::to_string(voice->second);
    return "sound " + std::to_string(handle);
}

std::vector<int> TakeEffects() {
    std::vector<int> ids;
    const std::vector<std::string>& log = KitTestCallLog();
    if (logSeen > log.size()) logSeen = 0;   // the log was cleared
    for (; logSeen < log.size(); ++logSeen) {
        const std::string& call = log[logSeen];
        // Other kit calls are passed over here, and voices and music below, as their handles are
        // not in effectOfHandle.
        if (call.rfind("PlaySoundHandle(", 0) != 0) continue;
        auto it = effectOfHandle.find((int)CallNumbers(call).at(0));
        if (it != effectOfHandle.end()) ids.push_back(it->second);
    }
    return ids;
}

std::function<int(int)> Hold(int bits, int from, int to) {
    return [=](int frame) { return frame >= from && frame < to ? bits : 0; };
}

std::function<int(int)> Sequence(int start, const std::vector<int>& presses) {
    return [=](int frame) {
        int k = (frame - start) / 4;
        // With start 40 and two presses, frames 40 and 41 give the first, 42 and 43 nothing, 44
        // and 45 the second. The test for frame < start is needed because division rounds toward
        // zero: frame 38 would give k = 0 and press early.
        if (frame < start || k >= (int)presses.size() || (frame - start) % 4 > 1) return 0;
        return presses[k];
    };
}

std::function<int(int)> Presses(const std::vector<std::function<int(int)>>& parts) {
    return [parts](int frame) {
        int bits = 0;
        for (const auto& p : parts) bits |= p(frame);
        return bits;
    };
}

}  // namespace ScreenScript
