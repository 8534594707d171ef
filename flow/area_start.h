#pragma once

// The start of an area: the stock, the doll shop and select between areas,
// the emptied world, then the script's place, the intro and the doll's entry.

// Readies the area (the area state becomes GameOver when the game ends here).
void BeginArea(int area);
// 0, or -1 when the next doll has no stock.
int EnterArea();
