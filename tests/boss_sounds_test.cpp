// The sound effects of the bosses' phases: each effect sounds on the frames
// its phase names and on no other frame of the run.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/enemy/enemy_kind.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace E = EnemyField;

// The frames of a run on which the effect sounded.
std::vector<int> SoundFrames(const std::vector<std::vector<int>>& sounds, int id) {
    std::vector<int> frames;
    for (size_t f = 0; f < sounds.size(); ++f) {
        if (Played(sounds[f], id)) frames.push_back(static_cast<int>(f));
    }
    return frames;
}

// The frames below n that pass the test.
std::vector<int> FramesWhere(int n, const std::function<bool(int)>& test) {
    std::vector<int> frames;
    for (int f = 0; f < n; ++f) {
        if (test(f)) frames.push_back(f);
    }
    return frames;
}

std::vector<int> Every(int step, int from, int below) {
    return FramesWhere(below, [=](int f) { return f >= from && (f - from) % step == 0; });
}

// A boss put straight into a phase, standing still on the play plane.
int InPhase(int kind, int difficulty, int state, int x, int y) {
    ResetWorld(difficulty);
    const int slot = Spawn(kind, x, y, 0, 0, 40, 0, 0);
    SetEntityValue(E::state, slot, state);
    SetEntityValue(E::stateTime, slot, 0);
    return slot;
}

// AZTECA120 as AZTECA leaves it, run through its entry with its ring of wings.
int Azteca120WithItsRing(int difficulty) {
    ResetWorld(difficulty);
    const int slot = Spawn(EnemyKind::Azteca120, 300, 160, 0, 0, 36, 0, 0);
    SetEntityValue(EntityField::angle, slot, 768);
    for (int f = 0; f < 300 && GetEntityValue(E::state, slot) == 0; ++f) UpdateAzteca120(slot);
    TakeBullets();
    return slot;
}

// AVALONE run through its entry, which makes its arms, then put into a state.
int AvaloneWithItsArms(int state) {
    ResetWorld(1);
    const int slot = Spawn(EnemyKind::Avalone, 240, 760, 0, -1, 0, 0, 0);
    for (int f = 0; f < 800 && GetEntityValue(E::state, slot) == 0; ++f) UpdateAvalone(slot);
    TakeBullets();
    SetEntityValue(E::state, slot, state);
    SetEntityValue(E::stateTime, slot, 0);
    return slot;
}

struct PhaseSound {
    const char* what;
    std::function<int()> start;  // the boss's slot, at the run's first frame
    void (*routine)(int);
    int frames, id;
    std::vector<int> expected;
};

TEST(BossSoundsTest, EachPhaseSoundsItsEffectsOnTheirFrames) {
    namespace K = EnemyKind;
    const auto kreutzer = [](int phase) { return [=] { return InPhase(K::Kreutzer, 1, phase, 240, 160); }; };
    const auto window = [](int state) { return [=] { return InPhase(K::Windowmode, 1, state, 240, 160); }; };
    const auto babyrone = [](int state) { return [=] { return InPhase(K::Babyrone, 2, state, 240, 120); }; };
    const auto avalone = [](int state) { return [=] { return AvaloneWithItsArms(state); }; };
    const auto aztecaPods = [] { return InPhase(K::Azteca, 1, 2, 240, 100); };
    const auto babyroneEntry = [] {
        ResetWorld(2);
        return Spawn(K::Babyrone, 240, 660, 0, -8, 0, 0, 0);
    };
    const PhaseSound cases[] = {
        // KREUTZER at L = 2: a phase start, her dashes and every volley.
        {"KREUTZER 2 start", kreutzer(2), UpdateKreutzer, 256, 15, {0}},
        {"KREUTZER 2 dashes", kreutzer(2), UpdateKreutzer, 256, 3, Every(32, 0, 256)},
        {"KREUTZER 2 volleys", kreutzer(2), UpdateKreutzer, 256, 27, Every(4, 0, 256)},
        {"KREUTZER 6 start", kreutzer(6), UpdateKreutzer, 256, 26, {0}},
        {"KREUTZER 6 dashes", kreutzer(6), UpdateKreutzer, 256, 3, {0, 32}},
        {"KREUTZER 6 volleys", kreutzer(6), UpdateKreutzer, 256, 27, Every(4, 32, 256)},
        // WINDOWMODE at L = 2.
        {"WINDOWMODE entry", window(0), UpdateWindowmode, 64, 3, {0}},
        {"WINDOWMODE rings start", window(2), UpdateWindowmode, 150, 17, {0}},
        {"WINDOWMODE rings aim", window(2), UpdateWindowmode, 150, 15, {32}},
        {"WINDOWMODE rings", window(2), UpdateWindowmode, 150, 13,
         FramesWhere(150, [](int b) { return b >= 60 && b < 120 && b % 12 < 5; })},
        {"WINDOWMODE circle start", window(4), UpdateWindowmode, 400, 15, {0}},
        {"WINDOWMODE circle wide", window(4), UpdateWindowmode, 400, 13, Every(2, 0, 181)},
        {"WINDOWMODE circle closing", window(4), UpdateWindowmode, 400, 27, Every(2, 182, 360)},
        {"WINDOWMODE flames", window(12), UpdateWindowmode, 160, 18, Every(40, 0, 160)},
        {"WINDOWMODE flame rings", window(12), UpdateWindowmode, 160, 6, Every(24, 0, 160)},
        // AZTECA's mouth phase at D = 2, its four pods made on the first frame.
        {"AZTECA mouth start", aztecaPods, UpdateAzteca, 512, 5, {0}},
        {"AZTECA mouth opens", aztecaPods, UpdateAzteca, 512, 3, Every(64, 0, 384)},
        {"AZTECA mouth rings", aztecaPods, UpdateAzteca, 512, 6, Every(64, 32, 384)},
        {"AZTECA turns and escalates", aztecaPods, UpdateAzteca, 512, 17, {384, 452}},
        {"AZTECA pods and hatch", aztecaPods, UpdateAzteca, 512, 15, {0, 448}},
        // AZTECA120 facing up at difficulty 1: its flower, then state 2.
        {"AZTECA120 flower", [] { return Azteca120WithItsRing(1); }, UpdateAzteca120, 65, 6,
         Every(8, 0, 65)},
        {"AZTECA120 turns", [] { return Azteca120WithItsRing(1); }, UpdateAzteca120, 65, 17, {64}},
        // BABYRONE at D = 3.
        {"BABYRONE arms out", babyroneEntry, UpdateBabyrone, 120, 3, {0}},
        {"BABYRONE risen", babyroneEntry, UpdateBabyrone, 120, 15, {104}},
        {"BABYRONE sweep", babyrone(2), UpdateBabyrone, 49, 17, {0}},
        {"BABYRONE sweep rings", babyrone(2), UpdateBabyrone, 49, 6, Every(2, 32, 49)},
        {"BABYRONE drawn in", babyrone(6), UpdateBabyrone, 1, 15, {0}},
        {"BABYRONE finale", babyrone(7), UpdateBabyrone, 160, 6, FramesWhere(160, [](int t) {
             const int o = t % 40;
             return t >= 65 && o < 24 && o != 11 && o != 12;
         })},
        // AVALONE at D = 2: its opening swings, a dash, a spray.
        {"AVALONE opening", avalone(1), UpdateAvalone, 240, 15, {0}},
        {"AVALONE swings", avalone(1), UpdateAvalone, 240, 3, {32, 56, 80, 104}},
        {"AVALONE dash", avalone(5), UpdateAvalone, 8, 3, {0}},
        {"AVALONE spray charge", avalone(6), UpdateAvalone, 64, 5, {0}},
        {"AVALONE spray", avalone(6), UpdateAvalone, 64, 6, {30}},
        // REDALERT's warning, on ages divisible by 64.
        {"REDALERT", [] {
             const int slot = InPhase(K::Redalert, 1, 0, 0, 0);
             SetEntityValue(E::paramA, slot, 600);
             return slot;
         },
         UpdateRedalert, 300, 28, Every(64, 0, 300)},
        // BOSSRUSHMODE brings its ring of shells on its first frame.
        {"BOSSRUSHMODE shells", [] { return InPhase(K::Bossrushmode, 1, 0, 240, 660); },
         UpdateBossrushmode, 8, 3, {0}},
    };
    for (const PhaseSound& c : cases) {
        const int slot = c.start();
        std::vector<std::vector<int>> sounds;
        RunFrames(c.routine, slot, c.frames, &sounds);
        EXPECT_EQ(SoundFrames(sounds, c.id), c.expected) << c.what;
    }
}

}  // namespace
