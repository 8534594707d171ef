#pragma once

// The player doll's fields, read and written through the player slot
// (0 until the first spawn, so the reads give 0 before then).

// Player fields beyond the shared ones of the entity table.
namespace PlayerField {
constexpr int doll = 16;  // DollKind
}  // namespace PlayerField

int GetPlayerSlot();
void SetPlayerSlot(int slot);

int GetPlayerValue(int n);
void SetPlayerValue(int n, int v);
void AddPlayerValue(int n, int v);
bool DecPlayerValue(int n);
bool IncPlayerValue(int n, int max);

bool IsPlayerAlive();  // the player slot holds exactly a player
