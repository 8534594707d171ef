// The doll select: the candidates on a turning ring, the chosen one swung to
// the front; and the unlock rules counted from the cleared bits.

#include "screens/doll_select.h"

#include <algorithm>
#include <cmath>

#include "base/game_state.h"
#include "base/maths.h"
#include "core/dolls/doll_price.h"
#include "core/dolls/dolls.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/hud.h"
#include "screens/screen_frame.h"
#include "screens/screen_parts.h"
#include "screens/title_menu.h"

namespace {

constexpr int kBaseOffered = 8;
constexpr int kClearBits = 16;
// The twelve buyable dolls fill bits 4 to 15, the last ones CountClears looks at.
constexpr int kSoloVoyageClearShift = 4;  // bit 4 + doll

constexpr int kSpriteEmblem = 93;
constexpr int kSpriteCaption = 111;       // + line 0..2
constexpr int kSpriteRootyCaption = 114;  // line 1 of ROOTY

constexpr int kVoiceSelect = 2;

// Half a turn takes 512 frames, a full one 1024.
float FrameAngle(int frame) { return static_cast<float>(frame * 3.14159265358979 / 512); }

// The dolls on offer for this game, in doll order.
int GatherCandidates(int candidates[kDollCount]) {
    const int flags = GetGameValue(GameField::gameFlags);
    int count = 0;
    if (flags & GameFlag::SoloVoyage) {
        // SOLO VOYAGE goes by the unlock count alone and ignores the stock; other games offer only
        // dolls in stock, so their list can be empty.
        const int offered = GetOfferedDollCount();
        for (int d = 0; d < offered; ++d) candidates[count++] = d;
        return count;
    }
    const int last = (flags & GameFlag::Destiny13) ? kDollCount : kBuyableDolls;
    for (int d = 0; d < last; ++d) {
        if (GetGameValue(GameField::dollStock + d) > 0) candidates[count++] = d;
    }
    return count;
}

// One halo in the middle and two rings of six, at distances 256 and 512. The angle grows by g per
// frame, so the outer ring circles twice as fast, and neighbours spin in opposite directions.
void DrawHalos(int frame) {
    DrawSpriteRotated(240, 300, 1.0f, FrameAngle(frame), kSpriteHalo, 0);
    int sign = 1;
    for (int g = 1; g <= 2; ++g) {
        for (int k = 0; k < 6; ++k) {
            int dx = 0, dy = 0;
            PolarToXY(&dx, &dy, 171 * k + g * frame, 256 * g);
            DrawSpriteRotated(240 + dx, 300 + dy, 1.0f, sign * FrameAngle(frame), kSpriteHalo, 0);
            sign = -sign;
        }
    }
}

void DrawSelect(const int* candidates, int count, int cursor, int ring, int spacing, int frame) {
    const int doll = candidates[cursor];
    DrawBlackField();
    DrawHalos(frame);
    for (int k = 0; k < count; ++k) {
        int dx = 0, dy = 0;
        // RunDollSelect steers ring toward spacing * cursor + 768, so the chosen doll always comes
        // to rest at angle 768: for cursor 2, spacing * 2 is added and taken off again.
        PolarToXYEllipse(&dx, &dy, ring - spacing * k, 160, 120);
        const int shade = k == cursor ? 255 : 31;
        SetDrawTint(shade, shade, shade);
        DrawSprite(240 + dx, 300 + dy, kSpritePortrait + candidates[k]);
    }
    ResetTint();
    SetBlend(1, 127);
    DrawFieldRect(0, 496, 480, 512, MakeColor(0, 0, 255), 1);
    SetBlend(0, 255);
    DrawSprite(240, 420, kSpritePortrait + doll);
    DrawBitmapText(144, 96, "SELECT YOUR DESTINY");
    DrawSprite(240, 80, kSpriteEmblem);
    DrawSprite(160, 560, kSpriteLargePicture + doll);
    for (int k = 0; k < 3; ++k) {
        // Only the middle of the three caption lines differs for Rooty.
        const int sprite = (k == 1 && doll == DollKind::Rooty) ? kSpriteRootyCaption : kSpriteCaption + k;
        DrawSprite(360, 540 + 20 * k, sprite);
    }
    // The doll's name repeats every 112 pixels and moves left by one pixel a frame. The start
    // jumps back after 112 frames, exactly one repeat, so no jump shows.
    for (int x = -(frame % 112); x < 480; x += 112) DrawLabel(x, 496, kLabelDollName + doll);
    DrawDollPanel();
}

}  // namespace

// Bits are only ever added, so clearing the same difficulty or doll again does not raise the
// count. Values outside the tested ranges set no bit, which keeps the shifts valid.
void RecordClear() {
    int bits = GetConfigValue(ConfigWord::clearedFlags);
    const int difficulty = GetGameValue(GameField::difficulty);
    if (difficulty >= Difficulty::Euridice && difficulty <= Difficulty::Doomsday) bits |= 1 << difficulty;
    const int doll = GetGameValue(GameField::nextDoll);
    if ((GetGameValue(GameField::gameFlags) & GameFlag::SoloVoyage) && doll >= 0 && doll < kBuyableDolls) {
        bits |= 1 << (kSoloVoyageClearShift + doll);
    }
    SetConfigValue(ConfigWord::clearedFlags, bits);
}

int CountClears() {
    const int bits = GetConfigValue(ConfigWord::clearedFlags);
    int count = 0;
    for (int b = 0; b < kClearBits; ++b) count += (bits >> b) & 1;
    return count;
}

// With 3 clears 11 dolls are offered; from 4 clears on it stays at 12.
int GetOfferedDollCount() { return std::min(kBaseOffered + CountClears(), kBuyableDolls); }

int RunDollSelect() {
    int candidates[kDollCount];
    const int count = GatherCandidates(candidates);
    // Must come before the division below and the cursor's modulo, which both need a nonzero
    // count.
    if (count == 0) return -1;
    const int spacing = kAngleSteps / count;
    int cursor = 0;
    // Away from the resting angle 768, so the ring swings round as the screen fades in.
    int ring = 256;
    int fade = -kScreenFadeFrames;
    int previous = 0;
    SetFieldClipRect();
    PlayVoice(kVoiceSelect);
    for (int frame = 0; fade < kScreenFadeFrames; ++frame) {
        const int input = ReadInput();
        if (fade != 0) {
            ++fade;
        } else if (previous == 0) {
            if (input & (PadBits::Left | PadBits::Up)) {
                // Adding count first keeps the result from going negative: from 0 with 5
                // candidates it goes to 4.
                cursor = (cursor + count - 1) % count;
                // A small push in the direction in which the new cursor moves the ring's target.
                ring -= 3;
                PlaySe(MenuSe::Cursor);
            }
            if (input & (PadBits::Right | PadBits::Down)) {
                cursor = (cursor + 1) % count;
                ring += 3;
                PlaySe(MenuSe::Cursor);
            }
            if (input & PadBits::Shot) {
                fade = 1;
                PlaySe(MenuSe::Confirm);
            }
        }
        // Written on every frame, fades included, so nextDoll follows the cursor even if the
        // window is closed before a choice.
        SetGameValue(GameField::nextDoll, candidates[cursor]);
        ring = TurnAwayFrom(ring, (spacing * cursor + 768) % kAngleSteps, 16);
        DrawSelect(candidates, count, cursor, ring, spacing, frame);
        if (!EndScreenFrame(fade)) return -1;
        previous = input;
    }
    return candidates[cursor];
}
