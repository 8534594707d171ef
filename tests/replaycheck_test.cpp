/*
 * Runs the replay checker on a game recorded afresh for each test. The fixture starts the kit,
 * installs a script and lets the autopilot play, and the saved file is then checked as it is, with
 * words changed, or under another script. Check catches the checker's report as text, so tests
 * look at both the result code and the wording. The script a playback runs under is whatever is
 * installed at that moment, so a test can change the game and leave the recording alone. The trace
 * tests write a trace first and then compare later playbacks with it.
 */
#include "tools/replaycheck/replay_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "foundation/frame.h"
#include "foundation/replay.h"
#include "foundation/system.h"
#include "platform/kit_test.h"
#include "tests/area_script_fixture.h"
#include "tests/determinism.h"
#include "tests/foundation_support.h"
#include "tools/demogen/autopilot.h"

namespace {

// The game under test: the pilot flies at a row of enemies for 400 passes
// and then quits, so the check has a quit to meet; the script scores too,
// on the last pass of the fade-out, so that an area ended a pass early
// misses it.
constexpr int kQuitPass = 400;
// 400 + 16 = 416 passes, numbered 0 to 415.
constexpr int kPasses = kQuitPass + 16;   // with the fade-out

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts the word together from the highest byte down, so the file's low-byte-first order is read
// alike on any machine. Words from 4 * n + 3 on must exist, as nothing is checked.
int Word(const std::vector<uint8_t>& bytes, int n) {
    int v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | bytes[4 * n + b];
    return v;
}

// The value is made unsigned before shifting, so a negative one is written with its plain bit
// pattern.
void SetWord(std::vector<uint8_t>* bytes, int n, int v) {
    for (int b = 0; b < 4; ++b) (*bytes)[4 * n + b] = (uint8_t)((uint32_t)v >> (8 * b));
}

struct CheckRun {
    int result;
    std::string text;
};

// The fixture's script: a sound (when given) and a score of `bonus` once the
// enemies come; neither changes what the pilot does.
std::vector<int32_t> Script(int sound = -1, int bonus = 1000) {
    // The waits add up to 60 + (416 - 61) = 415, the last pass, where the single point is given.
    // The long wait after it keeps the script from ending before the area does. Without a sound an
    // empty piece is joined, which adds nothing and leaves the timing alone.
    return AreaScript::Join({
        AreaScript::Wait(60),
        sound >= 0 ? AreaScript::Sound(sound) : std::vector<int32_t>(),
        AreaScript::Spawn(EnemyKind::Spikeon, 160, 160, 40),
        AreaScript::Spawn(EnemyKind::Galione, 240, 140, 40),
        AreaScript::Spawn(EnemyKind::Mishalia, 320, 160, 40),
        AreaScript::Add(GameField::score, bonus),
        AreaScript::Wait(kPasses - 61),
        AreaScript::Add(GameField::score, 1),
        AreaScript::Wait(9999),
        AreaScript::End(),
    });
}

CheckRun Check(const std::string& path, const ReplayCheckOptions& options = ReplayCheckOptions()) {
    char* buffer = nullptr;
    size_t size = 0;
    // An in-memory stream: the library allocates the buffer and sets the two variables.
    FILE* out = open_memstream(&buffer, &size);
    const int result = CheckReplay(path.c_str(), options, out);
    // Buffer and size are settled only once the stream is closed, so the text is copied after this
    // and the buffer freed last.
    std::fclose(out);
    CheckRun run{result, std::string(buffer, size)};
    std::free(buffer);
    return run;
}

class ReplayCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterScratchDirectory("replaycheck");
        ASSERT_EQ(StartTestKit(), 0);
        KitTestEnableCallLog(false);
        // Install hands back the script it replaces. It is kept so that the game's own script can
        // return later.
        savedScript = AreaScript::Install(Script());
        // Static, so that the captureless lambda below can reach it and it outlives this function.
        // StartAutopilot is called for each test with the same seed, so no test goes on from
        // another's pilot.
        static Autopilot pilot;
        StartAutopilot(&pilot, 77);
        game.quitPass = kQuitPass;
        game.pads = [](int) { return SteerAutopilot(&pilot); };
        // The recording has to be exactly as long as planned, since the expectations of several
        // tests are worked out from kPasses.
        ASSERT_EQ(RecordScriptedGame(game, "game.rpy").size(), (size_t)kPasses);
        bytes = ReadBytes("game.rpy");
        score = Word(bytes, ReplayHeader::areaEndScore);
    }
    void TearDown() override {
        // Undoes whatever a test installed. Tests may therefore install scripts of their own
        // without saving the old one.
        AreaScript::Restore(savedScript);
        StopTestKit();
        RestoreWorkingDirectory();
    }

    // A copy of the recording with some words changed.
    std::string Damaged(const char* name, const std::function<void(std::vector<uint8_t>*)>& change) {
        // Changes go to a copy, so bytes stays the good recording and the cases don't build on one
        // another.
        std::vector<uint8_t> copy = bytes;
        change(&copy);
        WriteScratchFile(name, copy);
        return name;
    }

    std::vector<int32_t> savedScript;
    ScriptedGame game;
    std::vector<uint8_t> bytes;
    int score = 0;
};

TEST_F(ReplayCheckTest, ARecordedGamePlaysBackToItsScoresWhetherDrawnOrFastForwarded) {
    // The script alone gives 1000 and then 1 on the last pass. A lower score would mean that one
    // of them was never reached.
    ASSERT_GE(score, 1001);
    const std::string line = "game.rpy: area 0: quit, score " + std::to_string(score) + " (recorded " +
                             std::to_string(score) + "), " + std::to_string(kPasses) +
                             " passes: ok\n";
    // The full text is compared in both ways of running, so skipping the drawing must change
    // neither the score nor the number of passes.
    for (bool drawn : {false, true}) {
        ReplayCheckOptions options;
        options.drawEveryPass = drawn;
        const CheckRun run = Check("game.rpy", options);
        EXPECT_EQ(run.result, ReplayCheck::Passed) << run.text;
        // The recording's quit is met on its pass: the area ends on the end marker.
        EXPECT_EQ(run.text, line) << (drawn ? "drawn" : "fast-forward");
    }
}

TEST_F(ReplayCheckTest, FilesThatDoNotMatchOrLoadFail) {
    // The result codes tell two kinds of failure apart: a file that loads but plays differently is
    // a Mismatch, while one that can't be played at all is NotLoaded. A bare header belongs to the
    // second kind because it has no area to play.
    const struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>*)> change;
        int result;
        const char* says;
    } cases[] = {
        {"score.rpy", [&](std::vector<uint8_t>* b) { SetWord(b, ReplayHeader::areaEndScore, score + 1); },
         ReplayCheck::Mismatch, "area 0: quit, score"},
        {"final.rpy", [&](std::vector<uint8_t>* b) { SetWord(b, ReplayHeader::finalScore, score - 1); },
         ReplayCheck::Mismatch, "final score"},
        // Without its end marker the quit is not met: the area runs on.
        {"unended.rpy", [](std::vector<uint8_t>* b) { SetWord(b, (int)b->size() / 4 - 1, 0); },
         ReplayCheck::Mismatch, "not ending where the recording did"},
        {"magic.rpy", [](std::vector<uint8_t>* b) { SetWord(b, ReplayHeader::magic2, 0); },
         ReplayCheck::NotLoaded, "does not load"},
        {"header.rpy", [](std::vector<uint8_t>* b) { b->resize(4 * kReplayHeaderWords); },
         ReplayCheck::NotLoaded, "holds no area"},
        {"odd.rpy", [](std::vector<uint8_t>* b) { b->resize(b->size() - 2); },
         ReplayCheck::NotLoaded, "does not load"},
    };
    for (const Case& c : cases) {
        const CheckRun run = Check(Damaged(c.name, c.change));
        EXPECT_EQ(run.result, c.result) << c.name << ": " << run.text;
        EXPECT_NE(run.text.find(c.says), std::string::npos) << c.name << ": " << run.text;
    }
    // A file that doesn't exist gives the same code as one that can't be loaded.
    const CheckRun missing = Check("missing.rpy");
    EXPECT_EQ(missing.result, ReplayCheck::NotLoaded);

    // The plain recording prints no final score line, as the test before shows, so this copy is
    // given the right one to have it compared and reported.
    const CheckRun right = Check(Damaged("right.rpy", [&](std::vector<uint8_t>* b) {
        SetWord(b, ReplayHeader::finalScore, score);
    }));
    EXPECT_EQ(right.result, ReplayCheck::Passed) << right.text;
    EXPECT_NE(right.text.find("final score " + std::to_string(score) + " (recorded " +
                              std::to_string(score) + "): ok"),
              std::string::npos)
        << right.text;
}

TEST_F(ReplayCheckTest, EachAreaEndIsNamedAndOnlyACleanClearPassesWhenRequired) {
    // The quit recording of the fixture fails the requirement, and a file
    // that does not play back is a mismatch first.
    ReplayCheckOptions required;
    required.requireCleared = true;
    // The playback itself is right here; only the demand for a cleared area turns the result into
    // a failure.
    EXPECT_EQ(Check("game.rpy", required).result, ReplayCheck::NotCleared);
    const std::string wrong = Damaged("wrong.rpy", [&](std::vector<uint8_t>* b) {
        SetWord(b, ReplayHeader::areaEndScore, score + 1);
    });
    // The wrong score is reported before the missing clear, although both apply to this file.
    EXPECT_EQ(Check(wrong, required).result, ReplayCheck::Mismatch);

    // The script ends the area itself: areaState moves from Playing (-1) by
    // the step given, after the time limit has run out when asked.
    const struct Case {
        const char* name;
        // Added to Playing, -1: a step of 4 gives 3, Cleared, and a step of 3 gives 2, GameOver.
        // Time over has the same state as game over and differs only by its flag.
        int stateStep;
        bool timeOver;
        int state;
        const char* says;
    } cases[] = {
        {"cleared", 4, false, AreaState::Cleared, "cleared"},
        {"game over", 3, false, AreaState::GameOver, "game over"},
        {"time over", 3, true, AreaState::GameOver, "time over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be installed before the recording and stay for the playback, since the area ends by
        // the script in both.
        AreaScript::Install(AreaScript::Join({
            AreaScript::Wait(100),
            c.timeOver ? AreaScript::Add(GameField::timeLeft, 1) : AreaScript::Wait(1),
            AreaScript::Add(GameField::areaState, c.stateStep),
            AreaScript::Wait(9999),
            AreaScript::End(),
        }));
        ScriptedGame ended;
        ended.flags = GameFlag::Base | GameFlag::NewGame | GameFlag::OneArea;
        ended.quitPass = 100000;  // the area ends by itself
        ASSERT_FALSE(RecordScriptedGame(ended, "ended.rpy").empty());
        // Each recording is checked with and without the demand, so a game over must pass in one
        // run and fail in the other, with the text otherwise alike.
        for (bool required : {false, true}) {
            std::vector<AreaCheck> areas;
            ReplayCheckOptions options;
            options.requireCleared = required;
            options.areas = &areas;
            const CheckRun run = Check("ended.rpy", options);
            const bool cleared = c.state == AreaState::Cleared;
            const bool fails = required && !cleared;
            EXPECT_EQ(run.result, fails ? ReplayCheck::NotCleared : ReplayCheck::Passed) << run.text;
            const std::string start = std::string("ended.rpy: area 0: ") + c.says + ", score 0 (recorded 0), ";
            // rfind from position 0 finds the text only at the very start, which makes this a test
            // of the prefix.
            EXPECT_EQ(run.text.rfind(start, 0), 0u) << run.text;
            const std::string verdict = fails ? ": NOT CLEARED" : ": ok";
            EXPECT_NE(run.text.find(verdict + "\n"), std::string::npos) << run.text;
            ASSERT_EQ(areas.size(), 1u);
            EXPECT_EQ(areas[0].areaState, c.state);
            EXPECT_EQ(areas[0].timeOver, c.timeOver);
            // Holds in the NotCleared runs too: not being cleared says nothing against the
            // playback.
            EXPECT_TRUE(areas[0].playedBack);
        }
    }
}

TEST(ReplayCheckNames, EveryAreaEnd) {
    const struct {
        int state;
        bool timeOver;
        const char* name;
    } cases[] = {{AreaState::Cleared, false, "cleared"}, {AreaState::GameOver, false, "game over"},
                 {AreaState::GameOver, true, "time over"}, {AreaState::Quit, false, "quit"},
                 {AreaState::Retry, false, "retry"},       {AreaState::Playing, false, "still playing"}};
    // The state picks the name, except that the time flag turns game over into time over.
    for (const auto& c : cases) EXPECT_STREQ(AreaEndName(c.state, c.timeOver), c.name) << c.state;
}

int framesEnded = 0;
// Passes the call on to the normal end of frame, so the playback runs as usual while the calls are
// counted.
void CountedEndFrame() {
    ++framesEnded;
    EndFrame();
}

TEST_F(ReplayCheckTest, TimesEveryPassAndEveryDrawnPass) {
    for (bool drawn : {true, false}) {
        PassTimes times;
        ReplayCheckOptions options;
        // Drawing every pass gives 416 drawing times. Fast-forward draws passes 0, 16 and so on to
        // 400, which is (416 + 15) / 16 = 26.
        options.drawEveryPass = drawn;
        options.times = &times;
        options.endFrame = CountedEndFrame;   // the caller's own end of frame
        // Counted from 0 in each round, because the counter is a global that keeps the last
        // round's sum.
        framesEnded = 0;
        ASSERT_EQ(Check("game.rpy", options).result, ReplayCheck::Passed);
        // The end of frame comes once a pass, drawn or not.
        EXPECT_EQ(framesEnded, kPasses);
        EXPECT_EQ(times.passes, kPasses);
        EXPECT_EQ(times.update.size(), (size_t)kPasses);
        // Fast-forward draws the passes whose age is a multiple of 16.
        EXPECT_EQ(times.drawing.size(), drawn ? (size_t)kPasses : (size_t)(kPasses + 15) / 16);
        EXPECT_EQ(times.whole.size(), (size_t)kPasses);
        EXPECT_GT(times.seconds, 0.0);
        EXPECT_GT(times.peakKb, 0);
        EXPECT_LE(MedianOf(times.update), Percentile99Of(times.update));
        EXPECT_LE(Percentile99Of(times.whole), MaxOf(times.whole));
        // The busiest pass is a drawn one, its times within the pass's.
        const PassTimes::Busiest& b = times.busiest;
        EXPECT_TRUE(b.pass >= 0 && b.pass < kPasses) << b.pass;
        EXPECT_GT(b.draws, 0);
        if (!drawn) EXPECT_EQ(b.pass % 16, 0) << b.pass;
        EXPECT_LE(b.update + b.drawing, b.whole);
        // The list of whole times has one entry per pass, so the pass number serves as its index.
        // The list of drawing times is shorter in fast-forward and can't be used in this way.
        EXPECT_EQ(times.whole[b.pass], b.whole);
    }
}

TEST(ReplayCheckFigures, MedianAndNinetyNinthPercentile) {
    // The list is given out of order: the figure is the middle by size, not by place.
    EXPECT_EQ(MedianOf({5, 1, 4, 2, 3}), 3);
    // Without figures the answer is 0, so a caller needn't test for an empty list.
    EXPECT_EQ(MedianOf({}), 0);
    std::vector<int> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    // The 99th smallest of 1 to 100 is 99, so the single largest value is left out. With one value
    // there is nothing to leave out, and it is the answer itself.
    EXPECT_EQ(Percentile99Of(hundred), 99);
    EXPECT_EQ(Percentile99Of({7}), 7);
}

// ---- Traces ------------------------------------------------------------------

ReplayCheckOptions TraceOptionsFor(TraceMode mode, bool drawn = true) {
    ReplayCheckOptions options;
    options.trace = mode;
    // Says whether the passes that get a state line are drawn for it. Undrawn ones have no drawing
    // to record.
    options.traceOptions.drawMarkedPasses = drawn;
    return options;
}

std::vector<std::string> TraceLines(const std::string& replay) {
    std::vector<std::string> lines;
    // Reads the trace beside the replay as it is now. Another Write run replaces it, so the lines
    // must be taken before that.
    EXPECT_EQ(ReadTrace(TracePathFor(replay), &lines), TraceFile::Read) << replay;
    return lines;
}

// The first line of the trace that starts with `start` and holds `part`.
std::string LineWith(const std::vector<std::string>& lines, const std::string& start,
                     const std::string& part) {
    // An empty start or part matches any line, which lets callers search by one of the two alone.
    // When nothing fits, the empty result turns into an empty list in Words.
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos && line.rfind(start, 0) == 0) return line;
    }
    return "";
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST_F(ReplayCheckTest, APlaybackMeetsTheTraceWrittenOfItAndAChangeNamesItsFirstPass) {
    // The recording was made without this sound. It plays back all the same, since the sound
    // changes neither the pilot's input nor the score.
    AreaScript::Install(Script(5));
    const CheckRun written = Check("game.rpy", TraceOptionsFor(TraceMode::Write));
    ASSERT_EQ(written.result, ReplayCheck::Passed) << written.text;
    EXPECT_NE(written.text.find("game.rpy: trace written to game.trace"), std::string::npos) << written.text;
    const std::vector<std::string> lines = TraceLines("game.rpy");
    // A state line every 60 passes, each pass drawn, and the area's end.
    for (int pass = 0; pass < kPasses; pass += kTracePassStep) {
        const std::vector<std::string> state = Words(LineWith(lines, std::to_string(pass) + " state ", ""));
        // The pass, the word state, the score and one more number, eight hashes and the drawing's:
        // 13 words. The last would be a dash if the pass hadn't been drawn.
        ASSERT_EQ(state.size(), 13u) << pass;
        EXPECT_NE(state.back(), "-") << pass;
    }
    EXPECT_NE(LineWith(lines, std::to_string(kPasses) + " end quit ", ""), "");
    const CheckRun same = Check("game.rpy", TraceOptionsFor(TraceMode::Check));
    EXPECT_EQ(same.result, ReplayCheck::Passed) << same.text;
    EXPECT_NE(same.text.find("game.rpy: plays as its trace"), std::string::npos) << same.text;

    // Another sound, a score one less, the same play drawn turned: each
    // departs at its own pass, named with what differs.
    const std::vector<std::string> soundLine = Words(LineWith(lines, "", "se:5"));
    // No such line would leave the list empty, and the next line would then read past its end.
    ASSERT_FALSE(soundLine.empty());
    const std::string soundPass = soundLine[0];
    std::string scored;
    for (const std::string& line : lines) {
        const std::vector<std::string> w = Words(line);
        // The first state that contains the bonus. Earlier ones are equal in both runs, so with a
        // bonus of 999 the departure must fall on this pass, its score lower by one.
        if (w.size() > 2 && w[1] == "state" && std::stoi(w[2]) >= 1000) {
            scored = "pass " + w[0] + ": score " + w[2] + " expected, " + std::to_string(std::stoi(w[2]) - 1) +
                     " played; game state and drawing differ";  // the HUD shows the score
            break;
        }
    }
    ASSERT_NE(scored, "");
    const struct Case {
        const char* name;
        int sound, bonus, direction;
        std::string says;
    } cases[] = {
        {"sound", 6, 1000, ScreenDirection::Normal, "pass " + soundPass + ": sound effect 5 expected, 6 requested"},
        {"score", 5, 999, ScreenDirection::Normal, scored},
        {"drawing", 5, 1000, ScreenDirection::TurnR, "pass 0: drawing differs"},
    };
    for (const Case& c : cases) {
        AreaScript::Install(Script(c.sound, c.bonus));
        // The screen direction is a setting of the start, so the kit is stopped and started again
        // for each case; the trace written before stays on disk.
        StopTestKit();
        TestScreenSettings screen;
        screen.screenDirection = c.direction;
        ASSERT_EQ(StartTestKit(screen), 0);
        KitTestEnableCallLog(false);
        // Only the script or the screen has changed, not the replay file. The result must be
        // TraceDeparts, which shows that the scores in the header aren't what decides first.
        const CheckRun run = Check("game.rpy", TraceOptionsFor(TraceMode::Check));
        EXPECT_EQ(run.result, ReplayCheck::TraceDeparts) << c.name << ": " << run.text;
        EXPECT_NE(run.text.find("game.rpy: departs from its trace at area 0, " + c.says + "\n"),
                  std::string::npos)
            << c.name << ": " << run.text;
    }
}

TEST_F(ReplayCheckTest, AFileWithoutItsTraceFailsAndOneThatDoesNotPlayBackGetsNone) {
    const CheckRun missing = Check("game.rpy", TraceOptionsFor(TraceMode::Check));
    EXPECT_EQ(missing.result, ReplayCheck::NoTrace) << missing.text;
    EXPECT_NE(missing.text.find("game.rpy: has no trace game.trace"), std::string::npos) << missing.text;
    // The file is there, but its one area line has no number. The result is the same as for a
    // missing trace and only the text tells them apart.
    WriteScratchFile("game.trace", {'a', 'r', 'e', 'a', '\n'});
    const CheckRun damaged = Check("game.rpy", TraceOptionsFor(TraceMode::Check));
    EXPECT_EQ(damaged.result, ReplayCheck::NoTrace) << damaged.text;
    EXPECT_NE(damaged.text.find("has a trace damaged or of another kind"), std::string::npos) << damaged.text;

    const std::string wrong = Damaged("wrong.rpy", [&](std::vector<uint8_t>* b) {
        SetWord(b, ReplayHeader::areaEndScore, score + 1);
    });
    // Writing is refused when the playback doesn't match its recording; otherwise a wrong run
    // would become the measure for later ones.
    const CheckRun refused = Check(wrong, TraceOptionsFor(TraceMode::Write));
    EXPECT_EQ(refused.result, ReplayCheck::Mismatch) << refused.text;
    EXPECT_NE(refused.text.find("no trace written"), std::string::npos) << refused.text;
    // An absent file is the proof: not even an empty trace may be left behind.
    EXPECT_FALSE(std::ifstream("wrong.trace").good());
}

// What a trace says of play: its areas, ends and states without their
// drawing (the sounds of the HUD's tally belong to drawn passes).
std::vector<std::string> PlayOf(const std::vector<std::string>& lines) {
    std::vector<std::string> play;
    for (const std::string& line : lines) {
        const std::vector<std::string> w = Words(line);
        // Sound lines are dropped whole, because drawing adds sounds of its own and the lists
        // would differ without any difference in play.
        if (w.size() > 1 && w[1] == "sounds") continue;
        // Cuts the last word, the drawing's hash, from state lines. Area and end lines have none
        // and are kept as they are.
        play.push_back(w.size() > 1 && w[1] == "state" ? line.substr(0, line.rfind(' ')) : line);
    }
    return play;
}

TEST_F(ReplayCheckTest, DrawingTheTracedPassesLeavesPlayAsUndrawn) {
    const std::string demo = std::string(VELKARI_SOURCE_DIR) + "/assets/demos/zqdemo0.rpy";
    // Copied into the scratch folder because the trace is written next to the replay, which must
    // not happen in the source tree.
    WriteScratchFile("demo.rpy", ReadBytes(demo));
    for (const char* replay : {"game.rpy", "demo.rpy"}) {
        // The demo was recorded with the game's own script, the fixture's recording with the
        // test's. The script isn't installed again afterwards, so game.rpy has to come first in
        // the list.
        if (std::string(replay) == "demo.rpy") AreaScript::Restore(savedScript);  // the game's own areas
        ASSERT_EQ(Check(replay, TraceOptionsFor(TraceMode::Write, true)).result, ReplayCheck::Passed) << replay;
        const std::vector<std::string> drawn = TraceLines(replay);
        ASSERT_EQ(Check(replay, TraceOptionsFor(TraceMode::Write, false)).result, ReplayCheck::Passed) << replay;
        const std::vector<std::string> undrawn = TraceLines(replay);
        // Makes sure that the option had an effect. If both runs drew alike, the comparison of
        // play below would prove nothing.
        EXPECT_NE(drawn, undrawn) << replay;
        EXPECT_EQ(PlayOf(drawn), PlayOf(undrawn)) << replay;
    }
}

}  // namespace
