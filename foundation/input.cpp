/*
 * Gathers the keyboard and pads into one raw word, maps it through the configured keys, and hands
 * play its word by way of the replay buffer, so live and replayed frames are read alike.
 */
#include "foundation/input.h"

#include "base/game_state.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "platform/kit.h"

namespace {

struct KeyAssignRow {
    int configWord;
    int padBit;
};

const KeyAssignRow kKeyAssign[] = {
    {ConfigWord::shotKey, PadBits::Shot},
    {ConfigWord::manaActionKey, PadBits::ManaAction},
    {ConfigWord::nextSelectKey, PadBits::NextSelect},
    {ConfigWord::pauseKey, PadBits::Pause},
};

}  // namespace

int ReadRawInput() {
    int raw = GetPadState(kPadKeyboardAndPad1);
    raw |= GetPadState(2);
    raw |= GetPadState(3);
    raw |= GetPadState(4);
    return raw;
}

int MapInputBits(int raw) {
    // Directions pass unmapped. With shotKey set to 0x40, raw 0x41 gives 0x11; unassigned buttons
    // are dropped.
    int bits = raw & RawInputBits::Directions;
    for (const KeyAssignRow& row : kKeyAssign)
        if ((raw & GetConfigValue(row.configWord)) != 0) bits |= row.padBit;
    return bits;
}

int ReadInput() { return MapInputBits(ReadRawInput()); }

void StepReplayInput() {
    // Advancing comes first, so the word is stored where GetFrameInput reads it.
    AdvanceReplay();
    if ((GetGameValue(GameField::gameFlags) & GameFlag::Replay) == 0)
        StoreReplayInput(MapInputBits(ReadRawInput()));
}

int GetFrameInput() { return GetReplayInput(); }
