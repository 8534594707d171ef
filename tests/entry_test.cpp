/*
 * Runs the program's entry point inside the test process on the headless kit, from a scratch
 * directory that holds its own config and data files. The first fixture covers start-up that
 * fails, and one of its tests also launches the built game to read its stderr. The second lets
 * start-up succeed, feeds a scripted list of title menu results to the loop and compares the games
 * and screens that were started. The kit, the config and the flow calls are global, so each
 * fixture sets them up before a test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "flow/entry.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/flow_calls.h"
#include "screens/title_menu.h"
#include "tests/flow_double.h"
#include "tests/foundation_support.h"
#include "tests/run_command.h"

namespace {

class EntryTest : public ::testing::Test {
protected:
    // The program opens its files by relative path, so changing into a scratch directory decides
    // what it finds.
    void SetUp() override {
        EnterScratchDirectory("entry");
        KitUseBackend(KitBackend::Headless);
        KitTestSetMessageBoxAnswer(MessageBoxAnswer::No);   // first run: windowed
        KitTestEnableCallLog(true);
        KitTestClearCallLog();
    }
    void TearDown() override {
        EndLibrary();
        KitTestResetMessageBoxAnswer();
        KitTestEnableCallLog(false);
        KitTestClearCallLog();
        RestoreWorkingDirectory();
    }
};

}  // namespace

TEST_F(EntryTest, MissingDataEndsTheProgramWithAMessageNamingIt) {
    // The cases build on each other: files written for one stay for the next. Each step supplies
    // one more group, so the message moves on from pictures to sounds to demos, which also fixes
    // the order of the checks.
    struct Case {
        bool pictures, sounds;
        const char* named;
    } cases[] = {{false, false, "dat/zq00.dat"},
                 {true, false, "dat/zq02.dat"},
                 {true, true, "dat/zqdemo0.rpy"}};   // music missing too: it only plays silent
    for (const Case& c : cases) {
        if (c.pictures) WriteTestPicturePack();
        if (c.sounds) WriteTestSoundPacks();
        // Boxes and shut-downs of the previous case would otherwise be counted again.
        KitTestClearCallLog();
        EXPECT_EQ(WinMain(), -1) << c.named;
        std::vector<std::string> boxes = LoggedCalls("ShowMessageBox");
        ASSERT_FALSE(boxes.empty());
        // The last box is the one to look at, since the first-run question is logged as a box too.
        EXPECT_NE(boxes.back().find(c.named), std::string::npos) << boxes.back();
        // The kit was started, so it is shut down before the end.
        EXPECT_EQ(LoggedCalls("EndLibrary").size(), 1u);
        // Start-up gave up before anything reached a message loop.
        EXPECT_TRUE(LoggedCalls("ProcessMessages").empty());
    }
}

namespace {

namespace fs = std::filesystem;

// Every start-up box is also written to stderr in UTF-8: started without a
// display, the game would otherwise end with status 255 and say nothing. The
// built game runs here on the build's data without its demos.
TEST_F(EntryTest, StartUpMessagesAlsoReachStderr) {
    fs::create_directory("dat");
    // Links every data file except the demos, so that under the dummy driver start-up gets through
    // the other files, stops at the first demo and the process ends by itself.
    for (const fs::directory_entry& file : fs::directory_iterator(VELKARI_GAME_DIR "/dat"))
        if (file.path().filename().string().rfind("zqdemo", 0) != 0)
            fs::create_symlink(file.path(), fs::path("dat") / file.path().filename());
    const struct {
        const char* videoDriver;
        std::vector<std::string> texts;
    } cases[] = {
        {"dummy", {"ふるすくりーんできどーしまスカ？", "dat/zqdemo0.rpy is missing or damaged."}},
        {"no-such-video-driver", {"DirectX初期化に失敗しました"}},
    };
    for (const auto& c : cases) {
        // Without a config file each case starts as a first run and asks its question.
        fs::remove(kConfigFileName);
        std::string err;
        // The order of the redirections matters: stderr is first joined to the captured pipe, and
        // only then is stdout thrown away. The other way round both would be lost.
        const std::string command = std::string("SDL_VIDEODRIVER=") + c.videoDriver +
                                    " SDL_AUDIODRIVER=dummy '" VELKARI_GAME_DIR "/zolve64' 2>&1 >/dev/null";
        // The entry point returns -1, and the shell sees only its low eight bits, 255.
        EXPECT_EQ(RunCommand(command, &err), 255) << c.videoDriver;
        for (const std::string& text : c.texts)
            EXPECT_NE(err.find(text), std::string::npos) << c.videoDriver << ": " << err;
    }
}

// The real start-up over the game's data files, with the title menu, the
// screens and the games stood in for: each game started is logged with the
// continue count it saw.
class TitleLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterScratchDirectory("title_loop");
        fs::create_directory("dat");
        for (const fs::directory_entry& file : fs::directory_iterator(VELKARI_GAME_DIR "/dat")) {
            // The demos are the tests' own: the build's would answer for missing ones.
            if (file.path().filename().string().rfind("zqdemo", 0) == 0) continue;
            fs::create_symlink(file.path(), fs::path("dat") / file.path().filename());
        }
        // The settings go through a file because the program loads its config at start-up. Area 3
        // and count 5 are the values the expected game lines below start from, and having a file
        // at all avoids the first-run question.
        SetDefaultConfig();
        SetConfigValue(ConfigWord::screenMode, 1);
        SetConfigValue(ConfigWord::continueArea, 3);
        SetConfigValue(ConfigWord::continueCount, 5);
        ASSERT_GT(SaveConfigFile(kConfigFileName, 99), 0);
        KitUseBackend(KitBackend::Headless);
        KitTestEnableCallLog(true);
        KitTestClearCallLog();
        FlowDouble::Install();
        // Logs area, flags and the continue count at the moment the game starts, then runs the
        // test's hook, so a hook acts while the program is up and running.
        gFlowCalls.runGame = [](int area, int flags) {
            games.push_back("runGame(" + std::to_string(area) + "," + std::to_string(flags) +
                            ") continues " +
                            std::to_string(GetConfigValue(ConfigWord::continueCount)));
            if (onGame) onGame();
            return 0;
        };
        games.clear();
        onGame = nullptr;
        // Start-up checks every demo, so all of them must exist and be valid before a test changes
        // one.
        for (int n = 0; n < kDemoReplays; ++n) WriteDemo(n, 0);
    }
    void TearDown() override {
        onGame = nullptr;
        FlowDouble::Remove();
        EndLibrary();
        KitTestEnableCallLog(false);
        KitTestClearCallLog();
        RestoreWorkingDirectory();
    }

    // Overwrites demo n with a fresh recording that holds nothing but the given last area.
    // Recording has to begin first, since the header value is written into the recording that is
    // then saved.
    static void WriteDemo(int n, int lastArea) {
        BeginReplayRecording();
        SetReplayValue(ReplayHeader::lastArea, lastArea);
        ASSERT_TRUE(SaveReplayFile(("dat/zqdemo" + std::to_string(n) + ".rpy").c_str()));
    }

    // Counts the log entries that begin with the given text. Callers include the opening bracket
    // so that a longer function name does not match.
    static int Count(const char* call) {
        int n = 0;
        for (const std::string& c : KitTestCallLog()) n += c.rfind(call, 0) == 0;
        return n;
    }

    // Static because the runGame replacement captures nothing and so cannot reach the fixture
    // object.
    static std::vector<std::string> games;
    static std::function<void()> onGame;   // runs inside each game started
};

std::vector<std::string> TitleLoopTest::games;
std::function<void()> TitleLoopTest::onGame;

TEST_F(TitleLoopTest, EachChoiceStartsItsGameAndTheLoopGoesBackToTheMenu) {
    // Twelve visits to the menu. 9 and -2 match no choice: they start nothing and the menu comes
    // back.
    FlowDouble::titleResults = {TitleResult::Continue, TitleResult::Continue,  TitleResult::NewGame,
                                TitleResult::Continue, TitleResult::Mission,   TitleResult::SoloVoyage,
                                TitleResult::Destiny13, TitleResult::Records,  9,
                                -2,                    TitleResult::Config,    TitleResult::Exit};
    EXPECT_EQ(WinMain(), 0);
    // The saved count 5 becomes 6 and 7 with two continues. A new game sets it to 0, so the next
    // continue gives 1, and the other modes start at 0 again. The flags all contain 1; a new game
    // adds 256, the mission 2, solo voyage 512 and Destiny13 1024.
    EXPECT_EQ(games, (std::vector<std::string>{
                         "runGame(3,1) continues 6", "runGame(3,1) continues 7",
                         "runGame(0,257) continues 0", "runGame(3,1) continues 1",
                         "runGame(3,3) continues 0", "runGame(0,513) continues 0",
                         "runGame(0,1025) continues 0"}));
    // The splash appears once, however often the menu is shown.
    EXPECT_EQ(FlowDouble::log, (std::vector<std::string>{"splash", "records", "config(0)"}));
    EXPECT_EQ(Count("EndLibrary("), 1);
    EXPECT_FALSE(KitTestRestartRequested());
}

TEST_F(TitleLoopTest, ContinueTwiceFromANewGameCountsUpToTwo) {
    // The new game drops the 5 read from the file, so the two continues count 1 and 2. Closed ends
    // the loop just as Exit does.
    FlowDouble::titleResults = {TitleResult::NewGame, TitleResult::Continue, TitleResult::Continue,
                                TitleResult::Closed};
    EXPECT_EQ(WinMain(), 0);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[2], "runGame(3,1) continues 2");
}

// A continue count from the file at the largest value holds there, and the
// next load keeps it.
TEST_F(TitleLoopTest, ContinueAtTheLimitOfTheFileHoldsThere) {
    // Adding one to this value would overflow a signed int, so the count has to be held and not
    // wrapped.
    SetConfigValue(ConfigWord::continueCount, INT32_MAX);
    ASSERT_GT(SaveConfigFile(kConfigFileName, 99), 0);
    FlowDouble::titleResults = {TitleResult::Continue, TitleResult::Continue, TitleResult::Exit};
    EXPECT_EQ(WinMain(), 0);
    const std::string game = "runGame(3,1) continues " + std::to_string(INT32_MAX);
    EXPECT_EQ(games, (std::vector<std::string>{game, game}));
    ASSERT_GT(SaveConfigFile(kConfigFileName, 99), 0);
    // Cleared in memory first, so the value checked below can only have come from the file.
    SetConfigValue(ConfigWord::continueCount, 0);
    ASSERT_GT(LoadConfig(), 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::continueCount), INT32_MAX);
}

TEST_F(TitleLoopTest, DemosPlayInTurnFromTheirLastAreaAtMostFour) {
    WriteDemo(0, 2);
    WriteDemo(1, 5);
    WriteDemo(2, 0);
    FlowDouble::titleResults = {TitleResult::Demo, TitleResult::Demo, TitleResult::Demo,
                                TitleResult::Demo, TitleResult::Exit};
    EXPECT_EQ(WinMain(), 0);
    // Last area 2 starts at 2, 5 is capped to 4, and 0 stays 0. The fourth choice goes round to
    // the first demo again. The continue count keeps its 5 throughout, as a demo is not a
    // continue.
    EXPECT_EQ(games, (std::vector<std::string>{
                         "runGame(2,225) continues 5", "runGame(4,225) continues 5",
                         "runGame(0,225) continues 5", "runGame(2,225) continues 5"}));
}

TEST_F(TitleLoopTest, ADemoUnreadableAfterStartUpEndsTheProgram) {
    WriteDemo(0, 1);
    // The file disappears while the first demo runs, after the start-up check has passed.
    onGame = [] { fs::remove("dat/zqdemo1.rpy"); };
    FlowDouble::titleResults = {TitleResult::Demo, TitleResult::Demo, TitleResult::NewGame};
    // The second demo cannot be loaded, so the loop ends and the new game is never reached. The
    // result is still 0, unlike a failed start-up.
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(games, (std::vector<std::string>{"runGame(1,225) continues 5"}));
    EXPECT_EQ(Count("EndLibrary("), 1);
    // There is no demo file with this number.
    EXPECT_EQ(RunDemo(3), -1);
}

// The demos are checked with the other data files: one that is missing or
// damaged ends start-up with the box naming it, before anything is shown.
TEST_F(TitleLoopTest, AMissingOrDamagedDemoEndsStartUpWithABoxNamingIt) {
    struct Case {
        int demo;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {1, [](const std::string& path) { fs::remove(path); }},
        {0, [](const std::string& path) { fs::resize_file(path, 200); }},
        {2, [](const std::string& path) { WriteScratchFile(path, std::vector<uint8_t>(29252, 0x11)); }},
        {1, [](const std::string& path) {
             // This file is saved in the normal way and only its difficulty is out of range, so
             // the check has to look at header values as well as at size and form.
             BeginReplayRecording();
             SetReplayValue(ReplayHeader::difficulty, 9);
             ASSERT_TRUE(SaveReplayFile(path.c_str()));
         }},
    };
    for (const Case& c : cases) {
        // Repairs what the previous case damaged, leaving exactly one bad demo.
        for (int n = 0; n < kDemoReplays; ++n) WriteDemo(n, 0);
        const std::string path = "dat/zqdemo" + std::to_string(c.demo) + ".rpy";
        c.damage(path);
        KitTestClearCallLog();
        FlowDouble::log.clear();
        EXPECT_EQ(WinMain(), -1) << path;
        std::vector<std::string> boxes = LoggedCalls("ShowMessageBox");
        // The config file exists, so no first-run question adds a second box.
        ASSERT_EQ(boxes.size(), 1u) << path;
        EXPECT_NE(boxes[0].find(path), std::string::npos) << boxes[0];
        EXPECT_TRUE(FlowDouble::log.empty()) << "no splash";
        EXPECT_TRUE(games.empty());
        EXPECT_EQ(Count("EndLibrary("), 1);
    }
}

// A music track that is missing or cannot be decoded plays nothing; the
// program starts all the same and the other tracks play.
TEST_F(TitleLoopTest, AMissingOrUndecodableTrackPlaysSilentAndStartUpGoesOn) {
    fs::remove("dat/zqbgm05.ogg");
    // The file is a link to the build's data. It has to be removed before the next line writes, or
    // the write would follow the link and overwrite the real track.
    fs::remove("dat/zqbgm07.ogg");
    WriteScratchFile("dat/zqbgm07.ogg", std::vector<uint8_t>(5000, 0x4f));
    static std::vector<int64_t> loudness;
    // Static, so results of an earlier run in the same process have to be dropped.
    loudness.clear();
    onGame = [] {
        SetConfigValue(ConfigWord::bgmVolume, 100);
        // Measured from within a game, while the sound system is up. The audible track comes last
        // so that none of its sound can carry over into the two silent measurements.
        for (int track : {5, 7, 4}) {
            PlayBgm(track);
            UpdateBgmFades();
            std::vector<int16_t> stereo(2 * 22050);
            KitTestMixAudio(stereo.data(), 22050);
            int64_t sum = 0;
            // Adds up absolute values, since the positive and negative halves of a wave would
            // cancel out. Silence gives exactly 0.
            for (int16_t v : stereo) sum += v < 0 ? -v : v;
            loudness.push_back(sum);
            PlayBgm(-1);
            // Gives the stopped track time to fade before the next one is measured.
            for (int i = 0; i < 60; ++i) UpdateBgmFades();
        }
    };
    FlowDouble::titleResults = {TitleResult::NewGame, TitleResult::Exit};
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(LoggedCalls("ShowMessageBox").empty());
    EXPECT_EQ(games.size(), 1u);
    ASSERT_EQ(loudness.size(), 3u);
    EXPECT_EQ(loudness[0], 0) << "track 5 is missing";
    EXPECT_EQ(loudness[1], 0) << "track 7 is not Ogg Vorbis";
    EXPECT_GT(loudness[2], 0) << "track 4 plays";
}

TEST_F(TitleLoopTest, DisplaySettingChangeRestartsTheProgramAfterShutDown) {
    FlowDouble::titleResults = {TitleResult::Config, TitleResult::Config, TitleResult::NewGame};
    // A result of 0 goes back to the menu; 1 asks for a restart and leaves the loop, so the
    // NewGame in the list is never taken.
    FlowDouble::configResults = {0, 1};  // the second visit changes the screen mode
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(games.empty());  // the restart request ends the loop
    EXPECT_TRUE(KitTestRestartRequested());
    const std::vector<std::string>& log = KitTestCallLog();
    // -1 means not found. The two checks below therefore prove that both calls were made and that
    // the kit was shut down before the restart was requested.
    ptrdiff_t end = -1, restart = -1;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind("EndLibrary(", 0) == 0) end = (ptrdiff_t)i;
        if (log[i].rfind("RequestRestartAfterExit(", 0) == 0) restart = (ptrdiff_t)i;
    }
    EXPECT_GE(end, 0);
    EXPECT_GT(restart, end);
}

TEST_F(TitleLoopTest, CancelledFirstRunQuestionEndsBeforeTheKitStarts) {
    // Without the config file the question is asked again.
    fs::remove(kConfigFileName);
    KitTestSetMessageBoxAnswer(MessageBoxAnswer::Cancel);
    EXPECT_EQ(WinMain(), -1);
    KitTestResetMessageBoxAnswer();
    EXPECT_EQ(Count("InitLibrary("), 0);
    EXPECT_TRUE(FlowDouble::log.empty());
}

}  // namespace
