#pragma once

// The per-frame list of enemies, wrecks and player-side objects, in slot
// order. It fixes the order of updates and hit tests; objects past the
// 400th are neither updated, drawn nor hit that frame.

#include <cstdint>

constexpr int kActorListSize = 400;

// Entry k: the slot of the k-th listed object (0 once removed this frame).
extern int32_t ActorList[kActorListSize];

// With rebuild, relists the objects; either way the list's length.
int BuildActorList(bool rebuild);
void ClearActorList();  // all entries 0 and the length 0
// Listed enemies with 0 < hp < 9999990 at the last rebuild.
int GetDestructibleCount();
// Puts back the counts of a saved world (the list itself is public).
void SetActorListCounts(int length, int destructible);
