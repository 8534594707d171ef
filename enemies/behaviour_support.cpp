/*
 * Gives enemy routines their common frame steps: reading the entity table into a RoutineFrame,
 * writing the phase back, and preparing bullets. OpenRoutine already takes the age, so calling
 * TakeAge as well would count one frame twice. Volleys go through a single shared pattern, so one
 * must be fired before the next BeginVolley resets it.
 */
#include "enemies/behaviour_support.h"

#include "base/game_state.h"
#include "base/maths.h"
#include "core/enemy/enemy_damage.h"

int TakeAge(int slot) {
    const int t = GetEntityValue(EntityField::age, slot);
    SetEntityValue(EntityField::age, slot, t + 1);
    return t;
}

void OpenRoutine(int slot, RoutineFrame* f) {
    f->slot = slot;
    f->age = TakeAge(slot);
    GetMotion(&f->x, &f->y, &f->vx, &f->vy, slot);
    f->difficulty = GetDifficulty();
    f->state = GetEntityValue(EnemyField::state, slot);
    f->stateTime = GetEntityValue(EnemyField::stateTime, slot);
    // A routine that never picks a phase therefore stays in its current one, and StorePhase counts
    // stateTime on.
    f->next = f->state;
}

int GetDifficulty() { return GetGameValue(GameField::difficulty); }

int StepOne(int v, int target) {
    if (v < target) return v + 1;
    if (v > target) return v - 1;
    return v;
}

void StorePhase(int slot, int state, int stateTime, int next) {
    // With state 2 and stateTime 9, next 2 stores 10 and next 3 stores 0.
    SetEntityValue(EnemyField::stateTime, slot, next == state ? stateTime + 1 : 0);
    SetEntityValue(EnemyField::state, slot, next);
}

BulletPattern* BeginVolley(int x, int y, int direction, int speed, int sprite) {
    BulletPattern* p = &SharedBulletPattern;
    ResetBulletPattern(p);
    p->x = x;
    p->y = y;
    p->direction = direction;
    p->speed = speed;
    p->sprite = sprite;
    return p;
}

void FireFrom(BulletPattern* p, int x, int y) {
    p->x = x;
    p->y = y;
    FireBulletPattern(p);
}

bool DestroyOutside(int slot, int x, int y, int margin) {
    if (IsInField(x, y, margin, margin)) return false;
    DestroyEnemy(slot);
    return true;
}

bool HasFlag(int slot, int flag) { return (GetEntityValue(EnemyField::flags, slot) & flag) != 0; }

void SetFlag(int slot, int flag) {
    SetEntityValue(EnemyField::flags, slot, GetEntityValue(EnemyField::flags, slot) | flag);
}

void ClearFlag(int slot, int flag) {
    SetEntityValue(EnemyField::flags, slot, GetEntityValue(EnemyField::flags, slot) & ~flag);
}

namespace {
float PiFraction(int n, int div) {
    // The product is a double before the division, so 1 and 4 give a quarter of pi, not an integer
    // zero.
    return static_cast<float>(static_cast<double>(n) * static_cast<double>(kPi) / div);
}
}  // namespace

double SinPiOver(int n, int div) { return Sin(PiFraction(n, div)); }
double CosPiOver(int n, int div) { return Cos(PiFraction(n, div)); }
