// A screen run's kit log cut into frames of the calls a log keeps, with the
// sprites and sounds named and the glyph runs read as text.
#include "tests/screen_call_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "foundation/config.h"
#include "foundation/graphics.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "platform/kit_code_page.h"
#include "tests/screen_script.h"

namespace CallLog {

namespace {

std::map<int, int> spriteOfHandle;

// What each kept operation carries in its arguments, by position.
enum class Arg { Image, Colour, Text, Sound };
struct KeptOperation {
    const char* name;
    std::vector<std::pair<int, Arg>> named;
};
const KeptOperation kKept[] = {
    {"DrawImage", {{2, Arg::Image}}},
    {"DrawImageRotated", {{4, Arg::Image}}},
    {"DrawImageQuad", {{8, Arg::Image}}},
    {"DrawLineSegment", {{4, Arg::Colour}}},
    {"DrawRect", {{4, Arg::Colour}}},
    {"DrawEllipse", {{4, Arg::Colour}}},
    {"DrawText", {{2, Arg::Text}, {3, Arg::Colour}, {4, Arg::Colour}}},
    {"SetBlendMode", {}},
    {"SetDrawTint", {}},
    {"SetDrawFilterMode", {}},
    {"SetClipRect", {}},
    {"SetDrawTarget", {{0, Arg::Image}}},
    {"CaptureScreenToImage", {{4, Arg::Image}}},
    {"PlaySoundHandle", {{0, Arg::Sound}}},
    {"StopSoundHandle", {{0, Arg::Sound}}},
};

std::string Operation(const std::string& call) { return call.substr(0, call.find('(')); }

// The arguments between the brackets, split at commas outside quotes.
std::vector<std::string> Arguments(const std::string& call) {
    std::vector<std::string> args;
    const size_t open = call.find('(');
    const size_t close = call.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close == open + 1) return args;
    std::string arg;
    bool quoted = false;
    for (size_t i = open + 1; i < close; ++i) {
        const char c = call[i];
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    args.push_back(arg);
    return args;
}

std::string Named(const std::string& arg, Arg kind) {
    if (kind == Arg::Text) {
        std::string utf8;
        const std::string text = arg.size() >= 2 ? arg.substr(1, arg.size() - 2) : arg;
        KitCp932ToUtf8(text.c_str(), &utf8, '?');
        return "\"" + utf8 + "\"";
    }
    const long value = std::strtol(arg.c_str(), nullptr, 10);
    if (kind == Arg::Colour) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%06lx", value & 0xFFFFFF);
        return hex;
    }
    if (kind == Arg::Sound) return ScreenScript::SoundName((int)value);
    if (value == kDrawTargetBackBuffer) return "back buffer";
    auto it = spriteOfHandle.find((int)value);
    return it != spriteOfHandle.end() ? "sprite " + std::to_string(it->second) : "image " + arg;
}

// The call as the log keeps it, or "" for a call it leaves out.
std::string Kept(const std::string& call) {
    const std::string op = Operation(call);
    for (const KeptOperation& kept : kKept) {
        if (op != kept.name) continue;
        if (kept.named.empty()) return call;
        std::vector<std::string> args = Arguments(call);
        for (const auto& n : kept.named) {
            if (n.first < (int)args.size()) args[n.first] = Named(args[n.first], n.second);
        }
        std::string out = op + "(";
        for (size_t i = 0; i < args.size(); ++i) out += (i ? "," : "") + args[i];
        return out + ")";
    }
    return "";
}

// EndFrame's part of a frame begins at the clock reading taken just before
// it draws the frame-rate figure, whose "FPS" mark it draws last.
size_t EndFrameStart(const std::vector<std::string>& raw) {
    const std::string mark = std::to_string(GetSpriteHandle(kSpriteFpsLabel));
    for (size_t i = raw.size(); i-- > 0;) {
        if (Operation(raw[i]) != "DrawImageRotated") continue;
        const std::vector<std::string> args = Arguments(raw[i]);
        if (args.size() < 5 || args[4] != mark) continue;
        for (size_t j = i; j-- > 0;) {
            if (raw[j] == "GetTimeMs()") return j;
        }
        return i;
    }
    return raw.size();
}

double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

bool IsInteger(const std::string& s) {
    size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

// The character a sprite of the bitmap font shows, or 0.
char GlyphOf(const std::string& spriteArg) {
    int id = 0;
    if (std::sscanf(spriteArg.c_str(), "sprite %d", &id) != 1) return 0;
    if (id >= kSpriteFontBase + '0' && id <= kSpriteFontBase + '_') return (char)(id - kSpriteFontBase);
    return id == kSpriteDecimalPoint ? '.' : 0;
}

// A run of bitmap-font glyphs along one line, drawn alike, as one entry:
// Glyphs("SCORE",1,0,1,0) x 164 175 186 197 208 y 8 (or one x and the ys
// on a turned screen). Glyphs more than two cells apart start a new run.
size_t FoldGlyphs(const std::vector<std::string>& calls, size_t from, std::vector<std::string>* out) {
    const auto glyphArgs = [&](size_t i, std::vector<std::string>* args) {
        if (i >= calls.size() || Operation(calls[i]) != "DrawImageRotated") return false;
        *args = Arguments(calls[i]);
        return args->size() == 7 && GlyphOf((*args)[4]) != 0;
    };
    std::vector<std::string> first;
    if (!glyphArgs(from, &first)) return from;
    const auto near = [](const std::string& a, const std::string& b) {
        const double d = Number(a) - Number(b);
        return d >= -24 && d <= 24;
    };
    std::string text(1, GlyphOf(first[4]));
    int axis = -1;                          // 0: the glyphs step along x, 1: along y
    std::vector<std::string> steps;         // their places along it
    size_t next = from + 1;
    std::vector<std::string> args;
    for (; glyphArgs(next, &args); ++next) {
        if (args[2] != first[2] || args[3] != first[3] || args[5] != first[5] || args[6] != first[6]) break;
        if (axis == -1) axis = args[1] == first[1] ? 0 : args[0] == first[0] ? 1 : -1;
        if (axis == -1 || args[1 - axis] != first[1 - axis]) break;
        const std::string& last = steps.empty() ? first[axis] : steps.back();
        if (!near(args[axis], last)) break;
        steps.push_back(args[axis]);
        text += GlyphOf(args[4]);
    }
    if (axis == -1) axis = 0;
    steps.insert(steps.begin(), first[axis]);
    // The glyphs in reading order, whatever order they were drawn in (a
    // number is drawn from its last digit): along the field's x, which runs
    // down the screen turned right and up it turned left.
    std::vector<std::pair<std::string, char>> glyphs;
    for (size_t k = 0; k < steps.size(); ++k) glyphs.push_back({steps[k], text[k]});
    const double reading = axis == 1 && GetScreenDirection() == ScreenDirection::TurnL ? -1 : 1;
    std::stable_sort(glyphs.begin(), glyphs.end(), [reading](const auto& a, const auto& b) {
        return reading * Number(a.first) < reading * Number(b.first);
    });
    // A gap wider than a glyph's cell shows as a space.
    std::string shown(1, glyphs[0].second), along = glyphs[0].first;
    for (size_t k = 1; k < glyphs.size(); ++k) {
        if (reading * (Number(glyphs[k].first) - Number(glyphs[k - 1].first)) > 12) shown += ' ';
        shown += glyphs[k].second;
        along += " " + glyphs[k].first;
    }
    std::string entry = "Glyphs(\"" + shown + "\"," + first[2] + "," + first[3] + "," + first[5] + "," + first[6] + ")";
    entry += axis == 0 ? " x " + along + " y " + first[1] : " x " + first[0] + " y " + along;
    out->push_back(entry);
    return next;
}

// Three or more calls of one operation whose whole numbers step evenly and
// whose other arguments stay, as one entry: the first call "and n more,
// each by (d1,d2,...)".
size_t FoldSteps(const std::vector<std::string>& calls, size_t from, std::vector<std::string>* out) {
    const std::string op = Operation(calls[from]);
    const std::vector<std::string> first = Arguments(calls[from]);
    std::vector<long> by;
    size_t next = from + 1;
    std::vector<std::string> previous = first;
    for (; next < calls.size() && Operation(calls[next]) == op; ++next) {
        const std::vector<std::string> args = Arguments(calls[next]);
        if (args.size() != first.size()) break;
        std::vector<long> step;
        bool even = true;
        for (size_t k = 0; k < args.size() && even; ++k) {
            if (IsInteger(args[k]) && IsInteger(previous[k])) {
                step.push_back(std::strtol(args[k].c_str(), nullptr, 10) - std::strtol(previous[k].c_str(), nullptr, 10));
            } else {
                even = args[k] == previous[k];
                step.push_back(0);
            }
        }
        if (!even || (!by.empty() && step != by)) break;
        by = step;
        previous = args;
    }
    if (next - from < 3) {
        out->push_back(calls[from]);
        return from + 1;
    }
    std::string entry = calls[from] + " and " + std::to_string(next - from - 1) + " more, each by (";
    for (size_t k = 0; k < by.size(); ++k) entry += (k ? "," : "") + std::to_string(by[k]);
    out->push_back(entry + ")");
    return next;
}

std::vector<std::string> Folded(const std::vector<std::string>& calls) {
    std::vector<std::string> entries;
    size_t i = 0;
    while (i < calls.size()) {
        const size_t glyphsEnd = FoldGlyphs(calls, i, &entries);
        i = glyphsEnd != i ? glyphsEnd : FoldSteps(calls, i, &entries);
    }
    return entries;
}

void AddFrame(std::vector<Frame>* frames, int number, const std::vector<std::string>& raw) {
    Frame frame;
    frame.number = number;
    const size_t end = EndFrameStart(raw);
    std::vector<std::string> calls;
    for (size_t i = 0; i < end; ++i) {
        std::string kept = Kept(raw[i]);
        if (!kept.empty()) calls.push_back(kept);
    }
    frame.calls = Folded(calls);
    frames->push_back(frame);
}

bool IsSound(const std::string& call) {
    const std::string op = Operation(call);
    return op == "PlaySoundHandle" || op == "StopSoundHandle";
}

bool Kept(int number, int last, int step) { return step <= 1 || number % step == 0 || number == last; }

}  // namespace

void LearnSpriteNames() {
    spriteOfHandle.clear();
    for (int id = 0; id < kSpriteHandleCount; ++id) {
        const int handle = GetSpriteHandle(id);
        if (handle > 0) spriteOfHandle.emplace(handle, id);   // the first id of a shared handle
    }
}

std::vector<Frame> FramesOf(const std::vector<std::string>& kitLog, int step) {
    std::vector<Frame> all;
    std::vector<std::string> raw;
    for (const std::string& call : kitLog) {
        if (call == "FlipScreen()") {
            AddFrame(&all, (int)all.size(), raw);
            raw.clear();
        } else {
            raw.push_back(call);
        }
    }
    // What the screen did after its last picture, when it did anything kept.
    std::vector<Frame> after;
    AddFrame(&after, (int)all.size(), raw);
    if (!after[0].calls.empty()) all.push_back(after[0]);
    // The sounds of the frames left out come first in the next one kept.
    std::vector<Frame> frames;
    std::vector<std::string> sounds;
    for (const Frame& frame : all) {
        if (Kept(frame.number, (int)all.size() - 1, step)) {
            frames.push_back(frame);
            frames.back().calls.insert(frames.back().calls.begin(), sounds.begin(), sounds.end());
            sounds.clear();
            continue;
        }
        for (const std::string& call : frame.calls) {
            if (IsSound(call)) sounds.push_back(call);
        }
    }
    return frames;
}

}  // namespace CallLog
