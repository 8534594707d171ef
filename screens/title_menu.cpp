// The splash and the title menu with its difficulty, mission and special
// sub-menus; the demo starts when the menu is left alone.

#include "screens/title_menu.h"

#include <algorithm>
#include <cmath>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/doll_select.h"
#include "screens/screen_frame.h"
#include "screens/screen_parts.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kSplashFrames = 180;
constexpr int kMainItems = 7;
// Items are numbered like the TitleResult constants, since TakeMainInput hands the cursor itself
// to Choose. Moving an item means renumbering both.
constexpr int kSpecialItem = 3;   // SOLO VOYAGE and DESTINY13
constexpr int kMissionItem = 2;
constexpr int kExitItem = 6;
constexpr int kWallEntries = 1024;
constexpr int kClearsForDestiny13 = 5;
constexpr int kVersion = 103;

constexpr int kSpriteLogo = 1;
constexpr int kSpriteItem = 10;        // + item
constexpr int kSpriteSplash = 90;
constexpr int kSpriteDifficulty = 101; // + difficulty

constexpr int kSeDoomsday = 28;

enum class SubMenu { None, Difficulty, Mission, Special };

struct TitleState {
    // Climbs from minus kScreenFadeFrames to 0 while the screen fades in, rests at 0 while input
    // is taken, and climbs from 1 to kScreenFadeFrames once Choose has set it, which ends the loop
    // in RunTitleMenu.
    int fade = -kScreenFadeFrames;
    int result = TitleResult::Exit;
    int cursor = 0;
    int difficulty = 0;
    int missionArea = 0;
    int missionCount = 1;
    int special = 0;
    bool fromSpecial = false;  // the difficulty sub-menu was opened from the special one
    SubMenu menu = SubMenu::None;
    // Frames since the cursor last moved. It times the demo, the Doomsday sound and the narrowing
    // of the cursor band; confirming does not reset it.
    int idle = 0;
    int frame = 0;
    int offered = 8;
    int clears = 0;
    int wall[kWallEntries];
};

bool Pressed(int input, int bit) { return (input & bit) != 0; }

void MoveCursor(TitleState* s) {
    PlaySe(MenuSe::Cursor);
    s->idle = 0;
}

bool ShowsSpecialItem(const TitleState& s) { return s.offered > 8; }
int SpecialEntries(const TitleState& s) { return s.clears < kClearsForDestiny13 ? 1 : 2; }

// Sets only the first step of the fade-out. The menu loop then adds one a frame and stops calling
// TakeInput, so later presses cannot change the result.
void Choose(TitleState* s, int result) {
    s->result = result;
    s->fade = 1;
}

// Limits the mission list to what the config holds for the chosen difficulty. With 2 areas
// reached, an earlier missionArea of 4 becomes 1. With 0 reached the list still has one entry,
// which keeps the modulo in TakeMissionInput from dividing by zero.
void OpenMission(TitleState* s) {
    const int reached = GetConfigValue(ConfigWord::areasReached + s->difficulty);
    s->missionCount = std::clamp(reached, 1, kAreaCount);
    // An area not yet reached on this difficulty cannot be started.
    s->missionArea = std::clamp(s->missionArea, 0, s->missionCount - 1);
    s->menu = SubMenu::Mission;
}

void TakeDifficultyInput(TitleState* s, int input) {
    if (Pressed(input, PadBits::Up)) {
        // Adding 3 steps back by one without a negative remainder: 0 becomes 3.
        s->difficulty = (s->difficulty + 3) % 4;
        MoveCursor(s);
    }
    if (Pressed(input, PadBits::Down)) {
        s->difficulty = (s->difficulty + 1) % 4;
        MoveCursor(s);
    }
    // MoveCursor has just zeroed idle, so arriving on Doomsday sounds in the same frame, and again
    // at multiples of 32 idle frames while no button is held.
    if (s->difficulty == Difficulty::Doomsday && s->idle % 32 == 0) PlaySe(kSeDoomsday);
    if (Pressed(input, PadBits::Shot)) {
        PlaySe(MenuSe::Confirm);
        if (s->cursor == kMissionItem) {
            OpenMission(s);
            PlaySe(MenuSe::Confirm);
        } else {
            // The cursor is 0 or kSpecialItem here, so the result is NewGame or SoloVoyage.
            Choose(s, s->cursor);
        }
    } else if (Pressed(input, PadBits::ManaAction)) {
        s->menu = s->fromSpecial ? SubMenu::Special : SubMenu::None;
        PlaySe(MenuSe::Cancel);
    }
}

void TakeSpecialInput(TitleState* s, int input) {
    const int entries = SpecialEntries(*s);
    if (Pressed(input, PadBits::Up)) {
        // With one entry the cursor stays at 0; with two, 0 + 2 - 1 gives 1.
        s->special = (s->special + entries - 1) % entries;
        MoveCursor(s);
    }
    if (Pressed(input, PadBits::Down)) {
        s->special = (s->special + 1) % entries;
        MoveCursor(s);
    }
    if (Pressed(input, PadBits::Shot)) {
        // The chosen mode stays in special while the main cursor remains on item 3; RunTitleMenu
        // tells the two modes apart at the end.
        s->menu = SubMenu::Difficulty;
        s->fromSpecial = true;
        PlaySe(MenuSe::Confirm);
    } else if (Pressed(input, PadBits::ManaAction)) {
        s->menu = SubMenu::None;
        s->fromSpecial = false;
        PlaySe(MenuSe::Cancel);
    }
}

void TakeMissionInput(TitleState* s, int input) {
    const bool up = Pressed(input, PadBits::Up);
    const bool down = Pressed(input, PadBits::Down);
    if (up) --s->missionArea;
    if (down) ++s->missionArea;
    if (up || down) {
        // missionCount is added before the modulo because Up can leave -1: with 3 missions, (-1 +
        // 3) % 3 is 2, and Down from 2 gives 6 % 3 = 0.
        s->missionArea = (s->missionArea + s->missionCount) % s->missionCount;
        MoveCursor(s);
    }
    if (Pressed(input, PadBits::Shot)) {
        Choose(s, TitleResult::Mission);
        PlaySe(MenuSe::Confirm);
    } else if (Pressed(input, PadBits::ManaAction)) {
        s->menu = SubMenu::Difficulty;
        PlaySe(MenuSe::Cancel);
    }
}

int StepMainCursor(const TitleState& s, int step) {
    int cursor = (s.cursor + step + kMainItems) % kMainItems;
    // A second step in the same direction jumps over the hidden item: Down from 2 lands on 4, Up
    // from 4 lands on 2.
    if (cursor == kSpecialItem && !ShowsSpecialItem(s)) cursor = (cursor + step + kMainItems) % kMainItems;
    return cursor;
}

void TakeMainInput(TitleState* s, int input) {
    if (Pressed(input, PadBits::Up)) {
        s->cursor = StepMainCursor(*s, -1);
        MoveCursor(s);
    }
    if (Pressed(input, PadBits::Down)) {
        s->cursor = StepMainCursor(*s, 1);
        MoveCursor(s);
    }
    if (Pressed(input, PadBits::Shot)) {
        PlaySe(MenuSe::Confirm);
        if (s->cursor == 0 || s->cursor == kMissionItem) {
            s->menu = SubMenu::Difficulty;
            s->fromSpecial = false;
        } else if (s->cursor == kSpecialItem) {
            s->menu = SubMenu::Special;
        } else {
            Choose(s, s->cursor);
        }
    } else if (Pressed(input, PadBits::ManaAction)) {
        // Cancel at the top level only moves the cursor to the exit item; leaving still takes a
        // press of Shot.
        s->cursor = kExitItem;
        s->idle = 0;
        PlaySe(MenuSe::Cancel);
    }
}

void TakeInput(TitleState* s, int input) {
    switch (s->menu) {
        case SubMenu::Difficulty: TakeDifficultyInput(s, input); break;
        case SubMenu::Special: TakeSpecialInput(s, input); break;
        case SubMenu::Mission: TakeMissionInput(s, input); break;
        case SubMenu::None: TakeMainInput(s, input); break;
    }
}

void BuildPortraitWall(TitleState* s) {
    int w = 0;
    for (int n = 0; n < kWallEntries; ++n) {
        // The step is at least one, so a portrait differs from the one before it unless a step
        // spans the whole offered count. offered must not be 0.
        w = (w + GetRandom(3) + 1) % s->offered;
        s->wall[n] = w;
    }
}

// Clears the whole screen, margins included, in every buffer.
void BlackOutScreen() {
    const bool normal = GetScreenDirection() == ScreenDirection::Normal;
    const int width = normal ? 800 : 640;
    const int height = normal ? 600 : 480;
    for (int i = 0; i < 4; ++i) {
        SetClipRect(0, 0, width, height);
        DrawRect(0, 0, width, height, GetBlackColour(), 1);
        FlipScreen();
    }
}

void Alpha(bool current) { SetBlend(1, current ? 255 : 63); }

void DrawWall(const TitleState& s) {
    // n runs on across rows of 11 and 10 portraits by turns, 116 in all, so each place keeps its
    // wall entry from frame to frame.
    int n = 0;
    for (int row = 0; row < 11; ++row) {
        const int y0 = 64 * row;
        // Blue rises from 95 in the top row to 153 in the bottom one, where 640 * 64 / 700 gives
        // 58.
        SetDrawTint(63, 63, 95 + y0 * 64 / 700);
        for (int x = row % 2 == 0 ? 0 : 24; x < 500; x += 48, ++n) {
            // A portrait bobs up to 4 pixels either way in a 96-frame cycle; 39 * n puts
            // neighbours out of step.
            const int dy = static_cast<int>(4 * std::sin((39 * n + s.frame) * kPi / 48));
            DrawSprite(x, y0 + dy, kSpritePortrait + s.wall[n % kWallEntries]);
        }
    }
    ResetTint();
}

void DrawDifficultyMenu(const TitleState& s) {
    DrawSprite(240, 440, kSpriteItem + s.cursor);
    for (int k = 0; k < 4; ++k) {
        Alpha(k == s.difficulty);
        DrawLabel(240, 460 + 20 * k, kLabelDifficulty + k);
    }
    // The alpha of the last label would otherwise carry over to the difficulty picture.
    SetBlend(0, 255);
    if (s.difficulty != Difficulty::Doomsday || s.frame % 8 < 4) {
        DrawSprite(360, 452, kSpriteDifficulty + s.difficulty);
    }
}

void DrawSpecialMenu(const TitleState& s) {
    DrawSprite(240, 440, kSpriteItem + s.cursor);
    for (int k = 0; k < SpecialEntries(s); ++k) {
        Alpha(k == s.special);
        DrawLabel(240, 460 + 20 * k, kLabelSpecialMode + k);
    }
}

void DrawMissionMenu(const TitleState& s) {
    DrawSprite(240, 440, kSpriteItem + s.cursor);
    SetDrawTint(255, 127, 127);
    DrawLabel(168, 452, kLabelDifficulty + s.difficulty);
    SetDrawTint(255, 255, 127);
    DrawBitmapText(304, 464, "GEMS          SCORE");
    for (int k = 0; k < s.missionCount; ++k) {
        const int y = 480 + 16 * k;
        // The records lie six words to a difficulty: difficulty 2, mission 1 reads word 13.
        const int word = 6 * s.difficulty + k;
        Alpha(k == s.missionArea);
        SetDrawTint(255, 255, 127);
        DrawBitmapText(160, y, "MISSION");
        DrawNumber(240, y, k, 1, false);
        const int best = GetConfigValue(ConfigWord::missionBest + word);
        if (best > 0) {
            DrawNumber(362, y, best, 9, false);
            // The stored score lacks its last digit, so a 0 is drawn behind it: 1234 reads as
            // 12340.
            DrawNumber(461, y, 0, 1, false);
        }
        SetDrawTint(127, 255, 191);
        DrawNumber(280, y, GetConfigValue(ConfigWord::bestGems + word), 6, false);
    }
    ResetTint();
}

void DrawMainItems(const TitleState& s) {
    int row = 0;
    int cursorRow = 0;
    for (int k = 0; k < kMainItems; ++k) {
        // The hidden item takes up no row, so rows and item numbers differ after it: item 4 then
        // sits in row 3, at y 500.
        if (k == kSpecialItem && !ShowsSpecialItem(s)) continue;
        if (k == s.cursor) cursorRow = row;
        Alpha(k == s.cursor);
        DrawSprite(240, 440 + 20 * row, kSpriteItem + k);
        ++row;
    }
    const int pulse = static_cast<int>(12 * std::sin(s.frame * kPi / 40));
    // The band has its full width when the cursor moves and narrows with the square of idle: the
    // inset is 1, 4, 9 and so on to 121 at idle 11, then stays at 128, which leaves x 144 to 336.
    const int inset = std::min(s.idle, 12) * std::min(s.idle, 12);
    const int w = std::min(inset, 128);
    const int y = 440 + 20 * cursorRow;
    SetBlend(1, 63);
    DrawFieldRect(16 + w, y - pulse, 464 - w, y + pulse, MakeColor(127, 127, 255), 0);
}

void DrawTitleMenu(const TitleState& s) {
    SetBlend(0, 255);
    SetDrawTint(63, 63, 127);
    DrawFieldRect(0, 0, 480, 600, MakeColor(15, 0, 63), 1);
    DrawWall(s);
    SetBlend(2, 95);
    DrawSpriteRotated(240, 240, 1.0f, static_cast<float>(s.frame * kPi / 512), kSpriteHalo, 0);
    SetBlend(0, 255);
    DrawSprite(240, 240, kSpriteLogo);
    switch (s.menu) {
        case SubMenu::Difficulty: DrawDifficultyMenu(s); break;
        case SubMenu::Special: DrawSpecialMenu(s); break;
        case SubMenu::Mission: DrawMissionMenu(s); break;
        case SubMenu::None: DrawMainItems(s); break;
    }
    SetBlend(0, 255);
    SetDrawTint(159, 255, 191);
    DrawBitmapText(4, 584, "VER");
    DrawDecimal(31, 584, kVersion, 3, false);
    ResetTint();
}

TitleState title;  // one menu at a time; kept out of the stack for its wall

}  // namespace

// The field is 480 by 600 pixels upright. On a turned screen its sides swap, and the 40 spare
// pixels of the 640 fall on the left for TurnR and on the right for TurnL.
void SetFieldClipRect() {
    switch (GetScreenDirection()) {
        case ScreenDirection::TurnR: SetClipRect(40, 0, 640, 480); break;
        case ScreenDirection::TurnL: SetClipRect(0, 0, 600, 480); break;
        default: SetClipRect(160, 0, 640, 600); break;
    }
}

void ClearWorld() { ClearEntities(); }

int ShowSplash() {
    int fade = -kScreenFadeFrames;
    int previous = 0;
    for (int frame = 0; fade < kScreenFadeFrames; ++frame) {
        const int input = ReadInput();
        if (fade != 0) {
            ++fade;
        } else {
            if (IsReleased(previous, input, PadBits::Shot)) {
                ++fade;
                PlaySe(MenuSe::Confirm);
            }
            // frame also counts the fade-in, so the 180 frames run from the start of the splash,
            // not from the moment it is fully visible.
            if (frame >= kSplashFrames) ++fade;
        }
        SetBlend(0, 255);
        ResetTint();
        const bool normal = GetScreenDirection() == ScreenDirection::Normal;
        DrawRect(0, 0, normal ? 800 : 640, normal ? 600 : 480, GetBlackColour(), 1);
        DrawSprite(240, 300, kSpriteSplash);
        // fade passes -24 once on its way up, so the voice starts once; a kScreenFadeFrames of 24
        // or less would skip it.
        if (fade == -24) PlayVoice(GetRandom(1));
        if (!EndScreenFrame(fade)) return -1;
        previous = input;
    }
    return 0;
}

int RunTitleMenu() {
    TitleState& s = title;
    s = TitleState();
    s.difficulty = std::clamp(GetConfigValue(ConfigWord::difficulty), 0, 3);
    s.missionArea = std::clamp(GetConfigValue(ConfigWord::continueArea), 0, kAreaCount - 1);
    s.offered = GetOfferedDollCount();
    s.clears = CountClears();
    PlayVoice(-1);
    PlayBgm(0);
    ClearWorld();
    SetBlend(0, 255);
    // Has to come before SetFieldClipRect, because BlackOutScreen leaves the clip on the whole
    // screen.
    BlackOutScreen();
    BuildPortraitWall(&s);
    SetFieldClipRect();
    int previous = 0;
    while (s.fade < kScreenFadeFrames) {
        GetRandom(1234567);  // the generator advances once a frame
        const int input = ReadInput();
        if (s.fade != 0) {
            ++s.fade;
        } else if (previous == 0) {
            TakeInput(&s, input);
        }
        // Comes after TakeInput and asks for fade 0, so a choice made in this very frame is kept.
        // The timeout applies in the sub-menus too.
        if (s.fade == 0 && s.idle > kTitleIdleFrames) Choose(&s, TitleResult::Demo);
        DrawTitleMenu(s);
        // Closing the window returns before any setting is stored or saved.
        if (!EndScreenFrame(s.fade)) return TitleResult::Closed;
        ++s.frame;
        ++s.idle;
        previous = input;
    }
    int result = s.result;
    // Tested before SoloVoyage is turned into Destiny13, so both special modes store their
    // difficulty. Continue, the demo and the other results leave the saved one alone.
    if (result == TitleResult::NewGame || result == TitleResult::Mission ||
        result == TitleResult::SoloVoyage) {
        SetConfigValue(ConfigWord::difficulty, s.difficulty);
    }
    if (result == TitleResult::SoloVoyage && s.special == 1) result = TitleResult::Destiny13;
    if (result == TitleResult::Mission) SetConfigValue(ConfigWord::continueArea, s.missionArea);
    SaveConfig();
    return result;
}
