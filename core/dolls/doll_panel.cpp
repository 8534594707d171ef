/*
 * A request sets the count to 4 again, so repeated requests do not add up.
 */
#include "core/dolls/doll_panel.h"

namespace {
int gRedrawFrames = 0;
}  // namespace

void RequestDollPanelRedraw() { gRedrawFrames = kDollPanelRedrawFrames; }

int GetDollPanelRedrawFrames() { return gRedrawFrames; }
void SetDollPanelRedrawFrames(int frames) { gRedrawFrames = frames; }
