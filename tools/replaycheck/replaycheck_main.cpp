// replaycheck [--time | --trace | --check-trace] [--require-cleared] FILE...:
// plays each replay file back headless, names how every area ended and
// checks its score against the recorded one; stops with a non-zero status at
// the first file that does not load or match (or, with --require-cleared,
// has an area not ended cleared). --trace writes the playback's trace beside
// each file, --check-trace names the first pass that departs from it.
// --time plays each file twice, drawing every pass and fast-forwarded, each
// drawn frame finished by the flip, and reports the passes per second, the
// update, drawing and whole-pass times (median, 99th percentile, largest),
// the busiest pass and the peak memory.

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "flow/flow_calls.h"
#include "foundation/graphics.h"
#include "tools/replaycheck/replay_check.h"
#include "tools/tool_usage.h"

namespace {

const char kUsage[] =
    "usage: replaycheck [--time | --trace | --check-trace] [--require-cleared] FILE...\n"
    "Plays each replay file back headless, names how every area ended (cleared,\n"
    "game over, time over, quit, retry) and checks its score against the recorded\n"
    "one; stops with a non-zero status at the first file that does not load or\n"
    "match.\n"
    "  --require-cleared   fail a file (status 3) with an area that did not end cleared\n"
    "  --time   play each file twice, drawing every pass and fast-forwarded, and\n"
    "           report the passes per second and the update and drawing times\n"
    "  --trace  write the trace of each file that plays back exactly beside it\n"
    "           (FILE.trace for FILE.rpy): every 60 passes the score, the gems and\n"
    "           hashes of the world and of the pass's drawing, and every sound asked for\n"
    "  --check-trace   play each file against its trace and name the first pass\n"
    "           that departs and what departs (status 4; 5 when it has no trace)\n"
    "  --help   this text\n";

void ReportFigures(const char* path, const char* what, const std::vector<int>& t) {
    std::printf("%s:   %-7s median %.3f ms, 99%% %.3f ms, max %.3f ms over %zu passes\n", path,
                what, MedianOf(t) / 1000.0, Percentile99Of(t) / 1000.0, MaxOf(t) / 1000.0,
                t.size());
}

void ReportTimes(const char* path, const char* label, const PassTimes& t) {
    const double rate = t.seconds > 0.0 ? t.passes / t.seconds : 0.0;
    std::printf("%s: drawing %s: %d passes in %.2f s, %.0f passes/s, peak memory %ld MB\n", path,
                label, t.passes, t.seconds, rate, t.peakKb / 1024);
    ReportFigures(path, "update", t.update);
    ReportFigures(path, "drawing", t.drawing);
    ReportFigures(path, "pass", t.whole);
    const PassTimes::Busiest& b = t.busiest;
    std::printf("%s:   busiest pass %d, %d draws: update %.3f ms, drawing %.3f ms, pass %.3f ms\n",
                path, b.pass, b.draws, b.update / 1000.0, b.drawing / 1000.0, b.whole / 1000.0);
}

bool HasPictures() {
    struct stat s;
    return stat("dat/zq00.dat", &s) == 0;
}

int CheckFile(const char* path, bool timed, TraceMode trace, bool requireCleared) {
    if (!timed) {
        ReplayCheckOptions options;
        options.requireCleared = requireCleared;
        options.trace = trace;
        return CheckReplay(path, options, stdout);
    }
    const struct {
        const char* label;
        bool drawEveryPass;
    } runs[] = {{"on", true}, {"off", false}};
    for (const auto& run : runs) {
        PassTimes times;
        ReplayCheckOptions options;
        options.drawEveryPass = run.drawEveryPass;
        options.times = &times;
        options.requireCleared = requireCleared;
        const int result = CheckReplay(path, options, stdout);
        if (result != ReplayCheck::Passed) return result;
        ReportTimes(path, run.label, times);
    }
    return ReplayCheck::Passed;
}

}  // namespace

int main(int argc, char** argv) {
    InstallCallTables();
    bool timed = false;
    bool requireCleared = false;
    TraceMode trace = TraceMode::None;
    std::vector<const char*> files;
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--time") == 0) {
            timed = true;
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = TraceMode::Write;
        } else if (std::strcmp(argv[i], "--check-trace") == 0) {
            trace = TraceMode::Check;
        } else if (std::strcmp(argv[i], "--require-cleared") == 0) {
            requireCleared = true;
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "replaycheck: unknown option %s\n", argv[i]);
            return PrintUsage(kUsage, false);
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) return PrintUsage(kUsage, false);
    if (timed && trace != TraceMode::None) {
        std::fprintf(stderr, "replaycheck: --time draws every pass; a trace draws its own\n");
        return PrintUsage(kUsage, false);
    }
    if (StartHeadlessGame() != 0) {
        std::fprintf(stderr, "replaycheck: the kit does not start\n");
        return 2;
    }
    // Timed drawing means something only with the pictures of the data folder.
    if (timed) {
        const bool loaded = HasPictures() && LoadGraphics() == 0;
        std::printf("pictures: %s\n", loaded ? "dat/zq00.dat" : "none (drawing without pictures)");
    }
    int status = 0;
    for (const char* path : files) {
        status = CheckFile(path, timed, trace, requireCleared);
        if (status != ReplayCheck::Passed) break;
    }
    StopHeadlessGame();
    return status;
}
