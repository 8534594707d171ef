/*
 * Treats one entity as the store of game-wide values: the accessors pass the field number on with
 * the slot kept in gGameStateSlot. CreateGameState empties the world, takes that slot and fills in
 * the starting values, so it has to run before the accessors mean anything. Doll stock is summed
 * from this entity, purchases from the replay header.
 */
#include "base/game_state.h"

#include "base/entity_table.h"
#include "core/world/effects.h"
#include "foundation/replay.h"

namespace {
int gGameStateSlot = 0;
}  // namespace

int GetGameStateSlot() { return gGameStateSlot; }

int GetGameValue(int n) { return GetEntityValue(n, gGameStateSlot); }
void SetGameValue(int n, int v) { SetEntityValue(n, gGameStateSlot, v); }
void AddGameValue(int n, int v) { AddEntityValue(n, gGameStateSlot, v); }
void OrGameValue(int n, int bits) { SetGameValue(n, GetGameValue(n) | bits); }
bool DecGameValue(int n) { return DecEntityValue(n, gGameStateSlot); }

int SumDollStock() {
    int sum = 0;
    for (int d = 0; d < kDollCount; ++d) sum += GetGameValue(GameField::dollStock + d);
    return sum;
}

// A negative sum counts as empty too.
bool IsStockEmpty() { return SumDollStock() < 1; }

int SumDollPurchases() {
    // SPHERE13 is never bought, so its word is left out.
    int sum = 0;
    for (int d = 0; d < kDollCount - 1; ++d) sum += GetReplayValue(ReplayHeader::dollPurchases + d);
    return sum;
}

void CreateGameState(int difficulty) {
    ClearEntities();
    ClearEffects();
    // The slot is stored first because each SetGameValue below writes through it.
    gGameStateSlot = AllocEntity();  // always 2 in the emptied table
    SetGameValue(GameField::type, EntityType::GameState);
    SetGameValue(GameField::difficulty, difficulty);
    SetGameValue(GameField::score, 0);
    SetGameValue(GameField::stockCap, 12);
    SetGameValue(GameField::nextDoll, 0);
}
