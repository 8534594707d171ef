#pragma once

// Making enemies from the enemy type table, and binding parts to their
// parents through the eight child slots.

#include "base/entity_table.h"  // EnemyField

constexpr int kEnemyChildSlots = 8;
constexpr int kEnemyHitCircles = 3;
constexpr int kPlayPlaneLayer = 32;  // from this layer on an enemy can be hit

// The new slot, or -1 when the table is full, the kind is outside 1..86 or
// a filler (kind bit 0x400) is refused while a boss plate shows. The kind
// is in the low 10 bits.
int SpawnEnemy(int x, int y, int kind);
int SpawnEnemyEx(int x, int y, int kind, int velX, int velY, int layer, int paramB,
                 int paramC);

// Extra hit circle k (0..2): radius, angle relative to the facing, distance.
void SetHitCircle(int slot, int k, int angle, int distance, int radius);
void ClearHitCircles(int slot);

// Spawns a part into the parent's child slot k; the part's slot or -1 (the
// parent is left as it was).
int SpawnEnemyPart(int x, int y, int kind, int parent, int k);
// Puts the part at the parent's position plus (angle, distance x scale / 100).
void PlaceEnemyPart(int parent, int part, int angle, int distance, int layerDelta);
// The part in child slot k while it is still that part, alive; else 0.
int GetEnemyPart(int parent, int k);
void KillEnemyPart(int parent, int k);
// Hit points 0 and a forced-kill mark: it dies without reward.
void ForceKillEnemy(int slot);
void KillEnemyPartOfKind(int parent, int k, int kind);
