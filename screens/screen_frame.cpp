/*
 * Supplies the steps that full-screen loops repeat: clearing, stepping a fade or a yes/no choice,
 * and closing a frame. The caller owns the fade counter and the last input word and passes them in
 * on each frame.
 */
#include "screens/screen_frame.h"

#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/screen_parts.h"
#include "screens/title_menu.h"

void DrawBlackField() {
    SetBlend(0, 255);
    ResetTint();
    DrawFieldRect(0, 0, 480, 600, GetBlackColour(), 1);
}

void ClearScreenMargins() {
    SetBlend(0, 255);
    ResetTint();
    const int black = GetBlackColour();
    switch (GetScreenDirection()) {
        // A turned screen is 640 by 480 with one margin 40 wide; the upright one is 800 by 600
        // with 160 on both sides.
        case ScreenDirection::TurnR:
            SetClipRect(0, 0, 640, 480);
            DrawRect(0, 0, 40, 480, black, 1);
            break;
        case ScreenDirection::TurnL:
            SetClipRect(0, 0, 640, 480);
            DrawRect(600, 0, 640, 480, black, 1);
            break;
        default:
            SetClipRect(0, 0, 800, 600);
            DrawRect(0, 0, 160, 600, black, 1);
            DrawRect(640, 0, 800, 600, black, 1);
            break;
    }
    SetFieldClipRect();
}

bool EndScreenFrame(int fade) {
    // The counter's range of -32 to 32 becomes -256 to 256; 0 is the live screen.
    DrawFadeVeil(8 * fade);
    if (ProcessMessages() == -1) return false;
    EndFrame();
    return true;
}

bool StepShotFade(int* fade, int previous, int input) {
    if (*fade != 0) {
        ++*fade;
        return false;
    }
    if (IsReleased(previous, input, PadBits::Shot)) {
        PlaySe(MenuSe::Confirm);
        *fade = 1;
    }
    return true;
}

int StepChoice(int choice, int input) {
    if ((input & PadBits::Left) != 0) {
        choice = Choice::Yes;
        PlaySe(MenuSe::Cursor);
    }
    // Tested second, so NO wins when both directions are held.
    if ((input & PadBits::Right) != 0) {
        choice = Choice::No;
        PlaySe(MenuSe::Cursor);
    }
    return choice;
}
