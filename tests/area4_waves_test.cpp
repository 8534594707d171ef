// Area 4's rush played by the real behaviours, with a doll that neither
// moves, shoots nor dies and each rush boss shot down 400 frames after it
// came: every boss comes only once the previous one and all it left are
// gone, the sky darkens by 10 after each, the whiteout leaves the burning
// houses on a still ground, and DEFAULT SETTING rises 623 frames after them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "core/stage/actors.h"
#include "core/stage/game_rules.h"
#include "core/stage/stage_script.h"
#include "core/world/actor_list.h"
#include "core/world/shot_pool.h"
#include "foundation/draw_list.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;

int FindEnemy(int kind) {
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (IsEnemyOfKind(s, kind)) return s;
    }
    return 0;
}

// Enemies the script waits on: living, and not indestructible.
int CountDestructible() {
    int n = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = GetEntityValue(EntityField::type, s);
        if ((type & EntityType::Enemy) == 0 || (type & EntityType::Wreck) != 0) continue;
        const int hp = GetEntityValue(EntityField::hp, s);
        n += hp > 0 && hp < 9999990;
    }
    return n;
}

TEST(Area4WavesTest, TheRushComesOneBossAtATimeAndEndsOnTheStillGround) {
    const int rush[] = {EnemyKind::Babyrone, EnemyKind::Bossrushmode, EnemyKind::Laputa,
                        EnemyKind::QuickShot};
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        ResetWorld(difficulty);
        ResetDrawList();
        SetPlayerValue(PlayerField::invincible, 1 << 30);
        SeekScript(4);
        SetGameValue(GameField::area, 4);
        SetGameValue(GameField::scrollSpeed, -16);
        SetGameValue(GameField::areaState, AreaState::Playing);
        std::map<int, int> came;   // kind -> frame of its first spawn
        std::map<int, int> clear;  // kind -> frame its fight was over
        std::vector<int> darknessAtCome;
        int mostShots = 0;
        int house = 0;
        int houseX = 0;
        int houseY = 0;
        for (int f = 0; f < 6000 && came.count(EnemyKind::DefaultSetting) == 0; ++f) {
            UpdateActors();
            UpdateStage();
            ResetDrawList();
            mostShots = std::max(mostShots, RebuildShotList(false));
            for (int kind : rush) {
                const int boss = FindEnemy(kind);
                if (boss > 0 && came.count(kind) == 0) {
                    came[kind] = f;
                    // The previous boss and everything it left are gone.
                    EXPECT_EQ(CountDestructible(), 1) << "kind " << kind << " difficulty "
                                                      << difficulty;
                    darknessAtCome.push_back(GetGameValue(GameField::darkness));
                }
                if (boss > 0 && f - came[kind] >= 400) SetEntityValue(EntityField::hp, boss, 0);
                if (boss == 0 && came.count(kind) && clear.count(kind) == 0 &&
                    CountDestructible() == 0)
                    clear[kind] = f;
            }
            if (house == 0 && (house = FindEnemy(EnemyKind::Himhouse)) > 0) {
                came[EnemyKind::Himhouse] = f;
                houseX = GetEntityValue(EntityField::posX, house);
                houseY = GetEntityValue(EntityField::posY, house);
            }
            if (FindEnemy(EnemyKind::DefaultSetting) > 0) came[EnemyKind::DefaultSetting] = f;
        }
        ASSERT_EQ(came.size(), 6u) << "difficulty " << difficulty;
        EXPECT_EQ(came[EnemyKind::Babyrone], 130);
        for (int i = 1; i < 4; ++i) {
            EXPECT_GE(came[rush[i]], clear[rush[i - 1]] + 60) << rush[i];
            EXPECT_LE(came[rush[i]], clear[rush[i - 1]] + 62) << rush[i];
        }
        EXPECT_EQ(darknessAtCome, (std::vector<int>{80, 90, 100, 110}));
        EXPECT_EQ(GetGameValue(GameField::darkness), 120);
        EXPECT_EQ(came[EnemyKind::DefaultSetting] - came[EnemyKind::Himhouse], 623);
        // The houses have not moved: the ground stood still under them.
        EXPECT_EQ(GetEntityValue(EntityField::posX, house), houseX);
        EXPECT_EQ(GetEntityValue(EntityField::posY, house), houseY);
        EXPECT_EQ(GetGameValue(GameField::scrollSpeed), 0);
        EXPECT_GT(GetGameValue(GameField::timeLeft), 1);
        EXPECT_LT(mostShots, kShotSoftCap);
        EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Playing);
    }
}

}  // namespace
