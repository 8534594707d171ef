/*
 * Plays one replay file through the game's own flow and judges every area it gets through against
 * the recorded scores. CheckReplay loads the file, fills the single `playback` record, puts its
 * hooks into gFlowCalls and calls RunGame. PlayCheckedArea then wraps each area and
 * EndPlaybackPass closes each pass, feeding the times, the trace and the keys for the next pass.
 * The hooks take no arguments and share that one record, so playbacks must run one after another.
 * PlaybackResult turns what the hooks left behind into a ReplayCheck code, which the trace step
 * may replace.
 */
#include "tools/replaycheck/replay_check.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "base/game_state.h"
#include "flow/area_loop.h"
#include "flow/flow_calls.h"
#include "flow/game_flow.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "foundation/system.h"
#include "platform/kit.h"
#include "platform/kit_test.h"

namespace {

using Clock = std::chrono::steady_clock;

// The playback under way; the flow hooks below read and fill it.
struct Playback {
    const char* path;
    // Borrowed from CheckReplay's caller; the hooks read it only while RunGame runs.
    const ReplayCheckOptions* options;
    FILE* out;
    int words;           // the file's length in words
    bool overran;        // the area ran on past its recorded end
    int areasPlayed;
    int areaPasses;
    bool mismatch;
    bool uncleared;   // an area did not end cleared
    Clock::time_point passStart;
    Clock::time_point drawStart;
    // drawPlayer was called in this pass, which makes drawStart valid; cleared as each pass ends.
    bool drawn;
    int drawsAtStart;    // the kit's draw count when the pass began
    bool tracing;        // a trace is taken
};
Playback playback;

int Micros(Clock::time_point from, Clock::time_point to) {
    return (int)std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

bool IsMarker(int word) { return word == kAreaMarker || word == kReplayEndMarker; }

// Relies on the order of AreaState: values up to BossDown count as running, so where a new state
// is inserted decides its side.
bool IsAreaRunning() { return GetGameValue(GameField::areaState) <= AreaState::BossDown; }

// The live keys of the next pass: SHOT for fast-forward, and PAUSE (a new
// PAUSE press quits a replay) at once when the area runs on past its
// recorded end. A recorded quit the playback finds by itself.
void SetLiveKeys() {
    // A trace draws its own passes, so it plays without fast-forward.
    const bool fastForward = !playback.options->drawEveryPass && !playback.tracing;
    int keys = fastForward ? PadBits::Shot : 0;
    const int position = GetReplayPosition();
    if (IsAreaRunning()) {
        // In a file of 1000 words, position 999 already counts as past the end, and the first test
        // then spares the read. An area that ends on time also stands on a marker, but its state
        // is no longer a running one, so it does not get here.
        if (position >= playback.words - 1 || IsMarker(GetReplayValue(position))) {
            playback.overran = true;
            keys |= PadBits::Pause;
        }
    }
    KitTestSetPadState(kPadKeyboardAndPad1, RawPadsFor(keys));
}

// Marks the border between update and drawing, then draws through the default table; calling
// gFlowCalls.drawPlayer here would call this hook again without end.
void TimedDrawPlayer() {
    playback.drawStart = Clock::now();
    playback.drawn = true;
    DefaultFlowCalls().drawPlayer();
}

// With the pass starting at 0, drawing at 300 and the frame finished at 1200 microseconds, update
// is 300, drawing 900 and whole 1200. An undrawn pass counts update up to `end` and adds nothing
// to `drawing`, so that list can be shorter than the others and its indexes do not match theirs.
void TakePassTimes(PassTimes* times, Clock::time_point end, Clock::time_point after) {
    const int update = Micros(playback.passStart, playback.drawn ? playback.drawStart : end);
    const int drawing = playback.drawn ? Micros(playback.drawStart, after) : 0;
    const int whole = Micros(playback.passStart, after);
    times->update.push_back(update);
    if (playback.drawn) times->drawing.push_back(drawing);
    times->whole.push_back(whole);
    const int draws = KitTestDrawCount() - playback.drawsAtStart;
    // The strict comparison keeps the earliest of equally busy passes. The pass stored is a count
    // from 0 over the whole playback, not the game's age.
    if (draws > times->busiest.draws) times->busiest = {times->passes, draws, update, drawing, whole};
    ++times->passes;
}

void EndPlaybackPass() {
    const Clock::time_point end = Clock::now();
    const int pass = GetGameValue(GameField::gameAge);
    // Hashes and clears the call log before the frame is ended, so kit calls made while ending it
    // stay out of the drawing's hash.
    if (playback.tracing) TraceDrawnFrame();
    if (playback.options->endFrame) {
        playback.options->endFrame();
    } else {
        EndFrame();
    }
    if (playback.tracing) {
        // Must come before TraceBeforePass, which overwrites the drawn flag that the finished
        // pass's state line still needs.
        TraceAfterPass(pass);
        TraceBeforePass(pass + 1);
    }
    const Clock::time_point after = Clock::now();
    if (PassTimes* times = playback.options->times) TakePassTimes(times, end, after);
    // The start values are renewed only after TakePassTimes has read the old ones; the time spent
    // storing them falls in no pass.
    playback.drawn = false;
    playback.passStart = Clock::now();
    playback.drawsAtStart = KitTestDrawCount();
    ++playback.areaPasses;
    SetLiveKeys();
}

// One area played back: its score against the recorded one, and its last
// pass on the word before the next block or the end marker.
int PlayCheckedArea() {
    playback.areaPasses = 0;
    playback.overran = false;
    // An area's first pass has no EndPlaybackPass before it, so its clock, trace state and keys
    // are set up here.
    playback.passStart = Clock::now();
    playback.drawsAtStart = KitTestDrawCount();
    if (playback.tracing) {
        TraceAreaStart(GetGameValue(GameField::area));
        TraceBeforePass(GetGameValue(GameField::gameAge));
    }
    SetLiveKeys();
    const int result = RunArea();
    AreaCheck check;
    check.area = GetGameValue(GameField::area);
    check.areaState = GetGameValue(GameField::areaState);
    check.timeOver = GetGameValue(GameField::timeLeft) == 1;
    check.score = GetGameValue(GameField::score);
    check.recordedScore = GetReplayValue(ReplayHeader::areaEndScore + check.area);
    check.passes = playback.areaPasses;
    // The marker alone does not prove a timely end: an overrun can be noticed while the position
    // stands on one. A matching score with an overrun is therefore still a mismatch.
    const bool endsOnMarker = !playback.overran && IsMarker(GetReplayValue(GetReplayPosition()));
    check.playedBack = check.score == check.recordedScore && endsOnMarker;
    // Traced before Quit may be written to areaState below, so the end line describes the state
    // the area itself left.
    if (playback.tracing) {
        TraceAreaEnd(GetGameValue(GameField::gameAge), AreaEndName(check.areaState, check.timeOver));
    }
    const bool cleared = check.areaState == AreaState::Cleared;
    const bool uncleared = !cleared && playback.options->requireCleared;
    const char* verdict = !check.playedBack ? "MISMATCH" : uncleared ? "NOT CLEARED" : "ok";
    std::fprintf(playback.out, "%s: area %d: %s, score %d (recorded %d), %d passes%s: %s\n",
                 playback.path, check.area, AreaEndName(check.areaState, check.timeOver),
                 check.score, check.recordedScore, check.passes,
                 endsOnMarker ? "" : ", not ending where the recording did", verdict);
    ++playback.areasPlayed;
    if (playback.options->areas) playback.options->areas->push_back(check);
    // Noted whether or not clearing is required; PlaybackResult applies the option.
    if (!cleared) playback.uncleared = true;
    if (!check.playedBack) {
        playback.mismatch = true;
        SetGameValue(GameField::areaState, AreaState::Quit);  // the playback stops here
    }
    // RunArea's own result, even after a mismatch; the stop rests on areaState alone.
    return result;
}

// The area of the first block after the header, or -1.
int FindFirstArea(int words) {
    // Goes word by word and stops one short of the end, so the area number after a marker is
    // inside the file. A marker followed by a number outside 0..kAreaCount-1 is passed over and
    // the search goes on.
    for (int i = kReplayHeaderWords; i + 1 < words; ++i) {
        const int area = GetReplayValue(i + 1);
        if (GetReplayValue(i) == kAreaMarker && area >= 0 && area < kAreaCount) return area;
    }
    return -1;
}

// Starts from the defaults, so hooks a tool had placed in gFlowCalls are dropped, and CheckReplay
// leaves the defaults behind, not the earlier table.
void InstallPlaybackCalls() {
    gFlowCalls = DefaultFlowCalls();
    gFlowCalls.runArea = PlayCheckedArea;
    gFlowCalls.endFrame = EndPlaybackPass;
    gFlowCalls.drawPlayer = TimedDrawPlayer;
}

int Refuse(const char* path, const char* why, FILE* out) {
    std::fprintf(out, "%s: %s\n", path, why);
    return ReplayCheck::NotLoaded;
}

}  // namespace

int StartToolGame(KitBackend backend) {
    // The defaults go first because they would overwrite the two settings below; all of it
    // precedes InitSystem.
    SetDefaultConfig();
    SetConfigValue(ConfigWord::screenMode, ScreenMode::Window);
    SetConfigValue(ConfigWord::frameControl, FrameControl::Timer);
    KitUseBackend(backend);
    KitTestEnableCallLog(false);
    return InitSystem();
}

int StartHeadlessGame() { return StartToolGame(KitBackend::Headless); }

void StopHeadlessGame() { EndLibrary(); }

// Directions keep their bits, while the four buttons go through the current key settings: Shot
// with Pause gives shotKey | pauseKey. Other bits are dropped.
int RawPadsFor(int padBits) {
    int raw = padBits & RawInputBits::Directions;
    if (padBits & PadBits::Shot) raw |= GetConfigValue(ConfigWord::shotKey);
    if (padBits & PadBits::ManaAction) raw |= GetConfigValue(ConfigWord::manaActionKey);
    if (padBits & PadBits::NextSelect) raw |= GetConfigValue(ConfigWord::nextSelectKey);
    if (padBits & PadBits::Pause) raw |= GetConfigValue(ConfigWord::pauseKey);
    return raw;
}

const char* AreaEndName(int areaState, bool timeOver) {
    switch (areaState) {
    case AreaState::Cleared: return "cleared";
    case AreaState::GameOver: return timeOver ? "time over" : "game over";
    case AreaState::Quit: return "quit";
    case AreaState::Retry: return "retry";
    default: return "still playing";
    }
}

namespace {

// The check's verdict on the playback just made.
int PlaybackResult(const char* path, const ReplayCheckOptions& options, FILE* out) {
    // The order ranks the verdicts: nothing played, then a mismatch, then an uncleared area, so
    // NotCleared also tells that the scores matched.
    if (playback.areasPlayed == 0) return Refuse(path, "has no block for its first area", out);
    if (playback.mismatch) return ReplayCheck::Mismatch;
    const int finalScore = GetReplayValue(ReplayHeader::finalScore);
    if (finalScore != 0) {
        const int score = GetGameValue(GameField::score);
        const bool ok = score == finalScore;
        std::fprintf(out, "%s: final score %d (recorded %d): %s\n", path, score, finalScore,
                     ok ? "ok" : "MISMATCH");
        if (!ok) return ReplayCheck::Mismatch;
    }
    if (playback.uncleared && options.requireCleared) return ReplayCheck::NotCleared;
    return ReplayCheck::Passed;
}

// A trace is written only of a file that plays back exactly.
int WriteTraceOf(const char* path, int result, const std::vector<std::string>& lines, FILE* out) {
    const std::string tracePath = TracePathFor(path);
    // NotCleared still gets its trace, since such a file played back exactly; the result is then
    // passed on unchanged.
    if (result != ReplayCheck::Passed && result != ReplayCheck::NotCleared) {
        std::fprintf(out, "%s: no trace written: the file does not play back as recorded\n", path);
        return result;
    }
    if (!WriteTrace(tracePath, lines)) {
        std::fprintf(out, "%s: cannot write its trace %s\n", path, tracePath.c_str());
        return ReplayCheck::NoTrace;
    }
    std::fprintf(out, "%s: trace written to %s (%zu lines)\n", path, tracePath.c_str(), lines.size());
    return result;
}

// The first departure, when there is one, outweighs the score's verdict:
// it names where play went another way.
int CheckTraceOf(const char* path, int result, const std::vector<std::string>& expected,
                 const std::vector<std::string>& lines, FILE* out) {
    // The playback's trace as its file would give it back.
    const std::string departure = FirstDeparture(expected, DecodeTrace(EncodeTrace(lines)));
    // A departure replaces even a Mismatch; without one the earlier result stands, so a matching
    // trace does not turn a failure into a pass.
    if (!departure.empty()) {
        std::fprintf(out, "%s: departs from its trace at %s\n", path, departure.c_str());
        return ReplayCheck::TraceDeparts;
    }
    std::fprintf(out, "%s: plays as its trace (%zu lines): ok\n", path, lines.size());
    return result;
}

}  // namespace

int CheckReplay(const char* path, const ReplayCheckOptions& options, FILE* out) {
    if (LoadReplayFile(path) != 1) return Refuse(path, "does not load as a replay", out);
    // A replay word is 4 bytes; a remainder is cut off, so 4002 bytes give 1000 words.
    const int words = GetFileSizeByPath(path) / 4;
    const int area = FindFirstArea(words);
    if (area < 0) return Refuse(path, "holds no area", out);
    std::vector<std::string> expected;
    // The trace is read before any setting or hook is changed, so returning early leaves nothing
    // to restore.
    if (options.trace == TraceMode::Check) {
        const std::string tracePath = TracePathFor(path);
        const int read = ReadTrace(tracePath, &expected);
        if (read != TraceFile::Read) {
            std::fprintf(out, "%s: %s %s (tools/replaycheck/remake-traces.sh makes it)\n", path,
                         read == TraceFile::Missing ? "has no trace" : "has a trace damaged or of another kind",
                         tracePath.c_str());
            return ReplayCheck::NoTrace;
        }
    }

    // Clears the counts and flags of an earlier file, which would otherwise leak into this
    // verdict.
    playback = Playback();
    playback.path = path;
    playback.options = &options;
    playback.out = out;
    playback.words = words;
    playback.tracing = options.trace != TraceMode::None;
    InstallPlaybackCalls();
    const int savedFrameRate = GetConfigValue(ConfigWord::frameRate);
    SetConfigValue(ConfigWord::frameRate, FrameRate::Fps60);
    std::vector<std::string> lines;
    // The recorder keeps a pointer to `lines` until StopTrace, which also puts back the sprite
    // handles that StartTrace replaced.
    if (playback.tracing) StartTrace(&lines, options.traceOptions);
    const Clock::time_point start = Clock::now();
    RunGame(area, GameFlag::Replay | GameFlag::Base);
    if (options.times) {
        options.times->seconds = std::chrono::duration<double>(Clock::now() - start).count();
        struct rusage usage;
        // The peak belongs to the whole process, so with several files it can stem from an earlier
        // one.
        if (getrusage(RUSAGE_SELF, &usage) == 0) options.times->peakKb = usage.ru_maxrss;
    }
    if (playback.tracing) StopTrace();
    SetConfigValue(ConfigWord::frameRate, savedFrameRate);
    // Releases the keys that SetLiveKeys last left held.
    KitTestSetPadState(kPadKeyboardAndPad1, 0);
    gFlowCalls = DefaultFlowCalls();

    const int result = PlaybackResult(path, options, out);
    if (result == ReplayCheck::NotLoaded) return result;
    switch (options.trace) {
    case TraceMode::Write: return WriteTraceOf(path, result, lines, out);
    case TraceMode::Check: return CheckTraceOf(path, result, expected, lines, out);
    default: return result;
    }
}

// Takes a copy because nth_element reorders it. An even count gives the upper middle value: 10,
// 20, 30, 40 gives 30.
int MedianOf(std::vector<int> times) {
    if (times.empty()) return 0;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

int Percentile99Of(std::vector<int> times) {
    if (times.empty()) return 0;
    // Rounds the rank up, then makes it an index: 1000 times give 989, the 990th smallest, and a
    // single time gives 0.
    const size_t k = (times.size() * 99 + 99) / 100 - 1;  // the nearest rank
    std::nth_element(times.begin(), times.begin() + k, times.end());
    return times[k];
}

int MaxOf(const std::vector<int>& times) {
    return times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}
