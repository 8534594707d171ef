/*
 * Searches a numbered range circularly; the range test precedes isFree, so a cursor left below
 * first is stepped over unprobed.
 */
#include "core/slot_search.h"

int FindFreeSlot(int* cursor, int first, int last, bool (*isFree)(int slot)) {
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
