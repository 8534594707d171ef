#pragma once

// The frame's world update: the actor list and the shot list rebuilt, every
// listed enemy's behaviour, status and drawing, the player-side objects,
// then the shots.

void UpdateActors();
// One frame of a wreck: it drifts, spins, sinks, smokes and vanishes.
void UpdateWreck(int slot);
// Moves every listed bullet, gem and player shot once, against a snapshot
// of the player taken first.
void UpdateShots();
