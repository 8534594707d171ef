/*
 * Hands out slots of the shot pool and keeps a list of the live ones. A slot with nonzero
 * shotFlags is taken, but only the Live flag gets it listed. RebuildShotList ties list and pool
 * together through listIndex, and FreeShot uses that index to blank the entry. The full flag must
 * drop whenever a slot may have become free, or AllocShot would go on refusing.
 */
#include "core/world/shot_pool.h"

#include "base/entity_table.h"
#include "base/player_access.h"
#include "base/slot_search.h"

int32_t ShotPool[kShotColumns][kShotSlots];
int32_t ShotList[kShotListWords];
ShotFrameSnapshot ShotSnapshot;
int32_t ShotSerial = 0;
bool FlashOnNextSpawn = false;

namespace {

constexpr int kCursor = 0;  // ShotList word holding the allocation cursor

int gLiveCount = 0;
bool gFull = false;  // every slot 2..2397 taken, as the last search found

bool IsSlot(int slot) { return slot >= 0 && slot < kShotSlots; }
bool IsColumn(int column) { return column >= 0 && column < kShotColumns; }
bool IsShotSlotFree(int slot) { return ShotPool[ShotColumn::shotFlags][slot] == 0; }

}  // namespace

void ResetShots() {
    for (int c = 0; c < kShotColumns; ++c) {
        for (int i = 0; i < kShotSlots; ++i) ShotPool[c][i] = 0;
    }
    // Word 0 is the allocation cursor, so the list is cleared from word 1 and the cursor set
    // separately.
    for (int w = 1; w < kShotListWords; ++w) ShotList[w] = 0;
    gLiveCount = 0;
    ShotSerial = 0;
    ShotSnapshot.slowFlag = false;
    ShotSnapshot.freezeFlag = false;
    ShotList[kCursor] = kFirstShotSlot;
    gFull = false;
}

void ClearShotSlot(int slot) {
    if (!IsSlot(slot)) return;
    for (int c = 0; c < kShotColumns; ++c) ShotPool[c][slot] = 0;
    gFull = false;
}

int AllocShot() {
    return FindFreeSlot(&ShotList[kCursor], &gFull, kFirstShotSlot, kLastShotSlot,
                        IsShotSlotFree);
}

void NoteShotSlotsFreed() { gFull = false; }

int GetShotValue(int column, int slot) {
    return IsColumn(column) && IsSlot(slot) ? ShotPool[column][slot] : 0;
}

void SetShotValue(int column, int slot, int value) {
    if (!IsColumn(column) || !IsSlot(slot)) return;
    ShotPool[column][slot] = value;
    // Writing 0 to shotFlags frees the slot, though its other columns keep their values.
    if (column == ShotColumn::shotFlags && value == 0) gFull = false;
}

bool IsShotLive(int slot) {
    return IsSlot(slot) && (ShotPool[ShotColumn::shotFlags][slot] & ShotFlag::Live) != 0;
}

void FreeShot(int slot) {
    // Freeing a slot twice stops here, so liveShots is lowered once for each player shot.
    if (!IsShotLive(slot)) return;
    if (ShotPool[ShotColumn::shotFlags][slot] & ShotFlag::PlayerShot) {
        DecPlayerValue(PlayerField::liveShots);
    }
    // A slot made since the rebuild still has listIndex 0, so this clears the
    // first entry of the list: replays depend on it.
    const int entry = ShotPool[ShotColumn::listIndex][slot] + 1;
    if (entry >= 1 && entry < kShotListWords) ShotList[entry] = 0;
    // This comes last because it wipes the flags and the listIndex read above.
    ClearShotSlot(slot);
}

void SetShotListCount(int count) { gLiveCount = count; }

int RebuildShotList(bool rebuild) {
    if (!rebuild) return gLiveCount;
    for (int w = 1; w < kShotListWords; ++w) ShotList[w] = 0;
    int count = 0;
    static_assert(kShotSlots % kSlotBlock == 0, "whole blocks");
    const int32_t* flags = ShotPool[ShotColumn::shotFlags];
    for (int slot = 0; slot < kShotSlots; ++slot) {
        if (slot % kSlotBlock == 0 && IsSlotBlockFree(flags + slot)) {
            slot += kSlotBlock - 1;
            continue;
        }
        if ((flags[slot] & ShotFlag::Live) == 0) continue;
        // Entries sit one word after their index: if slot 2 is the first live one, word 1 holds 2
        // and its listIndex is 0. FreeShot adds the 1 back.
        ShotList[count + 1] = slot;
        ShotPool[ShotColumn::listIndex][slot] = count;
        ++count;
    }
    gLiveCount = count;
    return count;
}
