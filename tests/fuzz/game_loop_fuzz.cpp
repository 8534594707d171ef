// Plays fuzzed input words through the area loop, drawing off, from worlds
// saved out of the replay corpus when the target starts (see
// corpus_worlds.h): every area's start in every corpus replay, and from two
// missions of each area its waves, each boss's entry and fall, and points of
// the boss fights. The first two input bytes choose the world; each further
// byte is the frame word of one pass, for at most kMaxPasses passes. Every
// pass must end, and leave a world that keeps the game's promises (see
// world_checks.h); a broken one aborts with what broke.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "flow/area_loop.h"
#include "foundation/replay.h"
#include "tests/fuzz/support/corpus_worlds.h"
#include "tests/fuzz/support/world_checks.h"

namespace {

constexpr int kMaxPasses = 32;      // passes an input plays at most
constexpr int kQuitLookAhead = 16;  // words past the last pass the loop may read

std::vector<SavedWorld> gWorlds;

// The input's frame words after the replay's place, then zeros as far as
// the loop looks ahead, so that nothing of an earlier input is read.
void PutFrameWords(const uint8_t* words, int count) {
    const int position = GetReplayPosition();
    for (int k = 1; k <= kMaxPasses + kQuitLookAhead; ++k)
        SetReplayValue(position + k, k <= count ? words[k - 1] : 0);
}

void Fail(const char* what, const SavedWorld& world, int pass) {
    std::fprintf(stderr, "game loop fuzz: %s, pass %d from the world of area %d, difficulty %d, pass %d\n",
                 what, pass, world.area, world.difficulty, world.pass);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto start = std::chrono::steady_clock::now();
    gWorlds = TakeCorpusWorlds(VELKARI_SOURCE_DIR);
    if (gWorlds.empty()) {
        std::fprintf(stderr, "game loop fuzz: no worlds taken from the corpus under %s\n", VELKARI_SOURCE_DIR);
        std::abort();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "game loop fuzz: %zu worlds from the corpus in %.1f s\n", gWorlds.size(), seconds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const SavedWorld& world = gWorlds[(data[0] | data[1] << 8) % gWorlds.size()];
    if (!RestoreSavedWorld(world)) Fail("the saved world does not unpack", world, 0);
    const int passes = size - 2 < (size_t)kMaxPasses ? (int)size - 2 : kMaxPasses;
    PutFrameWords(data + 2, passes);
    WorldWatch watch = StartWorldWatch();
    for (int p = 0; p < passes && IsAreaLoopRunning(); ++p) {
        if (RunAreaPass() != 0) Fail("a pass did not end (the window closed)", world, p);
        if (const char* broken = FindBrokenPromise(&watch)) Fail(broken, world, p);
    }
    return 0;
}
