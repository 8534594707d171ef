#pragma once

// The worm's track: where its head has been, one point a frame, shared by
// every worm (one worm at a time walks it).

constexpr int kWormTrackSize = 1024;

struct WormPoint {
    int x, y;  // whole pixels
};

extern WormPoint WormTrack[kWormTrackSize];
