#pragma once

// The per-frame list of enemies, wrecks and player-side objects.

int BuildActorList(bool rebuild);
void ClearActorList();  // all entries 0 and the length 0
