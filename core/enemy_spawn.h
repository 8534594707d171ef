#pragma once

// Making enemies from the enemy type table.

// Enemy fields beyond the shared ones of the entity table.
namespace EnemyField {
constexpr int paramA = 16;
constexpr int paramB = 17;
constexpr int paramC = 18;
constexpr int layer = 60;
}  // namespace EnemyField

// The new slot, or -1 when the table is full or a filler (kind bit 0x400)
// is refused while a boss plate shows. The kind is in the low 10 bits.
int SpawnEnemy(int x, int y, int kind);
int SpawnEnemyEx(int x, int y, int kind, int velX, int velY, int layer, int paramB,
                 int paramC);
