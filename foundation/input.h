#pragma once

// The game's input word: four direction bits passed through from the raw
// state and four action bits set through the key assignment.

namespace PadBits {
constexpr int Down = 0x1;
constexpr int Left = 0x2;
constexpr int Right = 0x4;
constexpr int Up = 0x8;
constexpr int Shot = 0x10;
constexpr int ManaAction = 0x20;
constexpr int NextSelect = 0x40;
constexpr int Pause = 0x80;
}  // namespace PadBits

// The kit's raw state: directions, then the keys Z X C A S D Q W Esc Space
// from 0x10 on; joypad button i is bit 4 + i.
namespace RawInputBits {
constexpr int Down = 0x1;
constexpr int Left = 0x2;
constexpr int Right = 0x4;
constexpr int Up = 0x8;
constexpr int Directions = 0xF;
constexpr int KeyZ = 0x10;
constexpr int KeyX = 0x20;
constexpr int KeyC = 0x40;
constexpr int KeyA = 0x80;
constexpr int KeyS = 0x100;
constexpr int KeyD = 0x200;
constexpr int KeyQ = 0x400;
constexpr int KeyW = 0x800;
constexpr int KeyEsc = 0x1000;
constexpr int KeySpace = 0x2000;
constexpr int FirstAssignable = 0x10;
constexpr int LastAssignable = 0x8000;
}  // namespace RawInputBits

// The keyboard with joypad 1, then joypads 2 to 4, OR-ed together.
int ReadRawInput();
// The raw state mapped through the key assignment of the settings.
int MapInputBits(int raw);
// The live word, for menus and the area loop's pause and skip tests.
int ReadInput();

// Once a frame of play: advances the replay position and records a fresh
// read there, or in playback only advances.
void StepReplayInput();
// This frame's word: the one just recorded or the one played back.
int GetFrameInput();
