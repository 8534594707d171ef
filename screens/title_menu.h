#pragma once

// The splash, the title menu and two helpers the screens share.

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

constexpr int kTitleIdleFrames = 1200;  // idle frames before a demo starts

// 0 when done, -1 when the window was closed.
int ShowSplash();
// A TitleResult; the settings are saved whenever a choice is returned.
int RunTitleMenu();
// Frees every entity with the shot pool and clears the effects.
void ClearWorld();
// Clips all drawing to the playfield's screen rectangle.
void SetFieldClipRect();
