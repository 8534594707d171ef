#pragma once

// The area intro, the talk scene and the ending.

int ShowAreaIntro(int area);  // 0, or -1 when the window was closed
// 0 or -1. The caller has captured the screen first.
int ShowTalkScene();
int ShowEnding();             // 0 or -1
