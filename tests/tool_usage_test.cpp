/*
 * Runs each tool named in VELKARI_TOOLS as a separate command and checks its exit status and the
 * usage text it prints. The list is split into names and paths once per test, and each name must
 * be the one the tool itself prints after "usage: ".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/run_command.h"

namespace {

// Every built tool by name and path.
std::vector<std::pair<std::string, std::string>> BuiltTools() {
    std::vector<std::pair<std::string, std::string>> tools;
    std::stringstream list(VELKARI_TOOLS);
    for (std::string entry; std::getline(list, entry, ',');) {
        // Splits at the first equals sign, so "a=/x=y" gives the name "a" and the path "/x=y"; an
        // entry without one is dropped.
        size_t equals = entry.find('=');
        if (equals != std::string::npos) tools.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return tools;
}

TEST(ToolUsage, EveryToolAnswersHelpOnStdoutAndAWrongOptionOnStderr) {
    auto tools = BuiltTools();
    // Stops here on a short list, since with no tools the loops below would pass without running
    // anything.
    ASSERT_GE(tools.size(), 6u) << VELKARI_TOOLS;  // dapack, demogen, picgen, replaycheck, scriptc, soundgen
    struct Case {
        const char* arguments;
        // Redirections apply from left to right: "2>&1 >/dev/null" first sends stderr to the
        // captured stream and then drops stdout. The other way round both would be lost.
        const char* streams;  // which stream the test reads; the other is dropped
        int status;
    } cases[] = {
        {"--help", "2>/dev/null", 0},
        {"-h", "2>/dev/null", 0},
        {"--no-such-option", "2>&1 >/dev/null", 2},
    };
    for (const auto& [name, path] : tools) {
        for (const Case& c : cases) {
            std::string text;
            // The quotes keep a path with spaces in one piece.
            EXPECT_EQ(RunCommand("'" + path + "' " + c.arguments + " " + c.streams, &text), c.status)
                << name << " " << c.arguments;
            EXPECT_NE(text.find("usage: " + name), std::string::npos) << name << " " << c.arguments << ": " << text;
        }
    }
}

TEST(ToolUsage, AnOptionLeftWithoutItsValueIsAWrongUse) {
    const struct {
        const char* tool;
        const char* arguments;  // would fail later, with status 1, if the last option were ignored
    } cases[] = {
        {"picgen", "--catalogue /nonexistent --stage /nonexistent --pack /nonexistent/p.dat --sheets"},
        {"soundgen", "--sources /nonexistent --out /nonexistent --work /nonexistent --out"},
    };
    auto tools = BuiltTools();
    for (const auto& c : cases) {
        auto tool = std::find_if(tools.begin(), tools.end(), [&](const auto& t) { return t.first == c.tool; });
        // Must stop the test on a missing tool, because the end iterator is dereferenced below.
        ASSERT_NE(tool, tools.end()) << c.tool;
        std::string text;
        EXPECT_EQ(RunCommand("'" + tool->second + "' " + c.arguments + " 2>&1 >/dev/null", &text), 2) << c.tool;
        EXPECT_NE(text.find(std::string("usage: ") + c.tool), std::string::npos) << text;
    }
}

}  // namespace
