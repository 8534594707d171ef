#pragma once
// Plays a composed score on our own synthesiser into a stereo loop: notes that
// ring past the end, the echo and the reverb wrap round onto the start, so the
// last sample joins the first.
#include <vector>

#include "tools/soundgen/score.h"

// Renders the score at synth::kRate; left and right get exactly the loop's
// length in samples, unmastered. False when the score names a sound that does not exist.
bool RenderScore(const Score& score, std::vector<float>* left, std::vector<float>* right,
                 std::string* error);
