#pragma once

// Hit tests, damage and kills of enemies. Enemies are addressed by slot or
// by their position in this frame's actor list.

#include <cstdint>

#include "core/world/actor_list.h"

// Homing locks by actor-list position: 1 or more is passed over.
extern int32_t TargetLock[kActorListSize];

// True when (x, y) hits the enemy at that list position. An extraRadius
// above 0 is an area attack: it widens the body circle and spares shields.
bool HitTestEnemy(int x, int y, int weapon, int listIndex, int extraRadius);
// Every enemy hit takes the damage; true when any was hit.
bool HitEnemies(int x, int y, int weapon, int damage);
bool HitEnemiesInRadius(int x, int y, int weapon, int damage, int radius);
// Takes hit points from the enemy at that list position and its linked group.
void DamageEnemy(int listIndex, int damage);
// Contact between an enemy and the player's doll: the doll is lost, or
// turns into a bomb with a full bomb gauge.
void CheckPlayerContact(int slot);

void ClearTargetLocks();
// The nearest unlocked enemy on the play plane, or 0.
int FindHomingTarget(int x, int y);

// Kills every enemy below the indestructible mark that is not an area boss.
void KillAllEnemies();
// Removes an enemy and, unless it keeps them, its parts: no effects, no reward.
void DestroyEnemy(int slot);
// Ends an enemy's shield with a ring of bullets and a popup.
void ShatterShield(int slot);
void SpawnExplosion(int x, int y);
// Adds frames to a running time limit, at most 5940.
void ExtendTime(int frames);
