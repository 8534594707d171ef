#pragma once

// Each doll's own way of shooting and of spending its mana: a held branch
// (SHOT held) or a release branch, a main pattern and a mana action, run in
// that order on every controlled frame of the player update.

// The working values of one player update. The branches change them; the
// update writes them back to the player at the end of the frame.
struct PlayerFrame {
    int input;          // this frame's input word
    int previousInput;  // the previous frame's, for new presses
    int age;            // the player's age before this frame's count
    int doll;
    int x, y;
    int velX, velY;     // key inertia
    int shotCooldown;
    int dollState;
    int mana;
    int manaMode;
    int speed;          // pixels a frame on one axis
};

bool IsHeld(const PlayerFrame& p, int bit);
// trunc(amplitude x sin(a x pi / divisor)), in single precision.
int SineSwing(int a, int amplitude, int divisor);
bool IsNewPress(const PlayerFrame& p, int bit);

// The doll's branches; nothing for numbers outside 0 to 12.
void RunDollHeld(PlayerFrame* p);
void RunDollRelease(PlayerFrame* p);
void RunDollMain(PlayerFrame* p);
void RunDollManaAction(PlayerFrame* p);
