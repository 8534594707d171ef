#pragma once

// Playing replay files back headless, as fast as the game allows, and
// checking the score at the end of every area against the one the file
// recorded (and the final score when the file holds one).

#include <cstdio>
#include <vector>

#include "platform/kit_test.h"
#include "tools/replaycheck/replay_trace.h"

// Starts the kit headless with the default settings, the way the tools play
// games: 0, or -1 when the kit does not start.
int StartHeadlessGame();
// The same on either backend (a window, for timing on the real clock).
int StartToolGame(KitBackend backend);
void StopHeadlessGame();

// The raw pad bits that give these PadBits through the key assignment.
int RawPadsFor(int padBits);

namespace ReplayCheck {
constexpr int Passed = 0;
constexpr int Mismatch = 1;
constexpr int NotLoaded = 2;
constexpr int NotCleared = 3;   // played back exactly, but an area did not end cleared
constexpr int TraceDeparts = 4; // the playback departs from the file's trace
constexpr int NoTrace = 5;      // the trace to check against is missing or not a trace
}  // namespace ReplayCheck

// How an area ended (its AreaState), as the check names it: "cleared",
// "game over", "time over" (a game over with the time limit run out),
// "quit" or "retry".
const char* AreaEndName(int areaState, bool timeOver);

// One area played back.
struct AreaCheck {
    int area = 0;
    int areaState = 0;      // AreaState at the area's end
    bool timeOver = false;
    int score = 0;
    int recordedScore = 0;
    int passes = 0;
    bool playedBack = false;  // score and end as recorded
};

// How long each pass of the area loop took, in microseconds, with every
// drawn frame finished by the flip.
struct PassTimes {
    std::vector<int> update;    // every pass: the world, the input and the player
    std::vector<int> drawing;   // drawn passes: drawing, presenting and pacing
    std::vector<int> whole;     // every pass, to the end of its frame
    struct Busiest {            // the pass that drew the most
        int pass = -1, draws = 0, update = 0, drawing = 0, whole = 0;
    } busiest;
    double seconds = 0.0;       // the whole playback
    int passes = 0;
    long peakKb = 0;            // the program's peak memory after the playback
};

// Beside the check, a trace of the playback (see replay_trace.h): written
// to FILE.trace once the file plays back exactly, or checked against it.
enum class TraceMode { None, Write, Check };

struct ReplayCheckOptions {
    bool drawEveryPass = false;   // false: fast-forward, one pass in 16 drawn
    PassTimes* times = nullptr;   // filled when given
    bool requireCleared = false;  // an area that did not end cleared fails the file
    std::vector<AreaCheck>* areas = nullptr;  // every area played, when given
    void (*endFrame)() = nullptr; // ends each pass's frame; EndFrame when null
    TraceMode trace = TraceMode::None;  // with a trace, drawEveryPass and times do not apply
    TraceOptions traceOptions;
};

// Plays the replay at path back from its first area and writes one line per
// area to out ("FILE: area N: cleared, score S (recorded S), P passes: ok"):
// a ReplayCheck result.
int CheckReplay(const char* path, const ReplayCheckOptions& options, FILE* out);

// The median, the 99th percentile and the largest of a list of times.
int MedianOf(std::vector<int> times);
int Percentile99Of(std::vector<int> times);
int MaxOf(const std::vector<int>& times);
