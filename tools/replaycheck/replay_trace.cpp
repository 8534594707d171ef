#include "tools/replaycheck/replay_trace.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "base/game_state.h"
#include "base/hash.h"
#include "flow/world_snapshot.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/graphics.h"
#include "foundation/sound.h"
#include "platform/kit_test.h"

namespace {

// By SoundRequest kind: the key in a trace and the name in a message.
const char* const kSoundKeys[] = {"se", "voice", "overlap", "music"};
const char* const kSoundNames[] = {"sound effect", "voice", "overlapping voice", "music track"};
constexpr int kSoundKinds = 4;

using Sound = std::pair<int, int>; // kind, id

// The columns of a state line after its pass and kind; an end line has no
// drawing and names how the area ended first.
std::vector<std::string> StateColumns() {
    std::vector<std::string> columns = {"score", "gems"};
    for (int part = 0; part < WorldPart::Count; ++part) columns.push_back(WorldPartKey(part));
    columns.push_back("draw");
    return columns;
}

// The first line of a trace file: it names the format, so that a trace of
// another kind is refused rather than misread.
std::string TraceHeader() {
    std::string header =
        "velkari trace, every " + std::to_string(kTracePassStep) + " passes: pass state";
    for (const std::string& column : StateColumns()) header += " " + column;
    return header;
}

std::string SoundToken(const Sound& s) {
    return std::string(kSoundKeys[s.first]) + ":" + std::to_string(s.second);
}

std::string SoundsLine(int pass, std::vector<Sound> sounds) {
    std::sort(sounds.begin(), sounds.end());
    std::string line = std::to_string(pass) + " sounds";
    for (const Sound& s : sounds) line += " " + SoundToken(s);
    return line;
}

int SoundKindOf(const std::string& key) {
    for (int k = 0; k < kSoundKinds; ++k) {
        if (key == kSoundKeys[k]) return k;
    }
    return -1;
}

// "se:11" into a sound; false when it is not one.
bool ParseSoundToken(const std::string& token, Sound* sound) {
    const size_t colon = token.find(':');
    if (colon == std::string::npos) return false;
    const int kind = SoundKindOf(token.substr(0, colon));
    if (kind < 0) return false;
    char* end = nullptr;
    const long id = std::strtol(token.c_str() + colon + 1, &end, 10);
    if (end == token.c_str() + colon + 1 || *end != '\0') return false;
    *sound = {kind, (int)id};
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool StartsWith(const std::string& line, const char* prefix) {
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsSoundsLine(const std::vector<std::string>& words) {
    return words.size() >= 2 && words[1] == "sounds";
}

// ---- Taking the trace ----------------------------------------------------------

struct Recorder {
    std::vector<std::string>* lines = nullptr;
    TraceOptions options;
    int32_t savedSprites[kSpriteHandleCount];
    bool drawn = false;        // the pass under way is drawn
    uint64_t drawHash = 0;     // its drawing
    std::vector<Sound> sounds; // requested in soundPass, not yet written
    int soundPass = 0;
};
Recorder recorder;

void FlushSounds() {
    if (recorder.sounds.empty()) return;
    recorder.lines->push_back(SoundsLine(recorder.soundPass, recorder.sounds));
    recorder.sounds.clear();
}

void AddLine(const std::string& line) {
    FlushSounds();
    recorder.lines->push_back(line);
}

void NoteSound(int kind, int id) {
    if (kind < 0 || kind >= kSoundKinds) return;
    const int pass = GetGameValue(GameField::gameAge);
    if (pass != recorder.soundPass) FlushSounds();
    recorder.soundPass = pass;
    recorder.sounds.push_back({kind, id});
}

bool IsMarked(int pass) { return pass % kTracePassStep == 0; }

// Kit calls that draw nothing: time, input, the message pump and sound (the
// sounds are traced as requests). Everything else a drawn pass asks of the
// kit is its drawing: images, shapes, texts, tints, blends, clips, captures.
const char* const kNotDrawing[] = {"GetTimeMs",      "ProcessMessages",  "GetPadState",
                                   "GetPadCount",    "PlaySoundHandle",  "StopSoundHandle",
                                   "IsSoundPlaying", "SetSoundVolume",   "FlushDrawing",
                                   "FlipScreen",     "WaitVerticalBlank"};

bool IsDrawingCall(const std::string& call) {
    const std::string name = call.substr(0, call.find('('));
    for (const char* other : kNotDrawing) {
        if (name == other) return false;
    }
    return true;
}

// Eight hex digits: the hash folded to 32 bits keeps the trace small.
std::string Hex(uint64_t h) {
    char text[12];
    std::snprintf(text, sizeof text, "%08" PRIx32, (uint32_t)(h ^ (h >> 32)));
    return text;
}

// Score, gems and the hash of every part of the world.
std::string StateFields() {
    uint64_t hashes[WorldPart::Count];
    HashWorld(hashes);
    std::string fields = std::to_string(GetGameValue(GameField::score)) + " " +
                         std::to_string(GetGameValue(GameField::gems));
    for (uint64_t h : hashes) fields += " " + Hex(h);
    return fields;
}

} // namespace

std::string TracePathFor(const std::string& replayPath) {
    const std::string extension = ".rpy";
    const size_t n = replayPath.size();
    if (n > extension.size() &&
        replayPath.compare(n - extension.size(), extension.size(), extension) == 0) {
        return replayPath.substr(0, n - extension.size()) + ".trace";
    }
    return replayPath + ".trace";
}

void StartTrace(std::vector<std::string>* lines, const TraceOptions& options) {
    recorder.lines = lines;
    recorder.options = options;
    recorder.sounds.clear();
    recorder.drawn = false;
    // Sprites named by their ids: the drawing hashed is the game's, not the
    // pictures'. No image has these handles, so nothing reaches the screen.
    std::memcpy(recorder.savedSprites, SpriteHandleTable, sizeof SpriteHandleTable);
    for (int id = 0; id < kSpriteHandleCount; ++id) SpriteHandleTable[id] = id;
    SetSoundRequestHook(NoteSound);
    // The blend the last drawing left (an earlier playback's) would decide
    // whether the first blend change reaches the kit.
    ResetBlend();
    KitTestEnableCallLog(false);
    KitTestClearCallLog();
}

void StopTrace() {
    FlushSounds();
    SetSoundRequestHook(nullptr);
    std::memcpy(SpriteHandleTable, recorder.savedSprites, sizeof SpriteHandleTable);
    KitTestEnableCallLog(false);
    KitTestClearCallLog();
    SetDrawingOff(false);
    recorder.lines = nullptr;
}

void TraceAreaStart(int area) { AddLine("area " + std::to_string(area)); }

void TraceBeforePass(int pass) {
    recorder.drawn = recorder.options.drawMarkedPasses && IsMarked(pass);
    SetDrawingOff(!recorder.drawn);
    KitTestClearCallLog();
    KitTestEnableCallLog(recorder.drawn);
}

void TraceDrawnFrame() {
    if (!recorder.drawn) return;
    uint64_t h = kHashStart;
    for (const std::string& call : KitTestCallLog()) {
        if (IsDrawingCall(call)) h = HashBytes(h, call.c_str(), call.size() + 1);
    }
    recorder.drawHash = h;
    KitTestEnableCallLog(false);
    KitTestClearCallLog();
}

void TraceAfterPass(int pass) {
    if (!IsMarked(pass)) return;
    AddLine(std::to_string(pass) + " state " + StateFields() + " " +
            (recorder.drawn ? Hex(recorder.drawHash) : "-"));
}

void TraceAreaEnd(int passes, const char* how) {
    std::string end = how;
    std::replace(end.begin(), end.end(), ' ', '-');
    AddLine(std::to_string(passes) + " end " + end + " " + StateFields());
}

// ---- The file's form ---------------------------------------------------------------
// An area's sounds become "sounds KIND ID STEPS": the passes the sound was
// requested in. A step "D+S*NxR" stands for N passes (1 when "+S*N" is
// left out), the first D passes after the last pass of the step before (after
// pass 0 for the first step), S passes apart, with R requests in each (1 when
// "xR" is left out).

namespace {

constexpr long kMaxRequestsPerLine = 1 << 20; // far beyond any replay: a damaged count stops here

struct PassCount {
    int pass;
    int requests;
};

std::string EncodePasses(const std::vector<int>& passes) {
    std::vector<PassCount> runs;
    for (int pass : passes) {
        if (!runs.empty() && runs.back().pass == pass) {
            ++runs.back().requests;
        } else {
            runs.push_back({pass, 1});
        }
    }
    std::string steps;
    int previous = 0;
    for (size_t i = 0; i < runs.size();) {
        size_t j = i + 1;
        const int stride = j < runs.size() ? runs[j].pass - runs[i].pass : 0;
        while (j < runs.size() && runs[j].pass - runs[j - 1].pass == stride &&
               runs[j].requests == runs[i].requests) {
            ++j;
        }
        if (j - i < 3) j = i + 1; // two passes read shorter one by one
        steps += " " + std::to_string(runs[i].pass - previous);
        if (j - i > 1) steps += "+" + std::to_string(stride) + "*" + std::to_string(j - i);
        if (runs[i].requests > 1) steps += "x" + std::to_string(runs[i].requests);
        previous = runs[j - 1].pass;
        i = j;
    }
    return steps;
}

// Distances far beyond any replay's passes are damage.
bool InRange(long steps) { return steps > -kMaxRequestsPerLine && steps < kMaxRequestsPerLine; }

// Reads a number at *text; false when there is none.
bool ReadNumber(const char** text, long* value) {
    char* end = nullptr;
    *value = std::strtol(*text, &end, 10);
    if (end == *text) return false;
    *text = end;
    return true;
}

// The passes of a line's steps; false at the first step that does not read.
bool DecodePasses(const std::vector<std::string>& steps, size_t from, std::vector<int>* passes) {
    long previous = 0;
    for (size_t k = from; k < steps.size(); ++k) {
        const char* text = steps[k].c_str();
        long distance = 0, stride = 0, count = 1, requests = 1;
        if (!ReadNumber(&text, &distance)) return false;
        if (*text == '+') {
            ++text;
            if (!ReadNumber(&text, &stride) || *text++ != '*' || !ReadNumber(&text, &count)) {
                return false;
            }
        }
        if (*text == 'x') {
            ++text;
            if (!ReadNumber(&text, &requests)) return false;
        }
        if (*text != '\0' || !InRange(distance) || !InRange(stride)) return false;
        if (count < 1 || requests < 1 || count > kMaxRequestsPerLine || requests > kMaxRequestsPerLine ||
            (long)passes->size() + count * requests > kMaxRequestsPerLine) {
            return false;
        }
        const long first = previous + distance;
        for (long n = 0; n < count; ++n) {
            for (long r = 0; r < requests; ++r) passes->push_back((int)(first + n * stride));
        }
        previous = first + (count - 1) * stride;
    }
    return true;
}

void EncodeAreaSounds(std::map<Sound, std::vector<int>>* sounds, std::vector<std::string>* out) {
    for (const auto& entry : *sounds) {
        out->push_back(std::string("sounds ") + kSoundKeys[entry.first.first] + " " +
                       std::to_string(entry.first.second) + EncodePasses(entry.second));
    }
    sounds->clear();
}

// An area's state lines with its sounds put back before the line of their pass.
void DecodeArea(std::vector<std::string>* states, std::map<int, std::vector<Sound>>* sounds,
                std::vector<std::string>* out) {
    auto next = sounds->begin();
    for (const std::string& line : *states) {
        const int pass = std::atoi(line.c_str());
        for (; next != sounds->end() && next->first <= pass; ++next) {
            out->push_back(SoundsLine(next->first, next->second));
        }
        out->push_back(line);
    }
    for (; next != sounds->end(); ++next) out->push_back(SoundsLine(next->first, next->second));
    states->clear();
    sounds->clear();
}

} // namespace

std::vector<std::string> EncodeTrace(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    std::map<Sound, std::vector<int>> sounds;
    for (const std::string& line : lines) {
        const std::vector<std::string> words = Words(line);
        if (IsSoundsLine(words)) {
            const int pass = std::atoi(words[0].c_str());
            Sound s;
            for (size_t k = 2; k < words.size(); ++k) {
                if (ParseSoundToken(words[k], &s)) sounds[s].push_back(pass);
            }
            continue;
        }
        if (StartsWith(line, "area ")) EncodeAreaSounds(&sounds, &out);
        out.push_back(line);
    }
    EncodeAreaSounds(&sounds, &out);
    return out;
}

std::vector<std::string> DecodeTrace(const std::vector<std::string>& fileLines) {
    std::vector<std::string> out;
    std::vector<std::string> states;
    std::map<int, std::vector<Sound>> sounds;
    for (const std::string& line : fileLines) {
        if (StartsWith(line, "area ")) {
            DecodeArea(&states, &sounds, &out);
            out.push_back(line);
        } else if (StartsWith(line, "sounds ")) {
            const std::vector<std::string> words = Words(line);
            if (words.size() < 3 || SoundKindOf(words[1]) < 0) continue;
            const Sound s = {SoundKindOf(words[1]), std::atoi(words[2].c_str())};
            std::vector<int> passes;
            DecodePasses(words, 3, &passes);
            for (int pass : passes) sounds[pass].push_back(s);
        } else {
            states.push_back(line);
        }
    }
    DecodeArea(&states, &sounds, &out);
    return out;
}

int ReadTrace(const std::string& path, std::vector<std::string>* lines) {
    std::ifstream in(path);
    if (!in) return TraceFile::Missing;
    std::string line;
    if (!std::getline(in, line) || line != TraceHeader()) return TraceFile::NotATrace;
    std::vector<std::string> fileLines;
    while (std::getline(in, line)) fileLines.push_back(line);
    *lines = DecodeTrace(fileLines);
    return TraceFile::Read;
}

bool WriteTrace(const std::string& path, const std::vector<std::string>& lines) {
    const std::string temporary = path + ".new";
    FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) return false;
    bool ok = std::fprintf(out, "%s\n", TraceHeader().c_str()) > 0;
    for (const std::string& line : EncodeTrace(lines)) {
        ok = ok && std::fprintf(out, "%s\n", line.c_str()) > 0;
    }
    ok = std::fclose(out) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

// ---- Comparing traces ------------------------------------------------------------

namespace {

// One line taken apart: "area N", or a pass, a kind and the rest.
struct Item {
    bool isArea = false;
    int area = 0;
    int pass = 0;
    std::string kind;
    std::vector<std::string> rest;
};

Item Parse(const std::string& line) {
    Item item;
    std::vector<std::string> words = Words(line);
    if (!words.empty() && words[0] == "area") {
        item.isArea = true;
        item.area = words.size() > 1 ? std::atoi(words[1].c_str()) : 0;
        return item;
    }
    if (!words.empty()) item.pass = std::atoi(words[0].c_str());
    if (words.size() > 1) item.kind = words[1];
    if (words.size() > 2) item.rest.assign(words.begin() + 2, words.end());
    return item;
}

bool IsSounds(const Item& item) { return !item.isArea && item.kind == "sounds"; }

// Sounds come first in a pass, then its state, then the area's end.
int RankInPass(const Item& item) {
    if (IsSounds(item)) return 0;
    return item.kind == "state" ? 1 : 2;
}

// Time order of two lines that follow the same lines: an "area" line
// comes after everything of the area before it.
bool Before(const Item& a, const Item& b) {
    if (a.isArea || b.isArea) return !a.isArea;
    return a.pass < b.pass || (a.pass == b.pass && RankInPass(a) < RankInPass(b));
}

std::vector<Sound> SoundsOf(const Item& item) {
    std::vector<Sound> sounds;
    Sound s;
    for (const std::string& token : item.rest) {
        if (ParseSoundToken(token, &s)) sounds.push_back(s);
    }
    std::sort(sounds.begin(), sounds.end());
    return sounds;
}

std::string SoundName(const Sound& s) {
    return std::string(kSoundNames[s.first]) + " " + std::to_string(s.second);
}

std::string EndName(std::string how) {
    std::replace(how.begin(), how.end(), '-', ' ');
    return how;
}

// What a line stands for, and the word for its happening.
std::string Subject(const Item& item) {
    if (item.isArea) return "area " + std::to_string(item.area);
    if (IsSounds(item)) {
        const std::vector<Sound> sounds = SoundsOf(item);
        return sounds.empty() ? "a sound" : SoundName(sounds[0]);
    }
    if (item.kind == "end")
        return "the area's end (" + EndName(item.rest.empty() ? "" : item.rest[0]) + ")";
    return "a state line";
}

std::string Verb(const Item& item) { return IsSounds(item) ? "requested" : "played"; }

// The sounds of one pass: the first one missing and the first one more.
std::string DifferingSounds(const Item& e, const Item& p) {
    std::vector<Sound> missing;
    std::vector<Sound> more;
    const std::vector<Sound> expected = SoundsOf(e);
    const std::vector<Sound> played = SoundsOf(p);
    std::set_difference(expected.begin(), expected.end(), played.begin(), played.end(),
                        std::back_inserter(missing));
    std::set_difference(played.begin(), played.end(), expected.begin(), expected.end(),
                        std::back_inserter(more));
    if (missing.empty() && more.empty()) return "the sounds differ";
    if (more.empty()) return SoundName(missing[0]) + " expected, none requested";
    if (missing.empty()) return SoundName(more[0]) + " requested, none expected";
    const std::string requested =
        missing[0].first == more[0].first ? std::to_string(more[0].second) : SoundName(more[0]);
    return SoundName(missing[0]) + " expected, " + requested + " requested";
}

std::string ColumnName(const std::string& column) {
    if (column == "draw") return "drawing";
    for (int part = 0; part < WorldPart::Count; ++part) {
        if (column == WorldPartKey(part)) return WorldPartName(part);
    }
    return column;
}

std::string Differ(const std::vector<std::string>& names) {
    std::string text;
    for (size_t j = 0; j < names.size(); ++j) {
        if (j > 0) text += j + 1 == names.size() ? " and " : ", ";
        text += names[j];
    }
    return text + (names.size() == 1 ? " differs" : " differ");
}

// Two state lines (or two ends) of one pass: how the area ended, the score
// and gems with their values, then the parts whose hashes differ.
std::string DifferingStates(const Item& e, const Item& p) {
    std::vector<std::string> said;
    size_t from = 0;
    if (e.kind == "end") {
        from = 1;
        const std::string expectedEnd = e.rest.empty() ? "" : e.rest[0];
        const std::string playedEnd = p.rest.empty() ? "" : p.rest[0];
        if (expectedEnd != playedEnd)
            said.push_back(EndName(expectedEnd) + " expected, " + EndName(playedEnd) + " played");
    }
    const std::vector<std::string> columns = StateColumns();
    std::vector<std::string> parts;
    for (size_t c = 0; c < columns.size(); ++c) {
        const std::string expected = from + c < e.rest.size() ? e.rest[from + c] : "none";
        const std::string played = from + c < p.rest.size() ? p.rest[from + c] : "none";
        if (expected == played) continue;
        if (c < 2) {
            said.push_back(columns[c] + " " + expected + " expected, " + played + " played");
        } else {
            parts.push_back(ColumnName(columns[c]));
        }
    }
    if (!parts.empty()) said.push_back(Differ(parts));
    std::string text;
    for (const std::string& s : said) text += (text.empty() ? "" : "; ") + s;
    return text.empty() ? "the line differs" : text;
}

std::string PassOf(const Item& item) {
    return item.isArea ? "" : "pass " + std::to_string(item.pass);
}

} // namespace

std::string FirstDeparture(const std::vector<std::string>& expected,
                           const std::vector<std::string>& played) {
    size_t i = 0;
    std::string area = "before any area";
    while (i < expected.size() && i < played.size() && expected[i] == played[i]) {
        if (StartsWith(expected[i], "area ")) area = expected[i];
        ++i;
    }
    if (i == expected.size() && i == played.size()) return "";
    std::string where;
    std::string what;
    if (i == played.size()) {
        const Item e = Parse(expected[i]);
        where = PassOf(e);
        what = Subject(e) + " expected, the playback ended before";
    } else if (i == expected.size()) {
        const Item p = Parse(played[i]);
        where = PassOf(p);
        what = Subject(p) + " " + Verb(p) + ", the trace ends before";
    } else {
        const Item e = Parse(expected[i]);
        const Item p = Parse(played[i]);
        if (e.isArea && p.isArea) {
            what = Subject(e) + " expected, " + Subject(p) + " played";
        } else if (Before(e, p)) { // the earlier line is the one missing or more
            where = PassOf(e);
            what = Subject(e) + " expected, none " + Verb(e);
        } else if (Before(p, e)) {
            where = PassOf(p);
            what = Subject(p) + " " + Verb(p) + ", none expected";
        } else {
            where = PassOf(e);
            what = IsSounds(e) ? DifferingSounds(e, p) : DifferingStates(e, p);
        }
    }
    return area + (where.empty() ? "" : ", " + where) + ": " + what;
}
