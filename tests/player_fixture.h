// A game with one doll in play for the player, shot and pattern tests.
#pragma once

#include <gtest/gtest.h>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/dolls/player_spawn.h"
#include "core/enemy/enemy_spawn.h"
#include "core/player/player_update.h"
#include "core/world/actor_list.h"
#include "core/world/shot_pool.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/draw_list.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit.h"

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedContinues_ = GetConfigValue(ConfigWord::continueCount);
        SetConfigValue(ConfigWord::continueCount, 0);
        for (int w = 0; w < kReplayHeaderWords; ++w) SetReplayValue(w, 0);
        CreateGameState(Difficulty::Allemande);
        SeedRandom(1);
        SetPreviousInput(0);
        ResetDrawList();
    }
    void TearDown() override {
        SetConfigValue(ConfigWord::continueCount, savedContinues_);
        for (int w = 0; w < kReplayHeaderWords; ++w) SetReplayValue(w, 0);
        SetPreviousInput(0);
        ClearEntities();
        ResetDrawList();
    }

    static int Player(int field) { return GetPlayerValue(field); }
    static void SetPlayer(int field, int v) { SetPlayerValue(field, v); }
    static int Game(int field) { return GetGameValue(field); }
    static int Stock(int doll) { return GetGameValue(GameField::dollStock + doll); }
    static void SetStock(int doll, int n) { SetGameValue(GameField::dollStock + doll, n); }

    // A doll past its entry, at rest at (240, 400), neither invincible nor
    // charged.
    static void Fly(int doll) {
        SetStock(doll, 1);
        ASSERT_TRUE(SpawnPlayer(doll));
        SetPlayer(PlayerField::entryFrames, 0);
        SetPlayer(PlayerField::invincible, 0);
        SetPlayer(PlayerField::age, 100);
        SetMotion(240, 400, 0, 0, kPlayerSlot);
    }

    // Frames of the player update with one input word each.
    static void Run(int input, int frames = 1) {
        for (int i = 0; i < frames; ++i) UpdatePlayer(input);
    }

    // The live player shots, optionally of one kind.
    static int CountShots(int kind = -1) {
        int n = 0;
        for (int slot = 0; slot < kShotSlots; ++slot) {
            const int flags = ShotPool[ShotColumn::shotFlags][slot];
            if (!(flags & ShotFlag::PlayerShot)) continue;
            if (kind < 0 || ShotPool[ShotColumn::behaviour][slot] == kind) ++n;
        }
        return n;
    }
    // The first live player shot from slot 0 on, or 0.
    static int FirstShot() {
        for (int slot = 0; slot < kShotSlots; ++slot) {
            if (ShotPool[ShotColumn::shotFlags][slot] & ShotFlag::PlayerShot) return slot;
        }
        return 0;
    }
    static int ShotValue(int column, int slot) { return GetShotValue(column, slot); }

    // A still enemy on the play plane that nothing kills, listed for hits.
    static int PlaceEnemy(int x, int y, int radius = 16) {
        const int slot = SpawnEnemyEx(x, y, 1, 0, 0, 40, 0, 0);
        EXPECT_GT(slot, 0);
        SetEntityValue(EntityField::hp, slot, 1000000);
        ClearHitCircles(slot);  // the body radius too
        SetEntityValue(EntityField::radius, slot, radius);
        SetEntityValue(EnemyField::flags, slot, 0);
        BuildActorList(true);
        return slot;
    }
    static int Hp(int slot) { return GetEntityValue(EntityField::hp, slot); }

private:
    int savedContinues_ = 0;
};
