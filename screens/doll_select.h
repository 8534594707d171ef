#pragma once

// The doll select ("SELECT YOUR DESTINY") and the unlock rules: which dolls
// the shop and SOLO VOYAGE offer, counted from the cleared bits.

// The chosen doll, also made nextDoll; -1 without a candidate or when the
// window was closed.
int RunDollSelect();
// Sets the cleared bits of this game's difficulty (and SOLO VOYAGE doll).
void RecordClear();
// Set bits among bits 0 to 15 of clearedFlags.
int CountClears();
// Dolls 0 .. count - 1 are offered: 8 plus the clears, at most 12.
int GetOfferedDollCount();
