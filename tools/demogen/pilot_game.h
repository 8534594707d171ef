#pragma once

// One game played by the search pilot headless through the real game flow,
// the screens between areas included, and saved as a replay file with its
// header filled as the results screen fills it.

#include "tools/demogen/search_pilot.h"

constexpr int kPilotAreas = 6;

struct PilotPlan {
    int area = 0;          // the area the game starts from
    int flags = 0;         // the GameFlag set it starts with
    int difficulty = 1;
    int doll = 0;          // the doll it buys and picks when it can
    int missionGems = 0;   // the gems a mission or continue starts with
    int clock = 1000;      // the kit clock at the start (the replay's seed)
    SearchSettings search;
};

struct PilotOutcome {
    int areaState[kPilotAreas];   // how each area played ended (-1: not played)
    int lastArea = -1;
    int score = 0;
    int firstDoll = -1;
    int startStock = -1;          // dolls in stock when the first area began
    SearchStats stats;
};

// Plays the game and writes its replay to path: false when it cannot be saved.
bool RecordPilotGame(const PilotPlan& plan, const char* path, PilotOutcome* outcome);
