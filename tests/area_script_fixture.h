#pragma once

// A stage script of a test's own, run in place of area 0's: the commands
// are written word by word over the area's start and the whole script is
// put back afterwards.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/stage/stage_script.h"

namespace AreaScript {

inline std::vector<int32_t> Spawn(int kind, int x, int y, int layer, int vx = 0, int vy = 0) {
    return {ScriptOp::Spawn, kSpawnEnemyBit | kind, x, y, vx, vy, layer, 0, 0};
}
inline std::vector<int32_t> Add(int field, int value) { return {ScriptOp::Add, field, value}; }
inline std::vector<int32_t> Wait(int frames) { return {ScriptOp::Wait, frames}; }
inline std::vector<int32_t> Sound(int id) { return {ScriptOp::Sound, id}; }
inline std::vector<int32_t> KillAll() { return {ScriptOp::KillAll}; }
inline std::vector<int32_t> End() { return {ScriptOp::End}; }

// The commands one after another.
inline std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> commands) {
    std::vector<int32_t> words;
    for (const std::vector<int32_t>& c : commands) words.insert(words.end(), c.begin(), c.end());
    return words;
}

// Writes the words over area 0's start; the returned copy puts it back.
inline std::vector<int32_t> Install(const std::vector<int32_t>& words) {
    std::vector<int32_t> saved(StageScript, StageScript + kScriptWords);
    std::copy(words.begin(), words.end(), StageScript + GetAreaScriptStart(0));
    return saved;
}

inline void Restore(const std::vector<int32_t>& saved) {
    std::copy(saved.begin(), saved.end(), StageScript);
}

}  // namespace AreaScript
