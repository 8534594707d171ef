#pragma once

// The results screen at the end of a game, and the record tables the
// records browser shows.

// Enters the game into the records, shows its statistics and offers the
// replay: 0, or -1 when the window was closed.
int ShowResults();

// The ten rows of difficulty d, then the footer.
void DrawScoreTable(int d);
// The SOLO VOYAGE records, row `selected` opened (0 none), then the footer.
void DrawSoloVoyageTable(int selected);
// Total run time and play time, brought up to date first.
void DrawPlayTimeFooter();
// A stored score as 9 zero-filled digits and the 0 every table shows after it.
void DrawRecordScore(int x, int y, int score);
