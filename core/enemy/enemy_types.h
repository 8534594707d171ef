#pragma once

// The enemy vocabulary: the built-in type table with one row per kind, the
// kinds' names and the bits of an enemy's flags field.

#include <cstdint>

#include "base/entity_table.h"  // kIndestructibleHp
#include "core/enemy/enemy_kind.h"

constexpr int kEnemyKindCount = 86;
constexpr int kEnemyTypeWords = 16;
constexpr int kEnemyNameCount = 88;

constexpr int kUndamageableHp = 9999998;    // direct damage leaves these alone

// The words of a type-table row.
namespace EnemyTypeWord {
constexpr int rowKind = 0;
constexpr int hpInit = 1;
constexpr int shadowInit = 2;
constexpr int flagsInit = 3;
constexpr int radiusInit = 4;
constexpr int scoreValue = 5;
constexpr int gemCount = 6;
constexpr int scaleInit = 7;
constexpr int circleAAngle = 8;
constexpr int circleADistance = 9;
constexpr int circleBAngle = 10;
constexpr int circleBDistance = 11;
constexpr int auraMax = 12;
constexpr int reserved = 13;
constexpr int bossPlateInit = 14;
constexpr int deathSpawnInit = 15;
}  // namespace EnemyTypeWord

// Row kind - 1 belongs to kind 1..86.
extern const int32_t EnemyTypeTable[kEnemyKindCount][kEnemyTypeWords];

// Indexed by kind: 0 "NONE", 1..85 the kinds, 86 and 87 empty.
extern const char* const EnemyNameTable[kEnemyNameCount];

// True for kinds 1..86, the only ones that may index the type table.
bool IsEnemyKind(int kind);
// A word of kind's row; 0 for a kind outside 1..86.
int GetEnemyTypeWord(int kind, int word);

// The bits of an enemy's flags field.
namespace EnemyFlag {
constexpr int KeepParts = 0x1;
constexpr int NoWreckDrift = 0x2;
constexpr int LockRelease = 0x4;
constexpr int Hardened = 0x8;
constexpr int NoSlow = 0x10;
constexpr int TimeBonus = 0x20;
constexpr int LeavesWreck = 0x40;
constexpr int Shield = 0x80;
constexpr int LinkedMember = 0x100;
constexpr int LinkedSource = 0x200;
constexpr int Locked = 0x400;
constexpr int CancelOnDeath = 0x800;
constexpr int NoContact = 0x1000;
constexpr int AreaBoss = 0x2000;
constexpr int BossBar = 0x4000;
constexpr int Ground = 0x8000;
}  // namespace EnemyFlag
