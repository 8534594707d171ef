// The demo replays the build copies into dat/: each holds the block of the
// area RunDemo plays from (its last area, at most 4) as its first area, so
// the replay check that clears them checks that very area; together they
// show three different areas, one of them 3 or later, with different dolls
// and difficulties.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/replay.h"
#include "tests/foundation_support.h"

namespace {

struct DemoFile {
    int area;        // the area RunDemo plays
    int firstArea;   // the area of the file's first block (-1: none)
    int difficulty;
    int doll;        // the doll the area starts with
};

DemoFile ReadDemo(int n) {
    const std::string path = std::string(VELKARI_GAME_DIR) + "/dat/zqdemo" + std::to_string(n) + ".rpy";
    DemoFile demo{-1, -1, -1, -1};
    if (LoadReplayFile(path.c_str()) != 1) return demo;
    const int last = GetReplayValue(ReplayHeader::lastArea);
    demo.area = last > 4 ? 4 : last;
    demo.difficulty = GetReplayValue(ReplayHeader::difficulty);
    const int block = kReplayHeaderWords;
    if (GetReplayValue(block + AreaBlock::marker) == kAreaMarker) {
        demo.firstArea = GetReplayValue(block + AreaBlock::area);
        demo.doll = GetReplayValue(block + AreaBlock::nextDoll);
    }
    return demo;
}

TEST(DemoFiles, ThreeAreasRunDemoPlaysWithDollsAndDifficultiesApart) {
    ASSERT_EQ(StartTestKit(), 0);
    std::set<int> areas, difficulties, dolls;
    int latest = -1;
    for (int n = 0; n < kDemoReplays; ++n) {
        const DemoFile demo = ReadDemo(n);
        ASSERT_GE(demo.area, 0) << "demo " << n << " does not load";
        EXPECT_EQ(demo.firstArea, demo.area) << "demo " << n;
        areas.insert(demo.area);
        difficulties.insert(demo.difficulty);
        dolls.insert(demo.doll);
        if (demo.area > latest) latest = demo.area;
    }
    StopTestKit();
    EXPECT_EQ(areas.size(), 3u);
    EXPECT_EQ(difficulties.size(), 3u);
    EXPECT_EQ(dolls.size(), 3u);
    EXPECT_GE(latest, 3);
}

}  // namespace
