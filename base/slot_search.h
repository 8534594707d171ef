#pragma once

#include <cstdint>

// The next-fit slot search shared by the entity table, the effect pool and
// the shot pool. Probes from the cursor up to `last`, then once from `first`,
// stopping before the slot just below the starting cursor (that slot is never
// probed). A found slot leaves the cursor on it; -1 when nothing is free.
// `isFree` tells whether a slot may be handed out. Inline, so that each pool's
// test is inlined into its own search (a nearly full pool probes thousands).
inline int FindFreeSlot(int* cursor, int first, int last, bool (*isFree)(int slot)) {
    const int startMark = *cursor - 1;
    bool wrapped = false;
    while (*cursor < startMark || !wrapped) {
        if (*cursor >= first && *cursor <= last && isFree(*cursor)) return *cursor;
        ++*cursor;
        if (*cursor > last) {
            *cursor = first;
            wrapped = true;
        }
    }
    return -1;
}

// Scans of a whole pool pass over free slots in blocks: kSlotBlock slots
// whose words (type or flags, 0 when free) are all 0 hold nothing to visit.
// Live slots lie in runs, so most blocks are passed over in one test.
constexpr int kSlotBlock = 8;
inline bool IsSlotBlockFree(const int32_t* words) {
    int32_t any = 0;
    for (int k = 0; k < kSlotBlock; ++k) any |= words[k];
    return any == 0;
}
