#pragma once

// Pieces the full-screen screens share: the release test on the live word,
// the black field and the end of a screen frame.

// The bit was held on the previous frame and is let go on this one.
inline bool IsReleased(int previous, int current, int bit) {
    return (previous & bit) != 0 && (current & bit) == 0;
}

// A yes/no question's answer.
namespace Choice {
constexpr int None = 0;
constexpr int Yes = -1;
constexpr int No = 1;
}  // namespace Choice

// Left answers YES and Right NO, each with effect 1: the choice after input.
int StepChoice(int choice, int input);

// One step of a screen's fade that SHOT's release ends: while live (fade 0)
// the release plays effect 2 and starts the fade-out; otherwise the fade
// counts up. True when the screen was live on entry.
bool StepShotFade(int* fade, int previous, int input);

// Blend off, tint reset, the playfield filled black.
void DrawBlackField();
// Blend off, tint reset, everything outside the playfield filled black, then the clip back
// on the playfield: a screen that draws only the field calls it when it begins, so no
// picture of an earlier screen stays beside it.
void ClearScreenMargins();
// The fade veil of 8 x fade, the message pump and EndFrame: false when the
// window was closed (the frame is then not ended).
bool EndScreenFrame(int fade);
