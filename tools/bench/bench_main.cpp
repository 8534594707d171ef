// bench [--whole] [FILE]: plays a replay (dat/zqdemo0.rpy when none is
// given) through the game's own loop on the real clock, paced by the timer,
// and reports the frames a second and the intervals between frames over its
// boss fights (the passes with the boss bar up); outside them it
// fast-forwards as a replay watched with SHOT held does. --whole draws and
// paces every pass and reports over the whole replay. The replay is played
// twice in the one run: paced as the game paces, each interval counted from
// the end of the previous wait, and with the mark taken after the flip
// instead, as it was before.
//
// Without a display SDL's offscreen driver stands in for the window, on the
// same GL renderer; run it from a folder whose dat/ holds the pictures.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/game_state.h"
#include "flow/flow_calls.h"
#include "foundation/frame.h"
#include "foundation/graphics.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "tools/replaycheck/replay_check.h"

namespace {

using Clock = std::chrono::steady_clock;

// When each frame of the playback ended, and whether it was measured.
std::vector<Clock::time_point> frameEnds;
std::vector<bool> measured;
bool markAfterFlip = false;
bool whole = false;

void EndTimedFrame() {
    const bool boss = GetGameValue(GameField::bossBar) > 0;
    if (!whole) SetGameValue(GameField::fastForward, boss ? 0 : 1);
    EndFrame();
    if (markAfterFlip) FrameTiming.pacingMark = GetTimeMs();
    frameEnds.push_back(Clock::now());
    measured.push_back(whole || boss);
}

void ReportIntervals(const char* label) {
    std::vector<int> intervals;   // microseconds
    double total = 0.0;
    int over20 = 0, over33 = 0;
    for (size_t i = 1; i < frameEnds.size(); ++i) {
        if (!measured[i] || !measured[i - 1]) continue;
        const int us = (int)std::chrono::duration_cast<std::chrono::microseconds>(
                           frameEnds[i] - frameEnds[i - 1]).count();
        intervals.push_back(us);
        total += us;
        over20 += us > 20000;
        over33 += us > 33333;
    }
    if (intervals.empty()) {
        std::printf("%s: no frames measured\n", label);
        return;
    }
    const double n = (double)intervals.size();
    std::printf("%s, %s: %zu frames, %.2f frames/s; interval median %.2f ms, 99%% %.2f ms, "
                "max %.2f ms; over 20 ms %.2f %%, over 33 ms %.2f %%\n",
                label, whole ? "whole replay" : "boss fights", intervals.size(), n * 1e6 / total,
                MedianOf(intervals) / 1000.0, Percentile99Of(intervals) / 1000.0,
                MaxOf(intervals) / 1000.0, 100.0 * over20 / n, 100.0 * over33 / n);
}

}  // namespace

int main(int argc, char** argv) {
    InstallCallTables();
    const char* path = "dat/zqdemo0.rpy";
    const char* usage = "usage: bench [--whole] [FILE]\n";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--whole") == 0) {
            whole = true;
        } else if (argv[i][0] != '-' && i == argc - 1) {
            path = argv[i];
        } else {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (StartToolGame(KitBackend::Window) != 0 || LoadGraphics() != 0) {
        std::fprintf(stderr, "bench: the kit or the pictures (dat/zq00.dat) do not load\n");
        return 2;
    }
    FILE* quiet = std::fopen("/dev/null", "w");
    const struct {
        const char* label;
        bool markAfterFlip;
    } runs[] = {{"mark at the end of the wait", false}, {"mark after the flip", true}};
    int status = 0;
    for (const auto& run : runs) {
        frameEnds.clear();
        measured.clear();
        markAfterFlip = run.markAfterFlip;
        ReplayCheckOptions options;
        options.drawEveryPass = true;
        options.endFrame = EndTimedFrame;
        status = CheckReplay(path, options, quiet);
        if (status != ReplayCheck::Passed) {
            std::fprintf(stderr, "bench: %s does not play back as recorded\n", path);
            break;
        }
        ReportIntervals(run.label);
    }
    std::fclose(quiet);
    EndLibrary();
    return status;
}
