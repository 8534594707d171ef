#pragma once

// Set-up for the waves tests: an area's stage script played by the real
// behaviours, with a doll that neither moves, shoots nor dies.

#include "base/game_state.h"
#include "core/stage/actors.h"
#include "core/stage/game_rules.h"
#include "core/stage/stage_script.h"
#include "core/world/actor_list.h"
#include "foundation/draw_list.h"
#include "tests/behaviour_fixture.h"

namespace behaviour_test {

// The world emptied and the area's script at its start.
inline void StartAreaRun(int area, int difficulty) {
    ResetWorld(difficulty);
    ResetDrawList();
    SetPlayerValue(PlayerField::invincible, 1 << 30);
    SeekScript(area);
    SetGameValue(GameField::area, area);
    SetGameValue(GameField::scrollSpeed, -16);
    SetGameValue(GameField::areaState, AreaState::Playing);
}

// One frame of the area: the actors, then the script and the rules.
inline void RunAreaFrame() {
    UpdateActors();
    UpdateStage();
    ResetDrawList();
}

// The slot of the first live enemy of the kind, or 0.
inline int FindEnemy(int kind) {
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (GetEntityValue(EntityField::type, s) == EntityType::Enemy + kind) return s;
    }
    return 0;
}

}  // namespace behaviour_test
