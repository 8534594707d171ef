#pragma once

// The behaviour routine of every enemy kind, called once a frame by the
// actor update for each listed enemy before its common status update. The
// routines live above the core: the flow points EnemyRoutines at their
// table at start-up (InstallCallTables in flow/flow_calls.h).

#include "core/enemy/enemy_types.h"

using EnemyRoutine = void (*)(int slot);

// Indexed by EnemyKind; entry 0 is never called.
extern const EnemyRoutine* EnemyRoutines;
// What EnemyRoutines points at until the install: every entry stops the
// program with a message naming the missing install.
extern const EnemyRoutine* const UninstalledEnemyRoutines;
