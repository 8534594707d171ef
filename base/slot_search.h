#pragma once

#include <cstdint>

// Slots probed by every search so far, for the benchmarks and the tests.
inline int64_t SlotsProbed = 0;

// Where a search starts: a cursor outside first..last + 1 from `first`, where
// the walk would take it at once (and without walking forever).
inline int StartingCursor(int cursor, int first, int last) {
    return cursor < first || cursor > last + 1 ? first : cursor;
}

// The next-fit slot search shared by the entity table, the effect pool and
// the shot pool. Probes from the cursor up to `last`, then once from `first`,
// stopping before the slot just below the starting cursor (that slot is never
// probed). A found slot leaves the cursor on it; -1 when nothing is free, the
// cursor then one below where it started (or on `first`). `isFree` tells
// whether a slot may be handed out. Inline, so that each pool's test is
// inlined into its own search (a nearly full pool probes thousands).
inline int WalkForFreeSlot(int* cursor, int first, int last, bool (*isFree)(int slot)) {
    *cursor = StartingCursor(*cursor, first, last);
    const int startMark = *cursor - 1;
    bool wrapped = false;
    int probes = 0;
    int found = -1;
    while (*cursor < startMark || !wrapped) {
        if (*cursor >= first && *cursor <= last) {
            ++probes;
            if (isFree(*cursor)) {
                found = *cursor;
                break;
            }
        }
        ++*cursor;
        if (*cursor > last) {
            *cursor = first;
            wrapped = true;
        }
    }
    SlotsProbed += probes;
    return found;
}

// WalkForFreeSlot with the pool's `full` mark: every slot of the range taken.
// A search that finds nothing sets it when the one slot it skipped is taken
// too; the pool clears it whenever a slot may have become free. While it is
// set a search probes nothing and only moves the cursor as the walk would:
// the same answer, the same cursor.
inline int FindFreeSlot(int* cursor, bool* full, int first, int last, bool (*isFree)(int slot)) {
    const int start = StartingCursor(*cursor, first, last);
    *cursor = start;
    if (*full) {
        if (start > first) *cursor = start - 1;
        return -1;
    }
    const int slot = WalkForFreeSlot(cursor, first, last, isFree);
    if (slot < 0) {
        const bool skippedOne = start > first;
        if (skippedOne) ++SlotsProbed;
        *full = !skippedOne || !isFree(start - 1);
    }
    return slot;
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
