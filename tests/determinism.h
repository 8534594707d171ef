#pragma once

// The determinism harness: a scripted game is recorded through the real
// game flow and saved as a replay file, then the file is loaded and played
// back, and the whole world is compared after every pass of the area loop.
// A pass is one frame of RunArea; the world is taken at its end, just before
// the frame ends. The kit must be running (headless) when these are called.
// The talk scene, pause menu, results and ending return at once; the area
// start's own screens (shop, select, intro) run as in the game, so a game
// that reaches a later area needs them to return by themselves. The parts
// of the world hashed are listed in one table in determinism.cpp: a pool or
// table that lands adds its row there.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The world after one pass: one word per field of every part of the world
// (a hash over the field's slots, or the value itself for a part of one
// slot), in the order of the parts table.
struct WorldFrame {
    std::vector<uint64_t> words;
};
using WorldTrace = std::vector<WorldFrame>;

WorldFrame CaptureWorld();
// The name of word i of a WorldFrame, e.g. "EntityTable field 7 (hp)".
std::string NameWorldWord(size_t i);
// "" when the traces agree; otherwise the first differing pass and every
// field that differs in it (or the pass at which one trace ends).
std::string CompareWorldTraces(const WorldTrace& recorded, const WorldTrace& played);

struct ScriptedGame {
    int area = 0;
    int flags = 0x101;          // GameFlag::Base | GameFlag::NewGame
    int difficulty = 1;         // the settings' difficulty
    int quitPass = 400;         // the pass on which the game is quit
    // The PadBits held on each pass (PAUSE is masked out); empty: a fixed
    // pattern of moves, shots, mana actions and doll changes.
    std::function<int(int pass)> pads;
};

// The fixed pattern a ScriptedGame without pads holds on each pass.
int DefaultScriptedPads(int pass);

struct PlaybackOptions {
    bool skipDrawing = false;   // the 30FPS setting: every other pass undrawn
    bool fastForward = false;   // SHOT held: one pass in 16 drawn
    bool drawingOff = false;    // headless: no pass drawn
    // Runs at the end of every pass, before the world is taken.
    std::function<void(int pass)> tamper;
};

// Plays the game and saves its replay at path; the world after each pass.
// Empty when the replay could not be saved. Of the options only tamper
// applies.
WorldTrace RecordScriptedGame(const ScriptedGame& game, const char* path,
                              const PlaybackOptions& options = PlaybackOptions());
// Loads the replay at path and plays it back; empty when it does not load.
WorldTrace PlayBackReplay(const char* path, const ScriptedGame& game,
                          const PlaybackOptions& options = PlaybackOptions());
