#pragma once

// The pool of enemy bullets, gems and player shots: 2400 slots of 64
// numbered columns, the per-frame list of live slots, the snapshot of the
// player that bullets test against.

#include <cstdint>

constexpr int kShotSlots = 2400;
constexpr int kShotColumns = 64;
constexpr int kFirstShotSlot = 2;      // slots 0, 1, 2398 and 2399 are never handed out
constexpr int kLastShotSlot = 2397;
constexpr int kShotSoftCap = 2368;     // listed slots at which bullets and gems are refused
constexpr int kShotListWords = kShotSlots + 1;

// Column-major: ShotPool[column][slot]. A slot is free while shotFlags is 0.
extern int32_t ShotPool[kShotColumns][kShotSlots];

// A slot's column in place, for code that reads and updates it directly
// (a shotFlags of 0 written this way calls for NoteShotSlotsFreed).
inline int32_t& ShotCell(int column, int slot) { return ShotPool[column][slot]; }

namespace ShotColumn {
constexpr int shotFlags = 0;
constexpr int posX = 1;             // whole pixels
constexpr int posY = 2;
constexpr int velX = 3;             // Fixed8 a frame
constexpr int velY = 4;
constexpr int subX = 5;             // Fixed8
constexpr int subY = 6;
constexpr int damage = 7;           // player shots
constexpr int sprite = 9;
constexpr int heading = 10;
constexpr int speed = 11;
constexpr int drawScale = 12;       // player shots, percent
constexpr int age = 15;             // bullets: negative while a spawn delay runs
constexpr int behaviour = 16;       // BulletBehaviour, gem homing mark or ShotKind
constexpr int rotation = 17;
constexpr int cooldown = 18;        // graze cool-down (bullets), hit cool-down (shots)
constexpr int slowTimer = 19;
constexpr int homingTarget = 21;
constexpr int lockMarker = 22;
constexpr int baseSprite = 23;      // a bullet's first animation sprite
constexpr int animFrame = 24;
constexpr int slowSpriteShift = 25;
constexpr int spin = 26;
constexpr int param = 27;           // bullet parameter, player shot hit count
constexpr int behaviourStart = 28;
constexpr int behaviourEnd = 29;
constexpr int serial = 62;          // player shots
constexpr int listIndex = 63;       // position in the shot list at the last rebuild
}  // namespace ShotColumn

namespace ShotFlag {
constexpr int Live = 0x400;
constexpr int Gem = 0x800;
constexpr int PlayerShot = 0x1000;
constexpr int EnemyBullet = 0x4000;
}  // namespace ShotFlag

// Word 0: the allocation cursor; words 1 to 2400: the live slots in slot
// order as found at the last rebuild (0 = no entry).
extern int32_t ShotList[kShotListWords];

// The player as the shot update saw it at the start of the frame.
struct ShotFrameSnapshot {
    int32_t playerHitRadiusSq;  // 36, FOOL 144; 0 without a doll, while invincible, as a Bomb
    int32_t playerX;
    int32_t playerY;
    int32_t currentDoll;
    bool slowFlag;              // slow motion this frame
    bool freezeFlag;            // slow motion on an odd area frame: bullets stand still
};
extern ShotFrameSnapshot ShotSnapshot;
extern int32_t ShotSerial;        // running number of the player shots
extern bool FlashOnNextSpawn;     // the next bullet made shows a muzzle flash

void ResetShots();
void ClearShotSlot(int slot);
int AllocShot();                  // a free slot 2..2397 (not marked), or -1
// Once a search has found the pool full, refusals probe nothing until a
// slot may be free again (ClearShotSlot, FreeShot, ResetShots, a shotFlags
// of 0 through SetShotValue); code that writes the pool by other means
// calls this.
void NoteShotSlotsFreed();
int GetShotValue(int column, int slot);
void SetShotValue(int column, int slot, int value);
void FreeShot(int slot);
// With rebuild, relists the live slots; either way the live count of the
// last rebuild.
int RebuildShotList(bool rebuild);
// Puts back the live count of a saved world (the list itself is public).
void SetShotListCount(int count);
bool IsShotLive(int slot);
