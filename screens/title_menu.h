#pragma once

// The splash and the title menu.

// The title menu's result: what the program does next.
namespace TitleResult {
constexpr int Closed = -1;
constexpr int NewGame = 0;
constexpr int Continue = 1;
constexpr int Mission = 2;
constexpr int SoloVoyage = 3;
constexpr int Records = 4;
constexpr int Config = 5;
constexpr int Exit = 6;
constexpr int Demo = 7;
constexpr int Destiny13 = 8;
}  // namespace TitleResult

int ShowSplash();    // 0, or -1 when the window was closed
int RunTitleMenu();  // a TitleResult
// Clips all drawing to the playfield's screen rectangle.
void SetFieldClipRect();
