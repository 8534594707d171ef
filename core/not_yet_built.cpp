// Empty stand-ins for routines whose owners have not landed them yet.

#include "core/actor_list.h"
#include "core/shot_pool.h"

// placeholder until ClearActorList is built
void ClearActorList() {}

// placeholder until ResetShots is built
void ResetShots() {}

#include "foundation/field_draw.h"

// placeholder until DrawSprite is built
void DrawSprite(int, int, int) {}

// placeholder until SetBlend is built
void SetBlend(int, int) {}

// placeholder until ResetBlend is built
void ResetBlend() {}

// placeholder until ResetTint is built
void ResetTint() {}

