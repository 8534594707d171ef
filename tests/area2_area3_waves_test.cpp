// Areas 2 and 3 played by the real behaviours with a doll that neither
// moves, shoots nor dies, the mid-boss shot down as it comes: every wave
// leaves in time for the area boss, whose WaitClear then passes at once,
// and the pool stays in bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/actors.h"
#include "core/stage/game_rules.h"
#include "core/stage/stage_script.h"
#include "core/world/actor_list.h"
#include "core/world/shot_pool.h"
#include "foundation/draw_list.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace K = EnemyKind;

// One area's run: the kinds to watch for and the frame, counted from 0, on which each must first
// be seen. bossFrame also sets how long the run lasts.
struct AreaCase {
    int area;
    int midBoss, midBossFrame;
    int boss, bossFrame;
    std::set<int> bossSide;  // the boss, its parts and its warning
};

// Returns the lowest matching slot, or 0 for none. The type must equal Enemy + kind exactly, so a
// slot that also carries the Wreck bit does not match.
int FindEnemy(int kind) {
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (GetEntityValue(EntityField::type, s) == EntityType::Enemy + kind) return s;
    }
    return 0;
}

// Masking with 0x3FF compares the kind without its flag bits. A kind missing from bossSide adds 1,
// a listed one adds 0.
int CountWaveEnemies(const std::set<int>& bossSide) {
    int n = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = GetEntityValue(EntityField::type, s);
        if ((type & EntityType::Enemy) == 0 || (type & EntityType::Wreck) != 0) continue;
        n += bossSide.count(type & 0x3FF) == 0;
    }
    return n;
}

void PlayTheWaves(const AreaCase& c) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        ResetWorld(difficulty);
        ResetDrawList();
        SetPlayerValue(PlayerField::invincible, 1 << 30);
        SeekScript(c.area);
        SetGameValue(GameField::area, c.area);
        SetGameValue(GameField::scrollSpeed, -16);
        SetGameValue(GameField::areaState, AreaState::Playing);
        int midBossFrame = -1;
        int bossFrame = -1;
        int mostWaveEnemies = 0;
        int mostShots = 0;
        // Runs one frame past the expected one, so a boss that is one frame late is still reported
        // with its real frame; any later and bossFrame stays -1.
        for (int f = 0; f <= c.bossFrame + 1; ++f) {
            UpdateActors();
            UpdateStage();
            ResetDrawList();
            const int mid = FindEnemy(c.midBoss);
            // Done once, on the first sighting. The zero hp is set after this frame's updates, so
            // UpdateActors first meets it on the next pass.
            if (mid > 0 && midBossFrame < 0) {
                midBossFrame = f;
                SetEntityValue(EntityField::hp, mid, 0);  // the doll would shoot it down
            }
            // Checked only on the boss's first frame, when it already holds a slot; bossSide keeps
            // it out of the count.
            if (bossFrame < 0 && FindEnemy(c.boss) > 0) {
                bossFrame = f;
                EXPECT_EQ(CountWaveEnemies(c.bossSide), 0) << "difficulty " << difficulty;
            }
            mostWaveEnemies = std::max(mostWaveEnemies, CountWaveEnemies(c.bossSide));
            mostShots = std::max(mostShots, RebuildShotList(false));
        }
        EXPECT_EQ(midBossFrame, c.midBossFrame) << "difficulty " << difficulty;
        EXPECT_EQ(bossFrame, c.bossFrame) << "difficulty " << difficulty;
        // Without this, a script that spawned no waves would pass the zero count above.
        EXPECT_GT(mostWaveEnemies, 8);
        EXPECT_LT(mostShots, kShotSoftCap);
        EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Playing);
    }
}

// DeepOne is not in the set, so it counts as a wave enemy and must also be gone by frame 5398.
TEST(Area2WavesTest, EveryWaveLeavesBeforeRuRuIEComesOnItsFrame) {
    PlayTheWaves({2, K::DeepOne, 2124, K::RuRuIE, 5398,
                  {K::RuRuIE, K::WeaponBay, K::Rurushell, K::Ruruhorn, K::Ruruengine,
                   K::RurushellGun, K::Ruruhead, K::Redalert, K::CannonPod}});
}

// The longest run: frames 0 to 9457, 9458 passes at each difficulty.
TEST(Area3WavesTest, EveryWaveLeavesBeforeNonComesOnItsFrame) {
    PlayTheWaves({3, K::RandomSelect, 3635, K::Non, 9456,
                  {K::Non, K::DumpCore, K::Tessa, K::SuperCatchBeam, K::Redalert}});
}

}  // namespace
