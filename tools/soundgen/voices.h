#pragma once
// The voice clips: lines read from the voice list and spoken by espeak-ng.
#include <string>
#include <vector>

constexpr int kVoiceCount = 104;

struct VoiceClip {
    int id = -1;
    std::vector<float> samples;  // mono, synth::kRate
};

// Reads the voice list and speaks every line. espeak-ng keeps global state, so
// this runs on one thread only. False (with a message in *error) when the list
// is unreadable, a line is malformed, an id is missing or speech fails.
bool MakeVoiceClips(const std::string& listPath, std::vector<VoiceClip>* clips,
                    std::string* error);
