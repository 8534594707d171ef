/*
 * Checks the text form of a trace without running the game. SampleTrace gives the plain lines, one
 * per event of a pass; EncodeTrace packs them for the file, DecodeTrace has to bring them back,
 * and FirstDeparture compares two such lists and words the first difference. The expected messages
 * depend on the order of the sample's lines, so a change to the sample means going through the
 * cases again.
 */
#include "tools/replaycheck/replay_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// After the score and one more number come eight hashes, then the drawing's. The values 1 to 8 and
// d differ, so a test can change one part and see which name is reported.
const std::string kState =
    " state 10 2 00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008 0000000d";
// An end line carries the same figures as a state line, but none for the drawing.
const std::string kEnd =
    " end cleared 10 2 00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008";

// Two areas: sounds repeated in a pass, at a steady step, of every kind.
std::vector<std::string> SampleTrace() {
    std::vector<std::string> lines = {"area 2", "0 sounds se:3 overlap:51 music:-1 music:6",
                                      "0" + kState};
    // Adds 14 lines, for passes 4 to 56, as indices 3 to 16. The steady step is what the file form
    // can fold into one run.
    for (int pass = 4; pass < 60; pass += 4)
        lines.push_back(std::to_string(pass) + " sounds se:1 se:1 se:9");
    lines.push_back("60 sounds se:1 voice:40");
    lines.push_back("60" + kState);
    lines.push_back("61 sounds se:1 se:1 se:1");
    lines.push_back("62 sounds se:1");
    lines.push_back("70" + kEnd);
    // Passes count from 0 again in a new area, so a pass number means something only together with
    // its area.
    lines.push_back("area 3");
    lines.push_back("0" + kState);
    lines.push_back("5 sounds se:9");
    lines.push_back("8" + kEnd);
    return lines;
}

TEST(ReplayTrace, TheFileFormKeepsEveryLineAndTakesLessRoom) {
    const std::vector<std::string> lines = SampleTrace();
    const std::vector<std::string> file = EncodeTrace(lines);
    EXPECT_EQ(DecodeTrace(file), lines);
    size_t bytes = 0, fileBytes = 0;
    // The added 1 stands for the line break, so both sums are file sizes.
    for (const std::string& l : lines) bytes += l.size() + 1;
    for (const std::string& l : file) fileBytes += l.size() + 1;
    EXPECT_LT(fileBytes, bytes);
    EXPECT_EQ(TracePathFor("tests/corpus/game-EURIDICE.rpy"), "tests/corpus/game-EURIDICE.trace");
    // A name without an extension gets one added; otherwise the old one is replaced.
    EXPECT_EQ(TracePathFor("demo"), "demo.trace");
}

TEST(ReplayTrace, ADamagedFileDecodesToWhatCanBeRead) {
    // Each line is broken in a way of its own: a missing field, a repeat without a count, an
    // unknown kind, a word in the wrong place, a bare keyword.
    const std::vector<std::string> damaged = {"area 0",
                                              "sounds",
                                              "sounds se",
                                              "sounds se 4 1+2*",
                                              "sounds se 5 3x",
                                              "sounds xx 1 2",
                                              "sounds se 6 1+1*999999999",
                                              "sounds se 7 1+1*3x999999999",
                                              "sounds se 8 7 -2+1*2 zz 4",
                                              "12 state",
                                              "garbage",
                                              "area"};
    const std::vector<std::string> lines = DecodeTrace(damaged);
    // Two lines ask for 999999999 repeats. The limit makes sure that such a count isn't unfolded
    // into memory.
    EXPECT_LT(lines.size(), 40u);
    // The steps before a bad one stand.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "7 sounds se:8"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "6 sounds se:8"), lines.end());
    // And it compares without harm.
    EXPECT_NE(FirstDeparture(lines, SampleTrace()), "");
    // Here the undecoded lines themselves are compared, so FirstDeparture has to cope with text
    // that isn't in the plain form.
    EXPECT_NE(FirstDeparture(damaged, lines), "");
}

TEST(ReplayTrace, TheFirstDepartureNamesItsPassAndWhatDeparts) {
    const std::vector<std::string> expected = SampleTrace();
    // Line is an index into SampleTrace: 4 is pass 8, 18 the state of pass 60, 21 the end of area
    // 2 and 22 the start of area 3. Sounds are compared with their number, so a second se:1 that
    // is missing counts as a departure.
    const struct Case {
        const char* name;
        size_t line;        // in the sample trace
        const char* played; // in its place ("": left out)
        const char* says;
    } cases[] = {
        {"another id", 4, "8 sounds se:1 se:1 se:10",
         "area 2, pass 8: sound effect 9 expected, 10 requested"},
        {"another kind", 4, "8 sounds se:1 se:1 voice:9",
         "area 2, pass 8: sound effect 9 expected, voice 9 requested"},
        {"one more", 4, "8 sounds se:1 se:1 se:1 se:9",
         "area 2, pass 8: sound effect 1 requested, none expected"},
        {"one fewer", 4, "8 sounds se:1 se:9",
         "area 2, pass 8: sound effect 1 expected, none requested"},
        {"a pass without", 4, "", "area 2, pass 8: sound effect 1 expected, none requested"},
        {"a pass with", 2, "0 sounds music:2",
         "area 2, pass 0: music track 2 requested, none expected"},
        {"a part", 18,
         "60 state 10 2 00000001 00000002 00000003 00000009 00000005 00000006 00000007 00000008 "
         "0000000d",
         "area 2, pass 60: effect pool differs"},
        {"parts and score", 18,
         "60 state 11 2 0000000f 00000002 00000003 00000009 00000005 00000006 00000007 00000008 "
         "0000000e",
         "area 2, pass 60: score 10 expected, 11 played; random generator, effect pool and drawing "
         "differ"},
        {"the end", 21,
         "70 end game-over 10 2 00000001 00000002 00000003 00000004 00000005 00000006 00000007 "
         "00000008",
         "area 2, pass 70: cleared expected, game over played"},
        {"an early end", 20,
         "61 end cleared 10 2 00000001 00000002 00000003 00000004 00000005 00000006 00000007 "
         "00000008",
         "area 2, pass 61: the area's end (cleared) played, none expected"},
        {"another area", 22, "area 4", "area 2: area 3 expected, area 4 played"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> played = expected;
        // Only the first character is looked at: an empty string takes the line out, and the lines
        // after it move up by one.
        if (*c.played) {
            played[c.line] = c.played;
        } else {
            played.erase(played.begin() + c.line);
        }
        EXPECT_EQ(FirstDeparture(expected, played), c.says) << c.name;
    }
    EXPECT_EQ(FirstDeparture(expected, expected), "");
    // The first 22 lines are area 2 complete with its end, so the lists part only where area 3
    // should start.
    const std::vector<std::string> shorter(expected.begin(), expected.begin() + 22);
    EXPECT_EQ(FirstDeparture(expected, shorter),
              "area 2: area 3 expected, the playback ended before");
    // Swapping the lists changes the wording: now the playback has the area too many, and the
    // message still names area 2, the last one both share.
    EXPECT_EQ(FirstDeparture(shorter, expected), "area 2: area 3 played, the trace ends before");
}

} // namespace
