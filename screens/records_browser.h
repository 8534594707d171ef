#pragma once

// The records-and-replays browser opened from the title menu.

int RunRecordsBrowser();  // 0 when left, -1 when the window was closed
