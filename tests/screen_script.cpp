#include "tests/screen_script.h"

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
size_t logSeen = 0;

void Pump(void*) {
    int frame = pumps++;
    if (onPump) onPump(frame);
    if (frame == closeAtPump || frame == kRunawayPumps) KitTestRequestClose();
    KitTestSetPadState(kPadKeyboardAndPad1, pads ? pads(frame + 1) : 0);
}

// Every effect is played once to learn its handle; the guards then run out.
// An effect still guarded from an earlier test would play nothing here, so
// the guards run out first too.
void LearnEffectHandles() {
    effectOfHandle.clear();
    for (int i = 0; i < 40; ++i) UpdateSeCooldowns();
    for (int id = 1; id <= kSeCount; ++id) {
        KitTestClearCallLog();
        PlaySe(id);
        std::vector<std::string> calls = LoggedCalls("PlaySoundHandle");
        if (!calls.empty()) effectOfHandle[(int)CallNumbers(calls[0]).at(0)] = id;
    }
    for (int i = 0; i < 40; ++i) UpdateSeCooldowns();
    KitTestClearCallLog();
    logSeen = 0;
}

}  // namespace

void Start(const std::string& scratchName, bool pictures, int screenDirection) {
    EnterScratchDirectory(scratchName);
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
    LearnEffectHandles();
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
    RestoreWorkingDirectory();
}

std::vector<int> TakeEffects() {
    std::vector<int> ids;
    const std::vector<std::string>& log = KitTestCallLog();
    if (logSeen > log.size()) logSeen = 0;   // the log was cleared
    for (; logSeen < log.size(); ++logSeen) {
        const std::string& call = log[logSeen];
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
