#pragma once

// The next-fit slot search shared by the entity table, the effect pool and
// the shot pool. Probes from the cursor up to `last`, then once from `first`,
// stopping before the slot just below the starting cursor (that slot is never
// probed). A found slot leaves the cursor on it; -1 when nothing is free.
// `isFree` tells whether a slot may be handed out.
int FindFreeSlot(int* cursor, int first, int last, bool (*isFree)(int slot));
