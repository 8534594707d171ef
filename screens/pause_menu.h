#pragma once

// The pause menu opened from an area.

namespace PauseResult {
constexpr int ReturnTitle = 0;   // the area ends as a quit
constexpr int ContinueGame = 1;  // play resumes
constexpr int RetryGame = 2;     // the area ends as a retry
}  // namespace PauseResult

// The chosen PauseResult, or -1 when the window was closed. The caller has
// captured the screen first.
int RunPauseMenu();
