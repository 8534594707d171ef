/*
 * Tests the state of a running area after a pass and returns a text for the first rule found
 * broken, or null when all hold. The caller takes a watch before the first pass, then hands the
 * same watch in once after every pass, because the replay position and the count of ending passes
 * are carried in it from call to call. The other checks keep nothing between calls: they go
 * through the entity, shot and effect tables and the game values as they stand, and have the actor
 * and shot lists built anew before reading them.
 */
#include "tests/fuzz/support/world_checks.h"

#include <cstdarg>
#include <cstdio>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_kind.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "flow/area_loop.h"
#include "foundation/replay.h"

namespace {

// Passes from an area's end to the loop's end at most: a fade-in turned
// round (16 passes to 0) and the whole fade-out (16 more).
constexpr int kMostEndingPasses = 32;
constexpr int kChildSlots = EnemyField::childType - EnemyField::child;  // fields 32 to 39

// One buffer serves every message, so a returned text holds only until the next failure is
// formatted; a longer text is cut to fit.
char gBroken[200];

// Never returns null, so a caller can return its result directly and have it read as a failure.
const char* Broken(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(gBroken, sizeof gBroken, format, args);
    va_end(args);
    return gBroken;
}

bool InRange(int v, int first, int last) { return v >= first && v <= last; }

bool IsSlot(int slot) { return InRange(slot, 0, kEntitySlots - 1); }

int Field(int field, int slot) { return EntityTable[field][slot]; }

// Enemies and their wrecks: 0x4000 + a kind, 0x800 more once a wreck.
bool IsEnemyType(int type) {
    // For 0x4803 the kind is 3, and clearing the kind bits and the wreck bit leaves 0x4000, so it
    // passes if kind 3 exists. 0x4000 fails as kind 0, and 0x5003 fails because bit 0x1000 is left
    // over.
    const int kind = type & 0x7FF;
    return (type & ~(0x7FF | EntityType::Wreck)) == EntityType::Enemy &&
           InRange(kind, 1, EnemyKind::kLast);
}

// Tests only that the links are slot numbers that can index the table, not what those slots hold.
// Slot 0 passes, as it stands for no entity.
const char* CheckEnemyLinks(int slot) {
    const int parent = Field(EnemyField::parent, slot);
    if (!IsSlot(parent)) return Broken("enemy in slot %d has parent slot %d", slot, parent);
    for (int k = 0; k < kChildSlots; ++k) {
        const int child = Field(EnemyField::child + k, slot);
        if (!IsSlot(child)) return Broken("enemy in slot %d has child %d in slot %d", slot, k, child);
    }
    return nullptr;
}

const char* CheckEntities() {
    // Links may name slot 0 for "none", so a value written there would be read through every such
    // link.
    for (int field = 0; field < kEntityFields; ++field)
        if (Field(field, 0) != 0) return Broken("slot 0 (none) has field %d = %d", field, Field(field, 0));
    const int player = Field(EntityField::type, kPlayerSlot);
    if (player != EntityType::Free && player != EntityType::Player)
        return Broken("the player's slot holds type 0x%X", player);
    const int stateSlot = GetGameStateSlot();
    if (Field(EntityField::type, stateSlot) != EntityType::GameState)
        return Broken("the game state's slot %d holds type 0x%X", stateSlot, Field(EntityField::type, stateSlot));
    for (int slot = kFirstDynamicSlot; slot < kEntitySlots; ++slot) {
        const int type = Field(EntityField::type, slot);
        // The state slot is let through before the test for the pool's end, so it may lie past the
        // pool. The same type in a second slot is not skipped and ends as a failure below.
        if (type == EntityType::Free || (type == EntityType::GameState && slot == stateSlot)) continue;
        if (slot > kLastDynamicSlot) return Broken("slot %d past the pool holds type 0x%X", slot, type);
        // Spread bombs pass on their type alone; the parent and child links are checked for
        // enemies only.
        if (type == EntityType::SpreadBomb) continue;
        if (!IsEnemyType(type)) return Broken("slot %d holds unknown type 0x%X", slot, type);
        if (const char* broken = CheckEnemyLinks(slot)) return broken;
    }
    const int cursor = GetEntityCursor();
    if (!InRange(cursor, kFirstDynamicSlot, kLastDynamicSlot)) return Broken("entity cursor %d", cursor);
    return nullptr;
}

const char* CheckActorList() {
    const int length = BuildActorList(false);
    if (!InRange(length, 0, kActorListSize)) return Broken("actor list of %d", length);
    if (!InRange(GetDestructibleCount(), 0, length))
        return Broken("%d destructible of %d listed", GetDestructibleCount(), length);
    // Goes through the whole array, not just the first `length` entries, so what stands past the
    // listed ones must be a slot number too.
    for (int k = 0; k < kActorListSize; ++k)
        if (!IsSlot(ActorList[k])) return Broken("actor list entry %d is slot %d", k, ActorList[k]);
    return nullptr;
}

const char* CheckShots() {
    const int kinds = ShotFlag::Gem | ShotFlag::PlayerShot | ShotFlag::EnemyBullet;
    for (int slot = 0; slot < kShotSlots; ++slot) {
        const int flags = ShotPool[ShotColumn::shotFlags][slot];
        if (flags == 0) continue;
        if (!InRange(slot, kFirstShotSlot, kLastShotSlot))
            return Broken("shot slot %d outside the pool is in use", slot);
        // A slot in use must have the live bit, and no bit besides it and the three kinds.
        if ((flags & ~(kinds | ShotFlag::Live)) != 0 || (flags & ShotFlag::Live) == 0)
            return Broken("shot slot %d has flags 0x%X", slot, flags);
    }
    const int listed = RebuildShotList(false);
    if (!InRange(listed, 0, kShotSlots)) return Broken("shot list of %d", listed);
    // Entry 0 holds the shot cursor, so the listed slots run from 1 to `listed` inclusive. The
    // cursor has the tighter range of the two: it must lie inside the pool.
    for (int k = 1; k <= listed; ++k)
        if (!InRange(ShotList[k], 0, kShotSlots - 1)) return Broken("shot list entry %d is slot %d", k, ShotList[k]);
    if (!InRange(ShotList[0], kFirstShotSlot, kLastShotSlot)) return Broken("shot cursor %d", ShotList[0]);
    return nullptr;
}

const char* CheckEffects() {
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        const int type = EffectPool[EffectField::effectType][slot];
        if (type == EffectType::Free) continue;
        if (!InRange(slot, kFirstEffectSlot, kLastEffectSlot))
            return Broken("effect slot %d outside the pool is in use", slot);
        if (!InRange(type, EffectType::Spark, EffectType::Number))
            return Broken("effect slot %d has type %d", slot, type);
    }
    const int cursor = GetEffectCursor();
    if (!InRange(cursor, kFirstEffectSlot, kLastEffectSlot)) return Broken("effect cursor %d", cursor);
    return nullptr;
}

const char* CheckGameState() {
    namespace F = GameField;
    if (GetGameValue(F::score) < 0) return Broken("score %d", GetGameValue(F::score));
    if (GetGameValue(F::gems) < 0) return Broken("gems %d", GetGameValue(F::gems));
    // An unlimited stock takes the doll in play back at the area's end too.
    for (int d = 0; d < kDollCount; ++d)
        if (!InRange(GetGameValue(F::dollStock + d), 0, kUnlimitedStock + 1))
            return Broken("stock of doll %d is %d", d, GetGameValue(F::dollStock + d));
    if (!InRange(GetGameValue(F::nextDoll), 0, kDollCount - 1))
        return Broken("next doll %d", GetGameValue(F::nextDoll));
    if (!InRange(GetGameValue(F::area), 0, kAreaCount - 1)) return Broken("area %d", GetGameValue(F::area));
    if (!InRange(GetGameValue(F::difficulty), Difficulty::Euridice, Difficulty::Doomsday))
        return Broken("difficulty %d", GetGameValue(F::difficulty));
    const int state = GetGameValue(F::areaState);
    // Relies on the order of the AreaState values: Playing, or anything from BossDown to Quit, may
    // stand once a pass is over.
    if (state != AreaState::Playing && !InRange(state, AreaState::BossDown, AreaState::Quit))
        return Broken("area state %d after a pass", state);
    if (IsPlayerAlive()) {
        const int doll = GetPlayerValue(PlayerField::doll);
        // The bomb is accepted by name beside the range of ordinary dolls, and the value is read
        // only while the player lives.
        if (!InRange(doll, 0, kDollCount - 1) && doll != DollKind::Bomb) return Broken("player doll %d", doll);
    }
    return nullptr;
}

const char* CheckPassing(WorldWatch* watch) {
    const int position = GetReplayPosition();
    // Each pass must consume exactly one replay word, so leaving out this call after a pass, or
    // making it twice, would itself be reported.
    if (position != watch->replayPosition + 1)
        return Broken("the replay moved from word %d to %d in one pass", watch->replayPosition, position);
    watch->replayPosition = position;
    // Counting comes before the end is noticed, so the pass that ends the area counts as 0 and the
    // next as 1. At 32 the loop must have stopped; with the two steps swapped the limit would come
    // a pass early.
    if (watch->passesSinceEnd >= 0) ++watch->passesSinceEnd;
    if (watch->passesSinceEnd < 0 && GetGameValue(GameField::areaState) > AreaState::BossDown)
        watch->passesSinceEnd = 0;
    if (watch->passesSinceEnd >= kMostEndingPasses && IsAreaLoopRunning())
        return Broken("the area ended %d passes ago and its loop still runs", watch->passesSinceEnd);
    return nullptr;
}

}  // namespace

WorldWatch StartWorldWatch() {
    WorldWatch watch;
    watch.replayPosition = GetReplayPosition();
    // -1 means the area has not ended. A world that starts already past BossDown begins at 0, so
    // the limit on ending passes holds for it from the first pass.
    watch.passesSinceEnd = GetGameValue(GameField::areaState) > AreaState::BossDown ? 0 : -1;
    return watch;
}

const char* FindBrokenPromise(WorldWatch* watch) {
    if (const char* broken = CheckPassing(watch)) return broken;
    if (const char* broken = CheckEntities()) return broken;
    if (const char* broken = CheckActorList()) return broken;
    if (const char* broken = CheckShots()) return broken;
    if (const char* broken = CheckEffects()) return broken;
    return CheckGameState();
}
