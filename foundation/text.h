#pragma once

// Screen capture, the black veils of fades, the bitmap font's texts and
// numbers, the built-in labels and the blinking popup messages.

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
