// Loads any bytes as a replay file and seeks each of its areas as playback
// does; whatever reaches the game state must be in range.
#include <cstdlib>

#include "core/game_state.h"
#include "foundation/input.h"
#include "foundation/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CreateGameState(0);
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
