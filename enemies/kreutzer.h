#pragma once

// KREUTZER's routine is split over three files: the frame skeleton with her
// entry, hub and attacks; her summon phases; her finale. They share one
// frame's working copy of her.

#include "enemies/behaviour_support.h"

namespace KreutzerPhase {
constexpr int Entry = 0;
constexpr int Hub = 1;
constexpr int FirstAttack = 2;
constexpr int LastAttack = 16;
constexpr int FirstSummon = 21;  // + the familiar, 0 (LEAF) to 7 (PECO)
constexpr int LastSummon = 28;
constexpr int FirstFinale = 29;
constexpr int LastFinale = 38;
}  // namespace KreutzerPhase

struct KreutzerFrame : RoutineFrame {
    int L;             // difficulty + 1
    int px, py;        // the player (240, 0 when there is none)
    int gems;          // the choices between equal phases are made from it
    int dash;          // 0, or the dash velocity set this frame
    int sprite;
    bool holdStill;    // her horizontal move is undone and her clock stands
};

// A dash of `speed` toward the player's side (none when level with her).
void DashTowardPlayer(KreutzerFrame* k, int speed);

// Phases 21 to 28.
void RunKreutzerSummon(KreutzerFrame* k);
// Phases 29 to 38, and the work of every finale frame after the phase step.
void RunKreutzerFinale(KreutzerFrame* k);
void RunKreutzerFinaleFrame(KreutzerFrame* k);
