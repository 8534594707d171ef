#include "flow/world_snapshot.h"

#include <cstdint>
#include <cstring>

#include "base/entity_table.h"
#include "base/player_access.h"
#include "core/dolls/doll_panel.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_draw.h"
#include "core/player/player_update.h"
#include "core/shots/bullet_pattern.h"
#include "core/stage/background.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "enemies/walker_worm.h"
#include "flow/area_loop.h"
#include "foundation/frame.h"
#include "foundation/replay.h"
#include "foundation/text.h"
#include "platform/kit.h"

// Left out on purpose: the draw list, which every pass empties before it
// queues anything; the settings, which no pass of an area writes; the
// game state's slot, fixed for the whole game.

namespace {

// The public pools, copied byte for byte.
struct Pool {
    void* data;
    size_t bytes;
};

const Pool kPools[] = {
    {EntityTable, sizeof EntityTable},
    {EffectPool, sizeof EffectPool},
    {ShotPool, sizeof ShotPool},
    {ShotList, sizeof ShotList},
    {&ShotSnapshot, sizeof ShotSnapshot},
    {&ShotSerial, sizeof ShotSerial},
    {&FlashOnNextSpawn, sizeof FlashOnNextSpawn},
    {ActorList, sizeof ActorList},
    {TargetLock, sizeof TargetLock},
    {&BackgroundRing, sizeof BackgroundRing},
    {&SharedBulletPattern, sizeof SharedBulletPattern},
    {&PartDraw, sizeof PartDraw},
    {WormTrack, sizeof WormTrack},
    {&FrameTiming, sizeof FrameTiming},
    {&AreaLoop, sizeof AreaLoop},
};

// What the modules keep to themselves, through their accessors.
struct PrivateState {
    int entityCursor;
    int effectCursor;
    int playerSlot;
    int previousInput;
    int actorListLength;
    int destructibleCount;
    int shotListCount;
    int dollPanelRedrawFrames;
    int32_t popups[3 * kPopupSlots];
    ReplayPlace replayPlace;
    int32_t replayHeader[kReplayHeaderWords];
    MtState random;
};

void TakePrivateState(PrivateState* s) {
    s->entityCursor = GetEntityCursor();
    s->effectCursor = GetEffectCursor();
    s->playerSlot = GetPlayerSlot();
    s->previousInput = GetPreviousInput();
    s->actorListLength = BuildActorList(false);
    s->destructibleCount = GetDestructibleCount();
    s->shotListCount = RebuildShotList(false);
    s->dollPanelRedrawFrames = GetDollPanelRedrawFrames();
    CopyPopupsOut(s->popups);
    s->replayPlace = GetReplayPlace();
    for (int n = 0; n < kReplayHeaderWords; ++n) s->replayHeader[n] = GetReplayValue(n);
    s->random = *GetRandomState();
}

void PutPrivateState(const PrivateState& s) {
    SetEntityCursor(s.entityCursor);
    SetEffectCursor(s.effectCursor);
    SetPlayerSlot(s.playerSlot);
    SetPreviousInput(s.previousInput);
    SetActorListCounts(s.actorListLength, s.destructibleCount);
    SetShotListCount(s.shotListCount);
    SetDollPanelRedrawFrames(s.dollPanelRedrawFrames);
    CopyPopupsIn(s.popups);
    SetReplayPlace(s.replayPlace);
    for (int n = 0; n < kReplayHeaderWords; ++n) SetReplayValue(n, s.replayHeader[n]);
    SetRandomState(&s.random);
    // The pools were written behind their routines: a refused search walks again.
    NoteEntitySlotsFreed();
    NoteEffectSlotsFreed();
    NoteShotSlotsFreed();
}

size_t PoolBytes() {
    size_t total = 0;
    for (const Pool& pool : kPools) total += pool.bytes;
    return total;
}

}  // namespace

size_t WorldSnapshotBytes() { return PoolBytes() + sizeof(PrivateState); }

bool SaveWorld(void* buffer, size_t bytes) {
    if (bytes < WorldSnapshotBytes()) return false;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    for (const Pool& pool : kPools) {
        std::memcpy(out, pool.data, pool.bytes);
        out += pool.bytes;
    }
    PrivateState state;
    TakePrivateState(&state);
    std::memcpy(out, &state, sizeof state);
    return true;
}

bool RestoreWorld(const void* buffer, size_t bytes) {
    if (bytes < WorldSnapshotBytes()) return false;
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    for (const Pool& pool : kPools) {
        std::memcpy(pool.data, in, pool.bytes);
        in += pool.bytes;
    }
    PrivateState state;
    std::memcpy(&state, in, sizeof state);
    PutPrivateState(state);
    return true;
}
