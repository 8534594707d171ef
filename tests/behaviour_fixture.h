#pragma once

// Set-up for the behaviour routines' tests: an empty world with a game
// state and an old doll, and frame runs of one routine that collect the
// enemy bullets each frame fires.

#include <gtest/gtest.h>

#include <vector>

#include "core/actor_list.h"
#include "core/bullets.h"
#include "core/effects.h"
#include "core/enemy_spawn.h"
#include "core/entity_table.h"
#include "core/game_state.h"
#include "core/player_access.h"
#include "core/shot_pool.h"
#include "platform/kit.h"

namespace behaviour_test {

// A bullet as it left the pattern.
struct Bullet {
    int x, y, heading, speed, sprite, age;
};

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

// Runs the routine for `frames` frames; entry f holds frame f's bullets.
template <typename Routine>
std::vector<std::vector<Bullet>> RunFrames(Routine routine, int slot, int frames) {
    std::vector<std::vector<Bullet>> shots;
    TakeBullets();
    for (int f = 0; f < frames; ++f) {
        routine(slot);
        shots.push_back(TakeBullets());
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
