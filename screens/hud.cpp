// The in-game HUD, drawn straight to the screen after the draw list on every
// drawn frame of an area.

#include "screens/hud.h"

#include <algorithm>
#include <cstdint>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/doll_panel.h"
#include "core/dolls/doll_price.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/game_rules.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/label_table.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "foundation/sprite_cut_table.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/screen_parts.h"
#include "screens/title_menu.h"

namespace {

// Draws a frame's HUD directly from the game, player and entity values. DrawHud reads the player
// once into a HudPlayer and hands it to the helpers that need it, which fetch the other values
// themselves. Tint, blend and clip are shared drawing state, and some helpers return with it
// changed, so the call order in DrawHud is part of the result. The margin panel is drawn while its
// redraw count is above zero, and drawing it lowers that count.
constexpr int kSpritePanel = 3;
constexpr int kSpriteBombCaption = 6;
constexpr int kSpriteManaCaption = 7;
constexpr int kSpriteGaugeFrame = 64;
constexpr int kSpriteBombFull = 65;
constexpr int kSpriteGaugeFill = 67;
constexpr int kSpriteUnlimited = 92;
constexpr int kSpriteBombReady = 98;
constexpr int kSpritePriceMark = 99;
constexpr int kSpriteNextHighlight = 107;
constexpr int kSpritePanelTimeOver = 109;

constexpr int kSeTimeWarning = 14;
constexpr int kSeTallyLine = 15;
constexpr int kSeTallyTotal = 19;

constexpr int kTimeBarFrames = 594;       // 40 frames a pixel of the 400-pixel bar

void Tint(int r, int g, int b) { SetDrawTint(r, g, b); }
void BlendOff() { SetBlend(0, 255); }
void Alpha(int a) { SetBlend(1, a); }
void FillRect(int x1, int y1, int x2, int y2, unsigned colour) {
    DrawFieldRect(x1, y1, x2, y2, colour, 1);
}
void OutlineRect(int x1, int y1, int x2, int y2, unsigned colour) {
    DrawFieldRect(x1, y1, x2, y2, colour, 0);
}

// The 64-bit product keeps value * 100 from overflowing. Division rounds down, so 199 of 200 gives
// 99, and the bomb gauge's test for exactly 100 holds only once the gauge is full. A value above
// max is capped at 100.
int Percent(int value, int max) {
    if (max <= 0) return 0;  // a doll without a gauge shows an empty one
    return std::min<int64_t>(static_cast<int64_t>(value) * 100 / max, 100);
}

// A kind outside the table takes entry 0. DrawEnemyDebugList relies on this, since it does not
// range-check the kind itself.
const char* EnemyName(int kind) {
    return EnemyNameTable[kind >= 0 && kind < kEnemyNameCount ? kind : 0];
}

// The player's state the HUD reads once a frame.
struct HudPlayer {
    int x, y, age;
    bool alive;
    bool outOfDolls;
    int manaPercent, bombPercent;
};

HudPlayer ReadPlayer() {
    HudPlayer p;
    p.x = GetPlayerValue(PlayerField::posX);
    p.y = GetPlayerValue(PlayerField::posY);
    p.age = GetPlayerValue(PlayerField::age);
    p.alive = IsPlayerAlive();
    p.outOfDolls = IsStockEmpty();
    if (p.alive) {
        p.manaPercent = Percent(GetPlayerValue(PlayerField::mana), GetPlayerValue(PlayerField::manaMax));
        p.bombPercent =
            Percent(GetPlayerValue(PlayerField::bombGauge), GetPlayerValue(PlayerField::bombGaugeMax));
    } else {
        p.manaPercent = 0;
        p.bombPercent = 0;
        // With the time left at 1, a dead player counts as out of dolls whatever the stock. That
        // keeps the reload box away and lets DrawGameOver run.
        if (GetGameValue(GameField::timeLeft) == 1) p.outOfDolls = true;
    }
    return p;
}

// Runs first, so the flash covers the field while the rest of the HUD is drawn over it. The tint
// reset and BlendOff happen without a flash too, which gives the next helpers a plain start.
void DrawWhiteFlash() {
    ResetTint();
    const int flash = GetGameValue(GameField::whiteFlash);
    if (flash > 0) {
        Alpha(std::min(flash, 255));
        FillRect(0, 0, 480, 600, GetWhiteColour());
    }
    BlendOff();
}

// One percent is one pixel: 37 percent of mana fills x 220 to 257. A full bomb gauge changes its
// fill sprite and shows the ready sprite for 5 of every 8 frames of the player's age.
void DrawGauges(const HudPlayer& p) {
    DrawSprite(270, 8, kSpriteGaugeFrame);
    if (p.manaPercent > 0) DrawSpriteStretched(220, 4, 220 + p.manaPercent, 12, kSpriteGaugeFill);
    DrawSprite(418, 8, kSpriteGaugeFrame);
    if (p.bombPercent > 0) {
        const int fill = p.bombPercent == 100 ? kSpriteBombFull : kSpriteGaugeFill;
        DrawSpriteStretched(368, 4, 368 + p.bombPercent, 12, fill);
    }
    if (p.bombPercent == 100 && p.age % 8 < 5) DrawSprite(416, 8, kSpriteBombReady);
}

// The bar value is itself the width in pixels, so 400 ends at x 440, just inside the black frame.
// It also sets the green part of the colour: 100 gives an orange red, 255 or more gives yellow.
void DrawBossBar(const HudPlayer& p) {
    const int bar = GetGameValue(GameField::bossBar);
    if (bar <= 0) return;
    // The bar turns faint while the player is up behind it, unless a reload is running.
    if (p.y < 80 && GetGameValue(GameField::reloadTimer) <= 0) Alpha(63);
    FillRect(39, 40, 441, 43, GetBlackColour());
    FillRect(40, 41, 40 + bar, 42, MakeColor(255, std::min(bar, 255), 0));
    BlendOff();
    DrawLabel(40, 24, GetGameValue(GameField::bossPlate));
    const int summons = GetGameValue(GameField::summonStock);
    // One of the stock is left out of the figure: 3 shows 2, and at 1 or less the whole NEXT part
    // is skipped.
    if (summons > 1) {
        DrawLabel(276, 24, kLabelNext);
        Tint(255, 255, 127);
        DrawNumber(400, 24, summons - 1, 3, false);
        DrawLabel(320, 24, GetGameValue(GameField::nextFamiliar) + kLabelDollName);
    }
    ResetTint();
}

void DrawTimeLimit(const HudPlayer& p) {
    const int timeLeft = GetGameValue(GameField::timeLeft);
    if (timeLeft <= 0) return;
    const bool phaseOn = p.age % 4 == 0 || p.age % 4 == 1;
    // A time left of 1 has its own display: DANGER, shown two frames in four, replaces both the
    // figure and the bar.
    if (timeLeft == 1) {
        if (phaseOn) DrawBitmapText(372, 48, "DANGER");
        return;
    }
    // Nothing in this method ends this blend, so the time bar is faint too and the setting is
    // still in force when the method returns.
    if (p.alive && p.y < 80 && GetGameValue(GameField::reloadTimer) <= 0) Alpha(63);
    if (timeLeft < 600) Tint(255, 127, 127);
    DrawDecimal(387, 48, GetTimeFigure(timeLeft), 4, false);
    ResetTint();
    FillRect(39, 45, 441, 48, GetBlackColour());
    // 594 frames make 40 pixels, so 5940 make the full 400: with 2970 left the bar ends at 40 +
    // 200 = 240. The 64-bit product avoids overflow before the division.
    const int barEnd = 40 + static_cast<int>(static_cast<int64_t>(timeLeft) * 40 / kTimeBarFrames);
    unsigned colour = MakeColor(63, 63, 255);
    if (timeLeft < 600 && phaseOn) {
        colour = MakeColor(255, 0, 0);
        // The warning falls on multiples of 60, and of 30 once under 300: 540 and 270 qualify, 330
        // does not. The frame must also be in the red phase of the flash.
        const int step = timeLeft < 300 ? 30 : 60;
        if (timeLeft % step == 0) PlaySe(kSeTimeWarning);
    }
    FillRect(40, 46, barEnd, 47, colour);
}

void DrawReloadBox(const HudPlayer& p) {
    const int d = GetGameValue(GameField::reloadTimer);
    if (d <= 0 || p.outOfDolls) return;
    // The box rises from below as the timer grows and stops at 480: a timer of 5 puts m at 560, 10
    // or more at 480. Its half height follows the timer up to 32.
    const int m = std::max(640 - 16 * d, 480);
    const int h = std::min(d, 32);
    Alpha(63);
    FillRect(16, m - h, 464, m + h, MakeColor(0, 0, 255));
    BlendOff();
    OutlineRect(16, m - h, 464, m + h, GetWhiteColour());
    FillRect(87, m, 449, m + 8, GetBlackColour());
    OutlineRect(87, m, 449, m + 8, GetWhiteColour());
    // Three pixels per timer step: 120 brings the bar to x 448, one pixel inside its frame.
    FillRect(88, m + 1, 88 + 3 * d, m + 7, MakeColor(255, 127, 127));
    if (d % 8 < 4) DrawBitmapText(304, m + 8, "PLAYER RELOAD");
    const int next = GetGameValue(GameField::nextDoll);
    DrawSprite(40, m - 20, kSpritePortrait + next);
    DrawLabel(88, m - 16, next + kLabelDollName);
}

void DrawScoreLine() {
    Tint(255, 255, 127);
    DrawBitmapText(4, 0, "SCORE");
    DrawNumber(58, 0, GetGameValue(GameField::score), 9, true);
    // Clamped because the figure has room for a single digit.
    const int continues = std::clamp(GetConfigValue(ConfigWord::continueCount), 0, 9);
    DrawNumber(157, 0, continues, 1, false);
    DrawSprite(200, 8, kSpriteManaCaption);
    DrawSprite(348, 8, kSpriteBombCaption);
}

void DrawLastHit(const HudPlayer& p) {
    if (GetPlayerValue(PlayerField::lastHitTimer) <= 0) return;
    const int slot = GetPlayerValue(PlayerField::lastHitEnemy);
    // The slot is read afresh each frame and may no longer hold a living enemy, so type and hp are
    // both checked before anything is drawn.
    const int type = GetEntityValue(EntityField::type, slot);
    const int kind = type - EntityType::Enemy;
    if (kind < 1 || kind > 255) return;  // no enemy, or already a wreck
    const int hp = GetEntityValue(EntityField::hp, slot);
    if (hp <= 0) return;
    if (p.y >= 560) Alpha(63);
    DrawBitmapText(160, 584, EnemyName(kind));
    BlendOff();
    FillRect(159, 581, 361, 584, GetBlackColour());
    const int maxHp = GetEntityValue(EntityField::maxHp, slot);
    if (maxHp > 0) {
        // The bar is 200 pixels at full hp: 150 of 400 gives 75, ending at x 235.
        const int barEnd = 160 + static_cast<int>(static_cast<int64_t>(hp) * 200 / maxHp);
        FillRect(160, 582, barEnd, 583, MakeColor(255, 0, 0));
    }
}

void DrawGameOver(const HudPlayer& p) {
    if (GetPlayerValue(PlayerField::burstDamage) >= 1 || !p.outOfDolls) return;
    // One value drives both fade and text: the blue cover deepens while GAME OVER slides down from
    // above the field, reaching y 240 at 127.
    const int a = std::min(GetGameValue(GameField::reloadTimer), 127);
    Alpha(a);
    FillRect(0, 0, 480, 600, MakeColor(0, 0, 127));
    BlendOff();
    DrawBitmapText(190, 2 * a - 14, "GAME OVER");
}

// The doll rows of the panel: at least 8, one more for each doll bought
// beyond them.
int CountPanelRows() {
    int count = 0;
    for (int d = 0; d < kDollCount; ++d) {
        // The count follows the highest doll bought, not the number of dolls: buying only doll 10
        // gives 11 rows, so a doll's row always matches its index.
        if (GetReplayValue(ReplayHeader::dollPurchases + d) > 0) count = d + 1;
    }
    return std::max(count, 8);
}

void DrawStockFigure(int x, int y, int markX, int markY, int stock) {
    if (stock > 998) {
        DrawSprite(markX, markY, kSpriteUnlimited);
    } else {
        DrawNumber(x, y, stock, 3, false);
    }
}

void DrawPanelRowsNormal(int count) {
    // Centres the rows on y 300: 8 rows run from 132 to 468. Thirteen rows use a 46-pixel pitch
    // instead of 48, running from 24 to 576.
    const int g = 324 - 24 * count;
    const int next = GetGameValue(GameField::nextDoll);
    for (int j = 0; j < count; ++j) {
        const int stock = GetGameValue(GameField::dollStock + j);
        // A doll without stock leaves its place empty and the others do not move up. This also
        // skips the NEXT portrait when the next doll has none.
        if (stock <= 0) continue;
        const int y = count == 13 ? g + 46 * j + 12 : g + 48 * j;
        if (j == next) {
            DrawSprite(544, y, kSpriteNextHighlight);
            DrawSprite(-60, 500, kSpritePortrait + j);
            Tint(255, 255, 127);
            DrawLabel(-80, 400, kLabelNext);
            ResetTint();
            Alpha(127);
            FillRect(-152, 580, -8, 596, MakeColor(0, 0, 255));
            BlendOff();
            DrawLabel(-120, 580, j + kLabelDollName);
        }
        DrawSprite(512, y, kSpriteDollIcon + 8 * j);
        DrawStockFigure(536, y + 4, 564, y + 12, stock);
        if (HasGameFlag(GameFlag::SoloVoyage)) {
            DrawSprite(580, y + 12, kSpritePriceMark);
            DrawNumber(582, y + 4, GetGameValue(GameField::stockCap), 2, false);
        }
    }
}

void DrawPanelRowsTurned(int count) {
    // The same rows laid across the strip below the field: 8 dolls run from x 100 to 380, and 13
    // close up to a 36-pixel pitch to fit.
    const int g = 240 - 20 * count;
    const int next = GetGameValue(GameField::nextDoll);
    for (int j = 0; j < count; ++j) {
        const int stock = GetGameValue(GameField::dollStock + j);
        if (stock <= 0) continue;
        const int x = count == 13 ? g + 36 * j + 40 : g + 40 * j + 20;
        if (j == next) {
            Alpha(191);
            FillRect(x - 16, 600, x + 16, 640, GetWhiteColour());
            BlendOff();
            OutlineRect(x - 16, 600, x + 16, 640, MakeColor(255, 0, 0));
        }
        DrawSprite(x, 624, kSpriteDollIcon + 8 * j);
        DrawStockFigure(x - 22, 624, x + 8, 624, stock);
    }
}

void DrawActiveDoll() {
    if (!IsPlayerAlive()) return;
    const int doll = GetPlayerValue(PlayerField::doll);
    if (doll == DollKind::Bomb) return;
    DrawSprite(-60, 300, kSpritePortrait + doll);
    Tint(255, 255, 127);
    DrawBitmapText(-96, 200, "ACTIVE");
    ResetTint();
    Alpha(127);
    FillRect(-152, 380, -8, 396, MakeColor(0, 0, 255));
    BlendOff();
    DrawLabel(-120, 380, doll + kLabelDollName);
}

}  // namespace

// Draws its first figures in whatever tint and blend the caller left, and returns with the red
// tint set; DrawHud resets both afterwards.
void DrawGemsLine() {
    const int gems = GetGameValue(GameField::gems);
    DrawSprite(12, 592, kSpriteGem);
    // The field widens with the count so that the price after it moves along: 12345 gems take 5
    // digits and put the price at x 86.
    const int n = 4 + (gems > 9999 ? 1 : 0) + (gems > 99999 ? 1 : 0);
    DrawNumber(20, 584, gems, n, false);
    if (HasGameFlag(GameFlag::SoloVoyage)) {
        const int price = GetDollPrice(GetGameValue(GameField::nextDoll));
        DrawSprite(11 * n + 31, 592, kSpritePriceMark);
        DrawNumber(11 * n + 31, 584, price, 4, false);
    }
    Tint(255, 127, 127);
    const int difficulty = GetGameValue(GameField::difficulty);
    if (difficulty >= Difficulty::Euridice && difficulty <= Difficulty::Doomsday) {
        DrawLabel(4, 568, kLabelDifficulty + difficulty);
    }
}

void DrawBonusTally() {
    const int t = GetGameValue(GameField::tallyTimer);
    int figures[kTallyLines];
    GetTallyFigures(figures);
    const char* const marks[kTallyLines] = {nullptr, "X100", "X400", "X100 <", nullptr, nullptr, nullptr};
    for (int i = 0; i < kTallyLines; ++i) {
        if (t <= 30 * i + 59) break;
        const int y = 120 + 32 * i;
        ResetTint();
        DrawLabel(120, y, kLabelBonusLine + i);
        if (marks[i] != nullptr && figures[i] > 0) DrawBitmapText(360, y, marks[i]);
        if (i == 0) continue;
        if (i < 6) {
            Tint(255, 127, 127);
        } else {
            Tint(255, 255, 127);
        }
        if (figures[i] <= 0) {
            DrawBitmapText(280, y, "NO BONUS");
        } else if (i == 1) {
            DrawDecimal(280, y, figures[i], 6, false);
        } else {
            DrawNumber(284, y, figures[i], 6, false);
        }
    }
    if (t >= 60 && t <= 210 && t % 30 == 0) PlaySe(kSeTallyLine);
    if (t == kAreaBonusAwardFrame) PlaySe(kSeTallyTotal);
}

void DrawDollPanel() {
    ResetTint();
    ResetBlend();
    const int direction = GetScreenDirection();
    if (direction == ScreenDirection::Normal) {
        // The margins lie outside the field, so the clip is opened to the whole screen. It is left
        // that way; DrawHud puts the field clip back.
        SetClipRect(0, 0, 800, 600);
        DrawSprite(-80, 300, kSpritePanel);
        DrawSprite(560, 300, kSpritePanel | kSpriteFlipBit);
    } else {
        SetClipRect(0, 0, 640, 480);
        const int x = direction == ScreenDirection::TurnR ? 0 : 600;
        DrawRect(x, 0, x + 40, 480, GetBlackColour(), 1);
    }
    if (GetGameValue(GameField::timeLeft) == 1) {
        if (direction == ScreenDirection::Normal) {
            DrawSprite(-80, 300, kSpritePanelTimeOver);
            DrawSprite(560, 300, kSpritePanelTimeOver | kSpriteFlipBit);
        }
        // The early return must lower the count as well, or the panel would be redrawn on every
        // later frame of this state.
        SetDollPanelRedrawFrames(GetDollPanelRedrawFrames() - 1);
        return;
    }
    const int count = CountPanelRows();
    if (direction == ScreenDirection::Normal) {
        DrawPanelRowsNormal(count);
    } else {
        DrawPanelRowsTurned(count);
    }
    DrawActiveDoll();
    SetDollPanelRedrawFrames(GetDollPanelRedrawFrames() - 1);
}

void DrawHud() {
    const HudPlayer p = ReadPlayer();
    DrawWhiteFlash();
    DrawGauges(p);
    DrawBossBar(p);
    DrawTimeLimit(p);
    DrawReloadBox(p);
    DrawScoreLine();
    // Fades the gems line while the player is in the bottom left corner, where it is drawn.
    if (p.x < 120 && p.y >= 560) Alpha(63);
    DrawGemsLine();
    ResetTint();
    ResetBlend();
    DrawLastHit(p);
    if (HasGameFlag(GameFlag::Replay)) {
        ResetTint();
        DrawBitmapText(400, 568, GetGameValue(GameField::fastForward) > 0 ? "__FF" : "_REPLAY");
    }
    DrawGameOver(p);
    if (GetGameValue(GameField::areaState) == AreaState::BossDown) DrawBonusTally();
    DrawPopups();
    ResetBlend();
    // Drawn after the rest because it opens the clip, which the next line narrows to the field
    // again.
    if (GetDollPanelRedrawFrames() > 0) DrawDollPanel();
    SetFieldClipRect();
}

void DrawEnemyDebugList() {
    int row = 0;
    // Only enemies use up a row, and the list ends after 37 of them, the last at y 624.
    for (int slot = 0; slot < kEntitySlots && row < 37; ++slot) {
        const int type = GetEntityValue(EntityField::type, slot);
        if ((type & EntityType::Enemy) == 0) continue;
        const int y = 48 + 16 * row;
        DrawNumber(0, y, slot, 4, true);
        DrawBitmapText(60, y, EnemyName(type - EntityType::Enemy));
        DrawNumber(240, y, GetEntityValue(EntityField::hp, slot), 6, false);
        DrawNumber(320, y, GetEntityValue(EntityField::age, slot), 3, false);
        DrawNumber(360, y, GetEntityValue(EnemyField::parent, slot), 3, false);
        ++row;
    }
}
