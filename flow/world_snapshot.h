#pragma once

// A saved world: plain copies of every pool and table that a pass of the
// area loop reads or writes (entities and game state, shots, effects, the
// lists, the background ring, the area loop's own state, the replay's
// place and header, the generator), taken between two passes and put back
// the same way. Restoring makes the next passes play exactly as they did
// after the save. The caller owns the buffer; nothing is allocated.

#include <cstddef>

// The bytes a saved world takes.
size_t WorldSnapshotBytes();
// Both false, touching nothing, when the buffer is smaller than that.
bool SaveWorld(void* buffer, size_t bytes);
bool RestoreWorld(const void* buffer, size_t bytes);
