// Loads any bytes as a replay file and seeks each of its areas as playback
// does; whatever reaches the game state must be in range.
#include <cstdlib>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/world/world.h"
#include "flow/flow_calls.h"
#include "foundation/input.h"
#include "foundation/replay.h"

namespace {

// No window here: the block search's pump has nothing to answer.
int NoMessages() { return 0; }

// The game state is made once; each input then starts from its fields all
// 0. Emptying the entity, effect and shot pools for every input cost ten
// times the parse itself.
void FreshGameState() {
    static bool made = false;
    if (!made) {
        CreateGameState(0);
        gReplaySearchPump = NoMessages;
    }
    made = true;
    for (int field = 0; field < kEntityFields; field++)
        if (field != GameField::type) SetGameValue(field, 0);
}

}  // namespace

// The call tables are installed first, as in every program.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallCallTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGameState();
    if (LoadReplayImage(data, size > (size_t)kReplayBytes + 4 ? kReplayBytes + 4 : (int)size) < 0)
        return 0;
    SetGameValue(GameField::gameFlags, GameFlag::Replay);
    BeginReplayPlayback();
    int difficulty = GetGameValue(GameField::difficulty);
    if (difficulty < 0 || difficulty > 3) std::abort();
    for (int area = 0; area < kAreaCount; area++) {
        SetGameValue(GameField::areaState, AreaState::Playing);
        if (!SyncReplayArea(area)) break;
        if (GetGameValue(GameField::areaState) == AreaState::Quit) break;
        int next = GetGameValue(GameField::nextDoll);
        if (next < 0 || next >= kDollCount || GetGameValue(GameField::gems) < 0) std::abort();
        for (int d = 0; d < kDollCount; d++) {
            int stock = GetGameValue(GameField::dollStock + d);
            if (stock < 0 || stock > 999) std::abort();
        }
        for (int frame = 0; frame < 64; frame++) {
            StepReplayInput();
            GetFrameInput();
        }
    }
    return 0;
}
