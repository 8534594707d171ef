/*
 * Makes and shapes sound a sample at a time, with reverb and echo over whole buffers built from
 * the same small steps. The caller owns the state that must last between samples (Noise, Svf,
 * OnePole) and passes it in again for the next one, so each such struct belongs to a single
 * signal. Saw and pulse shapes get their edges smoothed by PolyBlep. ReverbLoop and DelayLoop set
 * up their own delay lines, run through the sends and add to the outputs instead of replacing
 * them.
 */
#include "tools/soundgen/synth.h"

#include <cmath>

namespace synth {

void SeedNoise(Noise* n, uint32_t seed) {
    n->state = seed * 2654435761u + 0x6D2B79F5u;
    // Zero is a fixed point of the shifts in NextBits, so the noise would stay stuck there.
    if (n->state == 0) n->state = 1;
}

uint32_t NextBits(Noise* n) {
    uint32_t x = n->state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    n->state = x;
    return x;
}

float NextNoise(Noise* n) {
    // The top 24 bits fit a float exactly: 0 gives -1 and 16777215 gives just under 1.
    return (float)(NextBits(n) >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

namespace {

// PolyBLEP correction that rounds off a step at phase 0.
float PolyBlep(float t, float dt) {
    // Without a phase step the wave stays uncorrected, and the divisions below are avoided.
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        // Fits an upward step of 2: the correction climbs from 0 to 1 just before the edge and
        // from -1 to 0 just after it, so both sides meet in the middle. Falling edges subtract it.
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

float PulseWave(float phase, float dt, float width) {
    float v = phase < width ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    // The falling edge lies at width; shifting the phase moves it to 0, where PolyBlep expects it.
    float shifted = phase - width;
    if (shifted < 0) shifted += 1.0f;
    v -= PolyBlep(shifted, dt);
    // At width 0.25 the mean is -0.5, so the levels 1 and -1 become 1.5 and -0.5.
    return v - (2.0f * width - 1.0f);  // centred on zero
}

}  // namespace

// The phase must already be wrapped to 0..1. Only Wave::Noise touches the noise pointer.
float Oscillate(Wave wave, float phase, float phaseStep, Noise* noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, phaseStep);
        case Wave::Square:
            return PulseWave(phase, phaseStep, 0.5f);
        case Wave::Pulse25:
            return PulseWave(phase, phaseStep, 0.25f);
        case Wave::Pulse12:
            return PulseWave(phase, phaseStep, 0.125f);
        case Wave::Noise:
            return NextNoise(noise);
    }
    return 0;
}

float RunSvf(Svf* f, float in, float cutoffHz, float resonance, FilterMode mode) {
    if (cutoffHz < 20.0f) cutoffHz = 20.0f;
    if (cutoffHz > kRate * 0.2f) cutoffHz = kRate * 0.2f;
    // Two half-rate passes keep the Chamberlin form stable up to a fifth of the rate.
    float g = 2.0f * std::sin(kPi * cutoffHz / (2.0f * kRate));
    // q is the damping: resonance 0 gives 2, capped to 1.9 below, while resonance 1 gives 0.22 and
    // rings strongly at the cut-off.
    float q = 1.0f / (0.5f + 4.0f * resonance);
    if (q > 1.9f) q = 1.9f;
    for (int pass = 0; pass < 2; pass++) {
        // The order matters: low takes the band of the previous pass, high the new low, and band
        // the new high.
        f->low += g * f->band;
        f->high = in - f->low - q * f->band;
        f->band += g * f->high;
    }
    switch (mode) {
        case FilterMode::Low:
            return f->low;
        case FilterMode::Band:
            return f->band;
        case FilterMode::High:
            return f->high;
    }
    return f->low;
}

float RunOnePole(OnePole* f, float in, float cutoffHz) {
    // The share of the gap to the input closed in each sample, about 0.51 at 5000 Hz.
    float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
    f->z += a * (in - f->z);
    return f->z;
}

// The release fades from the level reached at holdSeconds, so a note let go early does not jump.
// With attack 0.1 and a hold of 0.05 it starts at 0.5, and halfway through the release it is 0.5 *
// 0.25 = 0.125.
float AdsrLevel(const Adsr& env, float t, float holdSeconds) {
    auto held = [&](float u) {
        if (u < env.attack) return env.attack > 0 ? u / env.attack : 1.0f;
        u -= env.attack;
        if (u < env.decay) return 1.0f - (1.0f - env.sustain) * (u / env.decay);
        return env.sustain;
    };
    if (t < 0) return 0;
    if (t < holdSeconds) return held(t);
    float fromRelease = t - holdSeconds;
    if (env.release <= 0 || fromRelease >= env.release) return 0;
    float k = 1.0f - fromRelease / env.release;
    return held(holdSeconds) * k * k;
}

float NoteHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

namespace {

// Freeverb's tunings at 44.1 kHz; the right channel is spread by 23 samples.
constexpr int kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

struct CombLine {
    std::vector<float> buffer;
    int index = 0;
    float store = 0;
};

struct AllpassLine {
    std::vector<float> buffer;
    int index = 0;
};

float RunComb(CombLine* c, float in, float feedback, float damp) {
    // The oldest sample is read before its slot is overwritten, so the delay equals the buffer's
    // length. The damped store feeds back, making each round duller.
    float out = c->buffer[c->index];
    c->store = out * (1.0f - damp) + c->store * damp;
    c->buffer[c->index] = in + c->store * feedback;
    if (++c->index >= (int)c->buffer.size()) c->index = 0;
    return out;
}

float RunAllpass(AllpassLine* a, float in) {
    float buffered = a->buffer[a->index];
    float out = buffered - in;
    a->buffer[a->index] = in + buffered * 0.5f;
    if (++a->index >= (int)a->buffer.size()) a->index = 0;
    return out;
}

void ReverbChannel(const std::vector<float>& send, std::vector<float>* out, int spread,
                   const ReverbSettings& s, bool loop) {
    CombLine combs[8];
    AllpassLine allpasses[4];
    for (int i = 0; i < 8; i++) combs[i].buffer.assign(kCombTuning[i] + spread, 0.0f);
    for (int i = 0; i < 4; i++) allpasses[i].buffer.assign(kAllpassTuning[i] + spread, 0.0f);
    // For roomSize 0..1 this is 0.7..0.98; it must stay below 1 for the tail to die away.
    float feedback = 0.7f + 0.28f * s.roomSize;
    float damp = 0.4f * s.damping;
    size_t n = send.size();
    // The first pass fills the lines with the loop's end; the second one is kept.
    int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; pass++) {
        for (size_t i = 0; i < n; i++) {
            float in = send[i] * 0.015f;
            float acc = 0;
            for (auto& c : combs) acc += RunComb(&c, in, feedback, damp);
            for (auto& a : allpasses) acc = RunAllpass(&a, acc);
            if (pass == passes - 1) (*out)[i] += acc * s.wet;
        }
    }
}

}  // namespace

void ReverbLoop(std::vector<float>* left, std::vector<float>* right,
                const std::vector<float>& sendL, const std::vector<float>& sendR,
                const ReverbSettings& settings, bool loop) {
    ReverbChannel(sendL, left, 0, settings, loop);
    ReverbChannel(sendR, right, kStereoSpread, settings, loop);
}

// The first pass only fills the lines and the second is heard. The index runs on between them, so
// with 100 samples and a delay of 30 a send at sample 90 echoes at sample 20. The other three
// buffers must be at least as long as sendL.
void DelayLoop(std::vector<float>* left, std::vector<float>* right,
               const std::vector<float>& sendL, const std::vector<float>& sendR,
               int delaySamples, float feedback, float wet) {
    size_t n = sendL.size();
    if (n == 0 || delaySamples <= 0) return;
    std::vector<float> lineL(delaySamples, 0.0f), lineR(delaySamples, 0.0f);
    int index = 0;
    OnePole toneL, toneR;
    for (int pass = 0; pass < 2; pass++) {
        for (size_t i = 0; i < n; i++) {
            float dl = lineL[index], dr = lineR[index];
            // Ping-pong: each repeat crosses to the other side, a little darker.
            lineL[index] = sendL[i] * 0.5f + RunOnePole(&toneR, dr, 5000.0f) * feedback;
            lineR[index] = sendR[i] * 0.5f + RunOnePole(&toneL, dl, 5000.0f) * feedback;
            if (++index >= delaySamples) index = 0;
            if (pass == 1) {
                (*left)[i] += dr * wet;
                (*right)[i] += dl * wet;
            }
        }
    }
}

float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    float x2 = x * x;
    // Reaches exactly 1 at x = 3, where the clamp above takes over without a step; 1 gives 0.78,
    // and small values pass almost unchanged.
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace synth
