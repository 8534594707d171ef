#pragma once

#include <cstdint>

// Screen capture, the black veils of fades, the bitmap font's texts and
// numbers, the built-in labels and the blinking popup messages.

// Captures the whole back buffer into the capture sprite.
void CaptureScreen();
// The area loop's veil: alpha a (1-254), opaque from 255 on, none from 0 down.
void DrawBlackout(int a);
// A screen's fade veil at alpha |a|, capped at 255.
void DrawFadeVeil(int a);

// Bitmap-font texts and numbers at playfield points (they turn with the
// screen). Only "0" to "_" have glyphs; a space advances 6, "I" 5, others 11.
void DrawBitmapText(int x, int y, const char* text);
void DrawLabel(int x, int y, int label);
// A label in the kit's font at a screen point (shifted onto the playfield in
// the upright screen).
void DrawCaption(int x, int y, int label);
// Right-aligned in `digits` places 11 apart, units at x + 11 digits.
void DrawNumber(int x, int y, int value, int digits, bool zeroFill);
// value / 100 with two decimals; at least three digits shown.
void DrawDecimal(int x, int y, int value, int digits, bool zeroFill);
// hours:mm:ss, hours capped at 9999; nothing for a negative value.
void DrawPlayTime(int x, int y, int seconds);

constexpr int kPopupSlots = 16;

// One slot per message; slot k shows label 128 + k.
namespace PopupMessage {
constexpr int TimeExtend = 0;
constexpr int EnemyShieldShattered = 1;
constexpr int PlayerCaptured = 2;
constexpr int Extend = 3;
constexpr int StockmaxExtend = 4;
constexpr int Protected = 5;
}  // namespace PopupMessage

void ShowPopup(int x, int y, int message, int frames);
void DrawPopups();     // on drawn frames: shown 5 frames in 8, then counted down
void ClearPopups();
int GetPopupTimer(int message);
// Every popup as x, y and timer words (3 x kPopupSlots), for a saved world.
void CopyPopupsOut(int32_t* words);
void CopyPopupsIn(const int32_t* words);
