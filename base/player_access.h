#pragma once

// The player doll's fields, read and written through the player slot
// (0 until the first spawn, so the reads give 0 before then).

// The player doll's fields (entity fields 0 to 4 and 15 are the shared ones).
namespace PlayerField {
constexpr int type = 0;
constexpr int posX = 1;
constexpr int posY = 2;
constexpr int velX = 3;            // entry motion, then the key inertia -8..8
constexpr int velY = 4;
constexpr int burstDamage = 7;     // damage a frame of the Bomb form
constexpr int age = 15;
constexpr int doll = 16;           // DollKind
constexpr int manaMode = 17;       // bit 0x2: mana action running
constexpr int shotCooldown = 18;
constexpr int shotAnim = 19;       // firing animation 0..20
constexpr int entryFrames = 20;
constexpr int invincible = 21;
constexpr int mana = 22;
constexpr int manaMax = 23;
constexpr int bombGauge = 24;
constexpr int bombGaugeMax = 25;
constexpr int shotHold = 26;       // frames SHOT has been held, 0..96
constexpr int dollVarA = 27;
constexpr int dollVarB = 28;
constexpr int dollState = 29;
constexpr int dollVarC = 30;
constexpr int dollVarD = 31;
constexpr int liveShots = 49;
constexpr int bombReadyBlink = 50;
constexpr int manaFullBlink = 51;
constexpr int lastHitEnemy = 52;
constexpr int lastHitTimer = 53;
}  // namespace PlayerField

// manaMode bits.
namespace ManaMode {
constexpr int Ended = 0x1;
constexpr int Running = 0x2;
}  // namespace ManaMode

int GetPlayerSlot();
void SetPlayerSlot(int slot);

int GetPlayerValue(int n);
void SetPlayerValue(int n, int v);
void AddPlayerValue(int n, int v);
bool DecPlayerValue(int n);
bool IncPlayerValue(int n, int max);

bool IsPlayerAlive();  // the player slot holds exactly a player
