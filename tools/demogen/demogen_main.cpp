// demogen [--out DIR]: the pilot plays area 0 three times, with a doll and a
// difficulty of its own each time, and writes the demo replays
// DIR/zqdemo0.rpy to DIR/zqdemo2.rpy (DIR defaults to dat). Each is played
// back at once; one that does not play back as recorded is removed and the
// tool fails.

#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_state.h"
#include "foundation/replay.h"
#include "tools/demogen/demo_recording.h"
#include "tools/replaycheck/replay_check.h"
#include "tools/tool_usage.h"

namespace {

const char kUsage[] =
    "usage: demogen [--out DIR]\n"
    "The pilot plays area 0 three times and writes the demo replays DIR/zqdemo0.rpy\n"
    "to DIR/zqdemo2.rpy (DIR defaults to dat); each is played back at once, and one\n"
    "that does not play back as recorded is removed and the tool fails.\n";

// A one-area game each: the demo plays area 0 only.
constexpr int kOneArea = GameFlag::Base | GameFlag::OneArea;

const DemoPlan kDemoPlans[kDemoReplays] = {
    // LEAF, as a new game starts.
    {kOneArea | GameFlag::NewGame, Difficulty::Nobilmente, 0, 1000, 0x1234567u},
    // DESTINY13 from PLATINA, then the dolls in turn.
    {kOneArea | GameFlag::Destiny13, Difficulty::Euridice, 8, 2000, 0x2345678u},
    // SOLO VOYAGE with CLOVER.
    {kOneArea | GameFlag::SoloVoyage, Difficulty::Allemande, 1, 3000, 0x3456789u},
};

const char* const kDollNames[] = {"LEAF", "CLOVER", "ROOTY", "ASSAM", "EARL",
                                  "DIMBULA", "SIKKIM", "PECO", "PLATINA", "LOVERS",
                                  "FOURTUNER", "FOOL", "SPHERE13"};
const char* const kDifficultyNames[] = {"EURIDICE", "NOBILMENTE", "ALLEMANDE", "DOOMSDAY"};

const char* AreaEndName(int state) {
    switch (state) {
    case AreaState::GameOver: return "game over";
    case AreaState::Cleared: return "cleared";
    case AreaState::Quit: return "quit";
    default: return "left";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = "dat";
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            dir = argv[++i];
        } else {
            return PrintUsage(kUsage, false);
        }
    }
    if (StartHeadlessGame() != 0) {
        std::fprintf(stderr, "demogen: the kit does not start\n");
        return 2;
    }
    int status = 0;
    for (int n = 0; n < kDemoReplays && status == 0; ++n) {
        const DemoPlan& plan = kDemoPlans[n];
        const std::string path = dir + "/zqdemo" + std::to_string(n) + ".rpy";
        DemoOutcome outcome;
        if (!RecordDemo(plan, path.c_str(), &outcome)) {
            std::fprintf(stderr, "demogen: %s cannot be written\n", path.c_str());
            status = 1;
            break;
        }
        const int doll = outcome.firstDoll;
        std::printf("%s: %s, %s, %d passes, %s%s, score %d\n", path.c_str(),
                    doll >= 0 && doll < kDollCount ? kDollNames[doll] : "no doll",
                    kDifficultyNames[plan.difficulty], outcome.passes,
                    AreaEndName(outcome.areaState), outcome.gaveUp ? " (the pilot gave up)" : "",
                    outcome.score);
        if (CheckReplay(path.c_str(), ReplayCheckOptions(), stdout) != ReplayCheck::Passed) {
            std::fprintf(stderr, "demogen: %s does not play back as recorded\n", path.c_str());
            std::remove(path.c_str());
            status = 1;
        }
    }
    StopHeadlessGame();
    return status;
}
