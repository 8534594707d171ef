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

#include "screens/area_intro.h"
#include "screens/doll_shop.h"

// placeholder until RunDollSelect is built
int RunDollSelect() { return -1; }

// placeholder until RunDollShop is built
int RunDollShop() { return -1; }

// placeholder until ShowAreaIntro is built
int ShowAreaIntro(int) { return 0; }

#include "core/bullet_pattern.h"

// placeholder until SharedBulletPattern is built
BulletPattern SharedBulletPattern;

// placeholder until ResetBulletPattern is built
void ResetBulletPattern(BulletPattern*) {}

// placeholder until FireBulletPattern is built
void FireBulletPattern(BulletPattern*) {}
