#pragma once

// A saved world: plain copies of every pool and table that a pass of the
// area loop reads or writes (entities and game state, shots, effects, the
// lists, the background ring, the area loop's own state, the replay's
// place and header, the generator), taken between two passes and put back
// the same way. Restoring makes the next passes play exactly as they did
// after the save. The caller owns the buffer; nothing is allocated.

#include <cstddef>
#include <cstdint>

// The bytes a saved world takes.
size_t WorldSnapshotBytes();
// Both false, touching nothing, when the buffer is smaller than that.
bool SaveWorld(void* buffer, size_t bytes);
bool RestoreWorld(const void* buffer, size_t bytes);

// The parts of the world a trace of play hashes apart, so that a departure
// can be named. What only drawing changes (frame timing, popup and doll
// panel counters) belongs to none: play is the same drawn or not.
namespace WorldPart {
constexpr int Random = 0;      // the play generator
constexpr int Entities = 1;    // every slot but the game state's, the actor list
constexpr int Shots = 2;       // the shot pool and list, the shared bullet pattern
constexpr int Effects = 3;
constexpr int Background = 4;
constexpr int AreaLoop = 5;
constexpr int GameState = 6;
constexpr int Replay = 7;      // the replay's place and header
constexpr int Count = 8;
}  // namespace WorldPart

// A part's one-word key ("effects") and its name in a sentence ("effect pool").
const char* WorldPartKey(int part);
const char* WorldPartName(int part);
// An FNV-1a hash of every part, between two passes.
void HashWorld(uint64_t hashes[WorldPart::Count]);
