#pragma once

// The in-game HUD: gauges, boss bar, time limit, score, gems, the last enemy
// hit, the doll panel on the screen's margins and the area's bonus tally.

constexpr int kDollPanelRedrawFrames = 4;
constexpr int kAreaBonusAwardFrame = 240;

// The whole HUD of a drawn frame of an area.
void DrawHud();
// The doll panel on the margins; lowers the redraw count by one.
void DrawDollPanel();
// The doll panel is drawn on the next 4 drawn frames.
void RequestDollPanelRedraw();
// Gem count, the SOLO VOYAGE price of the next doll and the difficulty name.
void DrawGemsLine();
// The bonus tally lines of the boss-down run-out (drawing only).
void DrawBonusTally();
// Adds the area bonus to the gems on the frame the tally timer reaches 240.
void AwardAreaBonus();
// The BONUS GEMS figure of the tally: 0 when the lines add up to 0 or less.
int GetAreaBonus();
// Frames as hundredths of a second (1800 frames are 30.00).
int GetTimeFigure(int frames);
// Diagnostic list of the first enemy slots; nothing calls it.
void DrawEnemyDebugList();
// Frames on which the doll panel is still to be drawn.
int GetDollPanelRedrawFrames();
void SetDollPanelRedrawFrames(int frames);  // a saved world's count
