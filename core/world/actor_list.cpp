/*
 * Scans the type row of the entity table in slot order and lists the slots of enemies and
 * player-side objects. Each listed entity gets its list position back as listIndex, so entry and
 * entity point at each other. The same pass recounts the destructible enemies, and both counts are
 * kept for callers that ask without a rebuild.
 */
#include "core/world/actor_list.h"

#include "base/entity_table.h"
#include "base/slot_search.h"

int32_t ActorList[kActorListSize];

namespace {

int gLength = 0;
int gDestructible = 0;

}  // namespace

int BuildActorList(bool rebuild) {
    if (!rebuild) return gLength;
    // The whole array is zeroed first, so a shorter new list leaves no old slots behind its end.
    for (int32_t& entry : ActorList) entry = 0;
    gDestructible = 0;
    int n = 0;
    static_assert(kEntitySlots % kSlotBlock == 0, "whole blocks");
    const int32_t* types = EntityTable[EntityField::type];
    for (int slot = 0; slot < kEntitySlots && n < kActorListSize; ++slot) {
        if (slot % kSlotBlock == 0 && IsSlotBlockFree(types + slot)) {
            // The loop's own ++slot completes the jump to the next block.
            slot += kSlotBlock - 1;
            continue;
        }
        const int type = types[slot];
        if ((type & EntityType::Enemy) != 0) {
            const int hp = GetEntityValue(EntityField::hp, slot);
            if (hp > 0 && hp < kIndestructibleHp) ++gDestructible;
        } else if ((type & EntityType::PlayerSideObject) == 0) {
            continue;
        }
        ActorList[n] = slot;
        SetEntityValue(EnemyField::listIndex, slot, n);
        ++n;
    }
    gLength = n;
    return gLength;
}

void ClearActorList() {
    for (int32_t& entry : ActorList) entry = 0;
    gLength = 0;
    gDestructible = 0;
}

int GetDestructibleCount() { return gDestructible; }

void SetActorListCounts(int length, int destructible) {
    gLength = length;
    gDestructible = destructible;
}
