// The area-0 boss fight as the player hears it: the demo pilot's run is
// recorded, then played back with the free set's music, effects and voices
// at volume 100 while the mixer's output is read pass by pass (735 frames,
// one 60th of a second, each).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "foundation/config.h"
#include "foundation/sound.h"
#include "platform/kit_test.h"
#include "tests/determinism.h"
#include "tests/foundation_support.h"
#include "tools/demogen/autopilot.h"

namespace {

constexpr int kFramesPerPass = 44100 / 60;
constexpr int kBossPass = 3200;          // AVALONE comes in at about frame 3224
constexpr int kFightPasses = 60 * 40;    // 40 seconds of the fight

ScriptedGame PilotedGame() {
    static Autopilot pilot;
    ScriptedGame game;
    game.flags = GameFlag::Base | GameFlag::NewGame | GameFlag::OneArea;
    game.difficulty = Difficulty::Nobilmente;
    game.quitPass = kBossPass + kFightPasses;
    game.pads = [](int pass) {
        if (pass == 0) StartAutopilot(&pilot, 0x1234567u);
        return SteerAutopilot(&pilot);
    };
    return game;
}

void LinkGameSounds() {
    namespace fs = std::filesystem;
    fs::create_directories("dat");
    const std::string from = std::string(VELKARI_GAME_DIR) + "/dat/";
    for (const char* name : {"zq01.dat", "zq02.dat"}) fs::create_symlink(from + name, std::string("dat/") + name);
    for (int t = 0; t < 12; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "zqbgm%02d.ogg", t);
        fs::create_symlink(from + name, std::string("dat/") + name);
    }
}

struct FightSound {
    std::vector<int16_t> samples;        // interleaved stereo from kBossPass on
    int clipped = 0;                     // samples at full scale
    double loudRms = 0;                  // dBFS over the loudest tenth of its 100 ms windows
    int bossPasses = 0;                  // passes of it with the boss's bar up
};

double Dbfs(double rms) { return 20 * std::log10(rms / 32768.0 + 1e-12); }

FightSound PlayTheFight() {
    FightSound sound;
    EnterScratchDirectory("boss_fight_mix");
    LinkGameSounds();
    EXPECT_EQ(StartTestKit(), 0);
    KitTestEnableCallLog(false);
    for (int word : {ConfigWord::voiceVolume, ConfigWord::bgmVolume, ConfigWord::seVolume})
        SetConfigValue(word, 100);
    EXPECT_EQ(LoadSounds(), 0);
    EXPECT_EQ(LoadMusic(), 0);
    ScriptedGame game = PilotedGame();
    WorldTrace recorded = RecordScriptedGame(game, "boss.rpy");
    for (size_t n = kBossPass; n < recorded.size(); ++n)
        if (recorded[n].words[GameField::bossBar] != 0) ++sound.bossPasses;
    std::vector<int16_t> pass(2 * kFramesPerPass);
    PlaybackOptions options;
    options.tamper = [&](int n) {
        KitTestMixAudio(pass.data(), kFramesPerPass);
        if (n >= kBossPass) sound.samples.insert(sound.samples.end(), pass.begin(), pass.end());
    };
    PlayBackReplay("boss.rpy", game, options);
    StopTestKit();
    RestoreWorkingDirectory();

    for (int16_t s : sound.samples)
        if (s >= 32767 || s <= -32767) ++sound.clipped;
    const size_t window = 2 * 4410;
    std::vector<double> windows;
    for (size_t at = 0; at + window <= sound.samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += (double)sound.samples[i] * sound.samples[i];
        windows.push_back(sum / window);
    }
    std::sort(windows.rbegin(), windows.rend());
    size_t loud = std::max<size_t>(1, windows.size() / 10);
    double sum = 0;
    for (size_t i = 0; i < loud && i < windows.size(); ++i) sum += windows[i];
    sound.loudRms = Dbfs(std::sqrt(sum / (double)loud));
    return sound;
}

// The loudest tenth of the fight came to -6.66 dBFS RMS with the mixer that
// added the voices and clamped the sum to 16 bits (and the music mastered
// near full scale): 15913 samples of the 40 seconds were at full scale.
constexpr double kClampedLoudRms = -6.66;

TEST(BossFightMix, NeverClipsAndKeepsItsPunch) {
    FightSound sound = PlayTheFight();
    ASSERT_GE(sound.samples.size(), (size_t)2 * kFramesPerPass * kFightPasses);
    EXPECT_GT(sound.bossPasses, kFightPasses / 2) << "the boss was not there";
    EXPECT_EQ(sound.clipped, 0);
    EXPECT_NEAR(sound.loudRms, kClampedLoudRms, 4.0);
}

}  // namespace
