#pragma once
// A music track as a list of timed notes: read from a track file (tempo, key,
// sound choices, sections of chords and their order) and composed from it.
#include <string>
#include <vector>

enum class Part { Lead, Counter, Pad, Bass, Arp, Kick, Snare, HatClosed, HatOpen, Crash, TomHigh, TomLow };

struct NoteEvent {
    Part part;
    double beat;     // start, in beats from the track's start
    double beats;    // length in beats
    float note;      // MIDI note (drums ignore it)
    float velocity;  // 0..1
};

struct Score {
    std::string name;
    double tempo = 120;     // beats a minute
    int totalBeats = 0;     // the loop's length
    std::string lead = "saw", counter = "square", pad = "strings", bass = "saw", arp = "pluck";
    float reverb = 0.5f;    // reverb send level
    float echo = 0.3f;      // ping-pong echo send of lead and arp
    float duck = 0.3f;      // how far the kick ducks the pad and bass
    std::vector<NoteEvent> events;
};

// Reads and composes a track file. False, with a message, when it is malformed.
bool ReadScore(const std::string& path, Score* score, std::string* error);
