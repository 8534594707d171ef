#pragma once

// The pause menu over the captured, dimmed playfield.

namespace PauseResult {
constexpr int ReturnTitle = 0;   // the area ends as AreaState::Quit
constexpr int ContinueGame = 1;  // play resumes
constexpr int RetryGame = 2;     // the area ends as AreaState::Retry
}  // namespace PauseResult

// A PauseResult, or -1 when the window was closed.
int RunPauseMenu();
