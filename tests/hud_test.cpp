#include "screens/hud.h"

#include <gtest/gtest.h>

#include <string>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/doll_panel.h"
#include "core/stage/game_rules.h"
#include "core/stage/stage_script.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"
#include "tests/screen_script.h"
#include "tests/screen_support.h"

namespace {

namespace F = GameField;

constexpr int kParkedPc = kScriptWords - 1;  // an End the script rests on

struct TallyCase {
    int timeLeft, bombs, misses, shootDowns, grazes, bonus;
};

void SetTally(const TallyCase& c) {
    SetGameValue(F::timeLeft, c.timeLeft);
    SetGameValue(F::areaBombAttacks, c.bombs);
    SetGameValue(F::areaMisses, c.misses);
    SetGameValue(F::areaShootDowns, c.shootDowns);
    SetGameValue(F::areaGrazes, c.grazes);
}

TEST(HudTally, TimeFigureIsHundredthsOfASecond) {
    struct Case {
        int frames, figure;
    };
    for (Case c : {Case{1800, 3000}, Case{5940, 9900}, Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{4, 6},
                   Case{599, 998}}) {
        EXPECT_EQ(GetTimeFigure(c.frames), c.figure) << c.frames;
    }
}

TEST(HudTally, BonusAddsTheLinesAndNeverTakesGems) {
    const TallyCase cases[] = {
        {0, 0, 0, 0, 0, 0},               // nothing at all: NO BONUS everywhere
        {1800, 2, 1, 50, 7, 3757},        // 3000 + 800 - 100 + 50 + 7
        {1, 0, 0, 10, 0, 10},             // time over leaves the time line out
        {600, 0, 30, 5, 5, 0},            // misses outweigh the rest
        {0, 1, 4, 0, 0, 0},               // exactly nothing left
    };
    for (const TallyCase& c : cases) {
        CreateGameState(Difficulty::Allemande);
        SetTally(c);
        SetGameValue(F::gems, 500);
        EXPECT_EQ(GetAreaBonus(), c.bonus) << c.timeLeft << " " << c.misses;
        for (int t : {0, 239, 241, 480}) {
            SetGameValue(F::tallyTimer, t);
            AwardAreaBonus();
        }
        EXPECT_EQ(GetGameValue(F::gems), 500) << "only frame 240 awards";
        SetGameValue(F::tallyTimer, kAreaBonusAwardFrame);
        AwardAreaBonus();
        EXPECT_EQ(GetGameValue(F::gems), 500 + c.bonus);
    }
}

class HudScreenTest : public ::testing::Test {
protected:
    void SetUp() override { StartScreenTest(); }
    void TearDown() override {
        ClearEntities();
        StopScreenTest();
    }
    static void PutPlayerInPlay(int doll) {
        SetPlayerSlot(kPlayerSlot);
        SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
        SetPlayerValue(PlayerField::doll, doll);
        SetPlayerValue(PlayerField::posX, 240);
        SetPlayerValue(PlayerField::posY, 400);
        SetPlayerValue(PlayerField::manaMax, 800);
        SetPlayerValue(PlayerField::bombGaugeMax, 640);
    }
    static bool LoggedCallStartsWith(const std::string& prefix) {
        for (const std::string& call : KitTestCallLog()) {
            if (call.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
};

// The rules run the tally on every boss-down frame; the HUD draws it only on
// drawn frames. The bonus arrives once, on the 240th frame, either way.
TEST_F(HudScreenTest, BonusArrivesOnceOnFrame240DrawnOrNot) {
    for (int drawEvery : {1, 2}) {
        StartTestGame(Difficulty::Allemande, GameFlag::Base);
        StageScript[kParkedPc] = ScriptOp::End;
        SetGameValue(F::scriptPc, kParkedPc);
        PutPlayerInPlay(0);
        SetGameValue(F::dollStock, 3);
        SetTally({900, 1, 0, 20, 30, 1500 + 400 + 20 + 30});
        SetGameValue(F::gems, 100);
        SetGameValue(F::areaState, AreaState::BossDown);
        for (int frame = 1; frame <= kBossDownClearFrames; ++frame) {
            UpdateStage();
            ASSERT_EQ(GetGameValue(F::tallyTimer), frame);
            // With every other frame drawn, the 240th is one left undrawn.
            if (frame % drawEvery == 1 % drawEvery) DrawHud();
            const int expected = frame < kAreaBonusAwardFrame ? 100 : 100 + 1950;
            ASSERT_EQ(GetGameValue(F::gems), expected) << "frame " << frame << " drawing 1 in " << drawEvery;
        }
        EXPECT_EQ(GetGameValue(F::areaState), AreaState::Cleared);
        StageScript[kParkedPc] = 0;
    }
}

TEST_F(HudScreenTest, DollPanelIsDrawnOnTheNextFourFramesThenTheClipGoesBack) {
    struct Case {
        int direction;
        const char* panelClip;
        const char* fieldClip;
    };
    for (Case c : {Case{ScreenDirection::Normal, "SetClipRect(0,0,800,600)", "SetClipRect(160,0,640,600)"},
                   Case{ScreenDirection::TurnR, "SetClipRect(0,0,640,480)", "SetClipRect(40,0,640,480)"},
                   Case{ScreenDirection::TurnL, "SetClipRect(0,0,640,480)", "SetClipRect(0,0,600,480)"}}) {
        StopScreenTest();
        StartScreenTest(c.direction);
        StartTestGame(Difficulty::Allemande, GameFlag::Base);
        SetGameValue(F::dollStock + 2, 4);
        RequestDollPanelRedraw();
        KitTestEnableCallLog(true);
        for (int frame = 0; frame < 6; ++frame) {
            KitTestClearCallLog();
            DrawHud();
            const std::vector<std::string> clips = LoggedCalls("SetClipRect");
            ASSERT_FALSE(clips.empty());
            EXPECT_EQ(clips.back(), c.fieldClip) << c.direction;
            EXPECT_EQ(clips.front() == c.panelClip, frame < kDollPanelRedrawFrames)
                << "direction " << c.direction << " frame " << frame;
        }
        KitTestEnableCallLog(false);
        EXPECT_EQ(GetDollPanelRedrawFrames(), 0);
    }
}

// The last enemy hit shows its hit-point bar only while it is a live enemy.
TEST_F(HudScreenTest, LastHitShowsOnlyALiveEnemy) {
    struct Case {
        int type, hp;
        bool shown;
    };
    const Case cases[] = {
        {EntityType::Enemy + 5, 40, true},
        {EntityType::Enemy + 200, 40, true},   // a kind beyond the name table
        {EntityType::Enemy + EntityType::Wreck + 5, 40, false},
        {EntityType::Enemy + 5, 0, false},
        {EntityType::Free, 40, false},
    };
    for (const Case& c : cases) {
        StartTestGame(Difficulty::Allemande, GameFlag::Base);
        SetGameValue(F::dollStock, 3);
        PutPlayerInPlay(0);
        const int enemy = AllocEntity();
        SetEntityValue(EntityField::type, enemy, c.type);
        SetEntityValue(EntityField::hp, enemy, c.hp);
        SetEntityValue(EntityField::maxHp, enemy, 80);
        SetPlayerValue(PlayerField::lastHitEnemy, enemy);
        SetPlayerValue(PlayerField::lastHitTimer, 10);
        KitTestEnableCallLog(true);
        KitTestClearCallLog();
        DrawHud();
        // The black bar under the name, and the red half-full bar on it.
        EXPECT_EQ(LoggedCallStartsWith("DrawRect(319,581,521,584,"), c.shown) << std::hex << c.type;
        EXPECT_EQ(LoggedCallStartsWith("DrawRect(320,582,420,583,"), c.shown) << std::hex << c.type;
        KitTestEnableCallLog(false);
    }
    // A slot number outside the table is no enemy either.
    SetPlayerValue(PlayerField::lastHitEnemy, 123456);
    KitTestEnableCallLog(true);
    KitTestClearCallLog();
    DrawHud();
    EXPECT_FALSE(LoggedCallStartsWith("DrawRect(319,581,521,584,"));
    KitTestEnableCallLog(false);
}

// Panel rows: at least 8, one more for each doll bought beyond them, 13 at a
// narrower spacing; a doll without stock has no row, 999 shows the mark.
TEST_F(HudScreenTest, DollPanelRowsFollowThePurchases) {
    struct Case {
        int lastBought;            // the highest doll bought in the run
        int firstRowY, thirdRowY;  // of dolls 0 and 2
    };
    for (Case c : {Case{3, 132, 228}, Case{9, 84, 180}, Case{12, 24, 116}}) {
        StartTestGame(Difficulty::Allemande, GameFlag::Base);
        SetReplayValue(ReplayHeader::dollPurchases + c.lastBought, 1);
        SetGameValue(F::dollStock + 0, 999);
        SetGameValue(F::dollStock + 2, 5);
        RequestDollPanelRedraw();
        KitTestEnableCallLog(true);
        KitTestClearCallLog();
        DrawHud();
        const std::string icon0 = "DrawImageRotated(672," + std::to_string(c.firstRowY) + ",";
        const std::string icon2 = "DrawImageRotated(672," + std::to_string(c.thirdRowY) + ",";
        const std::string unlimited = "DrawImageRotated(724," + std::to_string(c.firstRowY + 12) + ",";
        const std::string digits2 = "DrawImageRotated(729," + std::to_string(c.thirdRowY + 12) + ",";
        EXPECT_TRUE(LoggedCallStartsWith(icon0)) << c.lastBought;
        EXPECT_TRUE(LoggedCallStartsWith(icon2)) << c.lastBought;
        EXPECT_TRUE(LoggedCallStartsWith(unlimited)) << c.lastBought;
        EXPECT_TRUE(LoggedCallStartsWith(digits2)) << c.lastBought;  // the units digit of 5
        // Doll 1 has no stock: nothing in its row.
        const int row1 = c.lastBought == 12 ? c.firstRowY + 46 : c.firstRowY + 48;
        EXPECT_FALSE(LoggedCallStartsWith("DrawImageRotated(672," + std::to_string(row1) + ","));
        KitTestEnableCallLog(false);
    }
}

// The time bar: 5940 frames fill all 400 pixels; a gauge maximum of 0 draws
// an empty gauge instead of dividing by it.
TEST_F(HudScreenTest, TimeBarAndGaugesStayInTheirBounds) {
    StartTestGame(Difficulty::Allemande, GameFlag::Base);
    SetGameValue(F::dollStock, 3);
    PutPlayerInPlay(0);
    SetPlayerValue(PlayerField::manaMax, 0);
    SetPlayerValue(PlayerField::mana, 50);
    SetGameValue(F::timeLeft, 5940);
    KitTestEnableCallLog(true);
    KitTestClearCallLog();
    DrawHud();
    EXPECT_TRUE(LoggedCallStartsWith("DrawRect(200,46,600,47,"));
    KitTestEnableCallLog(false);
}

}  // namespace

namespace {

class HudSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenScript::Start("hud_sounds");
        StartTestGame(Difficulty::Allemande, GameFlag::Base);
        SetGameValue(F::dollStock, 3);
        SetPlayerSlot(kPlayerSlot);
        SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
        SetPlayerValue(PlayerField::posY, 400);
    }
    void TearDown() override {
        ClearEntities();
        ScreenScript::Stop();
    }
};

// The tally's sounds come with its drawing: a line every 30 frames from 60,
// the total at 240; frames left undrawn play nothing.
TEST_F(HudSoundTest, TallySoundsOnlyOnDrawnFrames) {
    SetGameValue(F::areaState, AreaState::BossDown);
    for (int drawEvery : {1, 2}) {
        ScreenScript::TakeEffects();
        std::vector<int> effects;
        for (int t = 1; t <= 300; ++t) {
            SetGameValue(F::tallyTimer, t);
            if (t % drawEvery == 1 % drawEvery) DrawHud();
            for (int id : ScreenScript::TakeEffects()) effects.push_back(id);
            UpdateSeCooldowns();
        }
        // Every tally frame that sounds is even: drawing the odd ones only is silent.
        const std::vector<int> all = {15, 15, 15, 15, 15, 15, 19};
        EXPECT_EQ(effects, drawEvery == 1 ? all : std::vector<int>{}) << drawEvery;
    }
}

TEST_F(HudSoundTest, TimeWarningSoundsWhileTheRedBarBlinks) {
    struct Case {
        int timeLeft, age;
        bool sounds;
    };
    const Case cases[] = {
        {270, 0, true},  {271, 0, false}, {270, 2, false},  // phase off
        {420, 1, true},  {450, 1, false},                   // every 60 from 300
        {600, 0, false}, {1200, 0, false},
    };
    for (const Case& c : cases) {
        SetGameValue(F::timeLeft, c.timeLeft);
        SetPlayerValue(PlayerField::age, c.age);
        ScreenScript::TakeEffects();
        DrawHud();
        EXPECT_EQ(ScreenScript::TakeEffects() == std::vector<int>{14}, c.sounds) << c.timeLeft << " " << c.age;
        for (int i = 0; i < 4; ++i) UpdateSeCooldowns();
    }
}

}  // namespace
