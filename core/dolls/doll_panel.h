#pragma once

// The HUD's request to redraw its doll panel, made whenever the stock or the
// doll changes. The HUD reads the count and lowers it on each panel drawn.

constexpr int kDollPanelRedrawFrames = 4;

// The doll panel is drawn on the next 4 drawn frames.
void RequestDollPanelRedraw();
// Frames on which the doll panel is still to be drawn.
int GetDollPanelRedrawFrames();
void SetDollPanelRedrawFrames(int frames);
