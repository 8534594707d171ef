// Not a fuzz target: a measure beside them. Each input is a whole replay
// file, played back through the game with drawing off, the world checked
// after every pass as the game-loop target checks it. Run over a folder
// holding the corpus replays and the demos (without the traces beside them)
//   corpus_play -runs=0 FOLDER
// it reports the edges (cov) and features (ft) that playing the corpus
// reaches, with the fuzz targets' instrumentation.

#include <cstdio>
#include <cstdlib>

#include "base/game_state.h"
#include "flow/area_loop.h"
#include "flow/game_flow.h"
#include "foundation/replay.h"
#include "flow/flow_calls.h"
#include "tests/fuzz/support/corpus_worlds.h"
#include "tests/fuzz/support/world_checks.h"

namespace {

// One area played back with the world checked after every pass.
int RunCheckedArea() {
    if (BeginAreaLoop() < 0) return -1;
    WorldWatch watch = StartWorldWatch();
    for (int pass = 0; IsAreaLoopRunning(); ++pass) {
        if (RunAreaPass() != 0) return -1;
        if (const char* broken = FindBrokenPromise(&watch)) {
            std::fprintf(stderr, "corpus play: %s, area %d, pass %d\n", broken, GetGameValue(GameField::area), pass);
            std::abort();
        }
    }
    return 0;
}

int FirstArea() {
    for (int i = kReplayHeaderWords; i + 1 < kReplayWords; ++i)
        if (GetReplayValue(i) == kAreaMarker) return GetReplayValue(i + 1);
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!StartWorldPlayback()) std::abort();
    gFlowCalls.runArea = RunCheckedArea;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (size_t)kReplayBytes || LoadReplayImage(data, (int)size) != 1) return 0;
    RunGame(FirstArea(), GameFlag::Replay | GameFlag::Base);
    return 0;
}
