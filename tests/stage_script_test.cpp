/*
 * Checks how RunStageScript reads the stage script, one call standing for one frame. Most tests
 * load a few commands into the spare words behind the areas, run them, and read back the game
 * fields, the entity table or the calls that StageDouble logged. The others run or compare the
 * words of the areas themselves. Script position, wait and variables live in the game state, so a
 * fresh state comes before each test, while StageScript is shared by them all and has to be put
 * back.
 */
#include "core/stage/stage_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/enemy/enemy_spawn.h"
#include "core/world/world.h"
#include "platform/kit.h"
#include "tests/stage_double.h"

namespace {

using W = std::vector<int>;
namespace Op = ScriptOp;
namespace F = GameField;

// Has to stay past word 9169, the last End of the areas. The gap from 9170 up to here is checked
// to be zero.
constexpr int kScratch = 10000;  // spare words after the areas
// The loop test also uses kVar + 1, which still lies below the mark it keeps at scriptVars + 4.
constexpr int kVar = F::scriptVars + 2;  // a script variable no loop uses

class StageScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState(0);
        StageDouble::Install();
    }
    void TearDown() override {
        StageDouble::Remove();
        // Clears to the very end, not just the loaded words, because one test writes into the last
        // words of the script.
        for (int i = kScratch; i < kScriptWords; ++i) StageScript[i] = 0;
    }
    // Writes a script into the spare words and points the script at it.
    void Load(const W& words) {
        for (size_t i = 0; i < words.size(); ++i) StageScript[kScratch + i] = words[i];
        SetGameValue(F::scriptPc, kScratch);
        // A wait half counted by the script before would otherwise carry over into this one.
        SetGameValue(F::scriptWait, 0);
    }
    // The first frame (from 0) after whose run the field holds the value.
    int FrameWhen(int field, int value, int maxFrames = 1000) {
        // Counts from 0 on every call, while the script goes on from where it stood. After a call
        // that returned 40, 41 frames have run, so a second result needs 41 added. A field that
        // holds the value beforehand gives 0 unless the first run changes it.
        for (int frame = 0; frame < maxFrames; ++frame) {
            RunStageScript();
            if (GetGameValue(field) == value) return frame;
        }
        return -1;
    }
};

TEST_F(StageScriptTest, SeekScriptFindsEachAreaAfterItsEnds) {
    const int starts[kAreaCount] = {0, 1202, 3356, 4653, 6373, 6557};
    for (int area = 0; area < kAreaCount; ++area) {
        // A leftover wait, so that the 0 expected below proves SeekScript resets it.
        SetGameValue(F::scriptWait, 7);
        ASSERT_TRUE(SeekScript(area));
        EXPECT_EQ(GetGameValue(F::scriptPc), starts[area]) << "area " << area;
        EXPECT_EQ(GetGameValue(F::scriptWait), 0);
        if (area > 0) {
            EXPECT_EQ(StageScript[starts[area] - 1], Op::End);
        }
    }
    // The last area is followed by this run of End words and then by zeros. ASSERT in the second
    // loop stops at the first stray word instead of reporting hundreds.
    for (int word = 9165; word <= 9169; ++word) EXPECT_EQ(StageScript[word], Op::End);
    for (int word = 9170; word < kScratch; ++word) ASSERT_EQ(StageScript[word], 0) << word;
}

TEST_F(StageScriptTest, SeekScriptRefusesAreasOutsideTheScript) {
    // A marker position: a refused seek must leave the script where it was.
    SetGameValue(F::scriptPc, 1234);
    for (int area : {-1, 6, 7, 1000}) {
        EXPECT_FALSE(SeekScript(area));
        EXPECT_EQ(GetAreaScriptStart(area), -1);
    }
    EXPECT_EQ(GetGameValue(F::scriptPc), 1234);
}

TEST_F(StageScriptTest, AreaZeroOpensWithTheKnownWords) {
    // Opcodes are written as plain numbers here, so renumbering a ScriptOp constant does not
    // change what is expected.
    const W expected = {
        2, 13, 240, 18, 2, 14, 1, 18, 4, 6, 24, 28, 1, 10, 4, 21, 7, 24, 4, 28,
        16, 691, 96, 552, 56, 100, 0, 0, 200, 16, 81, 120, 120, 56, 100, 0, 64, 150,
        16, 82, 192, 120, 56, 100, 0, 64, 150, 1, 10, 4, 21,
        16, 72, 320, 200, 56, 100, 768, 64, 120, 1, 10, 4, 21, 6, 24, 28, 1, 10, 4, 21,
        7, 24, 9, 28, 16, 1029, 400, 320, 56, 100, 0, 0, 480,
        16, 647, 240, 320, 57, 100, 0, 0, 480, 13, 0x8000 + 24, 1, 160, 6, 25, 29,
        8, 0x4001, 120, 660, 0, -3, 0, 12, 5};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(StageScript[i], expected[i]) << i;
}

TEST_F(StageScriptTest, AreaZeroSlowsTheScrollInItsLoops) {
    ASSERT_TRUE(SeekScript(0));
    SetGameValue(F::scrollSpeed, -16);
    EXPECT_EQ(FrameWhen(F::scrollSpeed, -12), 40);  // the first loop: 4 bodies
    // Fifteen steps of 1, ten frames apart: four in the first loop, two single ones, nine in the
    // second loop. That takes -16 to -1 on frame 150.
    EXPECT_EQ(FrameWhen(F::scrollSpeed, -1) + 41, 150);
    // The position stays on a Wait while it counts, so the commands in front of it, the voice and
    // the six effects among them, have run.
    EXPECT_EQ(GetGameValue(F::scriptPc), 95);       // Wait 160
    EXPECT_EQ(GetGameValue(F::darkness), 240);
    EXPECT_EQ(GetGameValue(F::stageFlags), StageFlag::Weather | StageFlag::HoldTimeLimit);
    EXPECT_EQ(StageDouble::Calls("playBgm"), std::vector<std::string>{"playBgm(1)"});
    EXPECT_EQ(StageDouble::Calls("playVoice"), std::vector<std::string>{"playVoice(24)"});
    EXPECT_EQ(StageDouble::Calls("spawnFadeEffect").size(), 6u);
}

// The frame that meets the Wait is frame 0. Even Wait 0 gives up the rest of its frame, so it
// behaves like Wait 1 and Inc runs on frame 1.
TEST_F(StageScriptTest, WaitLetsTheNextCommandRunNFramesLater) {
    struct Case {
        int n, frame;
    };
    for (Case c : {Case{10, 10}, Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        Load({Op::Wait, c.n, Op::Inc, kVar, Op::End});
        SetGameValue(kVar, 0);
        EXPECT_EQ(FrameWhen(kVar, 1), c.frame) << "Wait " << c.n;
    }
}

TEST_F(StageScriptTest, WaitClearMovesOnWhenClearOrTimedOut) {
    struct Case {
        int n, enemies, clearedOnFrame, frame;
        bool bossDown;
    };
    // The frame on which the wait is met still belongs to it, and Inc follows one frame later:
    // cleared on 5 gives 6. With a limit of 240 the wait takes frames 0 to 239. The last case has
    // no enemies left and outlasts the limit, yet never moves on.
    const Case cases[] = {
        {0, 3, 5, 6, false},     // the enemies go on frame 5
        {0, 3, -1, 240, false},  // they stay: the 240th frame moves on
        {2, 2, -1, 1, false},    // not above n: at once
        {0, 0, -1, -1, true},    // boss down: holds for good
    };
    for (const Case& c : cases) {
        Load({Op::WaitClear, c.n, 240, Op::Inc, kVar, Op::End});
        SetGameValue(kVar, 0);
        SetGameValue(F::areaState, c.bossDown ? AreaState::BossDown : AreaState::Playing);
        StageDouble::destructibleCount = c.enemies;
        int moved = -1;
        for (int frame = 0; frame < 600 && moved < 0; ++frame) {
            // Set before the run, so the script already sees the empty field on this frame.
            if (frame == c.clearedOnFrame) StageDouble::destructibleCount = 0;
            RunStageScript();
            if (GetGameValue(kVar) == 1) moved = frame;
        }
        EXPECT_EQ(moved, c.frame) << "n " << c.n << ", enemies " << c.enemies;
    }
}

TEST_F(StageScriptTest, LoopRunsItsBodyCountTimes) {
    const int counter = F::scriptVars, mark = F::scriptVars + 4;
    Load({Op::LoopStart, counter, mark, Op::Inc, kVar, Op::Wait, 1,
          Op::LoopEnd, counter, 4, mark, Op::Inc, kVar + 1, Op::End});
    // One body a frame on frames 0 to 3; the loop ends on frame 4.
    EXPECT_EQ(FrameWhen(kVar + 1, 1), 4);
    EXPECT_EQ(GetGameValue(kVar), 4);
    // The mark is the position of LoopStart itself, not of the first word of the body. The counter
    // is left standing at the count, 4, once the loop is done.
    EXPECT_EQ(GetGameValue(mark), kScratch);
    EXPECT_EQ(GetGameValue(counter), 4);
}

TEST_F(StageScriptTest, SpawnFillsTheEnemyFromItsOperands) {
    Load({Op::Spawn, 0x4001, 120, 660, 2, -3, 40, 12, 5, Op::End});
    RunStageScript();
    // The hook gets the kind without the 0x4000 bit, while the type stored in the entity keeps it.
    // Of the operands, 40 lands in both layer and paramA.
    ASSERT_EQ(StageDouble::Calls("spawnEnemy"), std::vector<std::string>{"spawnEnemy(120,660,1)"});
    const int slot = 3;  // the first slot after the game state
    ASSERT_EQ(GetEntityValue(EntityField::type, slot), 0x4001);
    EXPECT_EQ(GetEntityValue(EntityField::velX, slot), 2);
    EXPECT_EQ(GetEntityValue(EntityField::velY, slot), -3);
    EXPECT_EQ(GetEntityValue(EnemyField::layer, slot), 40);
    EXPECT_EQ(GetEntityValue(EnemyField::paramA, slot), 40);
    EXPECT_EQ(GetEntityValue(EnemyField::paramB, slot), 12);
    EXPECT_EQ(GetEntityValue(EnemyField::paramC, slot), 5);
}

TEST_F(StageScriptTest, RefusedSpawnWritesNothingAndTheScriptGoesOn) {
    StageDouble::refuseSpawns = true;
    // The first spawn reaches the hook and is refused, the second never reaches it. Both must
    // still be stepped over by their full nine words, or Inc would not be met.
    Load({Op::Spawn, 0x4401, 120, 660, 2, -3, 40, 12, 5,  // filler
          Op::Spawn, 0x0001, 10, 10, 0, 0, 0, 0, 0,       // no enemy bit: no spawn
          Op::Inc, kVar, Op::End});
    RunStageScript();
    EXPECT_EQ(StageDouble::Calls("spawnEnemy"), std::vector<std::string>{"spawnEnemy(120,660,1025)"});
    EXPECT_EQ(GetGameValue(kVar), 1);
    for (int slot = 0; slot < kEntitySlots; ++slot) {
        // The game state lives in a slot of the same table and holds the script position, so it is
        // rightly not zero.
        if (slot == GetGameStateSlot()) continue;
        for (int field = 0; field < kEntityFields; ++field) {
            ASSERT_EQ(EntityTable[field][slot], 0) << "slot " << slot << " field " << field;
        }
    }
}

TEST_F(StageScriptTest, SpawnDrawsRandomPositionsXThenY) {
    SeedRandom(77);
    // Draws ahead with the same seed to learn what the command will get. The two statements fix
    // the order, x first; the operands 999, 999 must not show up in the call.
    const int x = 40 + GetRandom(400);
    const int y = 40 + GetRandom(520);
    SeedRandom(77);
    Load({Op::Spawn, 0x4001, 999, 999, 0, 0, 0, 0, 0, Op::End});
    RunStageScript();
    EXPECT_EQ(StageDouble::Calls("spawnEnemy"),
              std::vector<std::string>{"spawnEnemy(" + std::to_string(x) + "," +
                                       std::to_string(y) + ",1)"});
}

TEST_F(StageScriptTest, CommandsWriteFieldsAndCallOut) {
    struct Case {
        W command;
        int field, before, after;
        std::vector<std::string> calls;
    };
    // ClearFlags works through a 16-bit mask: 0x10007 AND 0xFFFD gives 5, so bit 0x10000 goes too.
    // Sound numbers from 0x8000 are voices, with the offset taken off. Effect passes its first
    // operand, 691, seventh and adds the closing 2 itself.
    const Case cases[] = {
        {{Op::Set, F::darkness, 240}, F::darkness, 0, 240, {}},
        {{Op::Add, F::gems, -5}, F::gems, 10, 5, {}},
        {{Op::Inc, F::scrollSpeed}, F::scrollSpeed, -16, -15, {}},
        {{Op::Dec, F::scrollSpeed}, F::scrollSpeed, 0, -1, {}},
        {{Op::SetFlags, 6}, F::stageFlags, 1, 7, {}},
        {{Op::ClearFlags, 2}, F::stageFlags, 0x10007, 5, {}},  // AND 65535 - mask
        {{Op::Background, 3076, 1024}, F::bgTile, 0, 3076, {"appendBackgroundStrip(3076,1024)"}},
        {{Op::Sound, 0x8000 + 24}, -1, 0, 0, {"playVoice(24)"}},
        {{Op::Sound, 7}, -1, 0, 0, {"playSe(7)"}},
        {{Op::Music, -1}, -1, 0, 0, {"playBgm(-1)"}},
        {{Op::Alarm}, -1, 0, 0, {"duckBgm()", "playSe(25)"}},
        {{Op::KillAll}, -1, 0, 0, {"killAllEnemies()", "cancelAllBullets(0)"}},
        {{Op::Effect, 691, 96, 552, 56, 100, 7, 64, 200}, -1, 0, 0,
         {"spawnFadeEffect(96,552,56,100,7,64,691,200,2)"}},
    };
    for (const Case& c : cases) {
        CreateGameState(0);
        StageDouble::log.clear();
        W words = c.command;
        // Words of a longer case may still lie behind this one, so End has to close it.
        words.push_back(Op::End);
        Load(words);
        if (c.field >= 0) SetGameValue(c.field, c.before);
        RunStageScript();
        if (c.field >= 0) {
            EXPECT_EQ(GetGameValue(c.field), c.after) << "opcode " << c.command[0];
        }
        EXPECT_EQ(StageDouble::log, c.calls) << "opcode " << c.command[0];
        // The position has to rest on the End, which proves the length of the command.
        EXPECT_EQ(GetGameValue(F::scriptPc), kScratch + static_cast<int>(c.command.size()));
    }
    EXPECT_EQ(GetGameValue(F::bgTileHeight), 0);  // the last case's fresh state
}

TEST_F(StageScriptTest, ScriptWritesToItsOwnPositionHaveNoEffect) {
    Load({Op::Set, F::scriptPc, 0, Op::Set, F::scriptWait, 50, Op::Wait, 3, Op::End});
    RunStageScript();
    // Six words on is the Wait, so the 0 did not send the script back to area 0. The wait stands
    // at 1, the first frame of Wait 3, not at or beyond 50.
    EXPECT_EQ(GetGameValue(F::scriptPc), kScratch + 6);
    EXPECT_EQ(GetGameValue(F::scriptWait), 1);
}

TEST_F(StageScriptTest, OpcodesWithoutEffectAreSteppedOverByLength) {
    Load({Op::Unused9, Op::Unused12, 21, 22, 23, 99, -4, Op::Nop, Op::Inc, kVar, Op::End});
    RunStageScript();
    EXPECT_EQ(GetGameValue(kVar), 1);
    EXPECT_EQ(GetGameValue(F::scriptPc), kScratch + 10);
    EXPECT_TRUE(StageDouble::log.empty());
}

TEST_F(StageScriptTest, PositionsNeverRunOffTheScript) {
    for (int pc : {-1, kScriptWords, kScriptWords + 500}) {
        SetGameValue(F::scriptPc, pc);
        RunStageScript();
        EXPECT_EQ(GetGameValue(F::scriptPc), pc);
    }
    // A command cut off by the end of the script holds where it is.
    StageScript[kScriptWords - 3] = Op::Spawn;
    // Spawn takes nine words and three are left, so it can neither run nor be stepped over.
    SetGameValue(F::scriptPc, kScriptWords - 3);
    RunStageScript();
    EXPECT_EQ(GetGameValue(F::scriptPc), kScriptWords - 3);
    EXPECT_TRUE(StageDouble::log.empty());
    // Nops up to the end stop there.
    SetGameValue(F::scriptPc, kScriptWords - 50);
    // Replaces the cut-off Spawn, which would hold the script three words short of the end again.
    StageScript[kScriptWords - 3] = Op::Nop;
    RunStageScript();
    EXPECT_EQ(GetGameValue(F::scriptPc), kScriptWords);
    // A loop whose mark points outside the script moves on instead of jumping.
    const int mark = F::scriptVars + 4;
    // Starts at the LoopEnd, so no LoopStart has set the mark. Four passes are asked for and none
    // has run, which leaves the bad mark as the reason not to jump.
    Load({Op::LoopEnd, F::scriptVars, 4, mark, Op::Inc, kVar, Op::End});
    SetGameValue(mark, kScriptWords);
    RunStageScript();
    EXPECT_EQ(GetGameValue(kVar), 1);
}

}  // namespace
