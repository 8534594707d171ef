// Every #include "..." of the game's sources points into its own folder or
// a lower one, so the tree shows what may call what. A lower layer that must
// reach up does so through a table of calls set from above, never an include.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top. Folders on one row are siblings: neither includes the other.
// CMakeLists.txt builds one library per folder, each linking the row below.
struct Layer {
    const char* folder;
    int row;
};
const Layer kLayers[] = {
    {"platform", 0},   {"base", 1},        {"foundation", 2}, {"core/world", 3},
    {"core/dolls", 4}, {"core/shots", 5},  {"core/enemy", 6}, {"core/player", 7},
    {"core/stage", 8}, {"enemies", 9},     {"screens", 9},    {"flow", 10},
};
// The folders whose sources are checked (tools/ and tests/ may include anything).
const char* const kSourceRoots[] = {"platform", "base", "foundation", "core",
                                    "enemies",  "screens", "flow"};

// Upward includes that stand for now, each with the reason.
struct Exception {
    const char* file;
    const char* included;
    const char* reason;
};
const std::vector<Exception> kExceptions = {};

// The layer a path lies in: the longest folder that starts it, or null.
const Layer* LayerOf(const std::string& path) {
    const Layer* best = nullptr;
    size_t bestLength = 0;
    for (const Layer& layer : kLayers) {
        const std::string prefix = std::string(layer.folder) + "/";
        if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() > bestLength) {
            best = &layer;
            bestLength = prefix.size();
        }
    }
    return best;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

// The quoted path of an #include line, or empty.
std::string IncludedPath(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    const size_t open = line.find('"', i + 7);
    if (open == std::string::npos || line.find_first_not_of(" \t", i + 7) != open) return "";
    const size_t close = line.find('"', open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

struct Finding {
    std::string where;  // file:line, or the file alone
    std::string what;
};

// Every include of the tree under root that points up or sideways, every
// source outside a layer folder, and every exception that is no longer met.
std::vector<Finding> CheckIncludes(const fs::path& root, const std::vector<Exception>& exceptions) {
    std::vector<Finding> findings;
    std::vector<bool> used(exceptions.size(), false);
    std::vector<std::string> files;
    for (const char* top : kSourceRoots) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        const Layer* own = LayerOf(file);
        if (own == nullptr) {
            findings.push_back({file, "lies in no layer folder"});
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string included = IncludedPath(line);
            if (included.find('/') == std::string::npos) continue;  // generated, beside the build
            const Layer* target = LayerOf(included);
            if (target == own || (target != nullptr && target->row < own->row)) continue;
            bool excepted = false;
            for (size_t e = 0; e < exceptions.size(); ++e) {
                if (file == exceptions[e].file && included == exceptions[e].included) {
                    used[e] = excepted = true;
                }
            }
            if (excepted) continue;
            const std::string where = file + ":" + std::to_string(number);
            if (target == nullptr) {
                findings.push_back({where, "includes " + included + ", which lies in no layer below"});
            } else {
                findings.push_back({where, "includes " + included + " (" + target->folder +
                                               (target->row == own->row ? " is beside " : " is above ") +
                                               own->folder + ")"});
            }
        }
    }
    for (size_t e = 0; e < exceptions.size(); ++e) {
        if (!used[e]) {
            findings.push_back({exceptions[e].file, std::string("no longer includes ") +
                                                        exceptions[e].included + ": drop its exception"});
        }
    }
    return findings;
}

TEST(IncludeDirection, EveryIncludeOfTheGamePointsDown) {
    ASSERT_TRUE(fs::is_directory(fs::path(VELKARI_SOURCE_DIR) / "base"));
    for (const Finding& f : CheckIncludes(VELKARI_SOURCE_DIR, kExceptions))
        ADD_FAILURE() << f.where << ": " << f.what;
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(IncludeDirection, NamesTheFileAndLineOfEveryWrongInclude) {
    const fs::path root = fs::path(VELKARI_TEST_OUT) / "include-direction";
    fs::remove_all(root);
    WriteFile(root / "base/maths.cpp",
              "#include \"base/maths.h\"\n\n#include \"platform/kit.h\"\n  #  include \"core/world/effects.h\"\n");
    WriteFile(root / "core/shots/gems.cpp",
              "#include \"core/dolls/dolls.h\"\n#include \"core/shots/gems.h\"\n#include \"screens/hud.h\"\n");
    WriteFile(root / "enemies/non.cpp",
              "#include <vector>\n#include \"stage_data.inc\"\n#include \"screens/hud.h\"\n");
    WriteFile(root / "screens/hud.cpp", "#include \"flow/area_loop.h\"\n#include \"tools/tool_usage.h\"\n");
    WriteFile(root / "core/stray.cpp", "#include \"base/maths.h\"\n");
    WriteFile(root / "flow/entry.cpp", "#include \"screens/hud.h\"\n#include \"core/stage/stage_calls.h\"\n");

    const std::vector<Exception> exceptions = {
        {"flow/entry.cpp", "base/maths.h", "a stale entry"},
        {"core/shots/gems.cpp", "screens/hud.h", "a standing one"},
    };
    std::vector<std::string> seen;
    for (const Finding& f : CheckIncludes(root, exceptions)) seen.push_back(f.where + ": " + f.what);
    const std::vector<std::string> expected = {
        "base/maths.cpp:4: includes core/world/effects.h (core/world is above base)",
        "core/stray.cpp: lies in no layer folder",
        "enemies/non.cpp:3: includes screens/hud.h (screens is beside enemies)",
        "screens/hud.cpp:1: includes flow/area_loop.h (flow is above screens)",
        "screens/hud.cpp:2: includes tools/tool_usage.h, which lies in no layer below",
        "flow/entry.cpp: no longer includes base/maths.h: drop its exception",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
