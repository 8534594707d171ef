#include "tools/replaycheck/replay_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "foundation/frame.h"
#include "foundation/replay.h"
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
constexpr int kPasses = kQuitPass + 16;   // with the fade-out

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Word(const std::vector<uint8_t>& bytes, int n) {
    int v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | bytes[4 * n + b];
    return v;
}

void SetWord(std::vector<uint8_t>* bytes, int n, int v) {
    for (int b = 0; b < 4; ++b) (*bytes)[4 * n + b] = (uint8_t)((uint32_t)v >> (8 * b));
}

struct CheckRun {
    int result;
    std::string text;
};

CheckRun Check(const std::string& path, const ReplayCheckOptions& options = ReplayCheckOptions()) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    const int result = CheckReplay(path.c_str(), options, out);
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
        savedScript = AreaScript::Install(AreaScript::Join({
            AreaScript::Wait(60),
            AreaScript::Spawn(EnemyKind::Spikeon, 160, 160, 40),
            AreaScript::Spawn(EnemyKind::Galione, 240, 140, 40),
            AreaScript::Spawn(EnemyKind::Mishalia, 320, 160, 40),
            AreaScript::Add(GameField::score, 1000),
            AreaScript::Wait(kPasses - 61),
            AreaScript::Add(GameField::score, 1),
            AreaScript::Wait(9999),
            AreaScript::End(),
        }));
        static Autopilot pilot;
        StartAutopilot(&pilot, 77);
        game.quitPass = kQuitPass;
        game.pads = [](int) { return SteerAutopilot(&pilot); };
        ASSERT_EQ(RecordScriptedGame(game, "game.rpy").size(), (size_t)kPasses);
        bytes = ReadBytes("game.rpy");
        score = Word(bytes, ReplayHeader::areaEndScore);
    }
    void TearDown() override {
        AreaScript::Restore(savedScript);
        StopTestKit();
        RestoreWorkingDirectory();
    }

    // A copy of the recording with some words changed.
    std::string Damaged(const char* name, const std::function<void(std::vector<uint8_t>*)>& change) {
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
    ASSERT_GE(score, 1001);
    const std::string line = "game.rpy: area 0: quit, score " + std::to_string(score) + " (recorded " +
                             std::to_string(score) + "), " + std::to_string(kPasses) +
                             " passes: ok\n";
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
    const CheckRun missing = Check("missing.rpy");
    EXPECT_EQ(missing.result, ReplayCheck::NotLoaded);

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
    EXPECT_EQ(Check("game.rpy", required).result, ReplayCheck::NotCleared);
    const std::string wrong = Damaged("wrong.rpy", [&](std::vector<uint8_t>* b) {
        SetWord(b, ReplayHeader::areaEndScore, score + 1);
    });
    EXPECT_EQ(Check(wrong, required).result, ReplayCheck::Mismatch);

    // The script ends the area itself: areaState moves from Playing (-1) by
    // the step given, after the time limit has run out when asked.
    const struct Case {
        const char* name;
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
            EXPECT_EQ(run.text.rfind(start, 0), 0u) << run.text;
            const std::string verdict = fails ? ": NOT CLEARED" : ": ok";
            EXPECT_NE(run.text.find(verdict + "\n"), std::string::npos) << run.text;
            ASSERT_EQ(areas.size(), 1u);
            EXPECT_EQ(areas[0].areaState, c.state);
            EXPECT_EQ(areas[0].timeOver, c.timeOver);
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
    for (const auto& c : cases) EXPECT_STREQ(AreaEndName(c.state, c.timeOver), c.name) << c.state;
}

int framesEnded = 0;
void CountedEndFrame() {
    ++framesEnded;
    EndFrame();
}

TEST_F(ReplayCheckTest, TimesEveryPassAndEveryDrawnPass) {
    for (bool drawn : {true, false}) {
        PassTimes times;
        ReplayCheckOptions options;
        options.drawEveryPass = drawn;
        options.times = &times;
        options.endFrame = CountedEndFrame;   // the caller's own end of frame
        framesEnded = 0;
        ASSERT_EQ(Check("game.rpy", options).result, ReplayCheck::Passed);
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
        EXPECT_EQ(times.whole[b.pass], b.whole);
    }
}

TEST(ReplayCheckFigures, MedianAndNinetyNinthPercentile) {
    EXPECT_EQ(MedianOf({5, 1, 4, 2, 3}), 3);
    EXPECT_EQ(MedianOf({}), 0);
    std::vector<int> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(Percentile99Of(hundred), 99);
    EXPECT_EQ(Percentile99Of({7}), 7);
}

}  // namespace
