// Empty stand-ins for routines whose owners have not landed them yet.

#include "core/enemy_damage.h"
#include "core/enemy_spawn.h"
#include "screens/hud.h"

// placeholder until RequestDollPanelRedraw is built
void RequestDollPanelRedraw() {}

// placeholder until AwardAreaBonus is built
void AwardAreaBonus() {}

#include "screens/doll_select.h"
#include "screens/title_menu.h"

// placeholder until SetFieldClipRect is built
void SetFieldClipRect() {}

// placeholder until RecordClear is built
void RecordClear() {}

// placeholder until CountClears is built
int CountClears() { return 0; }
