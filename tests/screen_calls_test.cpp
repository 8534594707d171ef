// Every screen outside the area loop, run from a script of inputs through
// its states, checked call by call against the log kept in
// tests/data/screen_calls: the first kit call that differs is named by
// screen, frame and call number. The logs are remade on purpose only, with
// VELKARI_REMAKE_CALL_LOGS=1 (README, Screen call logs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/world/world.h"
#include "flow/flow_calls.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/replay.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/area_intro.h"
#include "screens/config_menu.h"
#include "screens/doll_select.h"
#include "screens/doll_shop.h"
#include "screens/pause_menu.h"
#include "screens/question.h"
#include "screens/records_browser.h"
#include "screens/results.h"
#include "screens/talk_scene.h"
#include "screens/title_menu.h"
#include "tests/screen_call_log.h"
#include "tests/screen_script.h"

namespace {

namespace R = RawInputBits;
namespace F = GameField;
using ScreenScript::Hold;
using ScreenScript::Presses;
using ScreenScript::Sequence;
using Script = std::function<int(int)>;

// Raw key bits, not game actions. A script returns one pad value per frame, so keys pressed
// together are joined with |, as the key assignment run does with two keys.
constexpr int kShot = R::KeyZ, kMana = R::KeyX;
constexpr int kUp = R::Up, kDown = R::Down, kLeft = R::Left, kRight = R::Right;
constexpr int kLive = 40;   // a full screen's fade-in is over

// One scripted run of a screen: what is set up before it opens, the raw
// pads of each frame, the screen itself and what it returns.
struct ScreenRun {
    // It names the gtest case as well, so two runs must not share a name: they would also share
    // one log file.
    const char* name;        // also the log's name: tests/data/screen_calls/<name>.log
    // Only the log's text carries this. A comparison looks at the parsed frames, so rewording it
    // fails no test, but the next remake sees a different text and writes the file again.
    const char* states;      // what the script goes through, for the log's first line
    int screenDirection;
    int step;                // 1: every frame recorded; n: frame 0, every n-th and the last
    // Called from the test body, after the fixture has reset the shared state, so what it sets is
    // what the screen finds. What it draws is cleared from the call log before the screen opens.
    void (*setUp)();
    // Asked by frame number, counted from the opening of the screen. nullptr makes an empty
    // function, for a run that presses nothing.
    Script pads;
    int (*run)();
    // What run must return. A script that leaves the screen by another way gives another value and
    // fails before any log is compared or written.
    int result;
    // The default lets a row leave this out. Only doll_shop_limit gives a value: it is closed at
    // pump 260 and expects -1 as its result.
    int closeAtPump = -1;    // a screen that cannot be left is closed here
};

// ---- Set-ups ---------------------------------------------------------------

void Nothing() {}

// Something to draw over: the area map, captured as the area loop does.
void CaptureAPicture() {
    // The blend is set before anything is drawn, so the picture does not depend on what was set
    // earlier. The capture comes last, since it takes what has been drawn up to then.
    SetBlend(0, 255);
    DrawSprite(240, 300, 123);
    DrawFieldRect(40, 40, 200, 90, MakeColor(200, 60, 60), 1);
    CaptureScreen();
}

// 0x1F sets the five lowest bits.
void EveryClear() { SetConfigValue(ConfigWord::clearedFlags, 0x1F); }

void MissionRecords() {
    SetConfigValue(ConfigWord::difficulty, 1);
    SetConfigValue(ConfigWord::continueArea, 1);
    SetConfigValue(ConfigWord::areasReached + 1, 4);
    for (int a = 0; a < 4; ++a) {
        // Four neighbouring entries, from offset 6 to 9, each with its own value: 4567890,
        // 4566779, 4565668 and 4564557. A record shown in the wrong row therefore changes the log.
        SetConfigValue(ConfigWord::missionBest + 6 + a, 4567890 - 1111 * a);
        SetConfigValue(ConfigWord::bestGems + 6 + a, 1234 + a);
    }
}

void Volumes() {
    // Three different volumes, so that a value shown or changed at the wrong item can be told from
    // the right one.
    SetConfigValue(ConfigWord::voiceVolume, 50);
    SetConfigValue(ConfigWord::bgmVolume, 64);
    SetConfigValue(ConfigWord::seVolume, 3);
}

void InGameConfig() {
    Volumes();
    CaptureAPicture();
}

// A game between areas: dolls in stock and some bought.
void GameInArea(int area, int flags, int gems) {
    // The state is created first and the values below are laid over it. Callers that need other
    // values, as the shop set-ups do, write them after this function returns.
    CreateGameState(Difficulty::Allemande);
    SetGameValue(F::gameFlags, flags);
    SetGameValue(F::area, area);
    SetGameValue(F::gems, gems);
    // The purchases are kept in the replay header, not among the game values, so they are written
    // here for each doll. This must come before the single purchase of doll 3 below, which it
    // would otherwise wipe out.
    for (int d = 0; d < kDollCount; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, 0);
    // Indexed by doll: 0, 3, 4, 5 and 8 are in stock and 1, 2, 6 and 7 are not, so the dolls in
    // stock are not all neighbours. Doll 4's 999 gives a three-digit count.
    const int stock[] = {2, 0, 0, 1, 999, 1, 0, 0, 3};
    for (int d = 0; d < 9; ++d) SetGameValue(F::dollStock + d, stock[d]);
    SetReplayValue(ReplayHeader::dollPurchases + 3, 1);
    SetGameValue(F::nextDoll, 3);
}

void SelectGame() { GameInArea(2, GameFlag::Base, 500); }
void SoloVoyageSelect() {
    // Two bits set, for the two clears this run is about.
    SetConfigValue(ConfigWord::clearedFlags, 0x3);
    GameInArea(0, GameFlag::Base | GameFlag::SoloVoyage, 0);
}
// Enough gems for doll 1 but not then for doll 5; doll 0 at the stock cap.
void ShopGame() {
    GameInArea(2, GameFlag::Base, 700);
    // GameInArea gives doll 0 a stock of 2, so this cap is already reached for it, while doll 1
    // starts from 0.
    SetGameValue(F::stockCap, 2);
}
void ShopSceneOne() { GameInArea(1, GameFlag::Base, 2000); }
// Area 5: the run's 112 purchases made, no doll left in stock.
void ShopAtTheLimit() {
    SetConfigValue(ConfigWord::clearedFlags, 0x1);
    GameInArea(5, GameFlag::Base | GameFlag::SoloVoyage, 60000);
    // Runs after GameInArea because it replaces the stock and purchases written there. Eight dolls
    // with 14 purchases each make 8 * 14 = 112; the rest have none.
    for (int d = 0; d < kDollCount; ++d) {
        SetGameValue(F::dollStock + d, 0);
        SetReplayValue(ReplayHeader::dollPurchases + d, d < 8 ? 14 : 0);
    }
}

// A finished game: score, statistics and the dolls lost, in the replay buffer.
void FinishedGame(int flags, int area, int continues) {
    SetConfigValue(ConfigWord::continueCount, continues);
    SetConfigValue(ConfigWord::runSeconds, 3725);
    SetConfigValue(ConfigWord::playSeconds, 1234);
    // Entries are three words apart and the score is the first word of each: offsets 32, 35, 38
    // and 41 get 20000000, 17000000, 14000000 and 11000000. The game's score of 12345678 lies
    // between the last two.
    for (int i = 0; i < 4; ++i) SetConfigValue(ConfigWord::scoreTable + 32 + 3 * i, 20000000 - 3000000 * i);
    CreateGameState(1);
    SetGameValue(F::gameFlags, flags);
    SetGameValue(F::score, 12345678);
    SetGameValue(F::area, area);
    SetGameValue(F::gems, 4321);
    SetGameValue(F::nextDoll, 2);
    // Recording is begun before the values are pushed and before the header fields below are
    // filled, so the buffer is in use when they are written.
    BeginReplayRecording();
    for (int i = 0; i < 200; ++i) PushReplayValue(0);
    // Twenty entries, matching the miss count set next. The dolls run from 0 to 12 and then from 0
    // to 6 again; entry 7 holds -1 in place of a doll, so doll 7 does not occur in the list.
    for (int m = 0; m < 20; ++m) SetMissDoll(m, m == 7 ? -1 : m % 13);
    SetReplayValue(ReplayHeader::misses, 20);
    SetReplayValue(ReplayHeader::shootDowns, 812);
    SetReplayValue(ReplayHeader::gemsCollected, 9876);
    // One score for each area up to the last, and never more than six: area 4 fills entries 0 to 4
    // with 1000000 to 5000000, while area 6 stops at entry 5.
    for (int a = 0; a <= area && a < 6; ++a) SetReplayValue(ReplayHeader::areaEndScore + a, 1000000 * (a + 1));
}

void ResultsWithOffer() { FinishedGame(GameFlag::Base, 4, 0); }
void ResultsRefused() { FinishedGame(GameFlag::Base | GameFlag::Mission, 2, 3); }
void ResultsFilesFull() {
    FinishedGame(GameFlag::Base | GameFlag::Destiny13, 6, 0);
    // Saves the same finished game into slots 0 to 99, leaving none free for the results screen.
    // ASSERT_TRUE returns from the function it stands in, which is why a set-up that uses it has
    // to return void.
    for (int slot = 0; slot < 100; ++slot) ASSERT_TRUE(SaveReplay(slot));
}

void RecordTables() {
    FinishedGame(GameFlag::Base, 3, 0);
    // Bits 0, 6 and 9.
    SetConfigValue(ConfigWord::clearedFlags, 0x1 | (1 << 6) | (1 << 9));
    // Rows are three words long, so row 1 starts at word 3 and this is its third word. Two numbers
    // are packed into it: 6 in the low 16 bits and 250 above them, 16384006 in all.
    SetConfigValue(ConfigWord::scoreTable + 3 * 1 + 2, 6 + (250 << 16));   // EURIDICE row 1
    SetConfigValue(ConfigWord::scoreTable + 3 * 1, 765432);
    SetConfigValue(ConfigWord::scoreTable + 3 * 0, 9876543);
    SetConfigValue(ConfigWord::scoreTable + 3 * 0 + 1, 321);
    SetConfigValue(ConfigWord::soloVoyageBest + 4 * 2 + 1, 345678);
    SetConfigValue(ConfigWord::destiny13Best + 3, 99999);
}

// Replays in slots 0, 1 and 3: one of an older version, one whose ratio
// is above 10000, one with lost dolls and three scored areas.
void SavedReplays() {
    RecordTables();
    // Indexed by slot. The 0 only fills the place of slot 2, which the loop leaves out so that the
    // list has a gap between its files.
    const int dates[] = {20261231, 20260102, 0, 20250707};
    // One replay buffer serves all three saves, so each field that differs between the slots is
    // written again on each pass. What FinishedGame put in the buffer is set once, before the
    // loop.
    for (int slot : {0, 1, 3}) {
        SetReplayValue(ReplayHeader::version, slot == 1 ? 102 : 103);
        SetReplayValue(ReplayHeader::date, dates[slot]);
        // Slots 0, 1 and 3 get 1234567, 2469134 and 4938268, so each file can be told by its
        // score.
        SetReplayValue(ReplayHeader::finalScore, 1234567 * (slot + 1));
        SetReplayValue(ReplayHeader::difficulty, slot);
        SetReplayValue(ReplayHeader::lastArea, slot == 3 ? 6 : 2);
        // Gives 0 and 120 for slots 0 and 1, and 10345 for slot 3.
        SetReplayValue(ReplayHeader::slowFrameRatio, slot == 3 ? 10345 : 120 * slot);
        SetReplayValue(ReplayHeader::gameFlags, slot == 3 ? GameFlag::Base | GameFlag::SoloVoyage : GameFlag::Base);
        ASSERT_TRUE(SaveReplay(slot));
    }
}

// A playback stands in for the game: it draws over the whole screen, as an
// area would, and comes back.
int PlaybackStandIn(int, int) {
    // The clip is opened to the whole screen before drawing, or the rectangle could be cut to
    // whatever the caller had set. Neither clip nor blend is put back, so the records browser
    // comes back to them as they are left here.
    SetClipRect(0, 0, 800, 600);
    SetBlend(0, 255);
    DrawRect(0, 0, 800, 600, MakeColor(90, 40, 40), 1);
    FlipScreen();
    return 0;
}

// ---- Scripts ---------------------------------------------------------------

// Presses 8 frames apart from `start`, each held for 2 frames.
Script Slow(int start, const std::vector<int>& presses) {
    // The presses are copied into the returned function, which is kept in kRuns long after the
    // argument is gone. With start 40, frames 40 and 41 give the first press, 42 to 47 give
    // nothing, and 48 and 49 give the second. A 0 in the list is a pause of 8 frames.
    return [=](int frame) {
        const int k = (frame - start) / 8;
        // These tests stand before the lookup because they keep k inside the list: a frame before
        // start may give a negative k, and one after the last press gives a k beyond the end.
        if (frame < start || k >= (int)presses.size() || (frame - start) % 8 > 1) return 0;
        return presses[k];
    };
}

// ---- The runs --------------------------------------------------------------

const ScreenRun kRuns[] = {
    {"splash", "left alone: fade-in, the voice, the hold and the fade-out after 180 frames", 0, 1, Nothing,
     Hold(kShot, 4, 12), [] { return ShowSplash(); }, 0},
    {"splash_skipped", "SHOT released once live: the fade-out at once", 0, 1, Nothing,
     Sequence(kLive + 10, {kShot}), [] { return ShowSplash(); }, 0},
    {"title_items", "no clears: the fourth item hidden, the cursor over the items, MANA ACTION to EXIT, EXIT",
     0, 5, Nothing,
     Slow(kLive, {kDown, kDown, kDown, kUp, kUp, kMana, kUp, kDown, kShot}),
     [] { return RunTitleMenu(); }, TitleResult::Exit},
    {"title_destiny13", "every clear: the special item, DESTINY13, the difficulty sub-menu to DOOMSDAY, back and chosen",
     0, 5, EveryClear,
     Presses({Slow(kLive, {kUp, kUp, kUp, kUp, kShot, kDown, kShot, kUp, kUp}),
              Slow(kLive + 112, {kMana, kShot, kShot})}),
     [] { return RunTitleMenu(); }, TitleResult::Destiny13},
    {"title_mission", "the mission item, its difficulty, the mission list with records and a mission chosen",
     0, 5, MissionRecords,
     Slow(kLive, {kDown, kDown, kShot, kUp, kDown, kShot, kDown, kDown, kUp, kMana, kShot, kDown, kShot}),
     [] { return RunTitleMenu(); }, TitleResult::Mission},
    {"config_title", "title form: every item, values changed and put back, the volume samples, EXIT",
     0, 1, Volumes,
     Sequence(kLive, {kUp, kUp, kRight, kLeft, kUp, kRight, kLeft, kUp, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kLeft, kRight,
                      kUp, kRight, kLeft, kRight, kUp, kRight, kLeft, kUp, kRight, kLeft, kUp, kLeft, kRight, kUp,
                      kRight, kRight, kLeft, kLeft, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
                      kShot}),
     [] { return RunConfigMenu(0); }, 0},
    {"config_key_assign", "KEY ASSIGN: a key taken by SHOT, a direction and two keys refused, DEFAULT SETTING, EXIT",
     0, 1, Nothing,
     Sequence(kLive, {kUp, kShot, kDown, R::KeyA, kDown, R::KeyS | R::Left, R::KeyS | R::KeyD, R::KeyQ, kDown,
                      kDown, kDown, R::KeyA, kDown, kShot, kDown, kShot}),
     [] { return RunConfigMenu(0); }, 0},
    {"config_turn_l", "TURN L: no help line for the items, KEY ASSIGN's all the same; EXIT", 2, 1, Nothing,
     Sequence(kLive, {kUp, kShot, kDown, kUp, kShot, kDown, kShot}), [] { return RunConfigMenu(0); }, 0},
    {"config_in_game", "in-game form over the captured screen: items 0 to 4 skipped, BGM changed, EXIT",
     0, 1, InGameConfig,
     Sequence(4, {kDown, kUp, kUp, kUp, kRight, kUp, kLeft, kDown, kDown, kDown, kShot}),
     [] { return RunConfigMenu(1); }, 0},
    {"pause_menu", "the cursor round the items, CONFIG MENU and back, CONTINUE GAME", 0, 1, InGameConfig,
     Presses({Hold(R::KeyEsc, 0, 6), Sequence(8, {kDown, kDown, kUp, kDown, kShot}),
              Sequence(40, {kShot, kUp, kUp, kShot})}),
     [] { return RunPauseMenu(); }, PauseResult::ContinueGame},
    {"pause_menu_turn_r", "TURN R: no help line; RETURN TITLE", 1, 1, CaptureAPicture,
     Sequence(4, {kUp, kShot}), [] { return RunPauseMenu(); }, PauseResult::ReturnTitle},
    {"doll_select", "dolls in stock: the ring turned both ways, SHOT", 0, 2, SelectGame,
     Sequence(kLive, {kRight, kRight, kLeft, kDown, kUp, kDown, kDown, kShot}), [] { return RunDollSelect(); }, 5},
    {"doll_select_solo_voyage", "SOLO VOYAGE with two clears: ten dolls offered", 0, 3, SoloVoyageSelect,
     Sequence(kLive, {kLeft, kShot}), [] { return RunDollSelect(); }, 9},
    {"doll_shop", "area 2: the keeper walks in, a doll bought, one too dear, one at its cap, leaving", 0, 2,
     ShopGame, Sequence(kLive + 30, {kRight, kShot, kDown, kShot, kShot, kUp, kLeft, kShot, kLeft, kMana}),
     [] { return RunDollShop(); }, 0},
    {"doll_shop_area1", "area 1: the keeper's scene with both lines to its end, then leaving at once", 0, 2,
     ShopSceneOne, Hold(kMana, 700, 702), [] { return RunDollShop(); }, 0},
    {"doll_shop_limit", "area 5 in SOLO VOYAGE: the scene cut short, 112 bought: refused, no stock: no way out",
     0, 2, ShopAtTheLimit, Sequence(120, {kShot, 0, 0, 0, 0, 0, 0, 0, 0, 0, kShot, kRight, kShot, kMana}),
     [] { return RunDollShop(); }, -1, 260},
    {"area_intro_1", "area 1: the route, the heading and the title left to run out", 0, 3, Nothing, nullptr,
     [] { return ShowAreaIntro(1); }, 0},
    {"area_intro_3", "area 3: the pre-scene's panels run out, the intro cut short by SHOT", 0, 3, Nothing,
     Sequence(420, {kShot}), [] { return ShowAreaIntro(3); }, 0},
    {"area_intro_4", "area 4: the pre-scene with its voice leaves by itself, the intro cut short", 0, 3, Nothing,
     Sequence(480, {kShot}), [] { return ShowAreaIntro(4); }, 0},
    {"area_intro_5", "area 5: no pre-scene; the heading further left, cut short", 0, 3, Nothing,
     Sequence(150, {kShot}), [] { return ShowAreaIntro(5); }, 0},
    {"talk_scene", "over the captured screen: panels run out, SHOT moves on, the last ends with a veil", 0, 1,
     CaptureAPicture, Presses({Sequence(320, {kShot, kShot, kShot}), Sequence(700, {kShot, kShot})}),
     [] { return ShowTalkScene(); }, 0},
    {"ending", "every scene with its fades and voices, the staff pictures fading, the last one left by SHOT", 0, 1,
     Nothing,
     Presses({Sequence(600, {kShot}), Sequence(700, {kShot}), Sequence(800, {kShot}), Sequence(900, {kShot}),
              Sequence(1000, {kShot}), Sequence(1900, {kShot})}),
     [] { return ShowEnding(); }, 0},
    {"results_offer", "a new record, the mosaic filling, YES, NO, YES, saved: COMPLETED", 0, 2, ResultsWithOffer,
     Sequence(kLive + 60, {kShot, kLeft, kRight, kLeft, kShot}), [] { return ShowResults(); }, 0},
    {"results_refused", "a mission with continues: REPLAY RECORD REFUSED, SHOT leaves", 0, 2, ResultsRefused,
     Sequence(kLive + 60, {kLeft, kShot}), [] { return ShowResults(); }, 0},
    {"results_files_full", "DESTINY13 complete, every slot taken: RECORD ERROR, MANA ACTION leaves", 0, 2,
     ResultsFilesFull, Sequence(kLive + 60, {kMana}), [] { return ShowResults(); }, 0},
    {"records_tables", "every tab: the score tables, ETCETERA with rows opened, REPLAY with no file; leaving", 0, 1,
     RecordTables,
     Presses({Slow(kLive, {kRight, kRight, kRight, kRight, kDown, kDown, kDown, kUp}),
              Slow(kLive + 80, {kRight, 0, 0, 0, 0, 0, 0, kRight, kMana})}),
     [] { return RunRecordsBrowser(); }, 0},
    {"records_replays", "the scan, the list; an old version opened: its areas, DELETE answered NO, playing refused; "
                        "a replay played from area 1; one deleted and the slots scanned again",
     0, 1, SavedReplays,
     Presses({Sequence(kLive, {kLeft}),
              Slow(kLive + 50, {kDown, kDown, kUp, kShot, kDown, kDown, kUp, kRight, kShot, kRight, kShot, kLeft, kShot,
                                kMana, kUp, kShot, kDown, kShot, kMana, kDown, kDown, kShot, kRight, kShot, kLeft,
                                kShot, 0, 0, 0, 0, 0, 0, 0, kMana})}),
     [] { return RunRecordsBrowser(); }, 0},
    {"question_yes", "no choice, SHOT does nothing; YES", 0, 1, Nothing, Sequence(kLive, {kShot, kRight, kLeft, kShot}),
     [] { return RunQuestion(kLabelConfigItem + 9, "DELETE ALL RECORDS?"); }, 1},
    {"question_no", "NO", 0, 1, Nothing, Sequence(kLive, {kRight, kShot}),
     [] { return RunQuestion(kLabelConfigItem + 9, "DELETE ALL RECORDS?"); }, 0},
};

// gtest names a run by its log.
void PrintTo(const ScreenRun& run, std::ostream* out) { *out << run.name; }

std::string LogPath(const std::string& name) {
    // Built on the source directory given at compile time, so the logs are found, and remade in
    // place, whatever directory the test is run from.
    return std::string(VELKARI_SOURCE_DIR) + "/tests/data/screen_calls/" + name + ".log";
}

bool Remaking() {
    const char* remake = std::getenv("VELKARI_REMAKE_CALL_LOGS");
    // The null check comes first because a std::string must not be made from a null pointer. Any
    // value other than exactly 1, such as 0 or an empty one, leaves the test comparing.
    return remake != nullptr && std::string(remake) == "1";
}

std::string ReadFile(const std::string& path) {
    // Opened in binary so that line ends are not translated and the text can be compared byte for
    // byte with what WriteFile wrote. A file that does not exist reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    // The folder may not exist yet, as on the first failure written to the output directory; one
    // that is already there is left alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class ScreenCalls : public ::testing::TestWithParam<ScreenRun> {
protected:
    void SetUp() override {
        const ScreenRun& run = GetParam();
        ScreenScript::Start(std::string("screen_calls_") + run.name, true, run.screenDirection);
        CallLog::LearnSpriteNames();
        // Everything a screen reads that an earlier test may have left.
        ScreenScript::LoadBuildMusic();
        ClearEntities();
        // A fixed seed makes the random numbers the same each time. Otherwise whatever a screen
        // places at random would differ from the log.
        SeedRandom(13);
        ResetBlend();
        ResetTint();
        ResetFrameTiming();
        StartRunTimer();
        gFlowCalls = DefaultFlowCalls();
        gFlowCalls.runGame = PlaybackStandIn;
    }
    void TearDown() override {
        gFlowCalls = DefaultFlowCalls();
        ClearEntities();
        ScreenScript::Stop();
    }
};

TEST_P(ScreenCalls, MatchTheirLog) {
    const ScreenRun& run = GetParam();
    run.setUp();
    // Counting starts again after the set-up, so the script's frame numbers and closeAtPump are
    // both measured from the opening of the screen.
    ScreenScript::pumps = 0;
    ScreenScript::pads = run.pads;
    // Written for each run, also when it is -1, so that an earlier run's closing pump is not
    // carried over.
    ScreenScript::closeAtPump = run.closeAtPump;
    // Must come after the set-up: some set-ups draw a picture, and those calls would otherwise be
    // recorded as the screen's own.
    KitTestClearCallLog();
    // An unexpected result ends the test before the remake below, so a run that went astray cannot
    // replace a good log.
    ASSERT_EQ(run.run(), run.result) << run.name << ": the script did not reach the screen's end";
    const std::vector<CallLog::Frame> frames = CallLog::FramesOf(KitTestCallLog(), run.step);
    // An empty recording is refused in both modes, so an empty log can be neither kept nor
    // matched. The list is tested before its first frame is looked at.
    ASSERT_FALSE(frames.empty() || frames[0].calls.empty()) << run.name << ": nothing recorded";
    const std::string text = CallLog::Format(std::string(run.name) + ": " + run.states, run.step, frames);
    const std::string path = LogPath(run.name);
    if (Remaking()) {
        // A missing log reads as empty, so it counts as different and is created. An unchanged log
        // is not written again, which leaves its file time alone.
        const bool same = ReadFile(path) == text;
        if (!same) WriteFile(path, text);
        std::printf("%s: %s\n", path.c_str(), same ? "unchanged" : "remade");
        // Remaking compares nothing; the logs are checked by a later run without the variable.
        return;
    }
    // Checked by itself, because ReadFile gives the same empty text for a missing file as for an
    // empty one, and the message here tells how to make the log.
    ASSERT_TRUE(std::filesystem::exists(path))
        << run.name << ": no call log " << path << "; make it on purpose with VELKARI_REMAKE_CALL_LOGS=1";
    std::vector<CallLog::Frame> expected;
    std::string error;
    ASSERT_TRUE(CallLog::Parse(ReadFile(path), &expected, &error)) << path << ": " << error;
    const std::string difference = CallLog::FirstDifference(expected, frames);
    if (!difference.empty()) {
        // The screen's own log goes to the test output directory, never over the expected one, so
        // the two files can be laid side by side.
        const std::string actual = std::string(VELKARI_TEST_OUT) + "/screen_calls/" + run.name + ".log";
        WriteFile(actual, text);
        ADD_FAILURE() << "screen " << run.name << ", " << difference << "\n  (the screen's whole log: " << actual
                      << ")";
    }
}

// The array is copied into the suite and each row becomes a test of its own, such as
// Screens/ScreenCalls.MatchTheirLog/splash, which can be picked with a gtest filter. The names
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenCalls, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<ScreenRun>& info) { return std::string(info.param.name); });

}  // namespace
