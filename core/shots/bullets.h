#pragma once

// Enemy bullets in the shot pool: the volley firing, the spawner and the
// per-frame update with every bullet behaviour.

#include "core/shots/bullet_pattern.h"

// Column behaviour of an enemy bullet; values not listed move straight.
namespace BulletBehaviour {
constexpr int Plain = 0;
constexpr int Burst = 1;        // slows down, then bursts into a ring at the player
constexpr int Split = 2;        // becomes two copies a quarter turn apart
constexpr int Bounce = 3;       // bounces once off a side of the field
constexpr int Vanish = 4;       // ends with a spark at its start age
constexpr int Reaim = 5;        // turns at the player at twice its speed
constexpr int Emitter = 6;      // leaves rings of vanishing bullets
constexpr int TurnPlus = 7;
constexpr int TurnMinus = 8;
constexpr int Accelerate = 9;
constexpr int Home = 11;
constexpr int Gravity = 12;
constexpr int VanishQuiet = 13; // as Vanish without the spark
}  // namespace BulletBehaviour

// The slot, 0 when refused (origin off the field, or the soft cap), -1 when
// the pool is full.
int SpawnBullet(BulletPattern* pattern, int heading, int speed);
void CopyBulletToPattern(BulletPattern* pattern, int slot);
void UpdateBullet(int slot);
// Enemy bullets straight onto the screen, above the draw list; FOOL's beam.
void DrawBullets();
