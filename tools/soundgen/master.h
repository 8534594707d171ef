#pragma once
#include <vector>

// Masters a looped stereo track: its RMS is brought to targetRms, then a
// limiter that looks ahead (and round the loop, so the seam stays joined)
// holds every peak at or under ceiling.
void MasterLoop(std::vector<float>* left, std::vector<float>* right, float targetRms, float ceiling);
