// Runs each area of the stage script with every WaitClear passing at once
// and holds what it does against the area outline: first appearances,
// bosses, music, darkness, flags, background strips, scroll and time limits.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "core/stage/stage_calls.h"
#include "core/stage/stage_script.h"
#include "core/world/world.h"
#include "tests/stage_double.h"

namespace {

namespace K = EnemyKind;
namespace F = GameField;

// The first spawn of a kind within one area, checked both ways: a kind that spawns must be listed
// with this frame, and a listed kind must spawn. pending lifts the second check alone, so a
// pending kind that does turn up still has to match its frame.
struct Appearance {
    int kind, frame;
    bool pending;  // its wave is still to be written
};
// The value is what the field holds after the frame, not the amount it moved by. Frame -1 works in
// the lists that go through ExpectChanges; scroll looks its frame up in the run, which has no
// frame -1.
struct Change {
    int frame, value;  // frame -1: any frame
};
struct Strip {
    int tile, height;
};
// An empty list is a claim too: area 4 lists no flags, so a single change of stageFlags there
// fails. scroll is the exception: it holds samples, not a full history, and leaving it empty
// checks nothing.
struct AreaOutline {
    std::vector<int> music;
    std::vector<Change> darkness;
    std::vector<Appearance> enemies;
    std::vector<Appearance> bosses;
    std::vector<Change> timeLimits;
    std::vector<Change> flags;   // stageFlags after each change
    std::vector<Strip> strips;
    std::vector<Change> scroll;  // scrollSpeed after that frame
};

constexpr bool P = true;  // pending
constexpr int W = StageFlag::Weather, H = StageFlag::HoldTimeLimit, M = StageFlag::Marker;

// Indexed by area number. Flag values are the whole stageFlags word, so {650, W} in the first
// entry means that H went out on frame 650 while W stayed. Scroll samples in pairs pin the frame
// of a step: {149, -2}, {150, -1} fails if that step comes a frame early or late.
const AreaOutline kOutline[kAreaCount] = {
    {{1, 2}, {{0, 240}},
     {{K::Spikeon, 310, false}, {K::Galione, 650, false}, {K::Mishalia, 1675, false}},
     {{K::Avalone, 3224, false}, {K::Redalert, 3224, false}},
     {{3874, 5940}},
     {{0, W | H}, {650, W}, {3224, W | H}, {3874, W}},
     {},
     {{40, -12}, {149, -2}, {150, -1}}},
    {{4, 2}, {{0, 130}},
     {{K::GeneratorStasis, 84, false}, {K::Generator, 84, false}, {K::Wafflio, 186, false},
      {K::Spikeon, 540, false}, {K::Mishalia, 1852, false}, {K::Goliathe, 4136, false},
      {K::Gigafflio, 6556, false}},
     {{K::Azteca, 8052, false}, {K::Redalert, 8172, false}},
     {{8352, 5940}},
     {{8172, H}, {8352, 0}},
     {{3076, 1024}},
     {{83, -16}, {84, 4}}},
    {{5, 2}, {{0, 120}},
     {{K::Siphone, 140, false}, {K::Diodon, 530, false}, {K::Spikeon, 772, false},
      {K::DeepOne, 2124, false}, {K::Xionea, 3293, false}},
     {{K::RuRuIE, 5398, false}, {K::Redalert, 5578, false}},
     {{5938, 5940}},
     {{5578, H}, {5938, 0}},
     {},
     {{119, -2}, {120, -1}}},
    {{6, 2}, {{0, 120}},
     {{K::Siphone, 105, false}, {K::Mishalia, 765, false}, {K::Ruke, 1157, false},
      {K::Wafflio, 1509, false}, {K::RandomSelect, 3635, false}, {K::Spikeon, 3675, false},
      {K::GeneratorStasis, 4883, false}, {K::Tenochia, 6747, false}},
     {{K::Non, 9456, false}, {K::Redalert, 9456, false}},
     {{9696, 5940}},
     {{9456, H}, {9696, 0}},
     {{3079, 1024}, {3080, 1024}, {3081, 512}, {3081, 512}, {3081, 512}, {3081, 512},
      {3092, 512}, {3093, 512}},
     {{104, -2}, {105, -1}, {9455, -1}, {9456, -2}, {9696, 0}}},
    {{7, 8}, {{0, 80}, {132, 90}, {193, 100}, {254, 110}, {315, 120}},
     {{K::Babyrone, 130, false}, {K::Bossrushmode, 191, false}, {K::Laputa, 252, false},
      {K::QuickShot, 313, false}, {K::Himhouse, 374, false}},
     {{K::DefaultSetting, 997, false}},
     {{130, 5940}},
     {},
     {},
     {}},
    {{9, 2, 3, 10}, {{0, 242}},
     {{K::Spikeon, 230, false}, {K::Galione, 954, false}, {K::Mishalia, 1474, false},
      {K::Ruke, 2698, false}, {K::Wafflio, 2698, false}, {K::Robolegs, 4298, false},
      {K::Gigafflio, 4442, false}, {K::Tenochia, 5754, false}, {K::Generator, 6666, false},
      {K::Endlosschraube, 8858, false}},
     {{K::Redalert, 12938, false}, {K::Windowmode, 13418, false}, {K::Kreutzer, 13879, false}},
     {{13418, 5940}, {-1, 0}, {14023, 5940}},
     {{0, M | W}, {2698, M}, {12938, M | H}, {13418, M}},
     {{3084, 512}, {3085, 512}, {3086, 512}, {3087, 512}, {3086, 512}, {3087, 512},
      {3088, 512}, {3089, 512}, {3090, 512}, {3091, 512}},
     {{13991, 0}}},
};

// What one area's run did.
struct AreaRun {
    std::map<int, int> firstFrame;  // kind -> frame of its first spawn
    std::vector<int> music;
    std::vector<Strip> strips;
    std::vector<Change> darkness, timeLimits, flags;
    std::map<int, int> scrollAfter;  // frame -> scrollSpeed after it
    bool ended = false;
};

// The hooks set in RunArea are lambdas that capture nothing, so they find the current frame and
// the record to fill through these two.
int gFrame = 0;
AreaRun* gRun = nullptr;

// Sees the net result of one frame: a write of the value already held leaves no entry, and several
// writes in one frame leave at most one, with the last value.
void NoteChange(std::vector<Change>* changes, int before, int after) {
    if (after != before) changes->push_back({gFrame, after});
}

AreaRun RunArea(int area) {
    AreaRun run;
    gRun = &run;
    CreateGameState(0);
    StageDouble::Install();
    // Makes no enemy, just notes the kind. The mask drops the bits from 0x400 up, so 1025 counts
    // as kind 1, and emplace leaves an existing key alone, which keeps the first frame.
    gStageCalls.spawnEnemy = [](int, int, int kind) {
        gRun->firstFrame.emplace(kind & 0x3FF, gFrame);
        return -1;
    };
    gStageCalls.playBgm = [](int id) { gRun->music.push_back(id); };
    gStageCalls.appendBackgroundStrip = [](int tile, int height) {
        gRun->strips.push_back({tile, height});
    };
    SeekScript(area);
    SetGameValue(F::area, area);
    // The script steps the scroll speed up and down from what it finds, so the scroll values of
    // the outline hold for this start: four steps from -16 give the -12 of area 0.
    SetGameValue(F::scrollSpeed, -16);
    SetGameValue(F::areaState, AreaState::Playing);
    // The cap ends a run whose script holds for good; ended then stays false and the test reports
    // it. It has to stay above the last outline frame, 14023.
    for (gFrame = 0; gFrame < 20000 && !run.ended; ++gFrame) {
        const int darkness = GetGameValue(F::darkness);
        const int timeLeft = GetGameValue(F::timeLeft);
        const int flags = GetGameValue(F::stageFlags);
        RunStageScript();
        NoteChange(&run.darkness, darkness, GetGameValue(F::darkness));
        NoteChange(&run.timeLimits, timeLeft, GetGameValue(F::timeLeft));
        NoteChange(&run.flags, flags, GetGameValue(F::stageFlags));
        run.scrollAfter[gFrame] = GetGameValue(F::scrollSpeed);
        // Between frames scriptPc stands on a command, not inside its operands, so an operand that
        // happens to equal End does not stop the run.
        run.ended = StageScript[GetGameValue(F::scriptPc)] == ScriptOp::End;
    }
    StageDouble::Remove();
    gRun = nullptr;
    return run;
}

void ExpectChanges(const std::vector<Change>& got, const std::vector<Change>& want,
                   const char* what, int area) {
    // A failed ASSERT leaves this helper alone, so the caller still compares the other lists. It
    // also keeps got[i] below within bounds.
    ASSERT_EQ(got.size(), want.size()) << what << " of area " << area;
    for (size_t i = 0; i < want.size(); ++i) {
        // Even an entry for any frame is held in order, as changes are noted frame by frame: the
        // {-1, 0} of area 5 must fall between frames 13418 and 14023.
        if (want[i].frame >= 0) {
            EXPECT_EQ(got[i].frame, want[i].frame) << what << " " << i << " of area " << area;
        }
        EXPECT_EQ(got[i].value, want[i].value) << what << " " << i << " of area " << area;
    }
}

TEST(StageOutlineTest, EveryAreaFollowsItsOutline) {
    for (int area = 0; area < kAreaCount; ++area) {
        const AreaOutline& want = kOutline[area];
        const AreaRun run = RunArea(area);
        EXPECT_TRUE(run.ended) << "area " << area << " never reaches its End";
        EXPECT_EQ(run.music, want.music) << "music of area " << area;
        ExpectChanges(run.darkness, want.darkness, "darkness", area);
        ExpectChanges(run.timeLimits, want.timeLimits, "time limit", area);
        ExpectChanges(run.flags, want.flags, "stage flags", area);
        ASSERT_EQ(run.strips.size(), want.strips.size()) << "strips of area " << area;
        for (size_t i = 0; i < want.strips.size(); ++i) {
            EXPECT_EQ(run.strips[i].tile, want.strips[i].tile) << i << ", area " << area;
            EXPECT_EQ(run.strips[i].height, want.strips[i].height) << i << ", area " << area;
        }
        for (const Change& s : want.scroll) {
            EXPECT_EQ(run.scrollAfter.at(s.frame), s.value)
                << "scroll at " << s.frame << ", area " << area;
        }
        // Every kind the area spawns comes first on its outline frame; every
        // written entry of the outline is spawned.
        std::map<int, Appearance> outlined;
        // Bosses go in after enemies, so a kind listed in both would keep its boss entry.
        for (const auto* list : {&want.enemies, &want.bosses}) {
            for (const Appearance& a : *list) outlined[a.kind] = a;
        }
        for (const auto& [kind, frame] : run.firstFrame) {
            // Has to come before outlined[kind], which would add an empty entry for an unknown
            // kind.
            ASSERT_TRUE(outlined.count(kind)) << "kind " << kind << " is not in area " << area;
            EXPECT_EQ(frame, outlined[kind].frame) << "kind " << kind << " in area " << area;
        }
        for (const auto& [kind, a] : outlined) {
            if (!a.pending) {
                EXPECT_TRUE(run.firstFrame.count(kind)) << "kind " << kind << ", area " << area;
            }
        }
    }
}

}  // namespace
