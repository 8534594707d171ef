// Area 5's waves played by the real behaviours, with a doll that neither
// moves, shoots nor dies: every wave leaves the field in time for the boss
// warning, whose WaitClear then passes at once, the worm walks its whole
// path, and the pool stays in bounds; the bosses come one after another.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/stage/game_rules.h"
#include "core/stage/stage_script.h"
#include "core/world/actor_list.h"
#include "core/world/shot_pool.h"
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

// The position of area 5's boss warning, its REDALERT's Spawn command.
int BossWarningPc() {
    int found = -1;
    for (int pc = GetAreaScriptStart(5); StageScript[pc] != ScriptOp::End;
         pc += GetScriptOpLength(StageScript[pc])) {
        if (StageScript[pc] == ScriptOp::Spawn &&
            StageScript[pc + 1] == (kSpawnEnemyBit | EnemyKind::Redalert))
            found = pc;
    }
    return found;
}

// WINDOWMODE is worn down to ROSA 600 frames after it came and ROSA shot
// down 600 frames after she came; in a DESTINY13 game she is the last boss
// at difficulty 0 only.
TEST(Area5WavesTest, KreutzerComesOnlyAfterWindowmodeAndARosaWhoWasNotTheLastBoss) {
    for (int difficulty : {0, 1}) {
        const bool rosaLast = difficulty == 0;
        StartAreaRun(5, difficulty);
        SetGameValue(GameField::gameFlags, GameFlag::Destiny13);
        const int warning = BossWarningPc();
        ASSERT_GT(warning, 0);
        SetGameValue(GameField::scriptPc, warning);
        int windowmodeCame = -1, rosaCame = -1, rosaDown = -1, kreutzerCame = -1, cleared = -1;
        for (int f = 0; f < 3000 && kreutzerCame < 0 && cleared < 0; ++f) {
            RunAreaFrame();
            const int windowmode = FindEnemy(EnemyKind::Windowmode);
            const int rosa = FindEnemy(EnemyKind::Rosa);
            if (windowmode > 0 && windowmodeCame < 0) windowmodeCame = f;
            if (rosa > 0 && rosaCame < 0) rosaCame = f;
            if (windowmode > 0 && f - windowmodeCame == 600) {
                // Its own time limit still runs: set on its spawn frame and
                // counted on that frame and each since.
                EXPECT_EQ(GetGameValue(GameField::timeLeft), 5940 - 601) << difficulty;
                SetEntityValue(EntityField::hp, windowmode, 1999);
            }
            if (rosa > 0 && f - rosaCame == 600) {
                EXPECT_GT(GetGameValue(GameField::timeLeft), 1) << difficulty;
                SetEntityValue(EntityField::hp, rosa, 0);
                rosaDown = f;
            }
            if (FindEnemy(EnemyKind::Kreutzer) > 0) {
                kreutzerCame = f;
                EXPECT_EQ(windowmode, 0) << difficulty;
                EXPECT_EQ(rosa, 0) << difficulty;
            }
            if (GetGameValue(GameField::areaState) == AreaState::Cleared) cleared = f;
        }
        ASSERT_GE(rosaDown, 0) << difficulty;
        if (rosaLast) {
            EXPECT_EQ(kreutzerCame, -1);
            EXPECT_GE(cleared, rosaDown + 480);
        } else {
            EXPECT_EQ(cleared, -1);
            EXPECT_GE(kreutzerCame, rosaDown + 460);
            EXPECT_EQ(GetGameValue(GameField::timeLeft), 0);  // hers starts once she has spoken
        }
    }
}

}  // namespace
