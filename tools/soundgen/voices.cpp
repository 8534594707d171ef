/*
 * Turns a text list of speakers and lines into finished mono clips, using espeak-ng for the
 * speech. The whole list is parsed and its ids are checked before the engine starts, so a gap or a
 * duplicate costs no synthesis. Each line then goes through the same chain: CollectSamples gathers
 * the 16-bit samples, they are brought to synth::kRate, and FinishClip, ApplyEffect and Normalise
 * follow in that order. Clips are stored by id, so the order of the lines in the list does not
 * matter.
 */
#include "tools/soundgen/voices.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/soundgen/synth.h"

namespace {

enum class VoiceEffect { Plain, Radio, Robot, Hall, Bright };

// Lines refer to a speaker by name, while voice is the name given to espeak-ng. Pitch, range and
// speed go to the engine unchanged.
struct Speaker {
    std::string name;
    std::string voice;
    int pitch = 50, range = 50, speed = 160;
    VoiceEffect effect = VoiceEffect::Plain;
};

// ReadVoiceList keeps id within 0..kVoiceCount - 1, so it can index the clips directly.
struct Line {
    int id;
    std::string speaker;
    std::string text;
};

struct EffectName {
    const char* name;
    VoiceEffect effect;
};

constexpr EffectName kEffectNames[] = {
    {"plain", VoiceEffect::Plain}, {"radio", VoiceEffect::Radio}, {"robot", VoiceEffect::Robot},
    {"hall", VoiceEffect::Hall},   {"bright", VoiceEffect::Bright},
};

// The match is exact, including case; an unknown word leaves *effect untouched.
bool ParseEffect(const std::string& word, VoiceEffect* effect) {
    for (const auto& e : kEffectNames)
        if (word == e.name) {
            *effect = e.effect;
            return true;
        }
    return false;
}

// Accepts "speaker NAME VOICE PITCH RANGE SPEED EFFECT" and "ID NAME TEXT", and stops at the first
// malformed line. Speaker names are not looked up here, so a speaker may be declared after the
// lines that use it.
bool ReadVoiceList(const std::string& path, std::vector<Speaker>* speakers,
                   std::vector<Line>* lines, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines and # comments are skipped, so messages give the line's real
        // place in the list.
        number++;
        std::istringstream words(text);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        std::string where = path + ":" + std::to_string(number) + ": ";
        if (first == "speaker") {
            Speaker s;
            std::string effect;
            if (!(words >> s.name >> s.voice >> s.pitch >> s.range >> s.speed >> effect) ||
                !ParseEffect(effect, &s.effect)) {
                *error = where + "bad speaker line";
                return false;
            }
            speakers->push_back(s);
            continue;
        }
        Line line;
        char* end = nullptr;
        line.id = (int)std::strtol(first.c_str(), &end, 10);
        // The end test rejects words such as "12a", of which strtol would take just the 12.
        if (*end != '\0' || line.id < 0 || line.id >= kVoiceCount || !(words >> line.speaker)) {
            *error = where + "expected an id from 0 to 103 and a speaker";
            return false;
        }
        // Takes the rest of the line with its inner spaces. The blank after the speaker's name
        // comes along and is cut off below.
        std::getline(words, line.text);
        size_t start = line.text.find_first_not_of(" \t");
        if (start == std::string::npos) {
            *error = where + "line without text";
            return false;
        }
        line.text = line.text.substr(start);
        lines->push_back(line);
    }
    return true;
}

// Called by espeak-ng during synthesis, possibly several times for a line, so the samples are
// appended. user_data is the vector passed to espeak_Synth, a null wav marks the end, and
// returning 0 lets the synthesis go on.
int CollectSamples(short* wav, int count, espeak_EVENT* events) {
    if (!wav || count <= 0) return 0;
    auto* out = static_cast<std::vector<short>*>(events->user_data);
    out->insert(out->end(), wav, wav + count);
    return 0;
}

// Doubles the rate with a windowed-sinc half-band interpolator.
std::vector<float> Upsample2(const std::vector<float>& in) {
    constexpr int kTaps = 16;
    float taps[kTaps];
    for (int k = 0; k < kTaps; k++) {
        // The offsets are -7.5, -6.5 .. 7.5, never 0, so the sinc below does not divide by zero.
        float x = (float)(k - kTaps / 2) + 0.5f;
        float w = 0.5f + 0.5f * std::cos(synth::kPi * x / (kTaps / 2 + 0.5f));
        taps[k] = std::sin(synth::kPi * x) / (synth::kPi * x) * w;
    }
    std::vector<float> out(in.size() * 2);
    int n = (int)in.size();
    for (int i = 0; i < n; i++) {
        // Input samples are kept as they are at even places; only the points halfway between them
        // are computed.
        out[2 * i] = in[i];
        float acc = 0;
        for (int k = 0; k < kTaps; k++) {
            // Taps 7 and 8, the largest, fall on samples i and i + 1. Neighbours beyond either end
            // count as silence.
            int j = i + k - kTaps / 2 + 1;
            if (j >= 0 && j < n) acc += taps[k] * in[j];
        }
        out[2 * i + 1] = acc;
    }
    return out;
}

// Any other rate: linear interpolation (espeak-ng normally speaks at 22050 Hz).
std::vector<float> Resample(const std::vector<float>& in, int rate) {
    size_t n = (size_t)((double)in.size() * synth::kRate / rate);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; i++) {
        // At 16000 Hz, output sample 100 lies at 36.28 in the input: 72 % of sample 36 and 28 % of
        // sample 37.
        double x = (double)i * rate / synth::kRate;
        size_t j = (size_t)x;
        float f = (float)(x - j);
        float a = in[j], b = j + 1 < in.size() ? in[j + 1] : 0.0f;
        out[i] = a + (b - a) * f;
    }
    return out;
}

// Works in place and keeps the length, so room for a reverb tail must be there beforehand.
void ApplyEffect(VoiceEffect effect, std::vector<float>* s) {
    size_t n = s->size();
    switch (effect) {
        case VoiceEffect::Plain:
            break;
        case VoiceEffect::Radio: {
            // A cockpit radio: a narrow band, driven a little.
            synth::Svf hp, lp;
            for (auto& v : *s) {
                float x = synth::RunSvf(&hp, v, 320.0f, 0.1f, synth::FilterMode::High);
                x = synth::RunSvf(&lp, x, 3200.0f, 0.2f, synth::FilterMode::Low);
                v = synth::SoftClip(x * 2.5f) * 0.6f;
            }
            break;
        }
        case VoiceEffect::Robot: {
            // Ring modulation half mixed in, then a short metallic comb.
            std::vector<float> line(synth::kRate / 160, 0.0f);
            size_t at = 0;
            for (size_t i = 0; i < n; i++) {
                float ring = std::sin(synth::kTwoPi * 70.0f * (float)i / synth::kRate);
                // The factor swings between 0 and 1, 70 times a second.
                float x = (*s)[i] * (0.5f + 0.5f * ring);
                float y = x + line[at] * 0.55f;
                // Storing the output, not the input, makes the 275-sample comb repeat at 0.55,
                // 0.30 and so on, fading out.
                line[at] = y;
                at = (at + 1) % line.size();
                (*s)[i] = y * 0.6f;
            }
            break;
        }
        case VoiceEffect::Hall: {
            std::vector<float> left = *s, right = *s;
            // Both sides get the same send and differ only by the reverb's stereo spread; their
            // average keeps the dry voice at full level. The clip is not a loop, so its end must
            // not ring over its start.
            synth::ReverbLoop(&left, &right, *s, *s, {0.75f, 0.5f, 0.9f}, false);
            for (size_t i = 0; i < n; i++) (*s)[i] = 0.5f * (left[i] + right[i]);
            break;
        }
        case VoiceEffect::Bright: {
            synth::Svf hp;
            for (auto& v : *s) v += 0.35f * synth::RunSvf(&hp, v, 3500.0f, 0.1f, synth::FilterMode::High);
            break;
        }
    }
}

// Trims the silence around the speech, leaves 20 ms before and a tail after,
// and brings the clip to a common loudness with a gentle limiter.
std::vector<float> FinishClip(std::vector<float> s, float tailSeconds) {
    // If no sample reaches the threshold, first meets last and only the lead-in and the tail
    // remain.
    size_t first = 0, last = s.size();
    while (first < last && std::fabs(s[first]) < 0.004f) first++;
    while (last > first && std::fabs(s[last - 1]) < 0.004f) last--;
    std::vector<float> out(synth::kRate / 50, 0.0f);
    out.insert(out.end(), s.begin() + first, s.begin() + last);
    out.resize(out.size() + (size_t)(tailSeconds * synth::kRate), 0.0f);
    return out;
}

void Normalise(std::vector<float>* s) {
    float peak = 0;
    for (float v : *s) peak = std::fmax(peak, std::fabs(v));
    // A silent clip stays as it is; both divisions below would be by zero.
    if (peak <= 0) return;
    // The peak is driven to 1.4, which SoftClip turns into 0.91, while a sample at a quarter of it
    // becomes 0.34. Quiet parts thus gain on loud ones before the peak is set to 0.89.
    float drive = 1.4f / peak;
    float outPeak = 0;
    for (auto& v : *s) {
        v = synth::SoftClip(v * drive);
        outPeak = std::fmax(outPeak, std::fabs(v));
    }
    for (auto& v : *s) v *= 0.89f / outPeak;
    size_t fade = synth::kRate / 100;
    // Fades the last 10 ms, with the final sample at 0, so a tail that is still sounding ends
    // without a click.
    for (size_t i = 0; i < fade && i < s->size(); i++) (*s)[s->size() - 1 - i] *= (float)i / fade;
}

}  // namespace

bool MakeVoiceClips(const std::string& listPath, std::vector<VoiceClip>* clips,
                    std::string* error) {
    std::vector<Speaker> speakers;
    std::vector<Line> lines;
    if (!ReadVoiceList(listPath, &speakers, &lines, error)) return false;
    std::vector<bool> seen(kVoiceCount, false);
    for (const auto& line : lines) {
        if (seen[line.id]) {
            *error = listPath + ": voice " + std::to_string(line.id) + " is given twice";
            return false;
        }
        seen[line.id] = true;
    }
    // With duplicates and ids out of range already refused, this leaves exactly one line for each
    // clip.
    for (int id = 0; id < kVoiceCount; id++)
        if (!seen[id]) {
            *error = listPath + ": no line for voice " + std::to_string(id);
            return false;
        }

    // In this mode espeak-ng hands the samples to the callback instead of playing them. It returns
    // its sample rate, or an error value that is not positive.
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0) {
        *error = "espeak-ng does not start";
        return false;
    }
    espeak_SetSynthCallback(CollectSamples);
    clips->assign(kVoiceCount, VoiceClip());
    for (const auto& line : lines) {
        const Speaker* speaker = nullptr;
        // The search runs to the end, so the last of several speakers with one name counts.
        for (const auto& s : speakers)
            if (s.name == line.speaker) speaker = &s;
        if (!speaker) {
            *error = listPath + ": voice " + std::to_string(line.id) + " has an unknown speaker";
            return false;
        }
        if (espeak_SetVoiceByName(speaker->voice.c_str()) != EE_OK) {
            *error = "espeak-ng has no voice " + speaker->voice;
            return false;
        }
        // The engine keeps these settings between lines, so they are set again for each one.
        espeak_SetParameter(espeakRATE, speaker->speed, 0);
        espeak_SetParameter(espeakPITCH, speaker->pitch, 0);
        espeak_SetParameter(espeakRANGE, speaker->range, 0);
        // The callback writes here through the pointer given to espeak_Synth, so raw must live
        // until espeak_Synchronize returns.
        std::vector<short> raw;
        if (espeak_Synth(line.text.c_str(), line.text.size() + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8, nullptr, &raw) != EE_OK ||
            espeak_Synchronize() != EE_OK || raw.empty()) {
            *error = "espeak-ng could not speak voice " + std::to_string(line.id);
            return false;
        }
        std::vector<float> s(raw.size());
        for (size_t i = 0; i < raw.size(); i++) s[i] = raw[i] / 32768.0f;
        if (rate * 2 == synth::kRate)
            s = Upsample2(s);
        else if (rate != synth::kRate)
            s = Resample(s, rate);
        // Hall needs 1.2 s for its reverb to ring out; the others get 80 ms.
        float tail = speaker->effect == VoiceEffect::Hall ? 1.2f : 0.08f;
        // Trimming comes first, so the effect can ring into the added tail, and Normalise last,
        // because the effects change the level.
        s = FinishClip(s, tail);
        ApplyEffect(speaker->effect, &s);
        Normalise(&s);
        (*clips)[line.id].id = line.id;
        (*clips)[line.id].samples = std::move(s);
    }
    espeak_Terminate();
    return true;
}
