/*
 * Draws text, numbers, full-screen veils and timed pop-up messages on top of the sprite and kit
 * calls. Numbers and times go through one digit routine that works from the units leftward, and
 * labels are looked up by number and drawn glyph by glyph. Pop-ups live in three parallel arrays
 * indexed by message, which are set by ShowPopup, counted down by drawing, and copied in and out
 * as plain words.
 */
#include "foundation/text.h"

#include <cstdint>

#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/graphics.h"
#include "foundation/label_table.h"
#include "foundation/system.h"
#include "platform/kit.h"

namespace {

constexpr int kDigitStep = 11;
constexpr int kPopupLabelBase = 128;

int popupX[kPopupSlots];
int popupY[kPopupSlots];
int popupTimer[kPopupSlots];

// The larger screen size, so it covers the 640 x 480 screen as well.
void DrawVeilRect() { DrawRect(0, 0, 800, 600, GetBlackColour(), 1); }

void DrawGlyph(int x, int y, int sprite) { DrawSprite(x, y + 8, sprite); }

// Draws the low `places` digits of |value| leftward from `units`, `gap`
// extra pixels before place `gapPlace`;
// digits below `minPlaces` are always drawn; a minus one place beyond the
// last digit drawn.
void DrawDigits(int units, int y, int value, int places, bool zeroFill, int minPlaces,
               int gapPlace, int gap) {
    // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
    int64_t v = value < 0 ? -static_cast<int64_t>(value) : value;
    int pos = units;
    int last = units;
    for (int i = 0; i < places; ++i) {
        if (i == gapPlace) pos -= gap;
        // The value 42 in five places draws 2 and 4 and stops here; 0 still draws one digit when
        // minPlaces is 1. Digits beyond `places` are dropped: 12345 in three places shows 345.
        if (i >= minPlaces && !zeroFill && v == 0) break;
        DrawGlyph(pos, y, kSpriteDigitBase + static_cast<int>(v % 10));
        last = pos;
        v /= 10;
        pos -= kDigitStep;
    }
    if (value < 0) DrawGlyph(last - kDigitStep, y, kSpriteMinus);
}

}  // namespace

void CaptureScreen() {
    int image = GetSpriteHandle(kSpriteScreenCapture);
    if (GetConfigValue(ConfigWord::screenDirection) >= 1) {
        CaptureScreenToImage(0, 0, 640, 480, image, 1);
    } else {
        CaptureScreenToImage(0, 0, 800, 600, image, 1);
    }
}

void DrawBlackout(int a) {
    if (a <= 0) return;
    if (a < 255) {
        SetBlend(1, a);
    } else {
        SetBlend(0, 255);
    }
    DrawVeilRect();
}

void DrawFadeVeil(int a) {
    // The sign is ignored, so -64 veils like 64; the lowest int is mapped apart because negating
    // it would overflow.
    if (a < 0) a = a == INT32_MIN ? INT32_MAX : -a;
    if (a <= 0) return;
    SetBlend(1, a);
    DrawVeilRect();
}

void DrawBitmapText(int x, int y, const char* text) {
    x += 8;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        if (*c == ' ') {
            x += 6;
            continue;
        }
        // "A" is 65 and gives sprite 785. The glyph grid holds only "0" to "_", so text should be
        // in capitals.
        DrawGlyph(x, y, *c + kSpriteFontBase);
        x += *c == 'I' ? 5 : 11;
    }
}

void DrawLabel(int x, int y, int label) { DrawBitmapText(x, y, GetLabelText(label)); }

void DrawCaption(int x, int y, int label) {
    int sx = GetScreenDirection() == ScreenDirection::Normal ? x + 160 : x;
    DrawText(sx, y, GetLabelText(label), GetWhiteColour(), GetBlackColour());
}

void DrawNumber(int x, int y, int value, int digits, bool zeroFill) {
    DrawDigits(x + kDigitStep * digits, y, value, digits, zeroFill, 1, -1, 0);
}

void DrawDecimal(int x, int y, int value, int digits, bool zeroFill) {
    // The point stands 7 pixels left of the tenths; the units 8 beyond it.
    int hundredths = x + kDigitStep * digits + 4;
    // Three places at least, so 5 shows as 0.05. For 5987 in four digits the hundredths stand at x
    // + 48, the tenths at x + 37, the point at x + 30 and the units at x + 22.
    DrawDigits(hundredths, y, value, digits, zeroFill, 3, 2, 4);
    DrawGlyph(hundredths - 18, y, kSpriteDecimalPoint);
}

void DrawPlayTime(int x, int y, int seconds) {
    if (seconds < 0) return;
    int hours = seconds / 3600;
    if (hours > 9999) hours = 9999;
    // 3725 seconds give 05 here, 02 for the minutes and 1 for the hours.
    DrawNumber(x + 94, y, seconds % 60, 2, true);
    DrawGlyph(x + 95, y, kSpriteColon);
    DrawNumber(x + 61, y, seconds / 60 % 60, 2, true);
    DrawGlyph(x + 62, y, kSpriteColon);
    DrawNumber(x + 6, y, hours, 4, false);
}

// Each message has one slot, so showing it again moves it and restarts its time.
void ShowPopup(int x, int y, int message, int frames) {
    if (message < 0 || message >= kPopupSlots) return;
    popupX[message] = x;
    popupY[message] = y;
    popupTimer[message] = frames;
}

void DrawPopups() {
    SetDrawTint(255, 255, 127);
    ResetBlend();
    for (int k = 0; k < kPopupSlots; ++k) {
        if (popupTimer[k] <= 0) continue;
        // Blinks: of every eight counts, remainders 3 to 7 are drawn and 0 to 2 are not. The timer
        // drops on hidden frames too, and the last two counts are always dark.
        if (popupTimer[k] % 8 > 2) DrawBitmapText(popupX[k], popupY[k], GetLabelText(kPopupLabelBase + k));
        popupTimer[k] -= 1;
    }
    ResetTint();
}

void ClearPopups() {
    for (int k = 0; k < kPopupSlots; ++k) {
        popupX[k] = 0;
        popupY[k] = 0;
        popupTimer[k] = 0;
    }
}

// Needs room for 3 * kPopupSlots words. CopyPopupsIn reads the same order of x, y and timer, so
// the two must change together.
void CopyPopupsOut(int32_t* words) {
    for (int k = 0; k < kPopupSlots; ++k) {
        words[3 * k] = popupX[k];
        words[3 * k + 1] = popupY[k];
        words[3 * k + 2] = popupTimer[k];
    }
}

void CopyPopupsIn(const int32_t* words) {
    for (int k = 0; k < kPopupSlots; ++k) {
        popupX[k] = words[3 * k];
        popupY[k] = words[3 * k + 1];
        popupTimer[k] = words[3 * k + 2];
    }
}

int GetPopupTimer(int message) {
    return message >= 0 && message < kPopupSlots ? popupTimer[message] : 0;
}
