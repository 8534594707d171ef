#pragma once

// Shared set-up of the shot pool tests: an empty world with a game state,
// a doll placed by hand and one shot frame at a time.

#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/shots/bullets.h"
#include "core/stage/actors.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "core/world/world.h"
#include "foundation/replay.h"
#include "platform/kit.h"

namespace shot_test {

inline void ResetWorld() {
    CreateGameState(Difficulty::Euridice);  // also empties the shot and effect pools
    SetPlayerSlot(kPlayerSlot);
    SetReplayValue(ReplayHeader::gemsCollected, 0);
    SeedRandom(4357);
    FlashOnNextSpawn = false;
    ShotSnapshot = ShotFrameSnapshot{};  // a reset keeps the last frame's doll
}

// A doll in slot 1, old enough for every volley to fire.
inline void PutPlayer(int doll, int x, int y, int invincible = 0) {
    SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
    SetPlayerValue(PlayerField::doll, doll);
    SetPlayerValue(EntityField::posX, x);
    SetPlayerValue(EntityField::posY, y);
    SetPlayerValue(EntityField::age, 1000);
    SetPlayerValue(PlayerField::invincible, invincible);
}

// One frame of the pool as the actor update runs it.
inline void RunShotFrame() {
    RebuildShotList(true);
    UpdateShots();
    AddGameValue(GameField::areaFrame, 1);
}

inline int Shot(int column, int slot) { return ShotPool[column][slot]; }

inline int CountShots(int flag) {
    int n = 0;
    for (int i = 0; i < kShotSlots; ++i) n += (ShotPool[ShotColumn::shotFlags][i] & flag) != 0;
    return n;
}

// Effects of one type with the given sprite (and scale, when not -1).
inline int CountEffects(int type, int sprite, int scale = -1) {
    int n = 0;
    for (int i = 0; i < kEffectSlots; ++i) {
        if (EffectPool[EffectField::effectType][i] != type) continue;
        if (EffectPool[EffectField::sprite][i] != sprite) continue;
        if (scale != -1 && EffectPool[EffectField::scale][i] != scale) continue;
        ++n;
    }
    return n;
}

// A fresh world and a reset pattern at (240, 300) of bullet sprite 1600.
class ShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        ResetBulletPattern(&pattern);
        pattern.x = 240;
        pattern.y = 300;
        pattern.sprite = 1600;
    }
    void TearDown() override { ResetShots(); }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) RunShotFrame();
    }

    BulletPattern pattern;
};

}  // namespace shot_test
