/*
 * Empties a game's world and starts a new one. Entities are freed first and the lists and pools
 * that refer to them are reset after, so no old slot numbers remain there. CreateGameState builds
 * on that emptied state to take the game state's slot.
 */
#include "core/world/world.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"

void ResetPools() {
    ClearActorList();
    SetEntityCursor(kFirstDynamicSlot);
    ResetShots();
    ClearEffects();
}

void ClearEntities() {
    for (int i = 0; i < kEntitySlots; ++i) FreeEntity(i);
    ResetPools();
}

void ClearAllButGameState() {
    for (int i = 0; i < kEntitySlots; ++i) {
        // The game state keeps its slot number, so the stored game state slot stays valid.
        if (EntityTable[EntityField::type][i] != EntityType::GameState) FreeEntity(i);
    }
    ResetPools();
}

void CreateGameState(int difficulty) {
    ClearEntities();
    ClearEffects();
    SetGameStateSlot(AllocEntity());  // always 2 in the emptied table
    SetGameValue(GameField::type, EntityType::GameState);
    SetGameValue(GameField::difficulty, difficulty);
    SetGameValue(GameField::score, 0);
    SetGameValue(GameField::stockCap, 12);
    SetGameValue(GameField::nextDoll, 0);
}
