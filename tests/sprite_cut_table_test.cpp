// The cut table: its rows, their order and that every rectangle lies inside its picture.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "foundation/sprite_cut_table.h"

namespace {

// A rectangle in picture pixels, with its top left corner at x, y. The right and bottom edges, x +
// w and y + h, are the first column and row outside it.
struct Rect {
  int x, y, w, h;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x = 32
// and one starting there are clear of each other. The empty rectangle of sprite 0 at the origin
// overlaps nothing that has coordinates of 0 or more.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A run of consecutive ids cut from one picture. Runs with a fixed layout give the
// first rectangle and how the next ones follow (`across` = 0: all listed in `fixed`).
struct CutRun {
  // Both ends are inclusive, so a run covers last - first + 1 ids and as many table rows.
  int first, last, picture;
  std::vector<Rect> fixed;  // empty: sizes of the run are ours to choose
  // With 0 here, a non-empty `fixed` needs one rectangle for each id of the run, because it is
  // indexed by the distance from `first` without a bounds check.
  int across;               // > 0: a grid of fixed[0]'s size, this many across
};

// The order is that of the table rows, not strictly that of the ids: 1028 and 1029 stand before
// 1024. Ids between runs, such as 4 and 5, have no row. A new row in the table needs its id added
// at the same place here, or the comparison goes wrong from that row on.
const std::vector<CutRun>& Runs() {
  static const std::vector<CutRun> runs = {
      {0, 0, 0, {{0, 0, 0, 0}}, 0},
      {1, 3, 5, {{0, 960, 320, 64}, {0, 0, 480, 600}, {864, 0, 160, 600}}, 0},
      {6, 9, 0, {}, 0},
      {10, 16, 5, {{0, 848, 128, 16}}, 1},
      {32, 55, 0, {{0, 64, 32, 32}}, 8},
      {64, 71, 0, {}, 0},
      {72, 76, 5, {}, 0},
      {77, 77, 12, {{576, 320, 448, 48}}, 0},
      {78, 80, 0, {{384, 32, 32, 32}, {384, 0, 32, 32}, {448, 80, 16, 16}}, 0},
      {81, 87, 5, {}, 0},
      {90, 92, 0, {{816, 880, 208, 144}, {288, 288, 80, 32}, {32, 0, 16, 16}}, 0},
      {93, 96, 5, {}, 0},
      {97, 97, 4, {{1, 1, 510, 510}}, 0},
      {98, 98, 5, {{416, 704, 64, 16}}, 0},
      {99, 100, 0, {{240, 0, 16, 16}, {176, 0, 8, 16}}, 0},
      {101, 104, 11, {{864, 336, 144, 16}}, 1},
      {105, 105, 8, {{0, 0, 480, 600}}, 0},
      {106, 106, 0, {{256, 288, 32, 32}}, 0},
      {107, 107, 3, {{416, 96, 96, 48}}, 0},
      {108, 108, 8, {{0, 640, 128, 128}}, 0},
      {109, 109, 11, {{864, 424, 160, 600}}, 0},
      {110, 110, 0, {{256, 320, 80, 16}}, 0},
      {111, 115, 3, {}, 0},
      {116, 116, 4, {{480, 832, 32, 64}}, 0},
      {117, 117, 8, {{0, 768, 256, 256}}, 0},
      {118, 118, 4, {{512, 256, 32, 192}}, 0},
      {119, 120, 0, {{448, 352, 64, 64}, {336, 320, 48, 16}}, 0},
      {121, 121, 8, {{480, 0, 400, 600}}, 0},
      {122, 122, 5, {{832, 864, 192, 32}}, 0},
      {123, 127, 12, {}, 0},
      {128, 130, 15, {{0, 40, 512, 360}, {272, 824, 240, 200}, {312, 584, 200, 240}}, 0},
      {512, 515, 0, {{384, 480, 32, 32}}, 4},
      {640, 640, 4, {{512, 1008, 384, 16}}, 0},
      {641, 641, 12, {{256, 256, 352, 16}}, 0},
      {642, 642, 4, {{96, 928, 160, 16}}, 0},
      {643, 643, 8, {{160, 640, 176, 16}}, 0},
      {644, 645, 12, {{0, 352, 224, 16}, {0, 368, 208, 16}}, 0},
      {646, 646, 11, {{864, 224, 160, 16}}, 0},
      {647, 657, 12, {}, 0},
      {658, 658, 8, {{192, 656, 144, 16}}, 0},
      {659, 661, 11, {{864, 240, 144, 16}, {864, 256, 96, 16}, {960, 256, 64, 16}}, 0},
      {662, 662, 3, {{0, 992, 224, 32}}, 0},
      {663, 665, 11, {{864, 272, 112, 16}, {864, 288, 160, 16}, {864, 304, 128, 16}}, 0},
      {666, 667, 3, {{816, 624, 208, 16}, {816, 640, 192, 16}}, 0},
      {668, 668, 11, {{864, 320, 144, 16}}, 0},
      {669, 706, 12, {}, 0},
      {707, 707, 11, {{864, 400, 128, 16}}, 0},
      {708, 710, 12, {{208, 592, 80, 32}, {288, 1008, 256, 16}, {416, 912, 128, 96}}, 0},
      {1028, 1028, 3, {{688, 816, 144, 112}}, 0},
      {1029, 1029, 12, {{880, 0, 144, 112}}, 0},
      {1024, 1027, 0, {{256, 0, 32, 48}}, 4},
      {1032, 1035, 0, {{256, 48, 32, 48}}, 4},
      {1039, 1059, 0, {}, 0},
      {1064, 1067, 0, {{256, 240, 32, 48}}, 4},
      {1072, 1072, 0, {{352, 144, 32, 48}}, 0},
      {1076, 1076, 0, {{384, 144, 24, 16}}, 0},
      {1080, 1084, 0, {}, 0},
      {1088, 1092, 0, {}, 0},
      {1096, 1099, 0, {{384, 192, 32, 48}}, 4},
      {1104, 1109, 0, {}, 0},
      {1112, 1120, 0, {}, 0},
      {1472, 1497, 4, {}, 0},
      {1498, 1510, 0, {}, 0},
      {1520, 1528, 0, {}, 0},
      {1529, 1529, 4, {{0, 992, 256, 32}}, 0},
      {1530, 1533, 0, {}, 0},
      {2048, 2054, 5, {}, 0},
      {2057, 2068, 5, {}, 0},
      {2069, 2072, 4, {}, 0},
      {2073, 2077, 5, {}, 0},
      {2078, 2078, 4, {{80, 832, 320, 96}}, 0},
      {2079, 2084, 5, {}, 0},
      {2085, 2089, 4, {}, 0},
      {2090, 2102, 3, {}, 0},
      {2103, 2103, 15, {{0, 752, 160, 272}}, 0},
      {2104, 2113, 3, {}, 0},
      {2114, 2114, 8, {{864, 848, 160, 176}}, 0},
      {2115, 2115, 3, {{640, 0, 64, 64}}, 0},
      {2116, 2123, 8, {}, 0},
      {2124, 2125, 3, {{576, 816, 80, 48}, {304, 976, 48, 48}}, 0},
      {2126, 2126, 0, {{416, 160, 32, 32}}, 0},
      {2127, 2128, 8, {{288, 784, 208, 112}, {256, 896, 64, 128}}, 0},
      {2129, 2140, 11, {{0, 0, 288, 256}}, 3},
      {2141, 2143, 12, {{0, 0, 288, 256}}, 3},
      {2144, 2146, 0, {{944, 0, 80, 80}}, 1},
      {2147, 2150, 8, {}, 0},
      {2151, 2152, 3, {{848, 816, 176, 80}, {240, 976, 64, 48}}, 0},
      {2153, 2153, 8, {{768, 608, 256, 80}}, 0},
      {2154, 2154, 11, {{864, 0, 160, 224}}, 0},
      {2155, 2155, 3, {{640, 64, 64, 32}}, 0},
      {2156, 2159, 8, {}, 0},
      {2160, 2160, 12, {{288, 560, 160, 192}}, 0},
      {2161, 2161, 3, {{656, 832, 32, 32}}, 0},
      {2162, 2171, 0, {}, 0},
      {2176, 2223, 0, {}, 0},
      {2224, 2227, 3, {}, 0},
      {3072, 3072, 1, {{0, 320, 128, 192}}, 0},
      {3073, 3073, 6, {{0, 0, 512, 1024}}, 0},
      {3074, 3074, 5, {{448, 896, 128, 128}}, 0},
      {3076, 3076, 6, {{512, 0, 512, 1024}}, 0},
      {3077, 3078, 7, {{0, 0, 512, 1024}}, 2},
      {3079, 3081, 9, {{0, 0, 512, 1024}, {512, 0, 512, 1024}, {512, 0, 512, 512}}, 0},
      {3082, 3083, 10, {{0, 0, 512, 1024}}, 2},
      {3084, 3087, 13, {}, 0},
      {3088, 3091, 14, {}, 0},
      {3092, 3093, 15, {{512, 512, 512, 512}, {512, 0, 512, 512}}, 0},
  };
  return runs;
}

Rect RowRect(const SpriteCut& c) { return {c.x, c.y, c.width, c.height}; }

}  // namespace

TEST(SpriteCutTable, HoldsTheRunsInOrderWithTheirFixedRectangles) {
  // Counts through the whole table and is not reset between runs, so one missing or extra row
  // shifts the ids of the rows after it.
  int row = 0;
  for (const CutRun& run : Runs()) {
    for (int id = run.first; id <= run.last; ++id, ++row) {
      // Stops the test before it compares the end marker, or reads beyond it, when the runs list
      // more ids than the table has rows.
      ASSERT_LT(row, kSpriteCutRows);
      const SpriteCut& c = SpriteCutTable[row];
      EXPECT_EQ(c.spriteId, id) << "row " << row;
      EXPECT_EQ(c.picture, run.picture) << "sprite " << id;
      // The id and picture have been checked by now; a run without fixed rectangles is free in the
      // rest. The loop header still advances both id and row.
      if (run.fixed.empty()) continue;
      const int k = id - run.first;
      Rect want = run.fixed[run.across > 0 ? 0 : k];
      // Grids fill from left to right, then downwards. Sprite 43 in the run 32 to 55, 8 across,
      // has k = 11, so column 3 and row 1: x = 0 + 32 * 3 = 96 and y = 64 + 32 * 1 = 96. A run
      // with 1 across is a column, as the remainder is then 0.
      if (run.across > 0) {
        want.x += want.w * (k % run.across);
        want.y += want.h * (k / run.across);
      }
      EXPECT_EQ(c.x, want.x) << "sprite " << id;
      EXPECT_EQ(c.y, want.y) << "sprite " << id;
      EXPECT_EQ(c.width, want.w) << "sprite " << id;
      EXPECT_EQ(c.height, want.h) << "sprite " << id;
    }
  }
  // Catches rows left over after the last run. The entry past the counted rows is the end marker,
  // recognised by its negative picture.
  EXPECT_EQ(row, kSpriteCutRows);
  EXPECT_LT(SpriteCutTable[kSpriteCutRows].picture, 0);
}

TEST(SpriteCutTable, RowsLieInsideTheirPicturesAndKeepClearOfTheGrids) {
  // The number of grid rows comes from an integer division, so the rectangle covers the full grid
  // when the count is a multiple of the columns. The same holds for the cells below.
  const Rect glyphs = {kGlyphOriginX, kGlyphOriginY, kGlyphColumns * kGlyphSize,
                       kGlyphCount / kGlyphColumns * kGlyphSize};
  const Rect cells = {kCellOriginX, kCellOriginY, kCellColumns * kCellSize,
                      kCellCount / kCellColumns * kCellSize};
  std::set<int> ids;
  for (int row = 0; row < kSpriteCutRows; ++row) {
    const SpriteCut& c = SpriteCutTable[row];
    // The set refuses an id it already holds, and `second` is then false.
    EXPECT_TRUE(ids.insert(c.spriteId).second) << "sprite " << c.spriteId << " cut twice";
    EXPECT_TRUE(c.spriteId >= 0 && c.spriteId < kSpriteScreenCapture);
    // Glyph and cell ids are kept out of the table altogether: each forms a half-open range
    // starting at its first sprite, and a row inside either range fails.
    EXPECT_FALSE(c.spriteId >= kGlyphFirstSprite && c.spriteId < kGlyphFirstSprite + kGlyphCount);
    EXPECT_FALSE(c.spriteId >= kSpriteCellBase && c.spriteId < kSpriteCellBase + kCellCount);
    EXPECT_TRUE(c.picture >= 0 && c.picture < kPictureCount);
    EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.width >= 0 && c.height >= 0);
    // The sum may equal the limit, since it names the first column outside the rectangle.
    EXPECT_LE(c.x + c.width, kPictureMaxSize) << "sprite " << c.spriteId;
    EXPECT_LE(c.y + c.height, kPictureMaxSize) << "sprite " << c.spriteId;
    // Both grids lie in picture 0, so equal coordinates in another picture are no conflict.
    if (c.picture == 0) {
      EXPECT_FALSE(Overlaps(RowRect(c), glyphs)) << "sprite " << c.spriteId;
      EXPECT_FALSE(Overlaps(RowRect(c), cells)) << "sprite " << c.spriteId;
    }
  }
}

TEST(SpriteCutTable, NoTwoSpritesSharePixelsExceptTheHalfStrip) {
  // 3081 is the upper half of the strip 3080: the one overlap the layout has.
  for (int a = 0; a < kSpriteCutRows; ++a) {
    // Starting after `a` compares each pair once and never a row with itself. It also means that
    // 3080 has to come before 3081 in the table for the exception to be recognised.
    for (int b = a + 1; b < kSpriteCutRows; ++b) {
      const SpriteCut& p = SpriteCutTable[a];
      const SpriteCut& q = SpriteCutTable[b];
      if (p.picture != q.picture) continue;
      const bool halfStrip = p.spriteId == 3080 && q.spriteId == 3081;
      // Comparing with `halfStrip` demands the one overlap as well as forbidding the others: 3080
      // at 512, 0 is 512 x 1024 and 3081 at the same corner is 512 x 512.
      EXPECT_EQ(Overlaps(RowRect(p), RowRect(q)), halfStrip)
          << "sprites " << p.spriteId << " and " << q.spriteId;
    }
  }
}

TEST(SpriteCutTable, PortraitsAndLargePicturesTakeTheListedSizes) {
  // Portraits 1472 + doll stand 160 high (LOVERS, a pair, 96 wide); the large pictures
  // 1485 + doll are 256 x 80 bands, SPHERE13's (1497) a 144 x 160 card.
  struct Sizes {
    int first, last, width, height;
  };
  // These ids form a run without fixed rectangles in Runs(), so their sizes are checked here. Doll
  // 9 gives portrait 1472 + 9 = 1481, the wide one, and doll 12 gives 1485 + 12 = 1497, the card.
  const Sizes kSizes[] = {{1472, 1480, 80, 160}, {1481, 1481, 96, 160}, {1482, 1484, 80, 160},
                          {1485, 1496, 256, 80}, {1497, 1497, 144, 160}};
  std::set<std::pair<int, int>> used;
  for (const Sizes& s : kSizes) {
    for (int id = s.first; id <= s.last; ++id) {
      const int row = FindSpriteCut(id);
      // A missing id gives a negative row, which must not be used as an index below.
      ASSERT_GE(row, 0) << "sprite " << id;
      EXPECT_EQ(SpriteCutTable[row].width, s.width) << "sprite " << id;
      EXPECT_EQ(SpriteCutTable[row].height, s.height) << "sprite " << id;
      used.insert({SpriteCutTable[row].width, SpriteCutTable[row].height});
    }
  }
  // Five ranges give four sizes, because 80 x 160 occurs on both sides of the wide portrait and
  // the set keeps it once.
  const std::set<std::pair<int, int>> listed = {{80, 160}, {96, 160}, {144, 160}, {256, 80}};
  EXPECT_EQ(used, listed);
}

TEST(SpriteCutTable, FindSpriteCutGivesTheRowOfAnId) {
  ASSERT_GE(FindSpriteCut(kGemBigSprite), 0);
  EXPECT_EQ(SpriteCutTable[FindSpriteCut(kGemBigSprite)].x, 384);
  // 3093 is the last id in Runs(), so the search has to reach the final row.
  EXPECT_EQ(SpriteCutTable[FindSpriteCut(3093)].spriteId, 3093);
  EXPECT_EQ(FindSpriteCut(kGlyphFirstSprite), -1);
  // 4 falls in the gap between the runs 1 to 3 and 6 to 9.
  EXPECT_EQ(FindSpriteCut(4), -1);
}
