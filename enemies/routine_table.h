#pragma once

// The enemies' behaviour routines as one table, which the flow hands to the
// actor update at start-up.

#include "core/enemy/routine_table.h"

// Indexed by EnemyKind; entry 0 is never called.
extern const EnemyRoutine EnemyRoutineTable[kEnemyKindCount + 1];

// The routine of a kind whose behaviour is not written yet: it does
// nothing, and the enemy still spawns, is hit, dies and is drawn.
void UpdateNoBehaviour(int slot);
