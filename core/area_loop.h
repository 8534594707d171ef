#pragma once

// The frame loop of one area: enters the area, then runs one pass a frame
// (world, input, player, drawing, talk scene and pause, fades) until the
// fade-out after the area's end is complete. The area's end is left in the
// game state's areaState. 0 after the fade-out; -1 when the area cannot be
// entered (the game is then over) or the window was closed.
int RunArea();
