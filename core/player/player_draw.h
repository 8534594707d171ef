#pragma once

// Drawing the doll in play, and the player-side objects its mana action
// makes.

// Queues the doll with its options, arms, fists, charge or beam and its
// gauge indicators; nothing without a live doll.
void DrawPlayer();

// PLATINA's spread bomb: flies from the doll, slows, then bursts into shots.
// The slot, or -1 when the entity table is full.
int SpawnSpreadBomb(int angle);
void UpdateSpreadBomb(int slot);
// The doll glow object, which nothing in the game makes.
void UpdateDollGlow(int slot);
