/*
 * Fills the gFlowCalls table with lambdas that log, count or answer from scripted lists, so a test
 * can drive the game flow without the real screens. Install resets the shared state before it
 * replaces the calls, so scripts and hooks must be set after it. During the area loop, endFrame
 * moves the pass counter on and sets the pads for the next pass. Remove restores the calls but
 * keeps the log and counters, which can still be read afterwards.
 */
#include "tests/flow_double.h"

#include "base/game_state.h"
#include "flow/area_start.h"
#include "flow/flow_calls.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "platform/kit_test.h"
#include "screens/pause_menu.h"
#include "screens/title_menu.h"

namespace FlowDouble {

std::vector<std::string> log;
std::vector<int> playerInputs;
int passes = 0;
int actorUpdates = 0;
int drawnPasses = 0;
std::function<int(int)> padScript;
std::function<void(int)> onPlayerUpdate;
std::function<void(int)> onPassEnd;
std::vector<int> pauseResults;
std::vector<int> titleResults;
std::vector<int> configResults;
std::function<int()> runArea;

namespace {

size_t pauseCalls = 0;
size_t titleCalls = 0;
size_t configCalls = 0;

// An empty list gives the fallback and leaves the counter alone. Otherwise the index stops at the
// last entry: {2, 5} gives 2, 5, 5, 5.
int Next(const std::vector<int>& results, size_t* calls, int otherwise) {
    if (results.empty()) return otherwise;
    size_t i = *calls < results.size() ? *calls : results.size() - 1;
    ++*calls;
    return results[i];
}

void SetPadsForPass(int pass) {
    KitTestSetPadState(kPadKeyboardAndPad1, padScript ? RawFor(padScript(pass)) : 0);
}

}  // namespace

int RawFor(int padBits) {
    // Direction bits pass through unchanged. The other keys are looked up at each call, so the
    // result follows the key assignment in force at that moment.
    int raw = padBits & RawInputBits::Directions;
    const struct {
        int bit, word;
    } keys[] = {{PadBits::Shot, ConfigWord::shotKey},
                {PadBits::ManaAction, ConfigWord::manaActionKey},
                {PadBits::NextSelect, ConfigWord::nextSelectKey},
                {PadBits::Pause, ConfigWord::pauseKey}};
    for (const auto& k : keys)
        if ((padBits & k.bit) != 0) raw |= GetConfigValue(k.word);
    return raw;
}

void Install() {
    log.clear();
    playerInputs.clear();
    passes = actorUpdates = drawnPasses = 0;
    padScript = nullptr;
    onPlayerUpdate = nullptr;
    onPassEnd = nullptr;
    pauseResults.clear();
    titleResults.clear();
    configResults.clear();
    pauseCalls = titleCalls = configCalls = 0;
    runArea = nullptr;
    KitTestSetPumpHook(nullptr, nullptr);
    // padScript is already null here, so this releases the keys instead of running a script left
    // by an earlier test.
    SetPadsForPass(0);

    FlowCalls& c = gFlowCalls;
    // Starting from the defaults drops earlier replacements, and entries not named below keep
    // their real function.
    c = DefaultFlowCalls();
    c.showSplash = [] {
        log.push_back("splash");
        return 0;
    };
    c.runTitleMenu = [] { return Next(titleResults, &titleCalls, TitleResult::Exit); };
    c.runRecordsBrowser = [] {
        log.push_back("records");
        return 0;
    };
    c.runConfigMenu = [](int inGame) {
        log.push_back("config(" + std::to_string(inGame) + ")");
        return Next(configResults, &configCalls, 0);
    };
    // The default comes from a fresh table, because the runArea entry in gFlowCalls is this lambda
    // and would call itself without end.
    c.runArea = [] { return runArea ? runArea() : DefaultFlowCalls().runArea(); };
    c.showResults = [] {
        log.push_back("showResults");
        return 0;
    };
    c.showEnding = [] {
        log.push_back("showEnding");
        return 0;
    };
    // The shop is left at once and the select keeps the next doll.
    c.runDollShop = [] { return 0; };
    c.runDollSelect = [] { return GetGameValue(GameField::nextDoll); };
    // The area is entered as the game does it; a doll that cannot be put
    // into play does not stop the loop here.
    c.enterArea = [] {
        EnterArea();
        return 0;
    };
    c.updateActors = [] { ++actorUpdates; };
    c.updatePlayer = [](int input) {
        playerInputs.push_back(input);
        if (onPlayerUpdate) onPlayerUpdate(input);
    };
    c.drawPlayer = [] {};
    c.drawBullets = [] {};
    c.drawHud = [] { ++drawnPasses; };
    c.showTalkScene = [] {
        log.push_back("talkScene");
        return 0;
    };
    c.runPauseMenu = [] {
        log.push_back("pauseMenu");
        return Next(pauseResults, &pauseCalls, PauseResult::ContinueGame);
    };
    c.endFrame = [] {
        // The order matters: the hook sees the number of the pass that is ending. After pass 0 the
        // counter becomes 1, and padScript(1) supplies the pads for the next pass.
        if (onPassEnd) onPassEnd(passes);
        EndFrame();
        ++passes;
        SetPadsForPass(passes);
    };
}

void Remove() {
    gFlowCalls = DefaultFlowCalls();
    KitTestSetPumpHook(nullptr, nullptr);
    // SetPadsForPass writes just the first of these; the others are cleared in case a test set
    // them directly.
    for (int pad : {kPadKeyboardAndPad1, 2, 3, 4}) KitTestSetPadState(pad, 0);
    // These functions may have captured a test's local variables, so they must not outlive it.
    padScript = nullptr;
    onPlayerUpdate = nullptr;
    onPassEnd = nullptr;
    runArea = nullptr;
}

// An empty name matches every entry, and "config" finds both "config(0)" and "config(1)".
std::vector<std::string> Calls(const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& entry : log)
        if (entry.compare(0, name.size(), name) == 0) found.push_back(entry);
    return found;
}

}  // namespace FlowDouble
