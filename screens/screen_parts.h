#pragma once

// What the screens share: the menu sounds, the sprites of every doll and
// the fade length of a full screen.

namespace MenuSe {
constexpr int Cursor = 1;
constexpr int Confirm = 2;
constexpr int Refused = 20;
constexpr int Cancel = 21;
}  // namespace MenuSe

constexpr int kScreenFadeFrames = 32;     // fade counter -32..0, then 1..32
constexpr int kSpriteGem = 80;
constexpr int kSpriteHalo = 97;
constexpr int kSpriteDollIcon = 1024;     // + 8 doll
constexpr int kSpritePortrait = 1472;     // + doll
constexpr int kSpriteLargePicture = 1485; // + doll
