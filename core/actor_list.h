#pragma once

// The per-frame list of enemies, wrecks and player-side objects.

int BuildActorList(bool rebuild);
void ClearActorList();  // all entries 0 and the length 0
// Listed enemies with 0 < hp < 9999990 at the last rebuild.
int GetDestructibleCount();

// The frame's actor update: enemies, wrecks and player-side objects, then
// every bullet, gem and player shot.
void UpdateActors();
