// A saved world put back plays on exactly as the run that was never put
// back: a game is recorded straight, and again with a save at one pass, a
// different course of keys after it and a restore some passes later; the
// worlds agree pass by pass, the two replay files are the same, and the
// rewound one plays back as the straight one.

#include "flow/world_snapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/stage/background.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "flow/area_loop.h"
#include "foundation/frame.h"
#include "foundation/replay.h"
#include "foundation/text.h"
#include "platform/kit.h"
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

namespace {

// Each part's hash follows its own pools: a change to one moves that hash
// alone, and what drawing alone changes moves none.
TEST_F(WorldSnapshotTest, EachPartOfTheWorldHashesApart) {
    ScriptedGame game;
    game.quitPass = 200;
    ASSERT_FALSE(RecordScriptedGame(game, "parts.rpy").empty());
    std::vector<char> saved(WorldSnapshotBytes());
    ASSERT_TRUE(SaveWorld(saved.data(), saved.size()));
    uint64_t before[WorldPart::Count];
    HashWorld(before);
    const int gameSlot = GetGameStateSlot();
    const struct Case {
        const char* name;
        int part;   // -1: none
        std::function<void()> change;
    } cases[] = {
        {"the generator", WorldPart::Random, [] { GetRandom(10); }},
        {"an enemy's field", WorldPart::Entities, [] { EntityTable[EntityField::hp][700] += 1; }},
        {"the entity cursor", WorldPart::Entities, [] { SetEntityCursor(GetEntityCursor() + 1); }},
        {"a bullet", WorldPart::Shots, [] { ShotPool[1][900] += 1; }},
        {"an effect", WorldPart::Effects, [] { EffectPool[2][100] += 1; }},
        {"the background", WorldPart::Background, [] { BackgroundRing.scrollPos += 1; }},
        {"the loop's fade", WorldPart::AreaLoop, [] { AreaLoop.fade += 1; }},
        {"the score", WorldPart::GameState, [gameSlot] { EntityTable[GameField::score][gameSlot] += 1; }},
        {"the replay header", WorldPart::Replay, [] { IncReplayValue(ReplayHeader::misses); }},
        {"the frame timing", -1, [] { FrameTiming.drawnFrames += 1; }},
        {"a popup", -1, [] { ShowPopup(100, 100, PopupMessage::Extend, 30); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RestoreWorld(saved.data(), saved.size()));
        c.change();
        uint64_t after[WorldPart::Count];
        HashWorld(after);
        for (int part = 0; part < WorldPart::Count; ++part) {
            EXPECT_EQ(after[part] != before[part], part == c.part) << c.name << ": " << WorldPartName(part);
        }
    }
    ASSERT_TRUE(RestoreWorld(saved.data(), saved.size()));
}

}  // namespace
