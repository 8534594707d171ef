// poolbench [--passes N]: fills the three pools to the last slot, then times
// passes of spawns that they refuse, as the busiest frames meet them: 40
// wrecks bursting into the full effect pool (48 effects each), 400 player
// shots asked of the full shot pool and 40 enemies of the full entity table;
// then frames of an effect pool kept full by its bursts (the update, then the
// 40 explosions). Reports the median, 99th percentile and largest time a
// pass for each.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/entity_table.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/player/player_shots.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "core/world/world.h"
#include "flow/flow_calls.h"
#include "platform/kit.h"
#include "tools/replaycheck/replay_check.h"
#include "tools/tool_usage.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kUsage[] =
    "usage: poolbench [--passes N]\n"
    "Fills the entity table, the shot pool and the effect pool, then times passes\n"
    "of refused spawns: 40 enemy explosions into the full effect pool, 400 player\n"
    "shots and 40 enemies, and frames of an effect pool kept full by its bursts;\n"
    "reports the median, 99th percentile and largest time a pass for each.\n"
    "  --passes N   passes to time (default 1000)\n"
    "  --help       this text\n";

constexpr int kExplosions = 40;
constexpr int kShots = 400;
constexpr int kEnemies = 40;

void FillPools() {
    CreateGameState(0);
    while (SpawnEnemy(240, 100, 1) > 0) {
    }
    while (SpawnPlayerShot(240, 500, 768, 1024, 1520) > 0) {
    }
    while (SpawnFadeEffect(240, 320, 56, 100, 0, 0, 117, 1 << 30, 0)) {
    }
}

// The slots taken in first..last of a pool's type or flags words.
int CountTaken(const int32_t* words, int first, int last) {
    int n = 0;
    for (int s = first; s <= last; ++s) n += words[s] != 0;
    return n;
}

void ExplodeWrecks() {
    for (int n = 0; n < kExplosions; ++n) SpawnExplosion(240, 320);
}

// A frame of a pool kept full by its own bursts: the update frees the
// sparks whose time ran out, the explosions take their slots and meet the
// full pool again.
void UpdateThenExplode() {
    UpdateEffects();
    ExplodeWrecks();
}

void AskForShots() {
    for (int n = 0; n < kShots; ++n) SpawnPlayerShot(240, 500, 768, 1024, 1520);
}

void AskForEnemies() {
    for (int n = 0; n < kEnemies; ++n) SpawnEnemy(240, 100, 1);
}

// Microseconds a pass of the routine takes, for every pass.
std::vector<int> TimePasses(void (*pass)(), int passes) {
    std::vector<int> times;
    times.reserve(passes);
    for (int n = 0; n < passes; ++n) {
        const Clock::time_point start = Clock::now();
        pass();
        times.push_back(
            (int)std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }
    return times;
}

void Report(const char* what, const std::vector<int>& t) {
    std::printf("%-36s median %.3f ms, 99%% %.3f ms, max %.3f ms over %zu passes\n", what,
                MedianOf(t) / 1000.0, Percentile99Of(t) / 1000.0, MaxOf(t) / 1000.0, t.size());
}

}  // namespace

int main(int argc, char** argv) {
    InstallCallTables();
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    int passes = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--passes") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 1000000) {
                std::fprintf(stderr, "poolbench: --passes wants a number from 1 to 1000000\n");
                return 2;
            }
            passes = (int)n;
        } else {
            return PrintUsage(kUsage, false);
        }
    }
    SeedRandom(1);
    FillPools();
    std::printf("filled: %d of %d entity slots, %d of %d shot slots, %d of %d effect slots\n",
                CountTaken(EntityTable[EntityField::type], kFirstDynamicSlot, kLastDynamicSlot),
                kLastDynamicSlot - kFirstDynamicSlot + 1,
                CountTaken(ShotPool[ShotColumn::shotFlags], kFirstShotSlot, kLastShotSlot),
                kLastShotSlot - kFirstShotSlot + 1,
                CountTaken(EffectPool[EffectField::effectType], kFirstEffectSlot, kLastEffectSlot),
                kLastEffectSlot - kFirstEffectSlot + 1);
    Report("effects, 40 explosions (1920 spawns):", TimePasses(ExplodeWrecks, passes));
    Report("shots, 400 player shots:", TimePasses(AskForShots, passes));
    Report("entities, 40 enemies:", TimePasses(AskForEnemies, passes));
    // Half the effect pool held by lasting pictures, the rest by the bursts.
    ClearEffects();
    for (int n = 0; n < (kLastEffectSlot - kFirstEffectSlot + 1) / 2; ++n)
        SpawnFadeEffect(240, 320, 56, 100, 0, 0, 117, 1 << 30, 0);
    Report("effects, update and 40 explosions:", TimePasses(UpdateThenExplode, passes));
    ClearEntities();
    return 0;
}
