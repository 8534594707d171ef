#include "screens/question.h"

#include "foundation/field_draw.h"
#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/screen_frame.h"
#include "screens/screen_parts.h"

namespace {

constexpr int kSpriteBackdrop = 2;
constexpr int kChoiceY = 176;
constexpr int kYesX = 160;
constexpr int kNoX = 288;

void DrawQuestion(int titleLabel, const char* question, int choice) {
    SetBlend(0, 255);
    SetDrawTint(127, 127, 191);
    DrawSprite(240, 300, kSpriteBackdrop);
    ResetTint();
    DrawLabel(16, 80, titleLabel);
    // The kit's font does not turn with the screen: the line starts at the
    // screen point of its place on the field.
    int x = 0, y = 0;
    FieldToScreen(&x, &y, 32, 112);
    DrawText(x, y, question, GetWhiteColour(), GetBlackColour());
    SetBlend(1, choice == Choice::Yes ? 255 : 95);
    DrawLabel(kYesX, kChoiceY, kLabelYes);
    SetBlend(1, choice == Choice::No ? 255 : 95);
    DrawLabel(kNoX, kChoiceY, kLabelNo);
}

}  // namespace

int RunQuestion(int titleLabel, const char* question) {
    int fade = -kScreenFadeFrames;
    int choice = Choice::None;
    int previous = 0;
    for (;;) {
        int input = ReadInput();
        if (fade != 0) {
            ++fade;
        } else {
            // One step per press; the answer comes when SHOT is let go.
            if (previous == 0) choice = StepChoice(choice, input);
            if (choice != Choice::None && IsReleased(previous, input, PadBits::Shot)) {
                PlaySe(MenuSe::Confirm);
                fade = 1;
            }
        }
        previous = input;
        if (fade >= kScreenFadeFrames) break;
        DrawQuestion(titleLabel, question, choice);
        if (!EndScreenFrame(fade)) return -1;
    }
    return choice == Choice::Yes ? 1 : 0;
}
