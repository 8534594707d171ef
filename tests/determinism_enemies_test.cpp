// A scripted game that spawns a sample of enemy kinds, shoots at them and
// kills the rest, recorded and played back drawn, half drawn and
// fast-forwarded, the world compared pass by pass.

#include <gtest/gtest.h>

#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "foundation/input.h"
#include "platform/kit_test.h"
#include "tests/area_script_fixture.h"
#include "tests/determinism.h"
#include "tests/foundation_support.h"

namespace {

// Small fliers, carriers, turrets and parts, with and without wrecks.
const int kSampleKinds[] = {
    EnemyKind::Spikeon,  EnemyKind::Shellion, EnemyKind::Missle,    EnemyKind::Guardshell,
    EnemyKind::Galione,  EnemyKind::CannonPod, EnemyKind::Mishalia, EnemyKind::Mishwing,
    EnemyKind::Polopella, EnemyKind::HeatShell, EnemyKind::Xionea,  EnemyKind::TheSunBit,
    EnemyKind::Wenigherz, EnemyKind::Himalaya, EnemyKind::Tabullet, EnemyKind::Diodon,
};
constexpr int kSampleCount = sizeof kSampleKinds / sizeof kSampleKinds[0];
constexpr int kRandomPlace = kSpawnRandomPos;
constexpr int kQuitPass = 560;

// Two rows across the field, then the rest killed; a second wave at random
// places, killed in its turn.
std::vector<int32_t> SampleScript() {
    std::vector<int32_t> words = AreaScript::Wait(100);
    for (int i = 0; i < kSampleCount; ++i) {
        const std::vector<int32_t> spawn =
            AreaScript::Spawn(kSampleKinds[i], 40 + 26 * i, i % 2 ? 120 : 200, 40);
        words.insert(words.end(), spawn.begin(), spawn.end());
    }
    for (const std::vector<int32_t>& c :
         {AreaScript::Wait(200), AreaScript::KillAll(), AreaScript::Wait(60),
          AreaScript::Spawn(EnemyKind::Spikeon, kRandomPlace, kRandomPlace, 40),
          AreaScript::Spawn(EnemyKind::Galione, kRandomPlace, kRandomPlace, 40),
          AreaScript::Spawn(EnemyKind::Tabullet, kRandomPlace, kRandomPlace, 40),
          AreaScript::Wait(60), AreaScript::KillAll(), AreaScript::Wait(9999), AreaScript::End()})
        words.insert(words.end(), c.begin(), c.end());
    return words;
}

// Enemies still standing (not wrecks), counted over the sample kinds.
int CountLiveSampleEnemies() {
    int n = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = GetEntityValue(EntityField::type, s);
        if ((type & ~0x7FF) != EntityType::Enemy || GetEntityValue(EntityField::hp, s) <= 0) continue;
        for (int kind : kSampleKinds)
            if (type == EntityType::Enemy + kind) ++n;
    }
    return n;
}

std::vector<int> liveByPass;

// SHOT held, sweeping across under the rows.
int SweepPads(int pass) {
    liveByPass.push_back(CountLiveSampleEnemies());
    const int across = (pass / 40) % 2 ? PadBits::Right : PadBits::Left;
    return PadBits::Shot | (pass % 80 < 60 ? across : 0);
}

TEST(DeterminismEnemiesTest, SpawnedAndKilledEnemiesPlayBackExactly) {
    EnterScratchDirectory("determinism_enemies");
    ASSERT_EQ(StartTestKit(), 0);
    KitTestEnableCallLog(false);
    const std::vector<int32_t> saved = AreaScript::Install(SampleScript());

    ScriptedGame game;
    game.difficulty = Difficulty::Allemande;
    game.quitPass = kQuitPass;
    game.pads = SweepPads;
    liveByPass.clear();
    const WorldTrace recorded = RecordScriptedGame(game, "enemies.rpy");
    ASSERT_EQ(recorded.size(), (size_t)kQuitPass + 16);

    // Every sample kind stood on the field (some bring parts of sample kinds
    // with them), and none was left standing.
    int most = 0;
    for (int n : liveByPass) most = n > most ? n : most;
    EXPECT_GE(most, kSampleCount);
    EXPECT_EQ(liveByPass.back(), 0);

    const struct {
        const char* name;
        bool skipDrawing, fastForward, drawingOff;
    } cases[] = {{"60FPS", false, false, false},
                 {"30FPS", true, false, false},
                 {"fast-forward", false, true, false},
                 {"drawing off", false, false, true}};
    for (const auto& c : cases) {
        PlaybackOptions options;
        options.skipDrawing = c.skipDrawing;
        options.fastForward = c.fastForward;
        options.drawingOff = c.drawingOff;
        EXPECT_EQ(CompareWorldTraces(recorded, PlayBackReplay("enemies.rpy", game, options)), "")
            << c.name;
    }
    AreaScript::Restore(saved);
    StopTestKit();
    RestoreWorkingDirectory();
}

}  // namespace
