// Empty stand-ins for routines whose owners have not landed them yet.

#include "core/actor_list.h"
#include "core/shot_pool.h"

// placeholder until ClearActorList is built
void ClearActorList() {}

// placeholder until ResetShots is built
void ResetShots() {}


#include "core/bullet_cancel.h"
#include "core/enemy_damage.h"
#include "core/enemy_spawn.h"
#include "screens/hud.h"

// placeholder until KillAllEnemies is built
void KillAllEnemies() {}

// placeholder until CancelAllBullets is built
int CancelAllBullets(bool) { return 0; }

// placeholder until GetDestructibleCount is built
int GetDestructibleCount() { return 0; }

// placeholder until RequestDollPanelRedraw is built
void RequestDollPanelRedraw() {}

// placeholder until AwardAreaBonus is built
void AwardAreaBonus() {}

#include "core/player_draw.h"
#include "core/player_update.h"

// placeholder until UpdateActors is built
void UpdateActors() {}

// placeholder until UpdatePlayer is built
void UpdatePlayer(int) {}

// placeholder until DrawPlayer is built
void DrawPlayer() {}

// placeholder until DrawBullets is built
void DrawBullets() {}

#include "core/bullet_pattern.h"

// placeholder until SharedBulletPattern is built
BulletPattern SharedBulletPattern;

// placeholder until ResetBulletPattern is built
void ResetBulletPattern(BulletPattern*) {}

// placeholder until FireBulletPattern is built
void FireBulletPattern(BulletPattern*) {}
