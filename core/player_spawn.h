#pragma once

// Putting a doll into play.

// False, changing nothing, when the doll has no stock.
bool SpawnPlayer(int doll);
