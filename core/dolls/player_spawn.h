#pragma once

// Putting a doll into play.

// The doll enters from below the field. False, changing nothing, when the
// doll has no stock (or is no doll).
bool SpawnPlayer(int doll);
