/*
 * Plays a list of input words into a screen, one word per message pump, through a single shared
 * script. ScriptInput loads the list and hooks OnPump, which counts pumps, requests the close and
 * sets the next word; StopScript unhooks it and empties the script.
 */
#include "tests/screen_support.h"

#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "platform/kit_test.h"
#include "tests/flow_double.h"
#include "tests/foundation_support.h"

namespace {

struct Script {
    std::vector<int> frames;
    int pumps = 0;
    int closeAtPump = 0;
};
Script script;

void SetFrameInput(int index) {
    if (script.frames.empty()) {
        KitTestSetPadState(kPadKeyboardAndPad1, 0);
        return;
    }
    const int last = static_cast<int>(script.frames.size()) - 1;
    // Past the end the last word stays held: with three words, index 5 reads word 2. End the list
    // with 0 to let go.
    KitTestSetPadState(kPadKeyboardAndPad1, FlowDouble::RawFor(script.frames[index < last ? index : last]));
}

void OnPump(void*) {
    ++script.pumps;
    // Pumps count from 1 here, and 0 means never close.
    if (script.closeAtPump > 0 && script.pumps >= script.closeAtPump) KitTestRequestClose();
    SetFrameInput(script.pumps);
}

}  // namespace

void ScriptInput(const std::vector<int>& frames, int closeAtPump) {
    script.frames = frames;
    script.pumps = 0;
    script.closeAtPump = closeAtPump;
    // The first word is set before any pump, so pump 1 already moves on to frames[1].
    SetFrameInput(0);
    KitTestSetPumpHook(OnPump, nullptr);
}

std::vector<int> HoldThen(int word, int count, const std::vector<int>& after) {
    std::vector<int> frames(count, word);
    frames.insert(frames.end(), after.begin(), after.end());
    return frames;
}

int ScriptedPumps() { return script.pumps; }

void StopScript() {
    KitTestSetPumpHook(nullptr, nullptr);
    KitTestSetPadState(kPadKeyboardAndPad1, 0);
    // This also zeroes the pump count, so read ScriptedPumps first.
    script = Script();
}

void StartScreenTest(int screenDirection) {
    TestScreenSettings settings;
    settings.screenDirection = screenDirection;
    ASSERT_EQ(StartTestKit(settings), 0);
    KitTestEnableCallLog(false);
    StopScript();
}

void StartTestGame(int difficulty, int flags) {
    CreateGameState(difficulty);
    SetGameValue(GameField::gameFlags, flags);
    for (int d = 0; d < kDollCount; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, 0);
}

void StopScreenTest() {
    StopScript();
    StopTestKit();
}
