#pragma once
// The 28 sound effects, synthesised from layered tones and noise.
#include <vector>

constexpr int kFirstEffectId = 1;
constexpr int kLastEffectId = 28;

// Mono samples at synth::kRate of effect id (1..28); empty for other ids.
std::vector<float> RenderEffect(int id);
