/*
 * Keeps the field-major store and the routines that change it. The value accessors check the
 * address, so reads outside the table give 0, and writes outside it or to slot 0 are dropped.
 * Allocation goes on from a shared cursor and skips its search while the full mark is set, so a
 * write that frees a slot has to clear that mark. The player routines are the same accessors
 * applied to one remembered slot.
 */
#include "base/entity_table.h"

#include "base/player_access.h"
#include "base/slot_search.h"

int32_t EntityTable[kEntityFields][kEntitySlots];

namespace {

int gCursor = kFirstDynamicSlot;
bool gFull = false;  // every dynamic slot taken, as the last search found
int gPlayerSlot = 0;

// Slot 0 stands for "none": its fields stay 0 whatever a caller writes.
bool IsWritable(int n, int i) { return IsEntityAddress(n, i) && i != 0; }

bool IsEntitySlotFree(int slot) { return EntityTable[EntityField::type][slot] == 0; }

// A type written 0 frees the slot.
void NoteWrite(int n, int value) {
    // The increment and decrement write through a reference, not through SetEntityValue, so they
    // must report a type that reached 0 here.
    if (n == EntityField::type && value == 0) gFull = false;
}

// Adds with 32-bit wrap-around, as the game's counters have always done.
int WrapAdd(int a, int b) {
    // Signed overflow is undefined in C++, so the sum is taken unsigned: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void FreeEntity(int slot) {
    if (slot < 0 || slot >= kEntitySlots) return;
    for (int f = 0; f < kEntityFields; ++f) EntityTable[f][slot] = 0;
    gFull = false;
}

// The cursor stays on the slot found, so until the caller writes its type, the next call returns
// the same slot.
int AllocEntity() {
    return FindFreeSlot(&gCursor, &gFull, kFirstDynamicSlot, kLastDynamicSlot, IsEntitySlotFree);
}

void NoteEntitySlotsFreed() { gFull = false; }

int GetEntityCursor() { return gCursor; }
void SetEntityCursor(int cursor) { gCursor = cursor; }

bool DecEntityValue(int n, int i) {
    if (!IsWritable(n, i)) return false;
    int32_t& value = EntityTable[n][i];
    const bool decremented = value >= 1;
    if (decremented) {
        --value;
    } else if (value < 0) {
        // A negative value is lifted to 0 but reported as false: 3 gives 2 and true, -5 gives 0
        // and false.
        value = 0;
    }
    NoteWrite(n, value);
    return decremented;
}

bool IncEntityValue(int n, int i, int max) {
    if (!IsWritable(n, i)) return false;
    int32_t& value = EntityTable[n][i];
    const bool incremented = value < max;
    // Also pulls down a value above max: with max 10, 12 becomes 10 and the result is false.
    value = incremented ? value + 1 : max;
    NoteWrite(n, value);
    return incremented;
}

void GetMotion(int* x, int* y, int* vx, int* vy, int i) {
    *x = GetEntityValue(EntityField::posX, i);
    *y = GetEntityValue(EntityField::posY, i);
    *vx = GetEntityValue(EntityField::velX, i);
    *vy = GetEntityValue(EntityField::velY, i);
}

void AddEntityValue(int n, int i, int v) {
    SetEntityValue(n, i, WrapAdd(GetEntityValue(n, i), v));
}

void SetMotion(int x, int y, int vx, int vy, int i) {
    SetEntityValue(EntityField::posX, i, x);
    SetEntityValue(EntityField::posY, i, y);
    SetEntityValue(EntityField::velX, i, vx);
    SetEntityValue(EntityField::velY, i, vy);
}

bool IsEnemyOfKind(int i, int kind) {
    const int t = GetEntityValue(EntityField::type, i);
    // The match is exact: kind 5 is 0x4005, so its wreck, 0x4805, is not matched.
    return t > 0 && (t & EntityType::Enemy) != 0 && t == EntityType::Enemy + kind;
}

// ---- The player slot ----------------------------------------------------

int GetPlayerSlot() { return gPlayerSlot; }
void SetPlayerSlot(int slot) { gPlayerSlot = slot; }

int GetPlayerValue(int n) { return GetEntityValue(n, gPlayerSlot); }
void SetPlayerValue(int n, int v) { SetEntityValue(n, gPlayerSlot, v); }
void AddPlayerValue(int n, int v) { AddEntityValue(n, gPlayerSlot, v); }
bool DecPlayerValue(int n) { return DecEntityValue(n, gPlayerSlot); }
bool IncPlayerValue(int n, int max) { return IncEntityValue(n, gPlayerSlot, max); }

bool IsPlayerAlive() { return GetEntityValue(EntityField::type, gPlayerSlot) == EntityType::Player; }
