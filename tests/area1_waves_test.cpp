// Area 1's waves played by the real behaviours, with a doll that neither
// moves, shoots nor dies: the convoys and climbers leave the field, GOLIATHE
// takes off and climbs away before the GIGAFFLIO come, every wave is gone in
// time for AZTECA on its frame, and the pool stays in bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// The kinds of the enemies in play, by count.
std::map<int, int> CountKinds() {
    std::map<int, int> kinds;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = GetEntityValue(EntityField::type, s);
        if ((type & EntityType::Enemy) == 0 || (type & EntityType::Wreck) != 0) continue;
        ++kinds[type & 0x3FF];
    }
    return kinds;
}

// Wave enemies still in play (the boss, its parts and its warning aside, and
// the remains ground units leave where they die, which are scenery).
int CountWaveEnemies() {
    static const std::set<int> kBossSide = {EnemyKind::Azteca, EnemyKind::GunPod,
                                            EnemyKind::Guardshell, EnemyKind::Tabullet,
                                            EnemyKind::Redalert, EnemyKind::Oui,
                                            EnemyKind::Menumode};
    int n = 0;
    for (const auto& [kind, count] : CountKinds()) n += kBossSide.count(kind) == 0 ? count : 0;
    return n;
}

std::string Describe(const std::map<int, int>& kinds) {
    std::string out;
    for (const auto& [kind, count] : kinds) {
        out += std::to_string(kind) + "x" + std::to_string(count) + " ";
    }
    return out;
}

TEST(Area1WavesTest, EveryWaveLeavesBeforeTheBossComesOnItsFrame) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        StartAreaRun(1, difficulty);
        int bossFrame = -1;
        int mostWaveEnemies = 0;
        int mostShots = 0;
        int goliatheFlew = -1;
        int goliatheGone = -1;
        int gigafflioCame = -1;
        std::set<int> seen;
        for (int f = 0; f < 8100; ++f) {
            RunAreaFrame();
            const std::map<int, int> kinds = CountKinds();
            for (const auto& entry : kinds) seen.insert(entry.first);
            const int goliathe = FindEnemy(EnemyKind::Goliathe);
            if (goliathe > 0 && goliatheFlew < 0 &&
                GetEntityValue(EnemyField::state, goliathe) == 2)
                goliatheFlew = f;
            if (goliathe == 0 && goliatheFlew >= 0 && goliatheGone < 0) goliatheGone = f;
            if (gigafflioCame < 0 && kinds.count(EnemyKind::Gigafflio)) gigafflioCame = f;
            if (bossFrame < 0 && FindEnemy(EnemyKind::Azteca) > 0) {
                bossFrame = f;
                EXPECT_EQ(CountWaveEnemies(), 0)
                    << "difficulty " << difficulty << ": " << Describe(kinds);
            }
            mostWaveEnemies = std::max(mostWaveEnemies, CountWaveEnemies());
            mostShots = std::max(mostShots, RebuildShotList(false));
        }
        EXPECT_EQ(bossFrame, 8052) << "difficulty " << difficulty;
        EXPECT_GT(goliatheFlew, 4136) << difficulty;
        EXPECT_GT(goliatheGone, goliatheFlew) << difficulty;
        EXPECT_LT(goliatheGone, gigafflioCame) << difficulty;
        for (int kind : {EnemyKind::GeneratorStasis, EnemyKind::Generator, EnemyKind::Wafflio,
                         EnemyKind::Spikeon, EnemyKind::Mishalia, EnemyKind::Goliathe,
                         EnemyKind::Gigafflio}) {
            EXPECT_TRUE(seen.count(kind)) << "kind " << kind << ", difficulty " << difficulty;
        }
        EXPECT_GT(mostWaveEnemies, 10);
        EXPECT_LT(mostShots, kShotSoftCap);
        EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Playing);
    }
}

}  // namespace
