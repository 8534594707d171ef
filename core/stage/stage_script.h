#pragma once

// The stage script: the built-in command list that drives the six areas.
// A command is an opcode word followed by its operands, commands packed
// without gaps; each area ends with an End command. The words are compiled
// at build time from the readable sources in core/stage/ by tools/scriptc.
//
// This header is also read by the script compiler, which links nothing:
// keep everything it uses constexpr.

#include <cstdint>

constexpr int kScriptWords = 12000;

namespace ScriptOp {
constexpr int Nop = 0;
constexpr int Wait = 1;          // n
constexpr int Set = 2;           // field, value
constexpr int Add = 3;           // field, value
constexpr int Inc = 4;           // field
constexpr int Dec = 5;           // field
constexpr int LoopStart = 6;     // counter field, mark field
constexpr int LoopEnd = 7;       // counter field, count, mark field
constexpr int Spawn = 8;         // type, x, y, vx, vy, layer, b, c
constexpr int Unused9 = 9;
constexpr int WaitClear = 10;    // n, t
constexpr int KillAll = 11;
constexpr int Unused12 = 12;
constexpr int Sound = 13;        // id (bit 0x8000: a voice)
constexpr int Music = 14;        // track, -1 fades out
constexpr int End = 15;
constexpr int Effect = 16;       // sprite, x, y, layer, scale, angle, speed, life
constexpr int Background = 17;   // tile, height
constexpr int SetFlags = 18;     // mask
constexpr int ClearFlags = 19;   // mask
constexpr int Alarm = 20;
constexpr int kCount = 21;
}  // namespace ScriptOp

// A command's whole length in words, opcode included, by opcode; the last
// three entries are spare.
constexpr int kScriptOpTableSize = 24;
constexpr int kScriptOpLengths[kScriptOpTableSize] = {
    1, 2, 3, 3, 2, 2, 3, 4, 9, 1, 3, 1, 1, 2, 2, 1, 9, 3, 2, 2, 1, 1, 1, 1};

// Length of the command with this opcode word (1 for any opcode outside
// the table, so a stray word is stepped over).
constexpr int GetScriptOpLength(int op) {
    return op >= 0 && op < kScriptOpTableSize ? kScriptOpLengths[op] : 1;
}

// Type-word bits of a Spawn command.
constexpr int kSpawnEnemyBit = 0x4000;   // the word names an enemy kind
constexpr int kSpawnFillerBit = 0x400;   // refused while a boss plate shows
constexpr int kSpawnRandomPos = 999;     // x or y drawn at random
// Operand bit of a Sound command that makes it a voice.
constexpr int kSoundVoiceBit = 0x8000;

// The words. Areas 0 to 5 follow each other; the words after the last
// area's End are four more End commands and then zeros (tests write small
// scripts of their own into that spare room).
extern int32_t StageScript[kScriptWords];

// The word at which each area's first command stands (SeekScript's result
// for that area); -1 for an area outside 0 to 5.
int GetAreaScriptStart(int area);
// Puts scriptPc on the area's first command; false, changing nothing,
// outside areas 0 to 5.
bool SeekScript(int area);

// Runs the script for one frame from scriptPc: commands until one ends the
// frame's run, then stores scriptPc and scriptWait back.
void RunStageScript();
