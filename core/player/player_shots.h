#pragma once

// The dolls' shots in the shot pool: every kind's damage, motion, life,
// reaction to a hit and look.

// ShotKind 0 to 12 are the main shots of the doll with the same number.
namespace ShotKind {
constexpr int DimbulaCharge = 13;
constexpr int Bomb = 14;              // the Bomb form's blast; no shot of it is made
constexpr int Trail = 15;             // no shot of it is made
constexpr int LoversCharge = 16;
constexpr int FourtunerSpecial = 17;
constexpr int CloverSpecial = 18;
constexpr int FourtunerSide = 19;
constexpr int kCount = 20;
}  // namespace ShotKind

extern const int ShotDamageTable[ShotKind::kCount];

// A shot of the doll in play (LEAF without one): the slot, 0 when refused
// by the cap, -1 when the pool is full.
int SpawnPlayerShot(int x, int y, int heading, int speed, int sprite);
// The same shot made into the given kind; -1 when the spawn failed.
int SpawnPlayerShotKind(int x, int y, int heading, int speed, int sprite, int kind);
// CLOVER's beam from (x, y) upward in steps of 16: its end, 16 pixels below
// the first point that hits an enemy (hit set), or the first point above the
// field. Every point tested is hit with the damage.
int TraceBeam(int x, int y, int damage, bool* hit);
// Once a frame from the shot update.
void UpdatePlayerShot(int slot);
