#pragma once

// The player doll's update of one frame.

// Moves, shoots and changes dolls with this frame's input word.
void UpdatePlayer(int input);
