#pragma once
// Small building blocks of the sound generator: oscillators, noise, filters,
// envelopes and a room reverb. Everything is plain data and free functions and
// takes no state from outside, so the same inputs always give the same samples.
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

enum class Wave { Sine, Triangle, Saw, Square, Pulse25, Pulse12, Noise };

// A seeded noise source (xorshift32): -1..1.
struct Noise {
    uint32_t state = 0x9E3779B9u;
};
void SeedNoise(Noise* n, uint32_t seed);
float NextNoise(Noise* n);
uint32_t NextBits(Noise* n);

// One oscillator sample for a phase 0..1 (band-limited edges for saw and pulses).
float Oscillate(Wave wave, float phase, float phaseStep, Noise* noise);

// State-variable filter (Chamberlin, two passes for stability at high cut-offs).
struct Svf {
    float low = 0, band = 0, high = 0;
};
enum class FilterMode { Low, Band, High };
float RunSvf(Svf* f, float in, float cutoffHz, float resonance, FilterMode mode);

// One-pole smoothing low pass.
struct OnePole {
    float z = 0;
};
float RunOnePole(OnePole* f, float in, float cutoffHz);

// Attack-decay-sustain-release level at time t (seconds) of a note held for
// holdSeconds.
struct Adsr {
    float attack, decay, sustain, release;
};
float AdsrLevel(const Adsr& env, float t, float holdSeconds);

// Frequency of a MIDI note number.
float NoteHz(float note);

// Stereo room reverb added to left and right from the two sends. With loop set
// the buffer is treated as a loop, so the tail of its end rings on over its
// start; otherwise the reverb starts from silence.
struct ReverbSettings {
    float roomSize;  // 0..1
    float damping;   // 0..1
    float wet;       // level of the reverb added to the input
};
void ReverbLoop(std::vector<float>* left, std::vector<float>* right,
                const std::vector<float>& sendL, const std::vector<float>& sendR,
                const ReverbSettings& settings, bool loop);

// Stereo feedback delay over a circular buffer (ping-pong).
void DelayLoop(std::vector<float>* left, std::vector<float>* right,
               const std::vector<float>& sendL, const std::vector<float>& sendR,
               int delaySamples, float feedback, float wet);

// Soft limiter: gentle saturation towards +-1.
float SoftClip(float x);

}  // namespace synth
