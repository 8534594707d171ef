#pragma once

// The area intro shown when areas 1 to 5 start.

int ShowAreaIntro(int area);  // 0, or -1 when the window was closed
