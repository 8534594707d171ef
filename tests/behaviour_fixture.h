#pragma once

// Set-up for the behaviour routines' tests: an empty world with a game
// state and an old doll, and frame runs of one routine that collect the
// enemy bullets each frame fires and the sound effects it plays.

#include <gtest/gtest.h>

#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/enemy/enemy_spawn.h"
#include "core/shots/bullets.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "core/world/world.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace behaviour_test {

// A bullet as it left the pattern.
struct Bullet {
    int x, y, heading, speed, sprite, age;
};

// Sound effects asked for since the last call (or ResetWorld), by id from
// low to high, an id once for each time it was asked for.
inline std::vector<int> TakeSounds() {
    static unsigned seen[kSeSlots];
    std::vector<int> ids;
    for (int id = 0; id < kSeSlots; ++id) {
        const unsigned now = GetSeRequestCount(id);
        for (unsigned n = seen[id]; n != now; ++n) ids.push_back(id);
        seen[id] = now;
    }
    return ids;
}

// True when the effect is among the sounds taken.
inline bool Played(const std::vector<int>& sounds, int id) {
    for (int s : sounds) {
        if (s == id) return true;
    }
    return false;
}

// Empties the world; a doll old enough to be fired at stands at (x, y).
inline void ResetWorld(int difficulty, int playerX = 240, int playerY = 560) {
    CreateGameState(difficulty);
    ResetShots();
    ClearActorList();
    SeedRandom(4357);
    SetPlayerSlot(kPlayerSlot);
    SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
    SetPlayerValue(EntityField::posX, playerX);
    SetPlayerValue(EntityField::posY, playerY);
    SetPlayerValue(EntityField::age, 1000);
    TakeSounds();
}

inline void RemovePlayer() { FreeEntity(kPlayerSlot); }

// The enemy bullets now in the pool, emptied out of it.
inline std::vector<Bullet> TakeBullets() {
    std::vector<Bullet> out;
    for (int i = 0; i < kShotSlots; ++i) {
        if ((ShotPool[ShotColumn::shotFlags][i] & ShotFlag::EnemyBullet) == 0) continue;
        out.push_back({ShotPool[ShotColumn::posX][i], ShotPool[ShotColumn::posY][i],
                       ShotPool[ShotColumn::heading][i], ShotPool[ShotColumn::speed][i],
                       ShotPool[ShotColumn::baseSprite][i], ShotPool[ShotColumn::age][i]});
        FreeShot(i);
    }
    return out;
}

// Runs the routine for `frames` frames; entry f holds frame f's bullets
// (and of `sounds`, when given, frame f's sound effects).
template <typename Routine>
std::vector<std::vector<Bullet>> RunFrames(Routine routine, int slot, int frames,
                                           std::vector<std::vector<int>>* sounds = nullptr) {
    std::vector<std::vector<Bullet>> shots;
    TakeBullets();
    TakeSounds();
    if (sounds) sounds->clear();
    for (int f = 0; f < frames; ++f) {
        routine(slot);
        shots.push_back(TakeBullets());
        if (sounds) sounds->push_back(TakeSounds());
    }
    return shots;
}

// The frames on which any bullet was fired.
inline std::vector<int> FireFrames(const std::vector<std::vector<Bullet>>& shots) {
    std::vector<int> frames;
    for (size_t f = 0; f < shots.size(); ++f) {
        if (!shots[f].empty()) frames.push_back(static_cast<int>(f));
    }
    return frames;
}

inline int CountBullets(const std::vector<std::vector<Bullet>>& shots) {
    int n = 0;
    for (const auto& frame : shots) n += static_cast<int>(frame.size());
    return n;
}

// The bullets of one frame that carry the sprite.
inline int CountSprite(const std::vector<Bullet>& frame, int sprite) {
    int n = 0;
    for (const Bullet& b : frame) n += b.sprite == sprite;
    return n;
}

// Live enemies of the kind anywhere in the table.
inline int CountLiveEnemies(int kind) {
    int n = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) n += IsEnemyOfKind(s, kind);
    return n;
}

// An enemy of the kind with spawn parameters as the stage script gives them.
inline int Spawn(int kind, int x, int y, int vx, int vy, int layer, int b, int c) {
    const int slot = SpawnEnemyEx(x, y, kind, vx, vy, layer, b, c);
    SetEntityValue(EnemyField::paramA, slot, layer);
    return slot;
}

inline int Field(int n, int slot) { return GetEntityValue(n, slot); }
inline bool IsGone(int slot) { return GetEntityValue(EntityField::type, slot) == 0; }

}  // namespace behaviour_test
