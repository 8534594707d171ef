#pragma once

// Small helpers for the enemy framework's tests: enemies on the play plane,
// a doll in slot 1 and a count of random draws.

#include <functional>

#include "base/entity_table.h"
#include "base/player_access.h"
#include "core/enemy/enemy_spawn.h"
#include "platform/kit.h"

namespace EnemyTest {

// An enemy of the kind at (x, y) on the play plane (layer 40).
inline int SpawnOnPlane(int x, int y, int kind) {
    const int slot = SpawnEnemy(x, y, kind);
    SetEntityValue(EnemyField::layer, slot, 40);
    return slot;
}

// A live doll in slot 1 at (x, y), not invincible, its bomb gauge empty.
inline void PutPlayer(int x, int y, int doll = 0) {
    SetPlayerSlot(kPlayerSlot);
    FreeEntity(kPlayerSlot);
    SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
    SetEntityValue(PlayerField::posX, kPlayerSlot, x);
    SetEntityValue(PlayerField::posY, kPlayerSlot, y);
    SetEntityValue(PlayerField::doll, kPlayerSlot, doll);
    SetEntityValue(PlayerField::bombGaugeMax, kPlayerSlot, 600);
}

inline int Field(int n, int slot) { return GetEntityValue(n, slot); }

// How many numbers `run` takes from the play's random sequence (up to 4000).
inline int CountRandomDraws(const std::function<void()>& run) {
    SeedRandom(12345);
    run();
    const int probe = GetRandom(0x3FFFFFFF);
    for (int n = 0; n <= 4000; ++n) {
        SeedRandom(12345);
        for (int i = 0; i < n; ++i) GetRandom(1);
        if (GetRandom(0x3FFFFFFF) == probe) return n;
    }
    return -1;
}

}  // namespace EnemyTest
