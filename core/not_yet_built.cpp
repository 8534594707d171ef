// Empty stand-ins for routines whose owners have not landed them yet.

#include "core/actor_list.h"
#include "core/shot_pool.h"

// placeholder until ClearActorList is built
void ClearActorList() {}

// placeholder until ResetShots is built
void ResetShots() {}

#include "platform/kit.h"

// placeholder until GetTimeMs is built
int GetTimeMs() { return 0; }

// placeholder until ClearReadOnly is built
int ClearReadOnly(const char*) { return -1; }

// placeholder until ShowMessageBox is built
MessageBoxAnswer ShowMessageBox(const char*, const char*, MessageBoxKind) {
    return MessageBoxAnswer::Cancel;
}

// placeholder until PostQuitRequest is built
void PostQuitRequest() {}

// placeholder until SetDrawTint is built
int SetDrawTint(int, int, int) { return 0; }

#include "foundation/field_draw.h"

// placeholder until DrawSprite is built
void DrawSprite(int, int, int) {}

// placeholder until SetBlend is built
void SetBlend(int, int) {}

// placeholder until ResetBlend is built
void ResetBlend() {}

// placeholder until ResetTint is built
void ResetTint() {}

// placeholder until ProcessMessages is built
int ProcessMessages() { return 0; }

// placeholder until GetPadState is built
int GetPadState(int) { return 0; }

// placeholder until GetFileSizeBytes is built
long GetFileSizeBytes(const char*) { return -1; }
