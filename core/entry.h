#pragma once

// The program's entry: brings the game up, runs it and shuts the kit down.
// 0 after a normal end, -1 when the settings, the kit or the data files
// cannot be brought up.
int WinMain();
