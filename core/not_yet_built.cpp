// Empty stand-ins for routines whose owners have not landed them yet.

#include "core/enemy_damage.h"
#include "core/enemy_spawn.h"
#include "screens/hud.h"

// placeholder until RequestDollPanelRedraw is built
void RequestDollPanelRedraw() {}

// placeholder until AwardAreaBonus is built
void AwardAreaBonus() {}

#include "core/player_draw.h"
#include "core/player_update.h"

// placeholder until UpdatePlayer is built
void UpdatePlayer(int) {}

// placeholder until DrawPlayer is built
void DrawPlayer() {}

#include "core/player_shots.h"

// placeholder until UpdatePlayerShot is built
void UpdatePlayerShot(int) {}

// placeholder until UpdateSpreadBomb is built
void UpdateSpreadBomb(int) {}
