#pragma once

// The GAME CONFIG menu, from the title menu (inGame 0) or the pause menu.

// Title form: 1 when a display setting changed (the program restarts),
// else 0; in-game form: 0; -1 when the window was closed.
int RunConfigMenu(int inGame);
