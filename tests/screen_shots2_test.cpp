// Review pictures of the area intro, talk scene, ending, results, records
// browser and config menu, written into VELKARI_TEST_OUT with the build's
// own pictures: review output for a person to look at, not checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/game_state.h"
#include "core/world/world.h"
#include "flow/flow_calls.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/area_intro.h"
#include "screens/config_menu.h"
#include "screens/records_browser.h"
#include "screens/results.h"
#include "screens/talk_scene.h"
#include "tests/screen_script.h"

namespace {

namespace R = RawInputBits;

std::string OutPath(const std::string& name) {
    return std::string(VELKARI_TEST_OUT) + "/screens2_" + name + ".png";
}

// Saves the back buffer at the pump of `frame` under `name`, then closes the
// window so the screen returns.
void ShootAt(int frame, const std::string& name) {
    ScreenScript::onPump = [frame, name](int f) {
        if (f == frame) EXPECT_TRUE(KitTestSaveBackBufferPng(OutPath(name).c_str())) << name;
    };
    ScreenScript::closeAtPump = frame;
}

// Each shot closes the window: the next starts the kit afresh.
void StartShot(int screenDirection = 0) {
    ScreenScript::Stop();
    ScreenScript::Start("screen_shots2", true, screenDirection);
}

// A game with scores and lost dolls in the records and the replay buffer.
void MakeShowcaseGame() {
    SetConfigValue(ConfigWord::continueCount, 0);
    CreateGameState(1);
    SetGameValue(GameField::score, 12345678);
    SetGameValue(GameField::area, 4);
    SetGameValue(GameField::gems, 4321);
    BeginReplayRecording();
    for (int i = 0; i < 200; ++i) PushReplayValue(0);
    for (int m = 0; m < 30; ++m) SetMissDoll(m, m % 13);
    SetReplayValue(ReplayHeader::misses, 30);
    SetReplayValue(ReplayHeader::shootDowns, 812);
    SetReplayValue(ReplayHeader::gemsCollected, 9876);
    for (int a = 0; a <= 4; ++a) SetReplayValue(ReplayHeader::areaEndScore + a, 1000000 * (a + 1));
    for (int i = 0; i < 6; ++i)
        SetConfigValue(ConfigWord::scoreTable + 32 + 3 * i, 20000000 - 3000000 * i);
}

class ReviewShots2 : public ::testing::Test {
protected:
    void SetUp() override { ScreenScript::Start("screen_shots2", true); }
    void TearDown() override {
        gFlowCalls = DefaultFlowCalls();
        ScreenScript::Stop();
    }
};

}  // namespace

TEST_F(ReviewShots2, AreaIntroAndPreScenes) {
    ShootAt(150, "intro_area2");
    EXPECT_EQ(ShowAreaIntro(2), -1);
    StartShot();
    ShootAt(200, "intro_area5_settled");
    EXPECT_EQ(ShowAreaIntro(5), -1);
    StartShot();
    ShootAt(120, "prescene_area3");
    EXPECT_EQ(ShowAreaIntro(3), -1);
    StartShot();
    ShootAt(100, "prescene_area4");
    EXPECT_EQ(ShowAreaIntro(4), -1);
}

TEST_F(ReviewShots2, TalkSceneAndEnding) {
    // Something to talk over: the area intro's map, captured.
    SetBlend(0, 255);
    DrawSprite(240, 300, 123);
    CaptureScreen();
    ShootAt(30, "talk_scene");
    EXPECT_EQ(ShowTalkScene(), -1);
    StartShot();
    ShootAt(100, "ending_scene0");
    EXPECT_EQ(ShowEnding(), -1);
    StartShot();
    ShootAt(620, "ending_scene2");
    EXPECT_EQ(ShowEnding(), -1);
    StartShot();
    ShootAt(1900, "ending_staff");
    EXPECT_EQ(ShowEnding(), -1);
}

TEST_F(ReviewShots2, ResultsAndRecordTables) {
    MakeShowcaseGame();
    ScreenScript::pads = ScreenScript::Sequence(40, {R::Left});
    ShootAt(160, "results");
    EXPECT_EQ(ShowResults(), -1);

    StartShot();
    ShootAt(60, "records_table");
    EXPECT_EQ(RunRecordsBrowser(), -1);

    // The SOLO VOYAGE table with a row opened, drawn alone.
    SetConfigValue(ConfigWord::soloVoyageBest + 4 * 2 + 1, 345678);
    SetConfigValue(ConfigWord::clearedFlags, 1 << 6);
    SetBlend(0, 255);
    DrawFieldRect(0, 0, 480, 600, MakeColor(0, 0, 40), 1);
    DrawSoloVoyageTable(3);
    EXPECT_TRUE(KitTestSaveBackBufferPng(OutPath("solo_voyage_table").c_str()));
}

TEST_F(ReviewShots2, ReplayList) {
    MakeShowcaseGame();
    for (int slot = 0; slot < 3; ++slot) {
        SetReplayValue(ReplayHeader::date, 20261231 - slot);
        SetReplayValue(ReplayHeader::finalScore, 1234567 * (slot + 1));
        SetReplayValue(ReplayHeader::slowFrameRatio, slot == 2 ? 10345 : 120 * slot);
        ASSERT_TRUE(SaveReplay(slot));
    }
    ScreenScript::pads = ScreenScript::Sequence(40, {R::Left, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                      R::Down, R::KeyZ, R::Down});
    ShootAt(120, "replay_list_open");
    EXPECT_EQ(RunRecordsBrowser(), -1);
}

TEST_F(ReviewShots2, ConfigMenuForms) {
    SetConfigValue(ConfigWord::bgmVolume, 64);
    ScreenScript::pads = ScreenScript::Sequence(40, {R::Up, R::Up, R::Up});
    ShootAt(60, "config_title");
    EXPECT_EQ(RunConfigMenu(0), -1);
    StartShot();
    ScreenScript::pads = ScreenScript::Sequence(40, {R::Up, R::KeyZ, R::Up, R::Up});
    ShootAt(70, "config_key_assign");
    EXPECT_EQ(RunConfigMenu(0), -1);
    // The pause form over a captured picture.
    StartShot();
    SetBlend(0, 255);
    DrawSprite(240, 300, 123);
    CaptureScreen();
    ScreenScript::pads = ScreenScript::Sequence(4, {R::Down, R::Down});
    ShootAt(20, "config_in_game");
    EXPECT_EQ(RunConfigMenu(1), -1);
}

TEST_F(ReviewShots2, TurnedScreens) {
    StartShot(1);
    ScreenScript::pads = ScreenScript::Sequence(40, {R::Up, R::KeyZ});
    ShootAt(60, "config_key_assign_turn_r");
    EXPECT_EQ(RunConfigMenu(0), -1);
    StartShot(2);
    MakeShowcaseGame();
    ShootAt(160, "results_turn_l");
    EXPECT_EQ(ShowResults(), -1);
}
