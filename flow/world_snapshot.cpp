#include "flow/world_snapshot.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/hash.h"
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

// The public pools, copied byte for byte, each with the part of the world
// its hash goes to.
struct Pool {
    void* data;
    size_t bytes;
    int part;
};

constexpr int kNotPlay = -1;    // hashed nowhere: not play (see each row)
constexpr int kByMember = -2;   // padded: hashed member by member below

const Pool kPools[] = {
    // The game state's slot is hashed as the game state (HashEntityTable).
    {EntityTable, sizeof EntityTable, WorldPart::Entities},
    {EffectPool, sizeof EffectPool, WorldPart::Effects},
    {ShotPool, sizeof ShotPool, WorldPart::Shots},
    {ShotList, sizeof ShotList, WorldPart::Shots},
    {&ShotSnapshot, sizeof ShotSnapshot, kByMember},
    {&ShotSerial, sizeof ShotSerial, WorldPart::Shots},
    // Every volley sets it before its first bullet; what the last one left
    // (also from an earlier game) is never read.
    {&FlashOnNextSpawn, sizeof FlashOnNextSpawn, kNotPlay},
    {ActorList, sizeof ActorList, WorldPart::Entities},
    {TargetLock, sizeof TargetLock, WorldPart::Entities},
    {&BackgroundRing, sizeof BackgroundRing, WorldPart::Background},
    // Filled anew for every volley (its bullets are in the shot pool); what
    // the last one left, also in an earlier game, is never read.
    {&SharedBulletPattern, sizeof SharedBulletPattern, kNotPlay},
    {&PartDraw, sizeof PartDraw, kNotPlay},   // drawn passes leave their own blend in it
    // Filled at a worm's first pass; the segments it lays are in the entity
    // table, and what an earlier game's worm left is never read.
    {WormTrack, sizeof WormTrack, kNotPlay},
    {&FrameTiming, sizeof FrameTiming, kNotPlay},
    {&AreaLoop, sizeof AreaLoop, WorldPart::AreaLoop},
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

// ---- Hashing the parts ------------------------------------------------------

struct PartHashes {
    uint64_t* h;
    void Add(int part, const void* data, size_t bytes) { h[part] = HashBytes(h[part], data, bytes); }
    template <typename T>
    void Add(int part, const T& value) {
        static_assert(std::has_unique_object_representations_v<T>, "padding would be hashed");
        Add(part, &value, sizeof value);
    }
};

// Field by field, the game state's slot to its own part.
void HashEntityTable(PartHashes* out) {
    const int game = GetGameStateSlot();
    const bool inTable = game >= 0 && game < kEntitySlots;
    for (int f = 0; f < kEntityFields; ++f) {
        const int32_t* row = EntityTable[f];
        if (!inTable) {
            out->Add(WorldPart::Entities, row, sizeof EntityTable[f]);
            continue;
        }
        out->Add(WorldPart::Entities, row, sizeof(int32_t) * game);
        out->Add(WorldPart::GameState, row[game]);
        out->Add(WorldPart::Entities, row + game + 1, sizeof(int32_t) * (kEntitySlots - game - 1));
    }
}

// The structs whose padding a copy may fill with anything; a new member
// changes their size and stops the build here until it is hashed too.
static_assert(sizeof(ShotFrameSnapshot) == 20, "hash the new member of ShotFrameSnapshot");
static_assert(sizeof(ReplayPlace) == 12, "hash the new member of ReplayPlace");

void HashShotSnapshot(PartHashes* out) {
    const ShotFrameSnapshot& s = ShotSnapshot;
    const int32_t snapshot[] = {s.playerHitRadiusSq, s.playerX, s.playerY, s.currentDoll,
                                s.slowFlag, s.freezeFlag};
    out->Add(WorldPart::Shots, snapshot);
}

// The private state by its members; the popups and the doll panel's
// counter run on drawn frames only and are left out.
void HashPrivateState(const PrivateState& s, PartHashes* out) {
    const int32_t entities[] = {s.entityCursor, s.playerSlot, s.previousInput,
                                s.actorListLength, s.destructibleCount};
    out->Add(WorldPart::Entities, entities);
    out->Add(WorldPart::Effects, s.effectCursor);
    out->Add(WorldPart::Shots, s.shotListCount);
    const ReplayPlace& r = s.replayPlace;
    const int32_t place[] = {r.position, r.liveFrameWord, r.overflow, r.frameFromLive};
    out->Add(WorldPart::Replay, place);
    out->Add(WorldPart::Replay, s.replayHeader);
    out->Add(WorldPart::Random, s.random);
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

const char* WorldPartKey(int part) {
    static const char* const keys[WorldPart::Count] = {
        "random", "entities", "shots", "effects", "background", "loop", "game", "replay"};
    return part >= 0 && part < WorldPart::Count ? keys[part] : "";
}

const char* WorldPartName(int part) {
    static const char* const names[WorldPart::Count] = {
        "random generator", "entities",        "shot pool",  "effect pool",
        "background",       "area loop state", "game state", "replay header"};
    return part >= 0 && part < WorldPart::Count ? names[part] : "";
}

void HashWorld(uint64_t hashes[WorldPart::Count]) {
    for (int part = 0; part < WorldPart::Count; ++part) hashes[part] = kHashStart;
    PartHashes out{hashes};
    for (const Pool& pool : kPools) {
        if (pool.data == EntityTable) {
            HashEntityTable(&out);
        } else if (pool.part >= 0) {
            out.Add(pool.part, pool.data, pool.bytes);
        }
    }
    HashShotSnapshot(&out);
    PrivateState state;
    TakePrivateState(&state);
    HashPrivateState(state, &out);
}
