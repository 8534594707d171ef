#pragma once

// The search pilot: it plays an area by looking ahead. Every few passes it
// saves the world, tries each candidate course of keys on a restored copy
// for a horizon of passes (drawing off), and plays the one that stays
// alive and scores best: damage to every enemy part, kills, gems, and room
// from bullets at the end. When every candidate dies it goes back to an
// earlier decision and tries another course there. Only the keys it plays
// reach the recording, as frame input words like any game's.

#include <cstdint>

struct SearchSettings {
    int interval = 6;        // passes between decisions
    int horizon = 42;        // passes each candidate is played ahead
    int backtrackDepth = 20; // decisions kept to go back to
    int passLimit = 40000;   // an area still running by then is quit
    uint32_t seed = 1;       // the pilot's own choices between equal courses
};

struct SearchStats {
    int passes = 0;          // passes played for the recording
    int lookaheadPasses = 0; // passes played on copies
    int backtracks = 0;
    int losses = 0;          // dolls lost in the recording
};

// Runs the current area's loop to its end as RunArea does, choosing the
// keys; 0, or -1 as RunArea. Installed as the game flow's area routine.
int RunSearchedArea(const SearchSettings& settings, SearchStats* stats);
