#pragma once

// The behaviour routine of every enemy kind, called once a frame by the
// actor update for each listed enemy before its common status update.

#include "core/enemy/enemy_types.h"

using EnemyRoutine = void (*)(int slot);

// Indexed by EnemyKind; entry 0 is never called.
extern const EnemyRoutine EnemyRoutineTable[kEnemyKindCount + 1];

// The routine of a kind whose behaviour is not written yet: it does
// nothing, and the enemy still spawns, is hit, dies and is drawn.
void UpdateNoBehaviour(int slot);
