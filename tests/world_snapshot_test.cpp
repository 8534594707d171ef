// A saved world put back plays on exactly as the run that was never put
// back: a game is recorded straight, and again with a save at one pass, a
// different course of keys after it and a restore some passes later; the
// worlds agree pass by pass, the two replay files are the same, and the
// rewound one plays back as the straight one.

#include "flow/world_snapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "base/game_state.h"
#include "platform/kit_test.h"
#include "tests/determinism.h"
#include "tests/foundation_support.h"

namespace {

constexpr int kQuitPass = 700;
constexpr int kClock = 4000;  // the same clock gives both games the same seed

std::vector<char> FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WorldSnapshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnterScratchDirectory("world_snapshot"); }
    static void TearDownTestSuite() { RestoreWorkingDirectory(); }
    void SetUp() override {
        ASSERT_EQ(StartTestKit(), 0);
        KitTestEnableCallLog(false);
    }
    void TearDown() override { StopTestKit(); }
};

TEST_F(WorldSnapshotTest, ARestoredWorldPlaysOnAsTheStraightRun) {
    struct Case {
        const char* name;
        int difficulty;
        int savePass;      // the world is saved at the end of this pass
        int restorePass;   // and put back at the end of this one
    } cases[] = {
        {"early, under the fade-in", Difficulty::Euridice, 20, 90},
        {"mid-area, bullets in the air", Difficulty::Doomsday, 420, 560},
    };
    std::vector<char> buffer(WorldSnapshotBytes());
    for (const Case& c : cases) {
        ScriptedGame straight;
        straight.difficulty = c.difficulty;
        straight.quitPass = kQuitPass;
        KitTestSetClock(kClock);
        const WorldTrace expected = RecordScriptedGame(straight, "straight.rpy");
        ASSERT_EQ(expected.size(), (size_t)kQuitPass + 16) << c.name;

        // Between the save and the restore the keys follow another course;
        // after it, the straight game's keys one save-to-restore span late.
        const int span = c.restorePass - c.savePass;
        ScriptedGame rewound = straight;
        rewound.quitPass = kQuitPass + span;
        rewound.pads = [&c, span](int pass) {
            if (pass <= c.savePass) return DefaultScriptedPads(pass);
            if (pass <= c.restorePass) return DefaultScriptedPads(pass + 333) ^ 0xF;
            return DefaultScriptedPads(pass - span);
        };
        PlaybackOptions options;
        options.tamper = [&](int pass) {
            if (pass == c.savePass) {
                ASSERT_TRUE(SaveWorld(buffer.data(), buffer.size()));
            } else if (pass == c.restorePass) {
                ASSERT_TRUE(RestoreWorld(buffer.data(), buffer.size()));
            }
        };
        KitTestSetClock(kClock);
        const WorldTrace played = RecordScriptedGame(rewound, "rewound.rpy", options);
        ASSERT_EQ(played.size(), expected.size() + span) << c.name;

        // The other course did change the world before it was put back.
        EXPECT_NE(CompareWorldTraces({expected[c.restorePass - 1]}, {played[c.restorePass - 1]}), "")
            << c.name;
        WorldTrace kept(played.begin(), played.begin() + c.savePass + 1);
        kept.insert(kept.end(), played.begin() + c.restorePass + 1, played.end());
        EXPECT_EQ(CompareWorldTraces(expected, kept), "") << c.name;
        EXPECT_EQ(FileBytes("rewound.rpy"), FileBytes("straight.rpy")) << c.name;
        EXPECT_EQ(CompareWorldTraces(expected, PlayBackReplay("rewound.rpy", straight)), "")
            << c.name;
    }
}

TEST_F(WorldSnapshotTest, ASmallBufferIsRefusedUntouched) {
    std::vector<char> buffer(WorldSnapshotBytes() - 1, 'x');
    EXPECT_FALSE(SaveWorld(buffer.data(), buffer.size()));
    EXPECT_FALSE(RestoreWorld(buffer.data(), buffer.size()));
    EXPECT_EQ(std::vector<char>(buffer.size(), 'x'), buffer);
}

}  // namespace
