#pragma once
// Packing the effect and voice WAVE files into the game's DA packs.
#include <string>

// Packs work/se into out/zq02.dat and work/vo into out/zq01.dat. Every head
// gets one fixed time, so the packs depend only on their members. False, with
// a message, on failure.
bool PackSounds(const std::string& work, const std::string& out, std::string* error);
