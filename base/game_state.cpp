/*
 * Applies the entity table's accessors to one remembered slot, which is 0 until SetGameStateSlot
 * is called, so that reads give 0 and writes are dropped before then.
 */
#include "base/game_state.h"

#include "base/entity_table.h"

namespace {
int gGameStateSlot = 0;
}  // namespace

int GetGameStateSlot() { return gGameStateSlot; }
void SetGameStateSlot(int slot) { gGameStateSlot = slot; }

int GetGameValue(int n) { return GetEntityValue(n, gGameStateSlot); }
void SetGameValue(int n, int v) { SetEntityValue(n, gGameStateSlot, v); }
void AddGameValue(int n, int v) { AddEntityValue(n, gGameStateSlot, v); }
void OrGameValue(int n, int bits) { SetGameValue(n, GetGameValue(n) | bits); }
bool DecGameValue(int n) { return DecEntityValue(n, gGameStateSlot); }
// When flag holds several bits, one of them being set is enough.
bool HasGameFlag(int flag) { return (GetGameValue(GameField::gameFlags) & flag) != 0; }

int SumDollStock() {
    int sum = 0;
    for (int d = 0; d < kDollCount; ++d) sum += GetGameValue(GameField::dollStock + d);
    return sum;
}

bool IsStockEmpty() { return SumDollStock() < 1; }
