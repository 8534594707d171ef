// A program that forgot to install the call tables stops at the first call
// through them with a message naming the install, not with a crash deep in
// play.

#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/enemy/routine_table.h"
#include "core/stage/actors.h"
#include "core/world/world.h"
#include "flow/area_loop.h"
#include "screens/flow_calls.h"

namespace {

void StartPlaying() {
    CreateGameState(Difficulty::Euridice);
    SetPlayerSlot(kPlayerSlot);
    SetGameValue(GameField::areaState, AreaState::Playing);
}

TEST(CallTablesDeathTest, PlayWithoutTheInstallStopsNamingIt) {
    EXPECT_DEATH(
        {
            StartPlaying();
            gFlowCalls = UninstalledFlowCalls;
            RunArea();
        },
        "a flow call was made before InstallCallTables\\(\\)");
    EXPECT_DEATH(
        {
            StartPlaying();
            EnemyRoutines = UninstalledEnemyRoutines;
            SpawnEnemy(0, 0, EnemyKind::Spikeon);
            UpdateActors();
        },
        "an enemy routine was called before InstallCallTables\\(\\)");
}

}  // namespace
