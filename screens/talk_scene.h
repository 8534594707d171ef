#pragma once

// The talk scene over the captured playfield and the ending.

// 0, or -1 when the window was closed. The caller has captured the screen.
int ShowTalkScene();
// 0, or -1 when the window was closed; records the clear when it finishes.
int ShowEnding();
