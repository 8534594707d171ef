// Each effect is a few layers of a swept tone or filtered noise, mixed and
// brought to the effect's own peak level. The table says what each one is.
#include "tools/soundgen/effects.h"

#include <cmath>

#include "tools/soundgen/synth.h"

namespace {

using synth::FilterMode;
using synth::Wave;

constexpr FilterMode kNone = (FilterMode)-1;

struct EffectLayer {
    int id;
    Wave wave;
    float startHz, endHz;   // pitch sweep over the layer (or over each gated beep)
    float start, length;    // seconds
    float attack;           // seconds
    float decay;            // amplitude shape after the attack: (1 - u) ^ decay
    float gain;
    FilterMode filter;
    float cutStartHz, cutEndHz, resonance;
    float vibratoHz, vibratoSemitones;
    float gatePeriod;       // seconds; > 0 cuts the layer into beeps that restart their sweep
    float drive;            // > 0 saturates the layer
};

// clang-format off
constexpr EffectLayer kEffectLayers[] = {
    // 1 cursor move, graze and the dolls' light shots: a short soft tick.
    {1, Wave::Square, 1900, 1500, 0.000f, 0.045f, 0.001f, 2.0f, 0.35f, FilterMode::Low, 5000, 3000, 0.1f, 0, 0, 0, 0},
    {1, Wave::Sine, 3800, 3000, 0.000f, 0.020f, 0.001f, 2.0f, 0.15f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 2 confirmation and gem pick-up: a bright two-note chime.
    {2, Wave::Sine, 1568, 1568, 0.000f, 0.160f, 0.002f, 1.6f, 0.40f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {2, Wave::Sine, 2349, 2349, 0.040f, 0.220f, 0.002f, 1.8f, 0.32f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {2, Wave::Sine, 4698, 4698, 0.040f, 0.090f, 0.001f, 2.5f, 0.08f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 3 a doll flies in; big enemies move off: a rising thrust whoosh.
    {3, Wave::Noise, 0, 0, 0.000f, 0.450f, 0.080f, 1.5f, 0.70f, FilterMode::Band, 300, 2600, 0.5f, 0, 0, 0, 0},
    {3, Wave::Saw, 80, 170, 0.000f, 0.400f, 0.050f, 1.2f, 0.25f, FilterMode::Low, 700, 500, 0.2f, 0, 0, 0, 0},
    // 4 mana action on or off, a familiar appears: a magic shimmer.
    {4, Wave::Sine, 880, 880, 0.000f, 0.260f, 0.004f, 1.4f, 0.22f, kNone, 0, 0, 0, 7, 0.08f, 0, 0},
    {4, Wave::Sine, 1109, 1109, 0.050f, 0.260f, 0.004f, 1.4f, 0.22f, kNone, 0, 0, 0, 7, 0.08f, 0, 0},
    {4, Wave::Sine, 1319, 1319, 0.100f, 0.260f, 0.004f, 1.4f, 0.22f, kNone, 0, 0, 0, 7, 0.08f, 0, 0},
    {4, Wave::Sine, 1760, 1760, 0.150f, 0.300f, 0.004f, 1.4f, 0.22f, kNone, 0, 0, 0, 7, 0.08f, 0, 0},
    {4, Wave::Noise, 0, 0, 0.000f, 0.400f, 0.100f, 1.5f, 0.07f, FilterMode::High, 6000, 6000, 0.1f, 0, 0, 0, 0},
    // 5 charging up: a rising buzz.
    {5, Wave::Saw, 200, 1600, 0.000f, 0.700f, 0.050f, 0.4f, 0.30f, FilterMode::Low, 800, 5000, 0.6f, 12, 0.3f, 0, 0},
    {5, Wave::Sine, 400, 3200, 0.000f, 0.700f, 0.050f, 0.4f, 0.15f, kNone, 0, 0, 0, 12, 0.3f, 0, 0},
    // 6 a heavy enemy volley: a thumping blast.
    {6, Wave::Square, 520, 110, 0.000f, 0.160f, 0.002f, 1.5f, 0.35f, FilterMode::Low, 3000, 800, 0.2f, 0, 0, 0, 0},
    {6, Wave::Noise, 0, 0, 0.000f, 0.120f, 0.001f, 1.5f, 0.35f, FilterMode::Low, 2500, 400, 0.1f, 0, 0, 0, 0},
    {6, Wave::Sine, 140, 60, 0.000f, 0.140f, 0.002f, 1.2f, 0.45f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 7 the doll is lost: a crash with a falling zap.
    {7, Wave::Noise, 0, 0, 0.000f, 0.900f, 0.002f, 1.3f, 0.70f, FilterMode::Low, 5000, 300, 0.1f, 0, 0, 0, 1.5f},
    {7, Wave::Saw, 600, 60, 0.000f, 0.700f, 0.002f, 1.2f, 0.30f, FilterMode::Low, 2000, 300, 0.3f, 0, 0, 0, 0},
    {7, Wave::Sine, 90, 35, 0.000f, 0.600f, 0.002f, 1.0f, 0.60f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {7, Wave::Square, 1200, 200, 0.000f, 0.300f, 0.001f, 1.5f, 0.15f, FilterMode::Low, 4000, 1000, 0.2f, 0, 0, 0, 0},
    // 8 the bomb gauge is full, a shield rises: a ready arpeggio.
    {8, Wave::Triangle, 1047, 1047, 0.000f, 0.120f, 0.002f, 1.0f, 0.30f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {8, Wave::Triangle, 1319, 1319, 0.060f, 0.120f, 0.002f, 1.0f, 0.30f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {8, Wave::Triangle, 1568, 1568, 0.120f, 0.120f, 0.002f, 1.0f, 0.30f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {8, Wave::Triangle, 2093, 2093, 0.180f, 0.320f, 0.002f, 1.5f, 0.30f, kNone, 0, 0, 0, 6, 0.1f, 0, 0},
    {8, Wave::Sine, 4186, 4186, 0.180f, 0.250f, 0.002f, 2.0f, 0.08f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 9 a shot hits, pause: a crisp metallic tick.
    {9, Wave::Noise, 0, 0, 0.000f, 0.050f, 0.001f, 2.0f, 0.50f, FilterMode::Band, 3500, 2500, 0.4f, 0, 0, 0, 0},
    {9, Wave::Square, 900, 600, 0.000f, 0.030f, 0.001f, 2.0f, 0.20f, FilterMode::Low, 4000, 2000, 0.1f, 0, 0, 0, 0},
    // 10 a small explosion.
    {10, Wave::Noise, 0, 0, 0.000f, 0.400f, 0.001f, 1.6f, 0.80f, FilterMode::Low, 4000, 300, 0.1f, 0, 0, 0, 1.5f},
    {10, Wave::Sine, 110, 40, 0.000f, 0.250f, 0.001f, 1.2f, 0.60f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 11 a large explosion.
    {11, Wave::Noise, 0, 0, 0.000f, 1.200f, 0.002f, 1.4f, 0.90f, FilterMode::Low, 3000, 150, 0.1f, 0, 0, 0, 2.0f},
    {11, Wave::Sine, 70, 28, 0.000f, 0.900f, 0.002f, 1.1f, 0.70f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {11, Wave::Noise, 0, 0, 0.050f, 0.900f, 0.050f, 1.2f, 0.35f, FilterMode::Band, 800, 200, 0.3f, 0, 0, 0, 0},
    {11, Wave::Noise, 0, 0, 0.000f, 0.150f, 0.001f, 2.0f, 0.20f, FilterMode::High, 5000, 3000, 0.1f, 0, 0, 0, 0},
    // 12 a doll's laser.
    {12, Wave::Saw, 2400, 600, 0.000f, 0.150f, 0.001f, 1.2f, 0.30f, FilterMode::Low, 6000, 1500, 0.5f, 0, 0, 0, 0},
    {12, Wave::Square, 1200, 300, 0.000f, 0.120f, 0.001f, 1.4f, 0.20f, FilterMode::Low, 5000, 1200, 0.2f, 0, 0, 0, 0},
    // 13 an enemy shot.
    {13, Wave::Pulse25, 1400, 500, 0.000f, 0.090f, 0.001f, 1.4f, 0.30f, FilterMode::Low, 6000, 2000, 0.2f, 0, 0, 0, 0},
    {13, Wave::Sine, 700, 250, 0.000f, 0.080f, 0.001f, 1.2f, 0.20f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 14 lock-on, next doll, the last-seconds warning: a double beep.
    {14, Wave::Square, 2200, 2200, 0.000f, 0.050f, 0.001f, 0.8f, 0.25f, FilterMode::Low, 6000, 6000, 0.1f, 0, 0, 0, 0},
    {14, Wave::Square, 2200, 2200, 0.070f, 0.050f, 0.001f, 0.8f, 0.25f, FilterMode::Low, 6000, 6000, 0.1f, 0, 0, 0, 0},
    {14, Wave::Sine, 4400, 4400, 0.000f, 0.120f, 0.001f, 2.0f, 0.08f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 15 a part deploys, a phase starts, a bonus line is counted: a metal clunk.
    {15, Wave::Noise, 0, 0, 0.000f, 0.180f, 0.001f, 2.0f, 0.50f, FilterMode::Band, 1200, 500, 0.6f, 0, 0, 0, 0},
    {15, Wave::Square, 220, 110, 0.000f, 0.200f, 0.001f, 1.5f, 0.25f, FilterMode::Low, 1200, 400, 0.2f, 0, 0, 0, 0},
    {15, Wave::Sine, 330, 320, 0.000f, 0.250f, 0.001f, 3.0f, 0.30f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {15, Wave::Sine, 1250, 1240, 0.000f, 0.300f, 0.001f, 2.0f, 0.08f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 16 a bomb detonates: a huge boom.
    {16, Wave::Sine, 55, 25, 0.000f, 1.600f, 0.003f, 1.2f, 0.80f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {16, Wave::Noise, 0, 0, 0.000f, 1.600f, 0.002f, 1.3f, 0.80f, FilterMode::Low, 2000, 80, 0.1f, 0, 0, 0, 2.5f},
    {16, Wave::Noise, 0, 0, 0.000f, 0.300f, 0.001f, 2.0f, 0.25f, FilterMode::High, 3000, 2000, 0.1f, 0, 0, 0, 0},
    {16, Wave::Saw, 220, 30, 0.000f, 1.000f, 0.002f, 1.2f, 0.30f, FilterMode::Low, 800, 100, 0.3f, 0, 0, 0, 0},
    // 17 a heavy machine moves or takes off: a rumbling surge.
    {17, Wave::Saw, 45, 70, 0.000f, 0.700f, 0.100f, 1.0f, 0.40f, FilterMode::Low, 400, 400, 0.3f, 6, 0.5f, 0, 0},
    {17, Wave::Noise, 0, 0, 0.000f, 0.700f, 0.200f, 1.0f, 0.50f, FilterMode::Band, 200, 1200, 0.3f, 0, 0, 0, 0},
    {17, Wave::Square, 90, 60, 0.000f, 0.600f, 0.050f, 1.0f, 0.20f, FilterMode::Low, 300, 300, 0.2f, 0, 0, 0, 0},
    // 18 beams and flames, also played every other frame: a short buzz.
    {18, Wave::Noise, 0, 0, 0.000f, 0.100f, 0.002f, 1.0f, 0.40f, FilterMode::Band, 1800, 1400, 0.2f, 0, 0, 0, 0},
    {18, Wave::Saw, 110, 105, 0.000f, 0.100f, 0.002f, 0.8f, 0.25f, FilterMode::Low, 2000, 1500, 0.2f, 0, 0, 0, 0},
    {18, Wave::Square, 220, 215, 0.000f, 0.080f, 0.002f, 1.0f, 0.10f, FilterMode::Low, 3000, 3000, 0.1f, 0, 0, 0, 0},
    // 19 a doll bought, an extend: a rising jingle.
    {19, Wave::Square, 784, 784, 0.000f, 0.100f, 0.002f, 0.8f, 0.22f, FilterMode::Low, 5000, 5000, 0.1f, 0, 0, 0, 0},
    {19, Wave::Square, 988, 988, 0.070f, 0.100f, 0.002f, 0.8f, 0.22f, FilterMode::Low, 5000, 5000, 0.1f, 0, 0, 0, 0},
    {19, Wave::Square, 1175, 1175, 0.140f, 0.100f, 0.002f, 0.8f, 0.22f, FilterMode::Low, 5000, 5000, 0.1f, 0, 0, 0, 0},
    {19, Wave::Square, 1568, 1568, 0.210f, 0.380f, 0.002f, 1.2f, 0.22f, FilterMode::Low, 5000, 5000, 0.1f, 6, 0.15f, 0, 0},
    {19, Wave::Triangle, 392, 392, 0.000f, 0.100f, 0.002f, 0.8f, 0.15f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {19, Wave::Triangle, 784, 784, 0.210f, 0.380f, 0.002f, 1.2f, 0.15f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 20 a refusal: a low double buzz.
    {20, Wave::Square, 150, 150, 0.000f, 0.100f, 0.002f, 0.5f, 0.30f, FilterMode::Low, 1500, 1500, 0.2f, 0, 0, 0, 0},
    {20, Wave::Saw, 155, 155, 0.000f, 0.100f, 0.002f, 0.5f, 0.25f, FilterMode::Low, 1500, 1500, 0.2f, 0, 0, 0, 0},
    {20, Wave::Square, 150, 150, 0.130f, 0.120f, 0.002f, 0.7f, 0.30f, FilterMode::Low, 1500, 1500, 0.2f, 0, 0, 0, 0},
    {20, Wave::Saw, 155, 155, 0.130f, 0.120f, 0.002f, 0.7f, 0.25f, FilterMode::Low, 1500, 1500, 0.2f, 0, 0, 0, 0},
    // 21 a cancel: two falling blips.
    {21, Wave::Square, 1000, 1000, 0.000f, 0.060f, 0.001f, 1.0f, 0.30f, FilterMode::Low, 4000, 4000, 0.1f, 0, 0, 0, 0},
    {21, Wave::Square, 660, 640, 0.060f, 0.090f, 0.001f, 1.2f, 0.30f, FilterMode::Low, 4000, 4000, 0.1f, 0, 0, 0, 0},
    // 22 time over, a shield shattered: glass breaking over a falling stinger.
    {22, Wave::Noise, 0, 0, 0.000f, 0.500f, 0.001f, 2.0f, 0.40f, FilterMode::High, 4000, 3000, 0.2f, 0, 0, 0, 0},
    {22, Wave::Sine, 2800, 2790, 0.000f, 0.600f, 0.001f, 3.0f, 0.10f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {22, Wave::Sine, 3700, 3690, 0.010f, 0.500f, 0.001f, 3.0f, 0.10f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {22, Wave::Sine, 4900, 4880, 0.020f, 0.450f, 0.001f, 3.0f, 0.08f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {22, Wave::Sine, 6100, 6080, 0.030f, 0.400f, 0.001f, 3.0f, 0.07f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {22, Wave::Square, 880, 440, 0.080f, 0.500f, 0.002f, 1.0f, 0.20f, FilterMode::Low, 3000, 1200, 0.2f, 0, 0, 0, 0},
    {22, Wave::Square, 660, 330, 0.080f, 0.500f, 0.002f, 1.0f, 0.15f, FilterMode::Low, 3000, 1200, 0.2f, 0, 0, 0, 0},
    // 23 a boss draws near: a deep sonar pulse.
    {23, Wave::Sine, 220, 218, 0.000f, 0.900f, 0.010f, 1.5f, 0.50f, kNone, 0, 0, 0, 5, 0.05f, 0, 0},
    {23, Wave::Sine, 440, 436, 0.000f, 0.500f, 0.010f, 2.0f, 0.15f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {23, Wave::Saw, 110, 109, 0.000f, 0.800f, 0.010f, 1.5f, 0.20f, FilterMode::Low, 600, 200, 0.3f, 0, 0, 0, 0},
    // 24 the overtime clock, a rapid charge: a dry tick.
    {24, Wave::Sine, 2500, 1800, 0.000f, 0.030f, 0.001f, 3.0f, 0.40f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {24, Wave::Noise, 0, 0, 0.000f, 0.015f, 0.001f, 2.0f, 0.30f, FilterMode::Band, 5000, 5000, 0.3f, 0, 0, 0, 0},
    // 25 the boss alarm (also the area map's blips, restarted every 8 frames): warning beeps.
    {25, Wave::Square, 1100, 900, 0.000f, 1.600f, 0.002f, 0.3f, 0.30f, FilterMode::Low, 3500, 3500, 0.2f, 0, 0, 0.1333f, 0},
    {25, Wave::Saw, 550, 450, 0.000f, 1.600f, 0.002f, 0.3f, 0.15f, FilterMode::Low, 2500, 2500, 0.2f, 0, 0, 0.1333f, 0},
    // 26 the final boss begins a phase: a swell into a bell chord.
    {26, Wave::Noise, 0, 0, 0.000f, 0.700f, 0.600f, 0.3f, 0.40f, FilterMode::Band, 500, 6000, 0.3f, 0, 0, 0, 0},
    {26, Wave::Sine, 523, 523, 0.600f, 0.800f, 0.002f, 1.5f, 0.16f, kNone, 0, 0, 0, 5, 0.05f, 0, 0},
    {26, Wave::Sine, 784, 784, 0.600f, 0.800f, 0.002f, 1.5f, 0.16f, kNone, 0, 0, 0, 5, 0.05f, 0, 0},
    {26, Wave::Sine, 1047, 1047, 0.600f, 0.800f, 0.002f, 1.5f, 0.16f, kNone, 0, 0, 0, 5, 0.05f, 0, 0},
    {26, Wave::Sine, 1568, 1568, 0.600f, 0.700f, 0.002f, 1.8f, 0.12f, kNone, 0, 0, 0, 5, 0.05f, 0, 0},
    {26, Wave::Sine, 65, 50, 0.600f, 0.600f, 0.002f, 1.2f, 0.50f, kNone, 0, 0, 0, 0, 0, 0, 0},
    // 27 the final boss's volleys: a bright sparkling shot.
    {27, Wave::Triangle, 3000, 1500, 0.000f, 0.100f, 0.001f, 1.5f, 0.25f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {27, Wave::Square, 1500, 900, 0.000f, 0.070f, 0.001f, 1.5f, 0.12f, FilterMode::Low, 6000, 3000, 0.1f, 0, 0, 0, 0},
    {27, Wave::Noise, 0, 0, 0.000f, 0.050f, 0.001f, 2.0f, 0.10f, FilterMode::High, 7000, 7000, 0.1f, 0, 0, 0, 0},
    // 28 DOOMSDAY and the doom markers: a heavy heartbeat.
    {28, Wave::Sine, 60, 45, 0.000f, 0.180f, 0.003f, 1.2f, 0.80f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {28, Wave::Sine, 55, 40, 0.220f, 0.200f, 0.003f, 1.2f, 0.60f, kNone, 0, 0, 0, 0, 0, 0, 0},
    {28, Wave::Noise, 0, 0, 0.000f, 0.120f, 0.002f, 2.0f, 0.20f, FilterMode::Low, 300, 200, 0.1f, 0, 0, 0, 0},
    {28, Wave::Saw, 55, 55, 0.000f, 0.450f, 0.020f, 1.5f, 0.15f, FilterMode::Low, 200, 150, 0.2f, 0, 0, 0, 0},
};
// clang-format on

// Peak level of each effect, by id: frequent small sounds sit lower so that
// they never cover the music; explosions and stingers come out on top.
constexpr float kEffectPeak[kLastEffectId + 1] = {
    0,     0.40f, 0.55f, 0.65f, 0.60f, 0.60f, 0.55f, 0.85f, 0.65f, 0.45f, 0.80f,
    0.90f, 0.50f, 0.45f, 0.55f, 0.65f, 0.95f, 0.75f, 0.45f, 0.65f, 0.60f,
    0.55f, 0.75f, 0.70f, 0.50f, 0.70f, 0.75f, 0.50f, 0.75f,
};

void RenderLayer(const EffectLayer& layer, uint32_t seed, std::vector<float>* out) {
    synth::Noise noise;
    synth::SeedNoise(&noise, seed);
    synth::Svf filter;
    int first = (int)(layer.start * synth::kRate);
    int count = (int)(layer.length * synth::kRate);
    float phase = 0;
    for (int i = 0; i < count; i++) {
        float t = (float)i / synth::kRate;
        float u = (float)i / count;
        // Within a gated layer the sweep and the envelope start again with every beep.
        float local = u;
        float gate = 1.0f;
        if (layer.gatePeriod > 0) {
            float p = std::fmod(t, layer.gatePeriod) / layer.gatePeriod;
            local = p;
            gate = p < 0.6f ? 1.0f : 0.0f;
            float edge = 0.004f / layer.gatePeriod;
            if (p < edge) gate = p / edge;
            if (p >= 0.6f - edge && p < 0.6f) gate = (0.6f - p) / edge;
        }
        float hz = layer.startHz;
        if (layer.startHz > 0 && layer.endHz > 0)
            hz = layer.startHz * std::pow(layer.endHz / layer.startHz, local);
        if (layer.vibratoHz > 0)
            hz *= std::pow(2.0f, layer.vibratoSemitones * std::sin(synth::kTwoPi * layer.vibratoHz * t) / 12.0f);
        float step = hz / synth::kRate;
        float v = synth::Oscillate(layer.wave, phase, step, &noise);
        phase += step;
        phase -= std::floor(phase);
        if (layer.filter != kNone) {
            float cut = layer.cutStartHz * std::pow(layer.cutEndHz / layer.cutStartHz, u);
            v = synth::RunSvf(&filter, v, cut, layer.resonance, layer.filter);
        }
        if (layer.drive > 0) v = synth::SoftClip(v * layer.drive);
        float amp = t < layer.attack ? t / layer.attack : std::pow(1.0f - u, layer.decay);
        (*out)[first + i] += v * amp * gate * layer.gain;
    }
}

}  // namespace

std::vector<float> RenderEffect(int id) {
    std::vector<float> out;
    if (id < kFirstEffectId || id > kLastEffectId) return out;
    float end = 0;
    for (const auto& layer : kEffectLayers)
        if (layer.id == id && layer.start + layer.length > end) end = layer.start + layer.length;
    // A little room after the last layer so the filters ring out.
    out.assign((size_t)((end + 0.01f) * synth::kRate) + 1, 0.0f);
    uint32_t seed = (uint32_t)id * 1000u;
    for (const auto& layer : kEffectLayers)
        if (layer.id == id) RenderLayer(layer, seed++, &out);

    float peak = 0;
    for (float v : out) peak = std::fmax(peak, std::fabs(v));
    float gain = peak > 0 ? kEffectPeak[id] / peak : 0;
    // A 5 ms fade at the end so the last sample meets silence.
    size_t fade = synth::kRate / 200;
    for (size_t i = 0; i < out.size(); i++) {
        float f = 1.0f;
        if (i + fade > out.size()) f = (float)(out.size() - i) / fade;
        out[i] *= gain * f;
    }
    return out;
}
