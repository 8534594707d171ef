// Empty stand-ins for routines whose owners have not landed them yet.

#include "core/enemy_damage.h"
#include "core/enemy_spawn.h"
#include "screens/hud.h"

// placeholder until RequestDollPanelRedraw is built
void RequestDollPanelRedraw() {}

// placeholder until AwardAreaBonus is built
void AwardAreaBonus() {}
