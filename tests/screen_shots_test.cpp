// Review pictures of the title menu, doll select, doll shop, the HUD in play,
// the bonus tally and the pause menu in each screen direction, written into
// VELKARI_TEST_OUT with the build's own pictures. They are review output for
// a person to look at; what the screens must show is checked elsewhere
// (screen_checks_test.cpp and each screen's own tests).
#include <gtest/gtest.h>

#include <string>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/doll_panel.h"
#include "core/dolls/player_spawn.h"
#include "core/player/player_draw.h"
#include "core/stage/background.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/draw_list.h"
#include "foundation/field_draw.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "foundation/text.h"
#include "platform/kit_test.h"
#include "screens/doll_select.h"
#include "screens/doll_shop.h"
#include "screens/hud.h"
#include "screens/pause_menu.h"
#include "screens/title_menu.h"
#include "tests/screen_script.h"

namespace {

namespace F = GameField;

const char* const kDirectionNames[] = {"normal", "turn_r", "turn_l"};

std::string OutPath(const std::string& name, int direction) {
    return std::string(VELKARI_TEST_OUT) + "/screens1_" + name + "_" + kDirectionNames[direction] + ".png";
}

// Saves the back buffer at the pump of `frame`, then closes the window so
// the screen returns.
void ShootAt(int frame, const std::string& name, int direction) {
    const std::string path = OutPath(name, direction);
    ScreenScript::onPump = [frame, path](int f) {
        if (f == frame) EXPECT_TRUE(KitTestSaveBackBufferPng(path.c_str())) << path;
    };
    ScreenScript::closeAtPump = frame;
}

void StartShot(int direction) {
    ScreenScript::Stop();
    ScreenScript::Start("screen_shots1", true, direction);
}

// A game in area 2 with dolls bought, stock, score and gems.
void MakeShowcaseGame(int flags) {
    SetConfigValue(ConfigWord::continueCount, 3);
    CreateGameState(Difficulty::Allemande);
    SetGameValue(F::gameFlags, flags);
    SetGameValue(F::area, 2);
    SetGameValue(F::score, 1234567);
    SetGameValue(F::gems, 2750);
    for (int d = 0; d < kDollCount; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, d < 10 ? 1 : 0);
    const int stock[kDollCount] = {3, 1, 0, 2, 999, 1, 0, 0, 4, 1};
    for (int d = 0; d < kDollCount; ++d) SetGameValue(F::dollStock + d, stock[d]);
    SetGameValue(F::nextDoll, 3);
}

// An area in play: background, a doll, a boss with its bar, the time limit
// and an enemy just hit; then the HUD over it, with the doll panel.
void DrawPlayScene(int areaState, int tallyTimer) {
    MakeShowcaseGame(GameFlag::Base);
    SetGameValue(F::timeLeft, 1500);
    SetGameValue(F::bossBar, 300);
    SetGameValue(F::bossPlate, 111);
    SetGameValue(F::summonStock, 4);
    SetGameValue(F::nextFamiliar, 2);
    SetGameValue(F::areaState, areaState);
    SetGameValue(F::tallyTimer, tallyTimer);
    SetGameValue(F::areaBombAttacks, 2);
    SetGameValue(F::areaMisses, 1);
    SetGameValue(F::areaShootDowns, 312);
    SetGameValue(F::areaGrazes, 85);
    SpawnPlayer(1);
    SetPlayerValue(PlayerField::posX, 240);
    SetPlayerValue(PlayerField::posY, 440);
    SetPlayerValue(PlayerField::entryFrames, 0);
    SetPlayerValue(PlayerField::mana, GetPlayerValue(PlayerField::manaMax) / 2);
    SetPlayerValue(PlayerField::bombGauge, GetPlayerValue(PlayerField::bombGaugeMax));
    const int enemy = AllocEntity();
    SetEntityValue(EntityField::type, enemy, EntityType::Enemy + 5);
    SetEntityValue(EntityField::hp, enemy, 30);
    SetEntityValue(EntityField::maxHp, enemy, 80);
    SetPlayerValue(PlayerField::lastHitEnemy, enemy);
    SetPlayerValue(PlayerField::lastHitTimer, 20);
    ShowPopup(180, 300, PopupMessage::Extend, 40);
    ResetBackground(2);
    RequestDollPanelRedraw();
    for (int frame = 0; frame < 4; ++frame) {
        SetFieldClipRect();
        UpdateBackground(false);
        ResetDrawList();
        DrawPlayer();
        RenderDrawList();
        DrawHud();
    }
}

class ReviewShots1 : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ScreenScript::Start("screen_shots1", true, GetParam()); }
    void TearDown() override {
        ClearEntities();
        SetConfigValue(ConfigWord::clearedFlags, 0);
        ScreenScript::Stop();
    }
};

TEST_P(ReviewShots1, TitleMenu) {
    const int direction = GetParam();
    SetConfigValue(ConfigWord::clearedFlags, 0x1F);  // every item and DESTINY13
    ShootAt(60, "title", direction);
    EXPECT_EQ(RunTitleMenu(), TitleResult::Closed);
    StartShot(direction);
    SetConfigValue(ConfigWord::areasReached + 1, 4);
    SetConfigValue(ConfigWord::missionBest + 6 + 1, 4567890);
    SetConfigValue(ConfigWord::bestGems + 6 + 1, 1234);
    SetConfigValue(ConfigWord::difficulty, 1);
    ScreenScript::pads = ScreenScript::Sequence(40, {RawInputBits::Down, RawInputBits::Down, RawInputBits::KeyZ,
                                                     RawInputBits::KeyZ, RawInputBits::Down});
    ShootAt(80, "title_mission", direction);
    EXPECT_EQ(RunTitleMenu(), TitleResult::Closed);
}

TEST_P(ReviewShots1, DollSelectAndShop) {
    const int direction = GetParam();
    MakeShowcaseGame(GameFlag::Base);
    ScreenScript::pads = ScreenScript::Sequence(40, {RawInputBits::Right});
    ShootAt(70, "select", direction);
    EXPECT_EQ(RunDollSelect(), -1);
    StartShot(direction);
    MakeShowcaseGame(GameFlag::Base);
    ScreenScript::pads = ScreenScript::Sequence(40, {RawInputBits::Right, RawInputBits::Down, RawInputBits::KeyZ});
    ShootAt(120, "shop", direction);
    EXPECT_EQ(RunDollShop(), -1);
}

TEST_P(ReviewShots1, HudTallyAndPause) {
    const int direction = GetParam();
    DrawPlayScene(AreaState::Playing, 0);
    EXPECT_TRUE(KitTestSaveBackBufferPng(OutPath("hud", direction).c_str()));
    DrawPlayScene(AreaState::BossDown, 300);
    EXPECT_TRUE(KitTestSaveBackBufferPng(OutPath("tally", direction).c_str()));
    // The pause menu over the play scene, captured as the area loop does.
    DrawPlayScene(AreaState::Playing, 0);
    CaptureScreen();
    ScreenScript::pads = ScreenScript::Sequence(4, {RawInputBits::Down});
    ShootAt(12, "pause", direction);
    EXPECT_EQ(RunPauseMenu(), -1);
}

INSTANTIATE_TEST_SUITE_P(Directions, ReviewShots1, ::testing::Values(0, 1, 2));

}  // namespace
