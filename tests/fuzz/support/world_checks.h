#pragma once

// What every pass of the area loop promises about the world it leaves:
// every pool within its cap and its own slots, every live entity of a known
// type with its parent and child slots in range, the player and the game
// state in range (score and gems not negative), the replay read one word a
// pass, and an ended area's fade-out finishing.

// What the promises compare from one pass to the next; started after the
// world is put in place, before its first pass.
struct WorldWatch {
    int replayPosition;
    int passesSinceEnd;  // passes since the area ended, -1 while it runs
};
WorldWatch StartWorldWatch();

// After a pass: null when every promise holds, else what broke (a text of
// its own, valid until the next call).
const char* FindBrokenPromise(WorldWatch* watch);
