#pragma once

// Short messages shown over the playfield, one slot per message.

constexpr int kPopupSlots = 16;

namespace PopupMessage {
constexpr int TimeExtend = 0;
constexpr int EnemyShieldShattered = 1;
constexpr int PlayerCaptured = 2;
constexpr int Extend = 3;
constexpr int StockmaxExtend = 4;
constexpr int Protected = 5;
}  // namespace PopupMessage

// Slot `message` gets the point and the timer (a showing popup is replaced).
void ShowPopup(int x, int y, int message, int frames);
void DrawPopups();
void ClearPopups();
