// scriptc: compiles the readable stage sources into the words of the
// built-in stage script.
//
//   scriptc OUT.inc --names HEADER... --sources SOURCE...
//
// The names the sources may use (game-state fields, stage flags, enemy
// kinds) are read from the headers that define them, so they have one
// source of truth. The output is the body of the StageScript array
// initialiser, one command a line with its source as a comment.
//
// Source form, one command a line:
//   # comment (also after a command)
//   area 2                      the next area begins (checked against the Ends)
//   name: LoopStart scriptVar0 scriptVar4
//   LoopEnd scriptVar0 4 name   a label in a LoopEnd's mark names its LoopStart
//   Spawn Spikeon|Filler x=120 y=660 vx=0 vy=-3 layer=0 b=12 c=5
//   pad 1201                    no-op words up to word 1201
// Operands are numbers (decimal or 0x hex), names, or names and numbers
// joined by | or +; an operand may carry its name, as x=120.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/stage/stage_script.h"
#include "tools/tool_usage.h"

namespace {

const char kUsage[] =
    "usage: scriptc OUT.inc --names HEADER... --sources SOURCE...\n"
    "Compiles the stage sources into the words of the built-in stage script, written\n"
    "to OUT.inc; the names the sources may use are read from the HEADERs.\n";

// What an operand may name besides numbers.
enum class Vocabulary { Number, Field, SpawnType, Flags, Sound, LoopMark };

struct OpSyntax {
    const char* name;
    int op;
    std::vector<const char*> operands;
    std::vector<Vocabulary> kinds;  // Number where shorter than operands
};

const std::vector<OpSyntax>& GetOpSyntax() {
    using V = Vocabulary;
    static const std::vector<OpSyntax> table = {
        {"Nop", ScriptOp::Nop, {}, {}},
        {"Wait", ScriptOp::Wait, {"n"}, {}},
        {"Set", ScriptOp::Set, {"field", "value"}, {V::Field}},
        {"Add", ScriptOp::Add, {"field", "value"}, {V::Field}},
        {"Inc", ScriptOp::Inc, {"field"}, {V::Field}},
        {"Dec", ScriptOp::Dec, {"field"}, {V::Field}},
        {"LoopStart", ScriptOp::LoopStart, {"counter", "mark"}, {V::Field, V::Field}},
        {"LoopEnd", ScriptOp::LoopEnd, {"counter", "count", "mark"},
         {V::Field, V::Number, V::LoopMark}},
        {"Spawn", ScriptOp::Spawn, {"type", "x", "y", "vx", "vy", "layer", "b", "c"},
         {V::SpawnType}},
        {"WaitClear", ScriptOp::WaitClear, {"n", "t"}, {}},
        {"KillAll", ScriptOp::KillAll, {}, {}},
        {"Sound", ScriptOp::Sound, {"id"}, {V::Sound}},
        {"Music", ScriptOp::Music, {"track"}, {}},
        {"End", ScriptOp::End, {}, {}},
        {"Effect", ScriptOp::Effect,
         {"sprite", "x", "y", "layer", "scale", "angle", "speed", "life"}, {}},
        {"Background", ScriptOp::Background, {"tile", "height"}, {}},
        {"SetFlags", ScriptOp::SetFlags, {"mask"}, {V::Flags}},
        {"ClearFlags", ScriptOp::ClearFlags, {"mask"}, {V::Flags}},
        {"Alarm", ScriptOp::Alarm, {}, {}},
    };
    return table;
}

struct Names {
    std::map<std::string, int> fields;  // game-state fields and scriptVar0..6
    std::map<std::string, int> flags;   // stage flags
    std::map<std::string, int> kinds;   // enemy kinds
};

struct LoopLabel {
    int counter;
    int mark;
};

struct Compiler {
    Names names;
    std::vector<int> words;
    std::vector<std::string> lines;  // output lines
    std::map<std::string, LoopLabel> labels;
    int ends = 0;
    std::string where;  // "file:line" of the line being compiled
    bool failed = false;
};

void Fail(Compiler* c, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", c->where.c_str(), message.c_str());
    c->failed = true;
}

bool ParseNumber(const std::string& text, int* value) {
    if (text.empty()) return false;
    const char* s = text.c_str();
    char* end = nullptr;
    const long v = std::strtol(s, &end, 0);
    if (*end != '\0' || (!std::isdigit(static_cast<unsigned char>(s[0])) && s[0] != '-')) {
        return false;
    }
    if (v < -2147483647L - 1 || v > 2147483647L) return false;
    *value = static_cast<int>(v);
    return true;
}

// Reads `constexpr int name = value;` lines inside `namespace X {`.
bool ReadHeaderNames(const std::string& path, Names* names) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    std::string line, space;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (first == "namespace") {
            space = second;
            continue;
        }
        if (first == "}") space.clear();
        if (first != "constexpr" || second != "int") continue;
        std::string name, equals, value;
        words >> name >> equals >> value;
        if (!value.empty() && value.back() == ';') value.pop_back();
        int v = 0;
        if (equals != "=" || !ParseNumber(value, &v)) continue;
        if (name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]))) {
            continue;  // a count or bound, not a name
        }
        if (space == "GameField") names->fields[name] = v;
        if (space == "StageFlag") names->flags[name] = v;
        if (space == "EnemyKind") names->kinds[name] = v;
    }
    return true;
}

bool LookUpName(const Compiler& c, Vocabulary kind, const std::string& name, int* value) {
    const std::map<std::string, int>* table = nullptr;
    switch (kind) {
        case Vocabulary::Field:
        case Vocabulary::LoopMark: table = &c.names.fields; break;
        case Vocabulary::Flags: table = &c.names.flags; break;
        case Vocabulary::SpawnType:
            if (name == "Filler") {
                *value = kSpawnFillerBit;
                return true;
            }
            if (c.names.kinds.count(name)) {
                *value = kSpawnEnemyBit + c.names.kinds.at(name);
                return true;
            }
            return false;
        case Vocabulary::Sound:
            if (name != "Voice") return false;
            *value = kSoundVoiceBit;
            return true;
        case Vocabulary::Number: return false;
    }
    if (!table->count(name)) return false;
    *value = table->at(name);
    return true;
}

// An operand: terms joined by | (or) or + (add).
bool ParseOperand(Compiler* c, Vocabulary kind, const std::string& text, int* value) {
    int result = 0;
    char join = '+';
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find_first_of("|+", start);
        if (stop == std::string::npos) stop = text.size();
        const std::string term = text.substr(start, stop - start);
        int v = 0;
        if (!ParseNumber(term, &v) && !LookUpName(*c, kind, term, &v)) {
            Fail(c, "unknown operand '" + term + "'");
            return false;
        }
        result = join == '|' ? (result | v) : result + v;
        if (stop == text.size()) break;
        join = text[stop];
        start = stop + 1;
    }
    *value = result;
    return true;
}

void Emit(Compiler* c, const std::vector<int>& command, const std::string& source) {
    std::string line;
    for (size_t i = 0; i < command.size(); ++i) {
        line += std::to_string(command[i]) + ", ";
        if (i % 24 == 23 && i + 1 < command.size()) line += "\n";
    }
    line += "// " + std::to_string(c->words.size()) + ": " + source;
    c->lines.push_back(line);
    c->words.insert(c->words.end(), command.begin(), command.end());
}

void CompileCommand(Compiler* c, std::vector<std::string> tokens, const std::string& label,
                    const std::string& source) {
    const OpSyntax* syntax = nullptr;
    for (const OpSyntax& s : GetOpSyntax()) {
        if (tokens[0] == s.name) syntax = &s;
    }
    if (!syntax) return Fail(c, "unknown command '" + tokens[0] + "'");
    if (tokens.size() - 1 != syntax->operands.size()) {
        return Fail(c, tokens[0] + " takes " + std::to_string(syntax->operands.size()) +
                           " operands");
    }
    std::vector<int> command = {syntax->op};
    for (size_t i = 0; i < syntax->operands.size(); ++i) {
        std::string text = tokens[i + 1];
        const size_t equals = text.find('=');
        if (equals != std::string::npos) {
            if (text.substr(0, equals) != syntax->operands[i]) {
                return Fail(c, "operand " + std::to_string(i + 1) + " of " + tokens[0] +
                                   " is '" + syntax->operands[i] + "'");
            }
            text = text.substr(equals + 1);
        }
        const Vocabulary kind = i < syntax->kinds.size() ? syntax->kinds[i] : Vocabulary::Number;
        int v = 0;
        if (kind == Vocabulary::LoopMark && c->labels.count(text)) {
            const LoopLabel& loop = c->labels.at(text);
            if (loop.counter != command[1]) {
                return Fail(c, "the loop '" + text + "' counts in another field");
            }
            v = loop.mark;
        } else if (!ParseOperand(c, kind, text, &v)) {
            return;
        }
        if ((kind == Vocabulary::Field || kind == Vocabulary::LoopMark) && (v < 0 || v > 63)) {
            return Fail(c, "no game-state field " + std::to_string(v));
        }
        command.push_back(v);
    }
    if (static_cast<int>(command.size()) != GetScriptOpLength(syntax->op)) {
        return Fail(c, "the length table disagrees with " + tokens[0]);
    }
    if (!label.empty()) {
        if (syntax->op != ScriptOp::LoopStart) return Fail(c, "a label must stand on a LoopStart");
        if (c->labels.count(label)) return Fail(c, "label '" + label + "' given twice");
        c->labels[label] = {command[1], command[2]};
    }
    if (syntax->op == ScriptOp::End) ++c->ends;
    Emit(c, command, source);
}

void CompileLine(Compiler* c, const std::string& raw) {
    std::string text = raw.substr(0, raw.find('#'));
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.empty()) return;
    std::string label;
    if (tokens[0].back() == ':') {
        label = tokens[0].substr(0, tokens[0].size() - 1);
        tokens.erase(tokens.begin());
        if (tokens.empty()) return Fail(c, "a label must stand on a LoopStart");
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    const std::string source = text.substr(text.find_first_not_of(" \t"));
    int n = 0;
    if (tokens[0] == "area") {
        if (tokens.size() != 2 || !ParseNumber(tokens[1], &n)) return Fail(c, "area N");
        if (n != c->ends) {
            return Fail(c, "area " + tokens[1] + " follows " + std::to_string(c->ends) +
                               " End commands");
        }
        c->labels.clear();
        c->lines.push_back("// area " + tokens[1] + " starts at word " +
                           std::to_string(c->words.size()));
        return;
    }
    if (tokens[0] == "pad") {
        if (tokens.size() != 2 || !ParseNumber(tokens[1], &n)) return Fail(c, "pad WORD");
        if (static_cast<int>(c->words.size()) > n) {
            return Fail(c, "already at word " + std::to_string(c->words.size()) +
                               ", past " + tokens[1]);
        }
        const int count = n - static_cast<int>(c->words.size());
        if (count > 0) Emit(c, std::vector<int>(count, ScriptOp::Nop), source);
        return;
    }
    CompileCommand(c, tokens, label, source);
}

bool CompileFile(Compiler* c, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        c->where = path + ":" + std::to_string(number);
        CompileLine(c, line);
    }
    return true;
}

// Writes a temporary file first, so a failed run leaves the old output.
bool WriteOutput(const Compiler& c, const std::string& path) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp);
        out << "// Generated by scriptc from the stage sources; do not edit.\n";
        for (const std::string& line : c.lines) out << line << "\n";
        if (!out) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (argc < 2 || argv[1][0] == '-') return PrintUsage(kUsage, false);
    Compiler c;
    std::vector<std::string> sources;
    bool readingNames = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--names" || arg == "--sources") {
            readingNames = arg == "--names";
        } else if (arg[0] == '-') {
            std::fprintf(stderr, "scriptc: unknown option %s\n", arg.c_str());
            return PrintUsage(kUsage, false);
        } else if (readingNames) {
            if (!ReadHeaderNames(arg, &c.names)) return 1;
        } else {
            sources.push_back(arg);
        }
    }
    auto& fields = c.names.fields;
    if (!fields.count("scriptPc")) {
        std::fprintf(stderr, "scriptc: no game-state fields among the names\n");
        return 1;
    }
    for (int k = 0; k < GameField::kScriptVarCount; ++k) {
        fields["scriptVar" + std::to_string(k)] = GameField::scriptVars + k;
    }
    for (const std::string& path : sources) {
        if (!CompileFile(&c, path)) return 1;
    }
    if (c.failed) return 1;
    if (static_cast<int>(c.words.size()) > kScriptWords) {
        std::fprintf(stderr, "scriptc: %zu words, more than the script's %d\n", c.words.size(),
                     kScriptWords);
        return 1;
    }
    if (c.ends < 6) {
        std::fprintf(stderr, "scriptc: %d End commands, fewer than the six areas\n", c.ends);
        return 1;
    }
    if (!WriteOutput(c, argv[1])) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
