#pragma once

// The program's entry: brings the game up, runs the title loop that turns
// each title-menu choice into a game, a screen or the end of the program,
// and shuts the kit down. 0 after a normal end, -1 when the settings, the
// kit or the data files cannot be brought up.
int WinMain();

// Plays demo replay n (0 to 2) as a one-area game: 0 after the demo, -1
// when its file cannot be loaded or holds a negative area.
int RunDemo(int n);
