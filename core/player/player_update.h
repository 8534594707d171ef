#pragma once

// The per-frame control of the player: the next-doll choice, the gauges,
// the entry motion, the doll's own branches, movement and clamps, and the
// Bomb form's blast.

// Runs one frame with the frame's recorded or replayed input word.
void UpdatePlayer(int input);

// The input word of the previous call (0 at program start), kept across
// frames and areas; new presses are tested against it.
int GetPreviousInput();
void SetPreviousInput(int input);
