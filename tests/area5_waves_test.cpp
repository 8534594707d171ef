// Area 5's waves played by the real behaviours, with a doll that neither
// moves, shoots nor dies: every wave leaves the field in time for the boss
// warning, whose WaitClear then passes at once, the worm walks its whole
// path, and the pool stays in bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/actor_list.h"
#include "core/enemy_kind.h"
#include "core/enemy_spawn.h"
#include "core/game_rules.h"
#include "core/game_state.h"
#include "core/shot_pool.h"
#include "foundation/draw_list.h"
#include "tests/waves_fixture.h"

namespace {

using namespace behaviour_test;

constexpr int kWarningFrame = 12938;

// The kinds standing on the play plane, where shots can reach them.
void NoteHittableKinds(std::set<int>* kinds) {
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = GetEntityValue(EntityField::type, s);
        if ((type & EntityType::Enemy) == 0 || (type & EntityType::Wreck) != 0) continue;
        if (GetEntityValue(EnemyField::layer, s) >= kPlayPlaneLayer) kinds->insert(type & 0x3FF);
    }
}

// Enemies still in play, by kind (wrecks and the remains left on the ground aside).
std::map<int, int> CountEnemies() {
    std::map<int, int> n;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = GetEntityValue(EntityField::type, s);
        if ((type & EntityType::Enemy) == 0 || (type & EntityType::Wreck) != 0) continue;
        const int kind = type & 0x3FF;
        if (kind == EnemyKind::Oui || kind == EnemyKind::Menumode) continue;
        ++n[kind];
    }
    return n;
}

int Total(const std::map<int, int>& n) {
    int sum = 0;
    for (const auto& [kind, count] : n) sum += count;
    return sum;
}

TEST(Area5WavesTest, EveryWaveLeavesBeforeTheWarningComesOnItsFrame) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        StartAreaRun(5, difficulty);
        int warningFrame = -1;
        int mostEnemies = 0;
        int mostShots = 0;
        int longestChain = 0;
        std::set<int> hittable;
        for (int f = 0; f < kWarningFrame + 1 && warningFrame < 0; ++f) {
            RunAreaFrame();
            const std::map<int, int> n = CountEnemies();
            if (FindEnemy(EnemyKind::Redalert) > 0) {
                warningFrame = f;
                EXPECT_EQ(Total(n) - 1, 0) << "difficulty " << difficulty;
                for (const auto& [kind, count] : n) {
                    if (kind != EnemyKind::Redalert) ADD_FAILURE() << "kind " << kind << " x " << count;
                }
            }
            mostEnemies = std::max(mostEnemies, Total(n));
            mostShots = std::max(mostShots, RebuildShotList(false));
            const auto korper = n.find(EnemyKind::Korper);
            if (korper != n.end()) longestChain = std::max(longestChain, korper->second);
            if (f % 16 == 0) NoteHittableKinds(&hittable);
            if (f == 2698) EXPECT_EQ(GetGameValue(GameField::scrollSpeed), -1);
        }
        EXPECT_EQ(warningFrame, kWarningFrame) << "difficulty " << difficulty;
        EXPECT_GT(mostEnemies, 15);
        EXPECT_LT(mostShots, kShotSoftCap);
        EXPECT_EQ(longestChain, difficulty == 0 ? 5 : 2 * (difficulty + 1) + 8);
        EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Playing);
        for (int kind : {EnemyKind::Spikeon, EnemyKind::Galione, EnemyKind::Mishalia,
                         EnemyKind::Wafflio, EnemyKind::Gigafflio, EnemyKind::FortCannon,
                         EnemyKind::HeavyGunsystem, EnemyKind::Tenochia, EnemyKind::CannonPod,
                         EnemyKind::Gunrobo, EnemyKind::Gunarm, EnemyKind::Endlosschraube,
                         EnemyKind::Korper}) {
            EXPECT_TRUE(hittable.count(kind)) << "kind " << kind << ", difficulty " << difficulty;
        }
    }
}

}  // namespace
