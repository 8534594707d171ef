/*
 * Runs the settings menu as a loop that reads input, changes settings words, draws and presents a
 * frame until the player leaves or the window closes. RunConfigMenu keeps the cursor, the key
 * panel and the fade in a MenuState and passes each live frame's input to either HandleKeyAssign
 * or HandleMenu. Cursor moves and value steps act on a fresh press, while confirmations wait for
 * the release. Changes go straight to the settings words, and the drawing code reads them back
 * from there; SaveConfig runs once, on leaving.
 */
#include "screens/config_menu.h"

#include "base/maths.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/sound.h"
#include "foundation/sprite_cut_table.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/screen_frame.h"
#include "screens/screen_parts.h"

namespace {

constexpr int kItems = 10;
constexpr int kValueItems = 8;    // items 0..7 change a settings word
constexpr int kChoiceItems = 5;   // items 0..4 pick among labelled values
constexpr int kItemVoice = 5;
constexpr int kItemSe = 7;
constexpr int kItemKeyAssign = 8;
constexpr int kItemExit = 9;
constexpr int kKeyRows = 6;
constexpr int kKeyRowDefault = 4;
constexpr int kKeyRowExit = 5;
constexpr int kSpriteBackdrop = 2;

// Items 0..7: the settings word and how many values it takes.
constexpr int kItemWord[kValueItems] = {
    ConfigWord::screenDirection, ConfigWord::screenMode, ConfigWord::colourMode,
    ConfigWord::frameRate,       ConfigWord::frameControl, ConfigWord::voiceVolume,
    ConfigWord::bgmVolume,       ConfigWord::seVolume};
// The volumes take 0 to 100, hence 101 values. For items 0 to 4 this is also the number of labels
// drawn, counted from kItemValueLabel.
constexpr int kItemValues[kValueItems] = {3, 2, 2, 2, 2, 101, 101, 101};
// The first value label of items 0..4.
constexpr int kItemValueLabel[kChoiceItems] = {10, 13, 15, 17, 19};

// KEY ASSIGN rows 0..3 and their defaults.
constexpr int kKeyWord[4] = {ConfigWord::shotKey, ConfigWord::manaActionKey,
                             ConfigWord::nextSelectKey, ConfigWord::pauseKey};
constexpr int kKeyDefault[4] = {0x10, 0x20, 0x40, 0x1000};

// The settings that take effect only on a fresh start.
constexpr int kRestartWords[4] = {ConfigWord::screenDirection, ConfigWord::screenMode,
                                  ConfigWord::colourMode, ConfigWord::frameControl};

struct MenuState {
    bool inGame;
    int cursor;
    int keyRow;
    bool keyAssignOpen;
    // Below 0 the menu is fading in, at 0 it takes input, above 0 it is fading out until
    // kScreenFadeFrames.
    int fade;
    bool leaving;     // the in-game form leaves at once
};

// C++ keeps the sign of the dividend in %, so n is added before the second %: Wrap(-1, 10) gives
// -1 + 10 = 9.
int Wrap(int v, int n) { return (v % n + n) % n; }

// A single assignable key with no direction held.
bool IsSingleKey(int raw) {
    // Clearing the lowest set bit leaves 0 only for a single bit. Two buttons together, such as
    // 0x30, leave 0x20 and are turned down.
    return raw >= RawInputBits::FirstAssignable && raw <= RawInputBits::LastAssignable &&
           (raw & (raw - 1)) == 0;
}

// A fresh press moves between rows or, on rows 0 to 3, assigns the pressed button; the last two
// rows act on release instead.
void HandleKeyAssign(MenuState* m, int previous, int input) {
    if (previous == 0) {
        if ((input & PadBits::Up) != 0) {
            m->keyRow = Wrap(m->keyRow - 1, kKeyRows);
            PlaySe(MenuSe::Cursor);
        }
        if ((input & PadBits::Down) != 0) {
            m->keyRow = Wrap(m->keyRow + 1, kKeyRows);
            PlaySe(MenuSe::Cursor);
        }
        if (m->keyRow < 4) {
            // The raw bit itself is stored in the row's word, so it is read separately from the
            // input that moves the cursor.
            int raw = ReadRawInput();
            if (IsSingleKey(raw)) {
                SetConfigValue(kKeyWord[m->keyRow], raw);
                PlaySe(MenuSe::Confirm);
            }
        }
        return;
    }
    // DEFAULT SETTING and EXIT act when every button is let go.
    if (previous <= RawInputBits::Directions || input > RawInputBits::Directions) return;
    if (m->keyRow == kKeyRowDefault) {
        for (int r = 0; r < 4; ++r) SetConfigValue(kKeyWord[r], kKeyDefault[r]);
        PlaySe(MenuSe::Confirm);
    } else if (m->keyRow == kKeyRowExit) {
        // The button is already up here, so HandleMenu does not see its release next frame and
        // open the panel again.
        m->keyAssignOpen = false;
        PlaySe(MenuSe::Confirm);
    }
}

void MoveCursor(MenuState* m, int step) {
    m->cursor = Wrap(m->cursor + step, kItems);
    // In game the cursor stays within 5 to 9. Down from 9 wraps to 0 and is sent on to 5; up from
    // 5 reaches 4 and is sent to 9.
    if (m->inGame && m->cursor == 0) m->cursor = kItemVoice;
    if (m->inGame && m->cursor == 4) m->cursor = kItemExit;
    PlaySe(MenuSe::Cursor);
}

// Values stop at their ends instead of wrapping: a step past 0 or past the last value changes
// nothing and makes no sound.
void StepValue(int item, int step) {
    int word = kItemWord[item];
    int v = GetConfigValue(word) + step;
    if (v < 0 || v > kItemValues[item] - 1) return;
    SetConfigValue(word, v);
    PlaySe(MenuSe::Cursor);
}

// While something was held last frame only releases count; cursor moves and value steps need a
// frame with no input before them, so holding a direction does not repeat.
void HandleMenu(MenuState* m, int previous, int input) {
    if (previous != 0) {
        if (m->cursor >= kItemKeyAssign && IsReleased(previous, input, PadBits::Shot)) {
            PlaySe(MenuSe::Confirm);
            // keyRow needs no reset: it starts on EXIT, and the panel closes only from that row.
            if (m->cursor == kItemKeyAssign) m->keyAssignOpen = true;
            else if (m->inGame) m->leaving = true;
            else m->fade = 1;
        }
        if (IsReleased(previous, input, PadBits::ManaAction)) {
            m->cursor = kItemExit;
            PlaySe(MenuSe::Cursor);
        }
        return;
    }
    if ((input & PadBits::Up) != 0) MoveCursor(m, -1);
    if ((input & PadBits::Down) != 0) MoveCursor(m, 1);
    // The cursor has already moved, so a diagonal press steps the newly chosen item.
    if (m->cursor < kValueItems) {
        if ((input & PadBits::Right) != 0) StepValue(m->cursor, 1);
        if ((input & PadBits::Left) != 0) StepValue(m->cursor, -1);
    }
}

void DrawHelp(int x, int y, int label) {
    DrawText(x, y, GetLabelText(label), GetWhiteColour(), GetBlackColour());
}

// The volume's sample sound, played while the cursor rests on it.
void PlayVolumeSample(int item, int frame) {
    if (item == kItemVoice) {
        ApplyVoiceVolume();
        // Within every 128 frames the voice starts at 0, 32, 64, 72, 80, 88 and 96.
        if (frame % 32 == 0 || (frame % 128 >= 64 && frame % 128 <= 95 && frame % 8 == 0))
            PlayVoice(49);
    } else if (item == kItemSe) {
        ApplySeVolume();
        if (frame % 8 == 0) PlaySe(9);
    }
}

void DrawItems(const MenuState& m) {
    int dim = m.inGame ? 2 : 1;   // the in-game form greys out items 0..4
    for (int k = 0; k < kItems; ++k) {
        int y = 128 + 24 * k;
        int fixed = k < kChoiceItems ? dim : 1;
        ResetTint();
        // Halving for the in-game form turns 255 into 127 and 95 into 47.
        SetBlend(1, (k == m.cursor ? 255 : 95) / fixed);
        DrawLabel(32, y, kLabelConfigItem + k);
        SetDrawTint(127, 255, 127);
        if (k < kChoiceItems) {
            int value = GetConfigValue(kItemWord[k]);
            for (int v = 0; v < kItemValues[k]; ++v) {
                SetBlend(1, (v == value ? 255 : 95) / fixed);
                DrawLabel(200 + 80 * v, y, kItemValueLabel[k] + v);
            }
        } else if (k < kValueItems) {
            int value = GetConfigValue(kItemWord[k]);
            SetBlend(0, 255);
            DrawNumber(408, y, value, 3, false);
            // Each unit is a bar two pixels apart from the next, so 100 units run from x 200 to
            // 399, inside the frame drawn below.
            for (int v = 0; v < value && v < kItemValues[k]; ++v)
                DrawFieldRect(200 + 2 * v, y + 4, 201 + 2 * v, y + 12, GetWhiteColour(), 1);
            DrawFieldRect(198, y + 2, 401, y + 14, GetWhiteColour(), 0);
        }
    }
}

void DrawKeyAssign(const MenuState& m) {
    SetBlend(1, 63);
    ResetTint();
    DrawFieldRect(192, 320, 464, 464, MakeColor(0, 127, 127), 1);
    DrawFieldRect(192, 320, 464, 464, GetWhiteColour(), 0);
    for (int r = 0; r < kKeyRows; ++r) {
        int y = 328 + 24 * r;
        ResetTint();
        SetBlend(1, r == m.keyRow ? 255 : 95);
        DrawLabel(200, y, kLabelKeyAssignItem + r);
        if (r >= 4) continue;
        DrawBitmapText(360, y, "BUTTON");
        SetDrawTint(127, 255, 127);
        // The word holds one bit, and the button number is its power of two less 3: 0x10 is 2 to
        // the 4th, so it shows as 1.
        DrawNumber(420, y, FindExponent(2, GetConfigValue(kKeyWord[r])) - 3, 2, false);
    }
}

void DrawMenu(const MenuState& m, int frame) {
    SetBlend(0, 255);
    SetDrawTint(127, 127, 191);
    if (m.inGame) DrawSpriteScreen(0, 0, kSpriteScreenCapture);
    else DrawSprite(240, 300, kSpriteBackdrop);
    ResetTint();
    DrawBitmapText(16, 80, "GAME CONFIG");
    if (GetScreenDirection() == ScreenDirection::Normal)
        DrawHelp(192, 104, kLabelConfigHelp + m.cursor);
    if (m.keyAssignOpen) {
        DrawHelp(192, 456, kLabelKeyAssignHelp + m.keyRow);
    } else {
        SetBlend(1, 63);
        DrawFieldRect(16, 128 + 24 * m.cursor, 464, 144 + 24 * m.cursor, GetWhiteColour(), 0);
    }
    DrawItems(m);
    // With the key panel open the cursor rests on KEY ASSIGN, so no sample plays behind it.
    PlayVolumeSample(m.cursor, frame);
    if (m.keyAssignOpen) DrawKeyAssign(m);
}

}  // namespace

int RunConfigMenu(int inGame) {
    MenuState m = {};
    m.inGame = inGame != 0;
    m.cursor = kItemExit;
    m.keyRow = kKeyRowExit;
    // The in-game form takes input from its first frame; the title form first counts up to 0.
    m.fade = m.inGame ? 0 : -kScreenFadeFrames;
    int atEntry[4];
    for (int i = 0; i < 4; ++i) atEntry[i] = GetConfigValue(kRestartWords[i]);

    int previous = 0;
    for (int frame = 0;; ++frame) {
        int input = ReadInput();
        if (m.fade != 0) {
            ++m.fade;
        } else if (m.keyAssignOpen) {
            HandleKeyAssign(&m, previous, input);
        } else {
            HandleMenu(&m, previous, input);
        }
        previous = input;
        if (m.leaving || m.fade >= kScreenFadeFrames) break;
        DrawMenu(m, frame);
        // Closing the window returns before SaveConfig is reached.
        if (!EndScreenFrame(m.fade)) return -1;
    }
    SaveConfig();
    // The in-game cursor cannot reach items 0 to 4, which hold all the restart words, so there is
    // nothing to compare.
    if (m.inGame) return 0;
    // Compared with the values at entry, so a setting changed and then put back asks for no
    // restart.
    for (int i = 0; i < 4; ++i)
        if (GetConfigValue(kRestartWords[i]) != atEntry[i]) return 1;
    return 0;
}
