#include "screens/screen_frame.h"

#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/screen_parts.h"

void DrawBlackField() {
    SetBlend(0, 255);
    ResetTint();
    DrawFieldRect(0, 0, 480, 600, GetBlackColour(), 1);
}

bool EndScreenFrame(int fade) {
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
    if ((input & PadBits::Right) != 0) {
        choice = Choice::No;
        PlaySe(MenuSe::Cursor);
    }
    return choice;
}
