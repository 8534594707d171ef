#pragma once

// Making a game's world and emptying it: the entity table with the pools
// and lists that refer to its slots.

// The actor list, the entity cursor, the shot pool and the effects.
void ResetPools();
// Every entity slot freed, then the pools reset.
void ClearEntities();
// As ClearEntities, but the game state stays.
void ClearAllButGameState();
// An emptied world with a new game state in slot 2.
void CreateGameState(int difficulty);
