#pragma once

// One game: its set-up and its areas played one after another, with the
// ending and the results.

// Creates the game from `area` with the GameFlag set `flags`: 0, or -1 when
// replay playback has no block for the area.
int SetupGame(int area, int flags, int difficulty);

// Plays a game from `area` (0 to 5; any other start is refused and returns
// 0 at once). 0 when the game is over, -1 when the window was closed or a
// replay lacks an area's data.
int RunGame(int area, int flags);
