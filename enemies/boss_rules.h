#pragma once

// The rules the bosses share: time over, the overtime drain, shields, the
// escalation counter, the reaction to the player's Bomb form and the
// hit-point floors.

constexpr int kOvertimeDrainFrom = 1800;  // overtime frames before the drain
constexpr int kOvertimeDrain = 100;       // hit points a run

// The boss's time limit has run out (timeLeft reads exactly 1).
bool IsTimeOver();
// While the player lives and overtime has reached 1800 frames, takes 100
// hit points straight off the enemy: no flash, no score, no link.
void ApplyOvertimeDrain(int slot);

// Raises or drops the enemy's shield flag (no effect, no sound).
void SetShield(int slot, bool on);

// Adds one escalation to the enemy's counter; the new count.
int Escalate(int slot);

// The player's doll has turned into the Bomb form.
bool IsPlayerBombForm();

// Raises the enemy's hit points back to the floor when they fell below it.
void HoldHpFloor(int slot, int floor);
