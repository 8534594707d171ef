// Reading a track file and composing its notes: chords come from the file, the
// drums, bass and arpeggio from the groove's patterns, and the melody from a
// seeded motif that repeats and varies over each section's phrases.
#include "tools/soundgen/score.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/soundgen/synth.h"

namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes in a 4/4 bar

// The patterns are indexed by step without a length check, so each needs sixteen characters, one
// per sixteenth note.
struct Groove {
    const char* name;
    // In the drum patterns x is a full hit and o a ghost hit at 0.45 of the level; other
    // characters are silent.
    const char* kick;
    const char* snare;
    const char* hat;
    const char* openHat;
    const char* bass;  // r root, o octave up, f fifth, t third, - hold, . rest
    const char* arp;   // 0-7 chord-tone ladder, - hold, . rest
};

// clang-format off
constexpr Groove kGrooves[] = {
    {"rock",     "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "r.r.r.r.r.r.r.o.", "0.1.2.3.4.3.2.1."},
    {"drive",    "x...x...x...x...", "....x.......x...", ".xx..xx..xx..xx.", "..x...x...x...x.", "r.ro.rr.r.ro.rfo", "0123432101234321"},
    {"intense",  "x.x...x.x.x...x.", "....x.......x..o", "xxxxxxxxxxxxxxxx", "..............x.", "rrrrrrrrrrrrrrro", "0246420246420246"},
    {"breakbeat","x.....x...x.....", "....x..o.o..x..o", "x.xxx.xxx.xxx.xx", "......x.........", "r..r..r.r..r.f.o", "02.402.402.40201"},
    {"anthem",   "x.......x.......", "....x.......x.x.", "x.x.x.x.x.x.x.x.", "..............x.", "r-r-r-o-r-r-f-o-", "0.2.4.2.1.3.5.3."},
    {"halftime", "x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "..............x.", "r-------r---f---", "0-2-4-6-4-2-1-3-"},
    {"swing",    "x.....x.x.......", "....x.......x...", "x..xx..xx..xx..x", "................", "r---f---o---f---", "0..2..4.1..3..5."},
    {"ballad",   "x.......x.......", "....o.......x...", "x.x.x.x.x.x.x.x.", "................", "r-------f-------", "0-2-4-2-1-3-5-3-"},
    {"pulse",    "x...x...x...x...", "....x.......x...", "x.xxx.xxx.xxx.xx", "..x...x...x...x.", "rorororororororo", "0242024202420242"},
};

// Two-beat rhythm cells of the melody, from calm to busy: x a note, - held, . rest.
constexpr const char* kCellsCalm[] = {"x-------", "x---x---", "x-----x-", "x---x-x-", "x-----x-"};
// A cell is eight steps and two make a bar. MakeMotifBar rolls with the lengths of these tables
// written out as 5, 6 and 6, so adding or removing a cell means changing the roll too.
constexpr const char* kCellsMid[] = {"x-x-x---", "x---x-x-", "x-x-x-x-", "x--x--x-", "x-xx-x--", "x---x-x-"};
constexpr const char* kCellsBusy[] = {"x-xxx-x-", "xxx-x-x-", "x-x-xxx-", "x-xx-xx-", "x-x-x-xx", "xx-xx-x-"};
// Whole bars, sorted so that the last two have the fewest onsets; MakeCadenceBar picks by
// position, so the order matters.
constexpr const char* kCadences[] = {"x---x---x-------", "x-x-x-------x---", "x-------x-------", "x---------------"};
// clang-format on

struct ModeName {
    const char* name;
    // Semitones above the tonic, one for each scale degree.
    int steps[7];
};

constexpr ModeName kModes[] = {
    {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    {"harmonic", {0, 2, 3, 5, 7, 8, 11}},   {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
};

// tones and degrees run in parallel. The tones are wrapped into 0 to 11 and so need not ascend: a
// G major chord is 7, 11, 2.
struct Chord {
    int root = 0;              // pitch class
    std::vector<int> tones;    // pitch classes, root first
    std::vector<int> degrees;  // the key's scale degree each tone stands on
};

struct Section {
    std::string name;
    // From 0 to 3, and it decides who plays, as far as the flags below allow. 0 is pad and
    // arpeggio; 1 is pad, bass, lead and soft drums; 2 brings the arpeggio back with full drums,
    // fills and a crash; 3 adds the counter voice, busier rhythms and tom fills.
    int energy = 2;
    bool lead = true, arp = true, drums = true, bass = true;
    std::vector<std::vector<Chord>> bars;  // one or two chords a bar
};

// What the parser collects and the composer then works from; the composer appends its events to
// the score held here.
struct TrackFile {
    Score score;
    int tonic = 0;
    int scale[7] = {0, 2, 4, 5, 7, 9, 11};
    uint32_t seed = 1;
    const Groove* groove = &kGrooves[0];
    // Limits of the lead in semitone note numbers, both inclusive, where multiples of 12 are C.
    int low = 67, high = 86;
    float swing = 0;
    std::vector<Section> sections;
    std::vector<std::string> order;
};

bool ParsePitchClass(const std::string& word, int* pc) {
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (word.empty() || word[0] < 'A' || word[0] > 'G') return false;
    int v = kLetters[word[0] - 'A'];
    // Accidentals add up: Bb is 11 - 1 = 10, while Cb gives -1, which the + 12 below wraps to 11.
    for (size_t i = 1; i < word.size(); i++) {
        if (word[i] == '#') v++;
        else if (word[i] == 'b') v--;
        else return false;
    }
    *pc = (v + 12) % 12;
    return true;
}

// A roman numeral: optional b or #, I to VII (capitals major, small minor),
// then o (diminished), + (augmented), 7, maj7, sus2 or sus4.
bool ParseChord(const std::string& word, const TrackFile& file, Chord* chord) {
    // Matched as prefixes, so longer numerals must come before those they begin with: vii before
    // vi before v, and iv before i. kDegrees follows the same order.
    static const char* kNumerals[7] = {"vii", "iii", "vi", "iv", "ii", "v", "i"};
    static const int kDegrees[7] = {6, 2, 5, 3, 1, 4, 0};
    size_t at = 0;
    int shift = 0;
    if (at < word.size() && (word[at] == 'b' || word[at] == '#')) {
        shift = word[at] == 'b' ? -1 : 1;
        at++;
    }
    std::string lower;
    for (char c : word.substr(at)) lower += (char)std::tolower((unsigned char)c);
    int degree = -1;
    size_t len = 0;
    for (int i = 0; i < 7; i++) {
        size_t n = std::string(kNumerals[i]).size();
        if (lower.compare(0, n, kNumerals[i]) == 0) {
            degree = kDegrees[i];
            len = n;
            break;
        }
    }
    if (degree < 0) return false;
    // Only the first letter's case counts, since matching was done on the lowered copy.
    bool major = std::isupper((unsigned char)word[at]) != 0;
    std::string suffix = word.substr(at + len);
    // Semitones above the root, with -1 for no seventh. The suffix then overrides the plain triad;
    // thirdDegree moves along with a suspended tone, so that MelodyNotes replaces the right scale
    // degree.
    int third = major ? 4 : 3, fifth = 7, seventh = -1, thirdDegree = 2;
    if (suffix == "o") {
        third = 3;
        fifth = 6;
    } else if (suffix == "+") {
        third = 4;
        fifth = 8;
    } else if (suffix == "7") {
        seventh = 10;
    } else if (suffix == "maj7") {
        seventh = 11;
    } else if (suffix == "sus2") {
        third = 2;
        thirdDegree = 1;
    } else if (suffix == "sus4") {
        third = 5;
        thirdDegree = 3;
    } else if (!suffix.empty()) {
        return false;
    }
    // V7 in A minor: tonic 9 plus step 7 gives root 4, tones 4, 8, 11, 2 and degrees 4, 6, 1, 3.
    chord->root = (file.tonic + file.scale[degree] + shift + 12) % 12;
    chord->tones = {chord->root, (chord->root + third) % 12, (chord->root + fifth) % 12};
    chord->degrees = {degree, (degree + thirdDegree) % 7, (degree + 4) % 7};
    if (seventh >= 0) {
        chord->tones.push_back((chord->root + seventh) % 12);
        chord->degrees.push_back((degree + 6) % 7);
    }
    return true;
}

// Reads one keyword a line and stops at the first line it cannot read, naming path and line
// number. A repeated setting replaces the earlier one, while section and order lines add up.
bool ParseFile(const std::string& path, TrackFile* file, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        number++;
        std::istringstream words(text);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        std::string where = path + ":" + std::to_string(number) + ": ";
        bool ok = true;
        Score& s = file->score;
        if (key == "name") {
            // Takes the rest of the line, so a name may contain spaces.
            std::getline(words, s.name);
        } else if (key == "tempo") {
            ok = (bool)(words >> s.tempo) && s.tempo >= 40 && s.tempo <= 240;
        } else if (key == "key") {
            std::string note, mode;
            ok = (bool)(words >> note >> mode) && ParsePitchClass(note, &file->tonic);
            bool found = false;
            for (const auto& m : kModes)
                if (mode == m.name) {
                    std::copy(m.steps, m.steps + 7, file->scale);
                    found = true;
                }
            ok = ok && found;
        } else if (key == "seed") {
            ok = (bool)(words >> file->seed);
        } else if (key == "groove") {
            std::string name;
            ok = (bool)(words >> name);
            const Groove* g = nullptr;
            for (const auto& candidate : kGrooves)
                if (name == candidate.name) g = &candidate;
            ok = ok && g;
            if (g) file->groove = g;
        } else if (key == "lead") {
            ok = (bool)(words >> s.lead);
        } else if (key == "counter") {
            ok = (bool)(words >> s.counter);
        } else if (key == "pad") {
            ok = (bool)(words >> s.pad);
        } else if (key == "bass") {
            ok = (bool)(words >> s.bass);
        } else if (key == "arp") {
            ok = (bool)(words >> s.arp);
        } else if (key == "range") {
            // Thirteen or more neighbouring notes contain every pitch class, so the melody finds a
            // chord tone over any chord.
            ok = (bool)(words >> file->low >> file->high) && file->high - file->low >= 12;
        } else if (key == "reverb") {
            ok = (bool)(words >> s.reverb);
        } else if (key == "echo") {
            ok = (bool)(words >> s.echo);
        } else if (key == "duck") {
            ok = (bool)(words >> s.duck);
        } else if (key == "swing") {
            ok = (bool)(words >> file->swing);
        } else if (key == "section") {
            Section sec;
            std::string word;
            ok = (bool)(words >> sec.name);
            // Options run up to a colon standing as its own word; everything after it is bars.
            // Without the colon no bars are read and the line is refused below.
            while (ok && words >> word && word != ":") {
                if (word == "energy") ok = (bool)(words >> sec.energy) && sec.energy >= 0 && sec.energy <= 3;
                else if (word == "nolead") sec.lead = false;
                else if (word == "noarp") sec.arp = false;
                else if (word == "nodrums") sec.drums = false;
                else if (word == "nobass") sec.bass = false;
                else ok = false;
            }
            while (ok && words >> word) {
                std::vector<Chord> bar;
                std::istringstream halves(word);
                std::string half;
                while (ok && std::getline(halves, half, ',')) {
                    Chord c;
                    // Numerals become pitches at once, using the key read so far, so the key line
                    // has to stand above the sections.
                    ok = ParseChord(half, *file, &c);
                    bar.push_back(c);
                }
                ok = ok && (bar.size() == 1 || bar.size() == 2);
                sec.bars.push_back(bar);
            }
            ok = ok && !sec.bars.empty();
            file->sections.push_back(sec);
        } else if (key == "order") {
            std::string name;
            while (words >> name) file->order.push_back(name);
        } else {
            ok = false;
        }
        if (!ok) {
            *error = where + "cannot read \"" + text + "\"";
            return false;
        }
    }
    // Checked only after the whole file is read, so an order line may come before the sections it
    // names.
    for (const auto& name : file->order) {
        bool found = false;
        for (const auto& sec : file->sections) found = found || sec.name == name;
        if (!found) {
            *error = path + ": order names an unknown section " + name;
            return false;
        }
    }
    if (file->order.empty()) {
        *error = path + ": no order";
        return false;
    }
    return true;
}

// Deterministic choices for the composer.
struct Dice {
    // Each draw advances this state, so adding, dropping or reordering a roll changes every later
    // choice made from the same dice.
    synth::Noise noise;
};

// Gives 0 to n - 1; n must be above zero.
int Roll(Dice* d, int n) { return (int)(synth::NextBits(&d->noise) % (uint32_t)n); }
// The shift leaves 24 bits of a 32-bit draw, which a float holds exactly, so the result runs from
// 0 up to but never reaching 1.
float RollUnit(Dice* d) { return (float)(synth::NextBits(&d->noise) >> 8) / 16777216.0f; }

// FNV-1a rather than std::hash, whose values may differ between standard libraries; a track must
// compose the same everywhere.
uint32_t HashName(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ (unsigned char)c) * 16777619u;
    return h;
}

// With two chords the second takes over at step 8, the third beat.
const Chord& ChordAt(const std::vector<Chord>& bar, int step) {
    return bar.size() == 2 && step >= kStepsPerBar / 2 ? bar[1] : bar[0];
}

bool HasPitchClass(const std::vector<int>& tones, int pc) {
    // The double remainder keeps negative notes in range: -1 becomes 11.
    return std::find(tones.begin(), tones.end(), ((pc % 12) + 12) % 12) != tones.end();
}

// The notes the melody may use over a chord: the key's scale, with each scale
// degree the chord stands on taken at the chord's own pitch (the raised
// seventh over a dominant in a minor key, say).
std::vector<int> MelodyNotes(const TrackFile& f, const Chord& chord) {
    std::vector<int> pcs;
    // In A minor degree 6 is first pitch class 7. Over V, whose tones are 4, 8, 11 on degrees 4,
    // 6, 1, the loop below turns it into 8.
    for (int i = 0; i < 7; i++) pcs.push_back((f.tonic + f.scale[i]) % 12);
    for (size_t k = 0; k < chord.tones.size() && k < chord.degrees.size(); k++)
        pcs[chord.degrees[k]] = chord.tones[k];
    std::vector<int> notes;
    // Built in ascending order, which lets a melody move be a plain step of the index.
    for (int n = f.low; n <= f.high; n++)
        if (HasPitchClass(pcs, n)) notes.push_back(n);
    return notes;
}

// On a tie the lower note wins, because only a strictly smaller distance replaces the best. An
// empty list gives 0, which is no valid index then.
int NearestIndex(const std::vector<int>& notes, int note) {
    int best = 0;
    for (int i = 1; i < (int)notes.size(); i++)
        if (std::abs(notes[i] - note) < std::abs(notes[best] - note)) best = i;
    return best;
}

// Returns the note unchanged when the list holds no tone of the chord.
int NearestChordTone(const std::vector<int>& notes, const Chord& chord, int note) {
    int best = -1;
    for (int n : notes)
        if (HasPitchClass(chord.tones, n) && (best < 0 || std::abs(n - note) < std::abs(best - note)))
            best = n;
    return best < 0 ? note : best;
}

// One bar of melody: a rhythm and, for each onset, a move in scale steps.
struct MotifBar {
    std::string rhythm;      // 16 steps
    std::vector<int> moves;  // one per onset
};

// Joins two random cells into a bar and rolls a move for each onset. A positive rising turns about
// half of the downward moves upward, a negative one does the reverse.
MotifBar MakeMotifBar(Dice* d, int energy, double tempo, int rising) {
    MotifBar bar;
    bool fast = tempo >= 150;
    for (int half = 0; half < 2; half++) {
        int pick = Roll(d, 100);
        const char* cell;
        // At energy 3 a tempo of 150 or more gives calm cells 40 times in 100 and middle ones
        // otherwise; a slower one splits evenly between middle and busy. Energy 2 at a slower
        // tempo uses only middle cells.
        if (energy <= 1 || (fast && pick < 40)) cell = kCellsCalm[Roll(d, 5)];
        else if (energy == 2 || fast || pick < 50) cell = kCellsMid[Roll(d, 6)];
        else cell = kCellsBusy[Roll(d, 6)];
        bar.rhythm += cell;
    }
    for (char c : bar.rhythm)
        if (c == 'x') {
            // Single steps stand twice in the table, so they come up twice as often as a repeat or
            // a leap.
            static const int kMoves[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
            int m = kMoves[Roll(d, 9)];
            if (rising > 0 && m < 0 && Roll(d, 2) == 0) m = -m;
            if (rising < 0 && m > 0 && Roll(d, 2) == 0) m = -m;
            bar.moves.push_back(m);
        }
    return bar;
}

MotifBar MakeCadenceBar(Dice* d, int energy) {
    MotifBar bar;
    // Energy 2 and up picks among the first three rhythms, lower energy between the last two,
    // which leave longer notes.
    bar.rhythm = kCadences[energy >= 2 ? Roll(d, 3) : 2 + Roll(d, 2)];
    for (char c : bar.rhythm)
        if (c == 'x') bar.moves.push_back(Roll(d, 3) - 1);
    return bar;
}

// Times are in quarter-note beats, four to a bar. Drum parts pass 0 as their note.
void AddEvent(Score* s, Part part, double beat, double beats, float note, float velocity) {
    s->events.push_back({part, beat, beats, note, velocity});
}

// Plays one motif bar over the chords of a bar, from the melody's current note
// towards the bar's target note (the phrase's arch): a move that leads away
// from a far target is turned round, a note is not struck a third time in a
// row, strong beats land on chord tones and a closing bar ends on the root.
void PlayMelodyBar(TrackFile* f, const MotifBar& motif, const std::vector<Chord>& bar, double barBeat,
                   bool closing, int target, int* current, int* previous, bool counter) {
    // Counts the onsets played and indexes the moves, so the motif needs one move for every x in
    // its rhythm.
    int onset = 0;
    for (int step = 0; step < kStepsPerBar; step++) {
        if (motif.rhythm[step] != 'x') continue;
        int length = 1;
        while (step + length < kStepsPerBar && motif.rhythm[step + length] == '-') length++;
        const Chord& chord = ChordAt(bar, step);
        std::vector<int> notes = MelodyNotes(*f, chord);
        int move = motif.moves[onset++];
        int away = target - *current;
        // Distance is in semitones, moves are in scale steps. With the target 7 above, a move of
        // -2 becomes +2; within 4 semitones the motif keeps its own shape.
        if ((away > 4 && move < 0) || (away < -4 && move > 0)) move = -move;
        // When the last two notes were equal, a move of zero becomes one step towards the target.
        if (move == 0 && *previous == *current) move = away >= 0 ? 1 : -1;
        int from = NearestIndex(notes, *current);
        // At the ends of the range the melody stays on the outermost note instead of running off
        // the list.
        int index = std::max(0, std::min((int)notes.size() - 1, from + move));
        int note = notes[index];
        // Steps 0 and 8, which are also the places where a chord begins.
        bool strong = step % 8 == 0;
        bool last = closing && onset == (int)motif.moves.size();
        if (strong) note = NearestChordTone(notes, chord, note);
        // A chord reduced to its root lets the same search find the nearest root. MelodyNotes puts
        // the root among the notes, so one is there to find.
        if (last) note = NearestChordTone(notes, Chord{chord.root, {chord.root}, {}}, note);
        *previous = *current;
        *current = note;
        double beat = barBeat + step / 4.0;
        // Swing delays the off-beat eighths, steps 2, 6, 10 and 14; a swing of 0.5 makes them an
        // eighth of a beat late. SwingBeat does the same for the backing, and the two must agree
        // or lead and band drift apart.
        if (step % 4 == 2) beat += f->swing * 0.25;
        // Notes stop short of the next onset: two steps sound for 0.4 beats, four for 0.95.
        double beats = length / 4.0 * (length >= 4 ? 0.95 : 0.8);
        float velocity = strong ? 0.95f : 0.8f;
        AddEvent(&f->score, Part::Lead, beat, beats, (float)note, velocity);
        // The second voice doubles the lead an octave below and may therefore pass under the
        // range's low end.
        if (counter) AddEvent(&f->score, Part::Counter, beat, beats, (float)(note - 12), velocity * 0.7f);
    }
}

// Pad voicing: each chord tone in the octave around the pad's centre.
std::vector<int> PadVoicing(const Chord& chord) {
    // The window from 53 to 64 is twelve notes wide, so each pitch class has one place in it. C
    // major, 0, 4, 7, becomes 60, 64, 55 and sorts to 55, 60, 64, which keeps chord changes close
    // together.
    std::vector<int> notes;
    for (int pc : chord.tones) {
        int n = 48 + pc;
        while (n < 53) n += 12;
        while (n > 64) n -= 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

int BassNote(const Chord& chord, char symbol) {
    // Roots land between 32 and 43: A starts as 45 and drops to 33.
    int root = 36 + chord.root;
    if (root > 43) root -= 12;
    switch (symbol) {
        case 'o': return root + 12;
        case 'f': return root + 7;
        // Uses the chord's own second tone, so minor and suspended chords fit. For A minor, (0 - 9
        // + 12) % 12 = 3.
        case 't': return root + (chord.tones.size() > 1 ? (chord.tones[1] - chord.root + 12) % 12 : 4);
        default: return root;
    }
}

// The ladder is the pad voicing an octave up, and indices past its top go on an octave higher.
// Over C major it is 67, 72, 76, so index 4 gives 72 + 12 = 84.
int ArpNote(const Chord& chord, int index) {
    std::vector<int> ladder = PadVoicing(chord);
    for (int& n : ladder) n += 12;
    int size = (int)ladder.size();
    return ladder[index % size] + 12 * (index / size);
}

double SwingBeat(const TrackFile& f, double barBeat, int step) {
    double beat = barBeat + step / 4.0;
    if (step % 4 == 2) beat += f.swing * 0.25;
    return beat;
}

// Plays steps fromStep up to but not including toStep, which leaves room for a fill. Each hit
// draws one roll to vary its loudness between 0.9 and 1.0 of its level; silent steps draw none.
void PlayPattern(TrackFile* f, const char* pattern, Part part, double barBeat, float level, Dice* d,
                 int fromStep, int toStep) {
    for (int step = fromStep; step < toStep; step++) {
        char c = pattern[step];
        if (c != 'x' && c != 'o') continue;
        float v = (c == 'x' ? 1.0f : 0.45f) * level * (0.9f + 0.1f * RollUnit(d));
        AddEvent(&f->score, part, SwingBeat(*f, barBeat, step), 0.25, 0, v);
    }
}

void ComposeBarBacking(TrackFile* f, const Section& sec, const std::vector<Chord>& bar, double barBeat,
                       int barInSection, Dice* d) {
    const Groove& g = *f->groove;
    int e = sec.energy;
    bool lastBar = barInSection == (int)sec.bars.size() - 1;
    // Pad: the chord held over its part of the bar.
    for (size_t c = 0; c < bar.size(); c++) {
        // Two chords start at beats 0 and 2 and last two beats each; a single one lasts all four.
        double start = barBeat + c * (4.0 / bar.size());
        for (int n : PadVoicing(bar[c]))
            AddEvent(&f->score, Part::Pad, start, 4.0 / bar.size(), (float)n, e == 0 ? 0.8f : 1.0f);
    }
    // Bass.
    if (sec.bass && e >= 1) {
        for (int step = 0; step < kStepsPerBar; step++) {
            char c = g.bass[step];
            // Holds are skipped here because the onset before them has already counted them into
            // its length.
            if (c == '-' || c == '.') continue;
            int length = 1;
            while (step + length < kStepsPerBar && g.bass[step + length] == '-') length++;
            // The chord is read at the onset, so a bass note held past the middle of the bar keeps
            // its first chord.
            int note = BassNote(ChordAt(bar, step), c);
            AddEvent(&f->score, Part::Bass, SwingBeat(*f, barBeat, step), length * 0.25 * 0.85, (float)note,
                     step % 4 == 0 ? 1.0f : 0.8f);
        }
    }
    // Arpeggio.
    if (sec.arp && (e >= 2 || e == 0)) {
        for (int step = 0; step < kStepsPerBar; step++) {
            char c = g.arp[step];
            if (c < '0' || c > '9') continue;
            int length = 1;
            while (step + length < kStepsPerBar && g.arp[step + length] == '-') length++;
            // A digit is a rung of the ladder, not a scale step, so one pattern fits triads and
            // seventh chords alike.
            int note = ArpNote(ChordAt(bar, step), c - '0');
            AddEvent(&f->score, Part::Arp, SwingBeat(*f, barBeat, step), length * 0.25 * 0.7, (float)note,
                     e == 0 ? 0.6f : 0.85f);
        }
    }
    // Drums: a fill in the last beat of the section.
    if (!sec.drums || e == 0) return;
    // In a section's last bar the patterns stop at step 12 so that the fill replaces them instead
    // of sounding on top. Energy 1 has no fill.
    int fillFrom = lastBar && e >= 2 ? 12 : kStepsPerBar;
    PlayPattern(f, g.kick, Part::Kick, barBeat, 1.0f, d, 0, fillFrom);
    PlayPattern(f, g.hat, Part::HatClosed, barBeat, e == 1 ? 0.6f : 0.85f, d, 0, fillFrom);
    if (e >= 2) {
        PlayPattern(f, g.snare, Part::Snare, barBeat, 1.0f, d, 0, fillFrom);
        PlayPattern(f, g.openHat, Part::HatOpen, barBeat, 0.8f, d, 0, fillFrom);
    } else {
        // Energy 1: only the backbeat, softly.
        AddEvent(&f->score, Part::Snare, barBeat + 3.0, 0.25, 0, 0.45f);
    }
    if (fillFrom < kStepsPerBar) {
        for (int step = 12; step < kStepsPerBar; step++) {
            // Energy 3 plays two high and two low toms, energy 2 four snares; both swell from 0.6
            // to 0.9.
            Part p = e >= 3 ? (step < 14 ? Part::TomHigh : Part::TomLow) : Part::Snare;
            AddEvent(&f->score, p, barBeat + step / 4.0, 0.25, 0, 0.6f + 0.1f * (step - 12));
        }
        AddEvent(&f->score, Part::Kick, barBeat + 3.0, 0.25, 0, 0.9f);
    }
    // A crash opens the section; at energy 3 a softer one also marks every fourth bar after that.
    if (e >= 2 && (barInSection == 0 || (e == 3 && barInSection % 4 == 0)))
        AddEvent(&f->score, Part::Crash, barBeat, 4.0, 0, barInSection == 0 ? 1.0f : 0.7f);
}

// Rolls the section's motifs, then walks its bars, adding the backing first and the melody over
// it. melodyNote carries the current pitch from bar to bar.
void ComposeSection(TrackFile* f, const Section& sec, double startBeat, int* melodyNote) {
    // A section's melody is the same wherever it stands in the order.
    Dice d;
    // The hash gives sections of one track different dice, and the same name gets the same dice at
    // each repeat. The unsigned arithmetic may wrap, harmlessly.
    synth::SeedNoise(&d.noise, f->seed * 7919u + HashName(sec.name));
    // All motifs are rolled before the backing draws anything, so editing a drum pattern leaves
    // the melody as it was.
    MotifBar a = MakeMotifBar(&d, sec.energy, f->score.tempo, 1);
    MotifBar b = MakeMotifBar(&d, sec.energy, f->score.tempo, -1);
    MotifBar answer = MakeMotifBar(&d, sec.energy, f->score.tempo, 1);
    MotifBar half = MakeCadenceBar(&d, sec.energy);
    MotifBar close = MakeCadenceBar(&d, sec.energy);
    // Each phrase rises to its third bar and falls back to close.
    static const int kArch[8] = {-3, 1, 5, 0, -3, 2, 6, -4};
    // The arch values are semitones from this middle. The default range 67 to 86 gives 76, so the
    // first phrase aims at 73, 77, 81 and 76.
    int mid = (f->low + f->high) / 2;
    // With the default range and a C major first bar, the chord tone nearest 73 is 72.
    int phraseStart = NearestChordTone(MelodyNotes(*f, sec.bars[0][0]), sec.bars[0][0], mid - 3);
    int previous = -1;
    bool leadOn = sec.lead && sec.energy >= 1;
    for (int i = 0; i < (int)sec.bars.size(); i++) {
        double barBeat = startBeat + 4.0 * i;
        ComposeBarBacking(f, sec, sec.bars[i], barBeat, i, &d);
        if (!leadOn) continue;
        // Eight-bar plan: a b a' half-cadence, a b answer close (longer sections repeat it).
        int pos = i % 8;
        // Sections need not fill eight bars: a four-bar one ends at position 3, where the closing
        // bar must win over the half cadence. That is why the test for close comes last.
        bool lastOfSection = i == (int)sec.bars.size() - 1;
        const MotifBar* m = &a;
        // Both phrases start from the same note, so the repeated motif is heard at the same pitch
        // wherever the chords agree.
        if (pos == 0 || pos == 4) *melodyNote = phraseStart;
        if (pos == 1 || pos == 5) m = &b;
        if (pos == 2) m = &a;
        if (pos == 6) m = &answer;
        if (pos == 3) m = &half;
        if (pos == 7 || lastOfSection) m = &close;
        PlayMelodyBar(f, *m, sec.bars[i], barBeat, pos == 7 || pos == 3 || lastOfSection, mid + kArch[pos],
                      melodyNote, &previous, sec.energy >= 3);
    }
}

// A pad note that the next bar plays again at the same pitch is held on
// instead, so a repeated chord does not swell in again every bar.
void MergeHeldPadNotes(Score* s) {
    // Pad notes must arrive in time order, since a note can only extend one already kept. The same
    // chord in three bars becomes one set of notes at beat 0 lasting 12 beats, at the first bar's
    // velocity.
    std::vector<NoteEvent> kept;
    // Indices rather than pointers, because kept may move its contents as it grows.
    std::vector<size_t> open;  // indices into kept of pad notes that may still grow
    for (const auto& e : s->events) {
        if (e.part != Part::Pad) {
            kept.push_back(e);
            continue;
        }
        bool merged = false;
        for (size_t i : open) {
            NoteEvent& held = kept[i];
            // The end and start are sums of doubles, so they are compared with a small tolerance.
            if (held.note == e.note && std::fabs(held.beat + held.beats - e.beat) < 1e-6) {
                held.beats += e.beats;
                merged = true;
                break;
            }
        }
        if (!merged) {
            open.push_back(kept.size());
            kept.push_back(e);
        }
    }
    s->events = kept;
}

}  // namespace

// Parses the file, then composes the sections in playing order. The caller's score is written only
// on success.
bool ReadScore(const std::string& path, Score* score, std::string* error) {
    TrackFile f;
    if (!ParseFile(path, &f, error)) return false;
    double beat = 0;
    int melodyNote = (f.low + f.high) / 2;
    for (const auto& name : f.order) {
        // If two sections share a name, the first one plays.
        for (const auto& sec : f.sections)
            if (sec.name == name) {
                ComposeSection(&f, sec, beat, &melodyNote);
                beat += 4.0 * sec.bars.size();
                break;
            }
    }
    f.score.totalBeats = (int)beat;
    // Runs once over the whole piece, so a chord is also held across the border between two
    // sections.
    MergeHeldPadNotes(&f.score);
    *score = f.score;
    return true;
}
