#pragma once

// Small shared steps of the behaviour routines: the age and the difficulty,
// the shared bullet pattern set up for a volley, and the phase bookkeeping.

#include "base/entity_table.h"
#include "core/enemy/enemy_spawn.h"
#include "core/shots/bullet_pattern.h"

// Reads the age and counts it on; the value read is the routine's frame.
int TakeAge(int slot);

// What a routine reads as it opens. A boss's own frame extends it.
struct RoutineFrame {
    int slot;
    int age;         // the routine's frame, read before it is counted on
    int x, y, vx, vy;
    int difficulty;  // 0 to 3
    int state;
    int stateTime;
    int next;        // the phase to store at the end, at first the one it is in
};
// Counts the age on (TakeAge), then reads the motion, the difficulty and
// the phase.
void OpenRoutine(int slot, RoutineFrame* f);
// The game's difficulty, 0 to 3.
int GetDifficulty();

// One step of v toward target.
int StepOne(int v, int target);

// Stores the next phase: stateTime counts on while it stays, else restarts.
void StorePhase(int slot, int state, int stateTime, int next);

// The shared pattern reset and filled with the words every volley names.
BulletPattern* BeginVolley(int x, int y, int direction, int speed, int sprite);
// Fires the shared pattern once more from (x, y).
void FireFrom(BulletPattern* p, int x, int y);

// Removes the enemy (no reward) when (x, y) is outside the field widened
// by the margin; true when it did.
bool DestroyOutside(int slot, int x, int y, int margin);

bool HasFlag(int slot, int flag);
void SetFlag(int slot, int flag);
void ClearFlag(int slot, int flag);

// Sine and cosine of a fraction of pi, as the game rounds it: n x pi / div.
double SinPiOver(int n, int div);
double CosPiOver(int n, int div);
