#pragma once

// The in-game HUD: gauges, boss bar, time limit, score, gems, the last enemy
// hit, the doll panel on the screen's margins and the area's bonus tally,
// whose figures and award the game rules keep.

// The whole HUD of a drawn frame of an area.
void DrawHud();
// The doll panel on the margins; lowers the redraw count by one.
void DrawDollPanel();
// Gem count, the SOLO VOYAGE price of the next doll and the difficulty name.
void DrawGemsLine();
// The bonus tally lines of the boss-down run-out (drawing only).
void DrawBonusTally();
// Diagnostic list of the first enemy slots; nothing calls it.
void DrawEnemyDebugList();
