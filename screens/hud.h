#pragma once

// The in-game HUD.

// The doll panel is drawn on the next 4 drawn frames.
void RequestDollPanelRedraw();
// Adds the area bonus to the gems on the frame the tally timer reaches 240.
void AwardAreaBonus();
// The whole HUD of the frame; on drawn frames of an area.
void DrawHud();
