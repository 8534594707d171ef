/*
 * Hands out slots of a fixed effect pool, where an effectType of 0 marks a slot as free; clearing
 * the pool zeroes every field and puts the search cursor back on the first effect slot.
 */
#include "core/effects.h"

#include "core/slot_search.h"

int32_t EffectPool[kEffectFields][kEffectSlots];

namespace {

int gCursor = kFirstEffectSlot;

bool IsEffectSlotFree(int slot) { return EffectPool[EffectField::effectType][slot] == 0; }

}  // namespace

void FreeEffect(int slot) {
    if (slot < 0 || slot >= kEffectSlots) return;
    for (int f = 0; f < kEffectFields; ++f) EffectPool[f][slot] = 0;
}

void ClearEffects() {
    for (int i = 0; i < kEffectSlots; ++i) FreeEffect(i);
    gCursor = kFirstEffectSlot;
}

int AllocEffect() {
    return FindFreeSlot(&gCursor, kFirstEffectSlot, kLastEffectSlot, IsEffectSlotFree);
}

int GetEffectCursor() { return gCursor; }
void SetEffectCursor(int cursor) { gCursor = cursor; }
