/*
 * Turns a score of timed events into a stereo track that loops without a seam. Events are rendered
 * one at a time to mono, either by a small synthesiser voice or by copying a ready-made drum hit,
 * then added to shared buses whose positions wrap at the loop length, so a tail that runs past the
 * end sounds over the beginning. Kicks also write a gain curve that is applied to the ducked bus
 * only after all events are placed. Echo and reverb come last, fed from their own mono sends.
 * Noise and starting phases come from fixed seeds and a running counter, so the same score gives
 * the same noise and phases again.
 */
#include "tools/soundgen/music_render.h"

#include <cmath>
#include <cstring>
#include <string>

#include "tools/soundgen/synth.h"

namespace {

using synth::Wave;

// A melodic sound: up to a few detuned oscillators, a second oscillator, an
// optional FM pair, a swept low-pass filter and an amplitude envelope.
struct Instrument {
    const char* name;
    Wave wave;
    // RenderNote clamps this to 1..8, the size of its phase array.
    int unison;             // copies of the first oscillator
    // Full width from the lowest copy to the highest: 2 copies with 12 sit at -6 and +6 cents, 5
    // copies with 18 at -9, -4.5, 0, 4.5 and 9. With one copy it has no effect.
    float spreadCents;      // their detune spread
    Wave waveB;
    float mixB, semitonesB; // second oscillator's level and interval
    // The modulator runs at fmRatio times the note's pitch and its index falls by a factor of e
    // every fmDecay seconds. An FM sound ignores wave, and fmDecay is a divisor there, so it must
    // be above zero whenever fmIndex is.
    float fmRatio, fmIndex, fmDecay;  // fmIndex > 0 makes the first oscillator an FM pair
    synth::Adsr amp;
    // The filter starts at cutoff + cutoffEnv * velocity and settles towards cutoff. filterDecay
    // is divided by for every sound, so it has to stay above zero even in rows where cutoffEnv is
    // 0.
    float cutoff, cutoffEnv, filterDecay, resonance;
    // Zero vibratoHz turns vibrato off; otherwise it starts after vibratoDelay seconds and takes
    // another 0.3 s to reach full depth.
    float vibratoHz, vibratoSemitones, vibratoDelay;
    float breath;           // filtered noise added (flutes, choirs)
    float gain;
};

// clang-format off
constexpr Instrument kInstruments[] = {
    // leads
    {"saw",     Wave::Saw,     2, 12, Wave::Square, 0.3f, 0,   0, 0, 0,   {0.01f, 0.30f, 0.75f, 0.12f}, 2200, 2800, 0.25f, 0.25f, 5.5f, 0.18f, 0.25f, 0, 0.62f},
    {"square",  Wave::Square,  1, 0,  Wave::Pulse25, 0.4f, 12, 0, 0, 0,   {0.005f, 0.20f, 0.70f, 0.10f}, 3000, 2000, 0.20f, 0.15f, 5.0f, 0.15f, 0.30f, 0, 0.50f},
    {"brass",   Wave::Saw,     3, 10, Wave::Saw,    0.5f, -12, 0, 0, 0,   {0.04f, 0.30f, 0.80f, 0.15f}, 900, 2600, 0.35f, 0.2f, 5.0f, 0.12f, 0.35f, 0, 0.55f},
    {"bell",    Wave::Sine,    1, 0,  Wave::Sine,   0.2f, 12, 3.5f, 2.2f, 0.6f, {0.002f, 0.8f, 0.25f, 0.4f}, 8000, 0, 0.2f, 0.1f, 0, 0, 0, 0, 0.55f},
    {"flute",   Wave::Sine,    1, 0,  Wave::Triangle, 0.35f, 0, 0, 0, 0,  {0.05f, 0.20f, 0.85f, 0.15f}, 4000, 0, 0.2f, 0.1f, 5.0f, 0.2f, 0.3f, 0.06f, 0.60f},
    {"pluck",   Wave::Saw,     1, 0,  Wave::Square, 0.4f, 0,   0, 0, 0,   {0.002f, 0.25f, 0.0f, 0.10f}, 600, 4500, 0.12f, 0.3f, 0, 0, 0, 0, 0.60f},
    {"chip",    Wave::Pulse25, 1, 0,  Wave::Pulse12, 0.3f, 0,  0, 0, 0,   {0.002f, 0.10f, 0.65f, 0.06f}, 6000, 0, 0.1f, 0.1f, 6.0f, 0.12f, 0.20f, 0, 0.50f},
    // pads
    {"strings", Wave::Saw,     5, 18, Wave::Saw,    0.3f, 12,  0, 0, 0,   {0.45f, 0.5f, 0.85f, 0.6f}, 1600, 600, 1.0f, 0.1f, 4.5f, 0.06f, 0.3f, 0, 0.28f},
    {"choir",   Wave::Pulse25, 4, 14, Wave::Triangle, 0.6f, 0, 0, 0, 0,   {0.35f, 0.5f, 0.9f, 0.5f}, 1300, 300, 1.0f, 0.35f, 4.0f, 0.08f, 0.2f, 0.05f, 0.22f},
    {"organ",   Wave::Sine,    1, 0,  Wave::Sine,   0.5f, 12,  0, 0, 0,   {0.02f, 0.1f, 0.9f, 0.15f}, 6000, 0, 0.2f, 0.1f, 6.0f, 0.05f, 0, 0, 0.28f},
    {"glass",   Wave::Sine,    3, 8,  Wave::Triangle, 0.3f, 12, 2.0f, 0.8f, 2.0f, {0.25f, 1.0f, 0.6f, 0.8f}, 6000, 0, 0.5f, 0.1f, 0, 0, 0, 0, 0.40f},
    // basses
    {"bass",    Wave::Saw,     1, 0,  Wave::Sine,   0.8f, -12, 0, 0, 0,   {0.004f, 0.25f, 0.6f, 0.06f}, 420, 1400, 0.15f, 0.35f, 0, 0, 0, 0, 0.75f},
    {"sub",     Wave::Sine,    1, 0,  Wave::Triangle, 0.4f, 0, 0, 0, 0,   {0.005f, 0.3f, 0.8f, 0.08f}, 2000, 0, 0.2f, 0.1f, 0, 0, 0, 0, 0.65f},
    {"growl",   Wave::Square,  2, 15, Wave::Saw,    0.6f, -12, 0, 0, 0,   {0.004f, 0.2f, 0.7f, 0.05f}, 350, 1800, 0.10f, 0.5f, 0, 0, 0, 0, 0.50f},
};
// clang-format on

const Instrument* FindInstrument(const std::string& name) {
    // Compares the text exactly, including case; an unknown name gives null, which RenderScore
    // reports as an error.
    for (const auto& i : kInstruments)
        if (name == i.name) return &i;
    return nullptr;
}

// The buses of one track. Every vector holds exactly length samples and is treated as a ring; the
// two sends are mono.
struct Mix {
    size_t length = 0;
    std::vector<float> dryL, dryR;    // lead, counter, drums
    std::vector<float> duckL, duckR;  // pad, bass and arpeggio, ducked by the kick
    std::vector<float> reverbSend, echoSend;
};

struct Placement {
    bool ducked;
    float pan;    // -1 left .. 1 right
    float level;
    // Send amounts, multiplied by level but not affected by pan.
    float reverb, echo;
};

// Adds a mono sound to the ring from start onwards. mix->length must not be zero, since it is the
// divisor of the wrap; RenderScore turns away empty tracks before it gets here.
void PlaceSample(Mix* mix, const Placement& p, size_t start, const std::vector<float>& mono) {
    // Equal-power panning: the squares of l and r add up to level squared at any position. Centre
    // gives 0.707 of level on both sides; pan 0.35 gives about 0.57 left and 0.82 right. A pan
    // outside -1..1 would take the root of a negative number.
    float l = p.level * std::sqrt(0.5f * (1.0f - p.pan));
    float r = p.level * std::sqrt(0.5f * (1.0f + p.pan));
    std::vector<float>& L = p.ducked ? mix->duckL : mix->dryL;
    std::vector<float>& R = p.ducked ? mix->duckR : mix->dryR;
    for (size_t i = 0; i < mono.size(); i++) {
        // Wrapping here is what joins the loop: with a length of 1000, a 300-sample sound started
        // at 900 fills 900..999 and then 0..199. A sound longer than the loop goes round and adds
        // to itself.
        size_t at = (start + i) % mix->length;
        float v = mono[i];
        L[at] += v * l;
        R[at] += v * r;
        if (p.reverb > 0) mix->reverbSend[at] += v * p.level * p.reverb;
        if (p.echo > 0) mix->echoSend[at] += v * p.level * p.echo;
    }
}

// One note of an instrument as a mono sample (the held part plus the release).
std::vector<float> RenderNote(const Instrument& ins, float note, float seconds, float velocity,
                              uint32_t seed) {
    size_t count = (size_t)((seconds + ins.amp.release) * synth::kRate) + 1;
    std::vector<float> out(count, 0.0f);
    synth::Noise noise;
    synth::SeedNoise(&noise, seed);
    float baseHz = synth::NoteHz(note);
    float phases[8];
    // Random starting phases keep the detuned copies from starting in step. All eight are drawn
    // whatever the unison, so changing an instrument's unison doesn't shift these draws.
    for (int u = 0; u < 8; u++) phases[u] = (float)(synth::NextBits(&noise) % 1000) / 1000.0f;
    float phaseB = 0, phaseMod = 0;
    synth::Svf filter;
    synth::Svf breathFilter;
    int unison = ins.unison < 1 ? 1 : (ins.unison > 8 ? 8 : ins.unison);
    for (size_t i = 0; i < count; i++) {
        float t = (float)i / synth::kRate;
        float vib = 0;
        // With a delay of 0.25 s, the depth at 0.40 s is 0.15 / 0.3, or half. The sine runs on the
        // note's own time, so it may be anywhere in its cycle when vibrato starts, but the depth
        // is zero there and the pitch doesn't jump.
        if (ins.vibratoHz > 0 && t > ins.vibratoDelay) {
            float depth = std::fmin(1.0f, (t - ins.vibratoDelay) / 0.3f) * ins.vibratoSemitones;
            vib = depth * std::sin(synth::kTwoPi * ins.vibratoHz * t);
        }
        float hz = baseHz * std::pow(2.0f, vib / 12.0f);
        float v = 0;
        if (ins.fmIndex > 0) {
            // A falling index makes the tone start bright and grow purer: the bell goes from 2.2
            // to about 0.81 after 0.6 s.
            float index = ins.fmIndex * std::exp(-t / ins.fmDecay);
            // One modulator serves all copies, so its phase moves once per sample, outside the
            // unison loop. Wrapping phases to 0..1 keeps their float precision however long the
            // note is.
            phaseMod += hz * ins.fmRatio / synth::kRate;
            phaseMod -= std::floor(phaseMod);
            for (int u = 0; u < unison; u++) {
                // Spaces the copies evenly about the note. The test on unison also avoids dividing
                // by zero when there is just one.
                float cents = unison > 1 ? ins.spreadCents * ((float)u / (unison - 1) - 0.5f) : 0;
                float step = hz * std::pow(2.0f, cents / 1200.0f) / synth::kRate;
                phases[u] += step;
                phases[u] -= std::floor(phases[u]);
                v += std::sin(synth::kTwoPi * phases[u] + index * std::sin(synth::kTwoPi * phaseMod));
            }
        } else {
            for (int u = 0; u < unison; u++) {
                float cents = unison > 1 ? ins.spreadCents * ((float)u / (unison - 1) - 0.5f) : 0;
                float step = hz * std::pow(2.0f, cents / 1200.0f) / synth::kRate;
                v += synth::Oscillate(ins.wave, phases[u], step, &noise);
                phases[u] += step;
                phases[u] -= std::floor(phases[u]);
            }
        }
        // Copies with unrelated phases add up in power rather than amplitude, so the square root
        // keeps loudness roughly even whatever the unison.
        v /= std::sqrt((float)unison);
        if (ins.mixB > 0) {
            // Follows the vibrato but takes no detune or FM; -12 semitones halves the step, an
            // octave down.
            float stepB = hz * std::pow(2.0f, ins.semitonesB / 12.0f) / synth::kRate;
            v += ins.mixB * synth::Oscillate(ins.waveB, phaseB, stepB, &noise);
            phaseB += stepB;
            phaseB -= std::floor(phaseB);
        }
        // The noise is centred an octave above the note, and joins before the low-pass so that it
        // is shaped by the same filter and envelope as the tone.
        if (ins.breath > 0)
            v += ins.breath * 8.0f *
                 synth::RunSvf(&breathFilter, synth::NextNoise(&noise), baseHz * 2.0f, 0.6f, synth::FilterMode::Band);
        // Harder notes open the filter further. The bass starts at 1820 Hz with velocity 1 and at
        // 1120 Hz with 0.5; with velocity 1 it is down to about 935 Hz after 0.15 s.
        float cutoff = ins.cutoff + ins.cutoffEnv * velocity * std::exp(-t / ins.filterDecay);
        v = synth::RunSvf(&filter, v, cutoff, ins.resonance, synth::FilterMode::Low);
        out[i] = v * synth::AdsrLevel(ins.amp, t, seconds) * velocity * ins.gain;
    }
    return out;
}

// The drum kit, made once per track.
struct DrumKit {
    std::vector<float> kick, snare, hatClosed, hatOpen, crash, tomHigh, tomLow;
};

// Six square waves with unrelated pitches plus white noise, high-passed twice in series for a
// steeper cut. Scaled by 2.7, their fundamentals lie at about 554 to 2160 Hz, below every highPass
// the kit uses, so it is mostly their overtones that are heard.
std::vector<float> MetalNoise(float seconds, float decay, float highPass, uint32_t seed) {
    static const float kPartials[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    size_t n = (size_t)(seconds * synth::kRate);
    std::vector<float> out(n);
    synth::Noise noise;
    synth::SeedNoise(&noise, seed);
    synth::Svf hp, hp2;
    float phases[6] = {0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < n; i++) {
        float t = (float)i / synth::kRate;
        float metal = 0;
        for (int k = 0; k < 6; k++) {
            float step = kPartials[k] * 2.7f / synth::kRate;
            metal += synth::Oscillate(Wave::Square, phases[k], step, &noise);
            phases[k] += step;
            phases[k] -= std::floor(phases[k]);
        }
        float v = 0.12f * metal + 0.6f * synth::NextNoise(&noise);
        v = synth::RunSvf(&hp, v, highPass, 0.1f, synth::FilterMode::High);
        v = synth::RunSvf(&hp2, v, highPass, 0.1f, synth::FilterMode::High);
        // The exponential never reaches zero, and the open hat is still near 6% when its buffer
        // ends, so the last 200 samples ramp down to avoid a click. Writing the test as i + 200 >
        // n avoids subtracting below zero in size_t.
        float fadeOut = i + 200 > n ? (float)(n - i) / 200.0f : 1.0f;
        out[i] = v * std::exp(-t / decay) * fadeOut;
    }
    return out;
}

// The pitch starts at 1.6 times hz and drops towards it with a 40 ms time constant, so the 150 Hz
// tom begins at 240 Hz. A brief noise burst marks the stroke.
std::vector<float> Tom(float hz, uint32_t seed) {
    size_t n = (size_t)(0.5f * synth::kRate);
    std::vector<float> out(n);
    synth::Noise noise;
    synth::SeedNoise(&noise, seed);
    float phase = 0;
    for (size_t i = 0; i < n; i++) {
        float t = (float)i / synth::kRate;
        float f = hz * (1.0f + 0.6f * std::exp(-t / 0.04f));
        phase += f / synth::kRate;
        out[i] = (std::sin(synth::kTwoPi * phase) + 0.1f * synth::NextNoise(&noise) * std::exp(-t / 0.01f)) *
                 std::exp(-t / 0.22f) * (i + 100 > n ? (float)(n - i) / 100.0f : 1.0f);
    }
    return out;
}

// The kick and snare draw from one noise generator in turn, so changing the kick's length or its
// draws also changes the snare's noise. The other drums have seeds of their own.
DrumKit MakeDrumKit() {
    DrumKit kit;
    synth::Noise noise;
    synth::SeedNoise(&noise, 77);
    size_t n = (size_t)(0.45f * synth::kRate);
    kit.kick.resize(n);
    float phase = 0;
    for (size_t i = 0; i < n; i++) {
        float t = (float)i / synth::kRate;
        // Falls from 174 Hz towards 54 Hz, passing about 98 Hz after 30 ms.
        float f = 54.0f + 120.0f * std::exp(-t / 0.03f);
        phase += f / synth::kRate;
        float v = std::sin(synth::kTwoPi * phase) * std::exp(-t / 0.14f);
        v += 0.3f * synth::NextNoise(&noise) * std::exp(-t / 0.003f);
        float fadeOut = i + 200 > n ? (float)(n - i) / 200.0f : 1.0f;
        // The fade comes after the saturation, which would otherwise bend the ramp.
        kit.kick[i] = synth::SoftClip(v * 1.6f) * fadeOut;
    }
    n = (size_t)(0.35f * synth::kRate);
    kit.snare.resize(n);
    synth::Svf band, high;
    // Restarts the sine at zero for the snare, as phase still holds where the kick ended.
    phase = 0;
    for (size_t i = 0; i < n; i++) {
        float t = (float)i / synth::kRate;
        phase += (185.0f + 60.0f * std::exp(-t / 0.02f)) / synth::kRate;
        float tone = std::sin(synth::kTwoPi * phase) * std::exp(-t / 0.05f);
        float white = synth::NextNoise(&noise);
        float rattle = synth::RunSvf(&band, white, 3200.0f, 0.15f, synth::FilterMode::Band) * 1.5f +
                       synth::RunSvf(&high, white, 6000.0f, 0.1f, synth::FilterMode::High) * 0.5f;
        float fadeOut = i + 200 > n ? (float)(n - i) / 200.0f : 1.0f;
        kit.snare[i] = (0.55f * tone + 0.8f * rattle * std::exp(-t / 0.11f)) * fadeOut;
    }
    kit.hatClosed = MetalNoise(0.12f, 0.028f, 7500.0f, 91);
    kit.hatOpen = MetalNoise(0.6f, 0.22f, 7000.0f, 92);
    kit.crash = MetalNoise(2.4f, 0.75f, 4200.0f, 93);
    kit.tomHigh = Tom(150.0f, 94);
    kit.tomLow = Tom(100.0f, 95);
    // A 1 ms rise takes the step out of every hit's first sample.
    for (auto* drum : {&kit.kick, &kit.snare, &kit.hatClosed, &kit.hatOpen, &kit.crash, &kit.tomHigh, &kit.tomLow})
        for (size_t i = 0; i < 44 && i < drum->size(); i++) (*drum)[i] *= (float)i / 44.0f;
    return kit;
}

struct PartMix {
    Part part;
    Placement place;
};

// Where each part sits in the mix.
constexpr PartMix kPartMix[] = {
    {Part::Lead, {false, 0.0f, 0.52f, 0.25f, 0.30f}},
    {Part::Counter, {false, -0.35f, 0.30f, 0.30f, 0.20f}},
    {Part::Pad, {true, 0.0f, 0.36f, 0.55f, 0.0f}},
    {Part::Bass, {true, 0.0f, 0.45f, 0.03f, 0.0f}},
    {Part::Arp, {true, 0.35f, 0.24f, 0.30f, 0.45f}},
    {Part::Kick, {false, 0.0f, 0.55f, 0.03f, 0.0f}},
    {Part::Snare, {false, 0.05f, 0.75f, 0.22f, 0.0f}},
    {Part::HatClosed, {false, 0.30f, 0.50f, 0.05f, 0.0f}},
    {Part::HatOpen, {false, 0.30f, 0.32f, 0.08f, 0.0f}},
    {Part::Crash, {false, -0.25f, 0.28f, 0.15f, 0.0f}},
    {Part::TomHigh, {false, 0.30f, 0.50f, 0.15f, 0.0f}},
    {Part::TomLow, {false, -0.30f, 0.50f, 0.15f, 0.0f}},
};

// A part missing from the table gets the first row, the lead's. The reference points into the
// constant table, so callers copy it before scaling.
const Placement& PlacementOf(Part part) {
    for (const auto& p : kPartMix)
        if (p.part == part) return p.place;
    return kPartMix[0].place;
}

// Null means the part is melodic and needs RenderNote. The pointer refers to the kit's own
// buffers, so the kit must outlive its use.
const std::vector<float>* DrumSample(const DrumKit& kit, Part part) {
    switch (part) {
        case Part::Kick: return &kit.kick;
        case Part::Snare: return &kit.snare;
        case Part::HatClosed: return &kit.hatClosed;
        case Part::HatOpen: return &kit.hatOpen;
        case Part::Crash: return &kit.crash;
        case Part::TomHigh: return &kit.tomHigh;
        case Part::TomLow: return &kit.tomLow;
        default: return nullptr;
    }
}

}  // namespace

// Returns false with a message in error when the score can't be rendered. An unknown sound or an
// empty track leaves left and right untouched, but silence is found only after they have been
// overwritten. The level isn't normalised here.
bool RenderScore(const Score& score, std::vector<float>* left, std::vector<float>* right,
                 std::string* error) {
    const Instrument* lead = FindInstrument(score.lead);
    const Instrument* counter = FindInstrument(score.counter);
    const Instrument* pad = FindInstrument(score.pad);
    const Instrument* bass = FindInstrument(score.bass);
    const Instrument* arp = FindInstrument(score.arp);
    // All five names must resolve, even for parts that have no events.
    if (!lead || !counter || !pad || !bass || !arp) {
        *error = "track \"" + score.name + "\" names a sound that does not exist";
        return false;
    }
    // Kept as a double, and each event is rounded from its own beat, so rounding errors don't
    // build up along the track.
    double samplesPerBeat = 60.0 / score.tempo * synth::kRate;
    Mix mix;
    mix.length = (size_t)std::llround(score.totalBeats * samplesPerBeat);
    if (mix.length == 0) {
        *error = "track \"" + score.name + "\" is empty";
        return false;
    }
    for (auto* b : {&mix.dryL, &mix.dryR, &mix.duckL, &mix.duckR, &mix.reverbSend, &mix.echoSend})
        b->assign(mix.length, 0.0f);

    DrumKit kit = MakeDrumKit();
    // Gain for the ducked bus at each sample; 1 leaves it alone.
    std::vector<float> duck(mix.length, 1.0f);
    uint32_t seed = 1;
    for (const auto& e : score.events) {
        size_t start = (size_t)std::llround(e.beat * samplesPerBeat);
        Placement place = PlacementOf(e.part);
        // A score setting of 0.5 leaves the table's send as it is, 0 removes it and 1 doubles it.
        place.reverb *= score.reverb * 2.0f;
        place.echo *= score.echo * 2.0f;
        const std::vector<float>* drum = DrumSample(kit, e.part);
        if (drum) {
            // Drum samples are made at full strength, so velocity is applied here and carries into
            // the sends through level. RenderNote already applies it to melodic notes, which must
            // not get it twice.
            place.level *= e.velocity;
            PlaceSample(&mix, place, start, *drum);
            if (e.part == Part::Kick) {
                // The kick ducks the pad and bass for a moment.
                size_t span = synth::kRate / 4;
                for (size_t i = 0; i < span; i++) {
                    // With a duck of 0.6 and velocity 1 the gain drops to 0.4, is back to about
                    // 0.78 after 80 ms and 0.97 when the quarter second ends.
                    float g = 1.0f - score.duck * e.velocity * std::exp(-(float)i / (0.08f * synth::kRate));
                    size_t at = (start + i) % mix.length;
                    // Where kicks overlap the deeper dip wins instead of the two multiplying, so
                    // the order of events doesn't matter.
                    duck[at] = std::fmin(duck[at], g);
                }
            }
            continue;
        }
        const Instrument* ins = lead;
        if (e.part == Part::Counter) ins = counter;
        if (e.part == Part::Pad) ins = pad;
        if (e.part == Part::Bass) ins = bass;
        if (e.part == Part::Arp) ins = arp;
        float seconds = (float)(e.beats * 60.0 / score.tempo);
        // Only melodic notes advance the seed. Adding or removing one therefore changes the
        // starting phases of all later notes, and the pan of later pad notes.
        std::vector<float> note = RenderNote(*ins, e.note, seconds, e.velocity, seed++);
        // The seed has already moved on, so the first melodic note sees 2. Seeds 2 to 7 give pans
        // of -0.45, 0, -0.225, 0.45, 0 and 0.225, and the pattern repeats every six.
        if (e.part == Part::Pad) {
            // Pad notes spread across the field, alternating sides.
            place.pan = (seed % 2 ? 0.45f : -0.45f) * ((float)(seed % 3) / 2.0f);
        }
        PlaceSample(&mix, place, start, note);
    }

    left->assign(mix.length, 0.0f);
    right->assign(mix.length, 0.0f);
    // The sends were filled before ducking, so echo and reverb of the pad, bass and arpeggio don't
    // dip with the kick.
    for (size_t i = 0; i < mix.length; i++) {
        (*left)[i] = mix.dryL[i] + mix.duckL[i] * duck[i];
        (*right)[i] = mix.dryR[i] + mix.duckR[i] * duck[i];
    }
    int echoSamples = (int)std::llround(samplesPerBeat * 0.75);  // a dotted eighth
    synth::DelayLoop(left, right, mix.echoSend, mix.echoSend, echoSamples, 0.45f, 0.5f);
    synth::ReverbLoop(left, right, mix.reverbSend, mix.reverbSend, {0.8f, 0.45f, 1.0f}, true);

    // The peak serves only to detect silence; the samples aren't scaled by it.
    float peak = 0;
    for (size_t i = 0; i < mix.length; i++) peak = std::fmax(peak, std::fmax(std::fabs((*left)[i]), std::fabs((*right)[i])));
    if (peak <= 0) {
        *error = "track \"" + score.name + "\" is silent";
        return false;
    }
    return true;
}
