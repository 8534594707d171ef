#pragma once

// The flow's side of the tables of calls that lower layers make upward:
// the routines that fill them, and the install every program makes first.

#include "screens/flow_calls.h"

// The routines play calls through gFlowCalls.
FlowCalls DefaultFlowCalls();

// Fills the tables with the routines of play: gFlowCalls with the defaults,
// EnemyRoutines with the enemies' table. Every program (the game, each
// tool, the tests) calls it at start-up, before anything plays.
void InstallCallTables();
