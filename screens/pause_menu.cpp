// The pause menu: four items over the playfield captured when PAUSE was
// pressed, shown dimmed; live from its first frame, without a fade.

#include "screens/pause_menu.h"

#include "foundation/field_draw.h"
#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/sound.h"
#include "foundation/sprite_cut_table.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/config_menu.h"
#include "screens/screen_frame.h"
#include "screens/screen_parts.h"

namespace {

// Loops over reading input, moving the cursor, drawing and ending the frame until an item is
// chosen or the window closes. The cursor itself is the value returned, so the order of the first
// three items must match PauseResult.
constexpr int kItems = 4;
constexpr int kConfigItem = 3;  // runs the config menu; never returned

void DrawPauseMenu(int cursor) {
    SetBlend(0, 255);
    SetDrawTint(127, 127, 159);
    DrawSpriteScreen(0, 0, kSpriteScreenCapture);
    SetDrawTint(255, 255, 127);
    DrawBitmapText(48, 96, "PAUSE");
    DrawFieldRect(48, 144 + 24 * cursor, 240, 160 + 24 * cursor, GetWhiteColour(), 0);
    ResetTint();
    if (GetScreenDirection() == ScreenDirection::Normal) DrawCaption(128, 112, kLabelPauseHelp + cursor);
    for (int i = 0; i < kItems; ++i) {
        // The last item's blend stays set; the next drawing begins by turning it off, which keeps
        // the capture opaque.
        SetBlend(1, i == cursor ? 255 : 95);
        DrawLabel(64, 144 + 24 * i, kLabelPauseItem + i);
    }
}

}  // namespace

int RunPauseMenu() {
    int cursor = PauseResult::ContinueGame;
    int previous = 0;
    for (;;) {
        const int input = ReadInput();
        // Moves only if the frame before had no input at all, so a held key gives one step. Adding
        // kItems - 1 takes Up from 0 to 3 without a negative remainder.
        if (previous == 0) {
            if (input & PadBits::Up) {
                cursor = (cursor + kItems - 1) % kItems;
                PlaySe(MenuSe::Cursor);
            }
            if (input & PadBits::Down) {
                cursor = (cursor + 1) % kItems;
                PlaySe(MenuSe::Cursor);
            }
        }
        bool chosen = false;
        if (IsReleased(previous, input, PadBits::Shot)) {
            PlaySe(MenuSe::Confirm);
            if (cursor == kConfigItem) {
                RunConfigMenu(1);
            } else {
                chosen = true;
            }
        }
        DrawPauseMenu(cursor);
        // The chosen frame is still drawn and ended, so a window closed during it returns -1
        // instead of the choice.
        if (!EndScreenFrame(0)) return -1;
        previous = input;
        if (chosen) return cursor;
    }
}
