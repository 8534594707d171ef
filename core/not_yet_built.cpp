// Empty stand-ins for routines whose owners have not landed them yet.

#include "core/actor_list.h"
#include "core/shot_pool.h"

// placeholder until ClearActorList is built
void ClearActorList() {}

// placeholder until ResetShots is built
void ResetShots() {}
