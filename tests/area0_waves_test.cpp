// Area 0's waves played by the real behaviours, with a doll that neither
// moves, shoots nor dies: every wave leaves the field in time for the
// boss, whose WaitClear then passes at once, and the pool stays in bounds.

#include <gtest/gtest.h>

#include <set>

#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "core/stage/game_rules.h"
#include "core/world/actor_list.h"
#include "core/world/shot_pool.h"
#include "foundation/draw_list.h"
#include "tests/waves_fixture.h"

namespace {

using namespace behaviour_test;

// Wave enemies still in play (the boss, its arms and its warning aside).
int CountWaveEnemies() {
    static const std::set<int> kBossSide = {EnemyKind::Avalone, EnemyKind::ArmRight,
                                            EnemyKind::ArmLeft, EnemyKind::Redalert};
    int n = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = GetEntityValue(EntityField::type, s);
        if ((type & EntityType::Enemy) == 0 || (type & EntityType::Wreck) != 0) continue;
        n += kBossSide.count(type & 0x3FF) == 0;
    }
    return n;
}

TEST(Area0WavesTest, EveryWaveLeavesBeforeTheBossComesOnItsFrame) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        StartAreaRun(0, difficulty);
        int bossFrame = -1;
        int mostWaveEnemies = 0;
        int mostShots = 0;
        for (int f = 0; f < 3300; ++f) {
            RunAreaFrame();
            if (bossFrame < 0 && FindEnemy(EnemyKind::Avalone) > 0) {
                bossFrame = f;
                EXPECT_EQ(CountWaveEnemies(), 0) << "difficulty " << difficulty;
            }
            mostWaveEnemies = std::max(mostWaveEnemies, CountWaveEnemies());
            mostShots = std::max(mostShots, RebuildShotList(false));
        }
        EXPECT_EQ(bossFrame, 3224) << "difficulty " << difficulty;
        EXPECT_GT(mostWaveEnemies, 10);
        EXPECT_LT(mostShots, kShotSoftCap);
        EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Playing);
    }
}

}  // namespace
