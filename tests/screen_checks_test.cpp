// What the screens must show, read back from the kit: the digits drawn on a
// row (through the call log, by sprite handle) and the colours of the boss
// bar (by pixel). The review pictures only show these; here they are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/graphics.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "foundation/sprite_cut_table.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/hud.h"
#include "screens/results.h"
#include "tests/foundation_support.h"
#include "tests/screen_script.h"

namespace {

namespace F = GameField;

constexpr int kCell = 11;           // one digit cell

// The digits drawn at screen row y in `calls`, left to right; a cell that is
// not 11 pixels after the one before it shows as a space.
std::string DigitsOnRow(const std::vector<std::string>& calls, int y) {
    std::vector<std::pair<int, int>> cells;
    for (const std::string& call : calls) {
        if (call.rfind("DrawImageRotated(", 0) != 0) continue;
        std::vector<double> n = CallNumbers(call);
        if ((int)n.at(1) != y) continue;
        for (int d = 0; d < 10; ++d)
            if ((int)n.at(4) == GetSpriteHandle(kSpriteDigitBase + d)) cells.push_back({(int)n.at(0), d});
    }
    std::sort(cells.begin(), cells.end());
    std::string digits;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && cells[i].first != cells[i - 1].first + kCell) digits += ' ';
        digits += (char)('0' + cells[i].second);
    }
    return digits;
}

class ScreenChecks : public ::testing::Test {
protected:
    void SetUp() override { ScreenScript::Start("screen_checks", true); }
    void TearDown() override {
        ClearEntities();
        SetConfigValue(ConfigWord::continueCount, 0);
        ScreenScript::Stop();
    }
    static void StartGame(int score, int gems) {
        CreateGameState(Difficulty::Allemande);
        SetGameValue(F::gameFlags, GameFlag::Base);
        SetGameValue(F::score, score);
        SetGameValue(F::gems, gems);
        // A doll low on the field: the HUD's top lines are drawn opaque.
        SetPlayerSlot(kPlayerSlot);
        SetEntityValue(EntityField::type, kPlayerSlot, EntityType::Player);
        SetPlayerValue(PlayerField::posX, 240);
        SetPlayerValue(PlayerField::posY, 400);
    }
    // 0xRRGGBB at the field point, in the NORMAL direction.
    static uint32_t FieldPixel(int x, int y) {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(KitTestReadBackBuffer(&pixels, &w, &h));
        return pixels.at((size_t)y * w + x + 160) & 0xFFFFFF;
    }
};

}  // namespace

// The score in 9 zero-filled cells with the continue count (at most 9) in
// the next one; the gems in 4 cells, 5 above 9999 and 6 above 99999.
TEST_F(ScreenChecks, HudShowsTheScoreWithItsContinueDigitAndTheGems) {
    const struct {
        int score, continues, gems;
        const char *scoreRow, *gemsRow;
    } cases[] = {
        {1234567, 3, 2750, "0012345673", "2750"},
        {999999999, 12, 123456, "9999999999", "123456"},
        {0, 0, 10000, "0000000000", "10000"},
        {42, 1, 7, "0000000421", "7"},
    };
    for (const auto& c : cases) {
        StartGame(c.score, c.gems);
        SetConfigValue(ConfigWord::continueCount, c.continues);
        KitTestClearCallLog();
        DrawHud();
        const std::vector<std::string> calls = KitTestCallLog();
        EXPECT_EQ(DigitsOnRow(calls, 8), c.scoreRow) << c.score;
        EXPECT_EQ(DigitsOnRow(calls, 592), c.gemsRow) << c.gems;
    }
}

// The boss bar runs from x 40 for `bossBar` pixels in red with the green of
// min(bossBar, 255), on its black frame.
TEST_F(ScreenChecks, BossBarIsRedTurningYellowAndAsLongAsItsValue) {
    const struct {
        int bossBar;
        uint32_t colour;
    } cases[] = {{100, 0xFF6400}, {255, 0xFFFF00}, {390, 0xFFFF00}, {10, 0xFF0A00}};
    for (const auto& c : cases) {
        StartGame(0, 0);
        SetGameValue(F::bossBar, c.bossBar);
        SetBlend(0, 255);
        DrawFieldRect(0, 0, 480, 600, MakeColor(90, 90, 90), 1);
        DrawHud();
        EXPECT_EQ(FieldPixel(40 + c.bossBar / 2, 41), c.colour) << c.bossBar;
        EXPECT_EQ(FieldPixel(40 + c.bossBar - 1, 41), c.colour) << c.bossBar;
        EXPECT_EQ(FieldPixel(40 + c.bossBar + 2, 41), 0u) << "the frame beyond " << c.bossBar;
        EXPECT_EQ(FieldPixel(39, 40), 0u);
    }
    // No bar at 0: the frame is not drawn either.
    StartGame(0, 0);
    DrawFieldRect(0, 0, 480, 600, MakeColor(90, 90, 90), 1);
    DrawHud();
    EXPECT_EQ(FieldPixel(100, 41), 0x5A5A5Au);
}

// The results show the score in 9 zero-filled cells and the continue count
// right after it, so the shown score is ten times the stored one plus it.
TEST_F(ScreenChecks, ResultsShowTheScoreInNineCellsAndTheContinueDigit) {
    const struct {
        int score, continues;
        const char* row;
    } cases[] = {{12345678, 0, "0123456780"}, {987654321, 4, "9876543214"}, {5, 11, "0000000059"}};
    for (const auto& c : cases) {
        StartGame(c.score, 321);
        SetGameValue(F::area, 2);
        BeginReplayRecording();
        for (int i = 0; i < 40; ++i) PushReplayValue(0);
        SetConfigValue(ConfigWord::continueCount, c.continues);
        std::vector<std::string> frame;
        const int shot = ScreenScript::pumps + 120;   // the statistics are up
        ScreenScript::onPump = [&frame, shot](int f) {
            if (f == shot) frame = KitTestCallLog();
            KitTestClearCallLog();
        };
        ScreenScript::closeAtPump = shot;
        EXPECT_EQ(ShowResults(), -1);
        EXPECT_EQ(DigitsOnRow(frame, 448), c.row) << c.score;
        ScreenScript::Stop();
        ScreenScript::Start("screen_checks", true);
    }
}
