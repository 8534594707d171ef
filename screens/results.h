#pragma once

// The results screen at the end of a game.

int ShowResults();  // 0, or -1 when the window was closed
