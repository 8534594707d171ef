#pragma once

// The thirteen player dolls: their table, putting one out of play and
// filling its mana gauge. Putting one into play is in core/player_spawn.h.

namespace DollKind {
constexpr int Leaf = 0;
constexpr int Clover = 1;
constexpr int Rooty = 2;
constexpr int Assam = 3;
constexpr int Earl = 4;
constexpr int Dimbula = 5;
constexpr int Sikkim = 6;
constexpr int Peco = 7;
constexpr int Platina = 8;
constexpr int Lovers = 9;
constexpr int Fourtuner = 10;
constexpr int Fool = 11;
constexpr int Sphere13 = 12;
constexpr int Bomb = 14;  // the form a doll takes when it rams with a full bomb gauge
}  // namespace DollKind

constexpr int kDollRows = 14;          // 13 dolls and a spare row
constexpr int kUnlimitedStock = 999;
constexpr int kBombFormManaMax = 600;
constexpr int kBombFormGaugeMax = 640;

namespace DollColumn {
constexpr int moveSpeed = 0;           // pixels a frame on one axis
constexpr int minMoveSpeed = 1;        // floor while SHOT is held long
constexpr int manaMax = 2;
constexpr int bombGaugeMax = 3;
constexpr int burstDamage = 4;         // damage a frame of the Bomb form
constexpr int voiceBase = 5;           // + 0 entry, + 1 lost, + 2 bomb, + 3 boss down
constexpr int kCount = 6;
}  // namespace DollColumn

extern const int DollTable[DollColumn::kCount][kDollRows];

// A column of the doll's row; dolls outside 0 to 12 read the spare row.
int GetDollValue(int column, int doll);
bool IsDoll(int doll);  // 0 to 12

// The player is hit or spent: FOOL with 800 mana survives, a lost doll is
// recorded as a miss, the end of a Bomb form brings the next doll at once.
void LosePlayer();
// One mana up to the maximum; the mana-full blink starts when it fills.
void AddMana();
