#pragma once

// The one store of game objects: every object is a slot number and every
// property a numbered field of that slot, held as one array per field.

#include <cstdint>

constexpr int kEntitySlots = 2800;
constexpr int kEntityFields = 64;
constexpr int kPlayerSlot = 1;
constexpr int kFirstDynamicSlot = 2;
constexpr int kLastDynamicSlot = 2797;

// Field-major: EntityTable[field][slot]. All zero at program start.
extern int32_t EntityTable[kEntityFields][kEntitySlots];

// Field 0 of every slot.
namespace EntityType {
constexpr int Free = 0;
constexpr int Player = 0x1000;
constexpr int PlayerSideObject = 0x2000;  // + n
constexpr int SpreadBomb = 0x2001;
constexpr int Enemy = 0x4000;             // + EnemyKind
constexpr int Wreck = 0x800;              // added to an enemy's type
constexpr int GameState = 0x8000;
}  // namespace EntityType

// The fields every kind of object shares; 16 to 63 belong to the kind.
namespace EntityField {
constexpr int type = 0;
constexpr int posX = 1;
constexpr int posY = 2;
constexpr int velX = 3;
constexpr int velY = 4;
constexpr int subX = 5;
constexpr int subY = 6;
constexpr int hp = 7;
constexpr int maxHp = 8;
constexpr int sprite = 9;
constexpr int angle = 10;
constexpr int travelSpeed = 11;
constexpr int radius = 12;
constexpr int scale = 13;
constexpr int flash = 14;
constexpr int age = 15;
}  // namespace EntityField

// Enemy fields beyond the shared ones of the entity table.
namespace EnemyField {
constexpr int paramA = 16;
constexpr int paramB = 17;
constexpr int paramC = 18;
constexpr int commandA = 19;
constexpr int commandB = 20;
constexpr int commandC = 21;
constexpr int commandD = 22;
constexpr int commandE = 23;
constexpr int flags = 24;         // EnemyFlag bits
constexpr int deathSpawn = 25;    // kind spawned at death
constexpr int parent = 26;        // slot of the enemy this part belongs to
constexpr int forcedKills = 27;   // 1 or more: dies without reward
constexpr int aura = 28;
constexpr int state = 29;
constexpr int stateTime = 30;     // a wreck's spin
constexpr int child = 32;         // 32..39: slot of the part in child slot k
constexpr int childType = 40;     // 40..47: its type word at its spawn
constexpr int hitCircles = 48;    // 48..56: radius, angle, distance of circle k
constexpr int counter = 58;
constexpr int shadowOffset = 59;
constexpr int layer = 60;
constexpr int listIndex = 63;     // position in this frame's actor list
}  // namespace EnemyField

constexpr int kIndestructibleHp = 9999990;  // enemy controllers: spared and not counted

// Pool operations.
void FreeEntity(int slot);
int AllocEntity();  // a free slot 2..2797, or -1 when none is free
// Once a search has found the table full, refusals probe nothing until a
// slot may be free again: every write of a type 0 through these routines
// says so; code that writes the table by other means calls this.
void NoteEntitySlotsFreed();

// The allocation cursor, for tests and the determinism checks.
int GetEntityCursor();
void SetEntityCursor(int cursor);

// Field accessors (field n of slot i); inline, as every update reads them.
inline bool IsEntityAddress(int n, int i) {
    return n >= 0 && n < kEntityFields && i >= 0 && i < kEntitySlots;
}
inline int GetEntityValue(int n, int i) { return IsEntityAddress(n, i) ? EntityTable[n][i] : 0; }
// Writes to slot 0 are dropped.
inline void SetEntityValue(int n, int i, int v) {
    if (!IsEntityAddress(n, i) || i == 0) return;
    EntityTable[n][i] = v;
    if (n == EntityField::type && v == 0) NoteEntitySlotsFreed();
}
void AddEntityValue(int n, int i, int v);
bool DecEntityValue(int n, int i);
bool IncEntityValue(int n, int i, int max);
void GetMotion(int* x, int* y, int* vx, int* vy, int i);
void SetMotion(int x, int y, int vx, int vy, int i);

// Queries.
bool IsEnemyOfKind(int i, int kind);
