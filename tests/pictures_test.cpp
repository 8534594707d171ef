// The picture pack of the free asset set: it opens with the game's reader, holds every
// picture the game loads, and every sprite the game cuts from it shows something.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "foundation/da_archive.h"
#include "foundation/field_draw.h"
#include "foundation/graphics.h"
#include "foundation/sprite_cut_table.h"
#include "foundation/text.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

// String literals join at compile time, so VELKARI_GAME_DIR must be a macro that expands to a
// quoted literal.
const char* const kPack = VELKARI_GAME_DIR "/dat/zq00.dat";

// Cuts this source's own path at the last "/tests/", so the catalogue is found whatever the
// working directory is. It relies on the compiler giving __FILE__ with that directory in it,
// written with forward slashes.
std::string SourceRoot() {
  std::string here = __FILE__;
  return here.substr(0, here.rfind("/tests/"));
}

// The ids the catalogue lists under "Never drawn".
std::set<int> NeverDrawnIds() {
  std::ifstream in(SourceRoot() + "/assets/catalogue-pictures.md");
  std::set<int> ids;
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    // Each "## " heading switches the section on or off, so the section ends at the next one. The
    // heading must match the whole line exactly.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Never drawn";
    // A table row looks like "| 3072 | ...", so its id starts at index 2. Header and separator
    // rows have no digit there and drop out.
    if (inSection && line.size() > 2 && line[0] == '|' && line[2] >= '0' && line[2] <= '9') {
      ids.insert(std::atoi(line.c_str() + 2));
    }
  }
  return ids;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Uses libpng's simplified API: the first call reads only the header, and the format set after it
// makes the second call convert to four bytes per pixel, rows packed without gaps. If the header
// is bad, out stays untouched; if the pixel data is bad, the size is already set, so callers must
// go by the return value.
bool DecodePng(const uint8_t* data, long size, Picture* out) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, static_cast<size_t>(size))) return false;
  image.format = PNG_FORMAT_RGBA;
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
}

// True when the rectangle holds a pixel that is neither transparent nor pure green.
bool ShowsSomething(const Picture& p, int x, int y, int w, int h) {
  // Clipping to the picture means a rectangle wholly outside it, or an empty picture, yields
  // false.
  for (int j = y; j < y + h && j < p.height; ++j) {
    for (int i = x; i < x + w && i < p.width; ++i) {
      const uint8_t* q = &p.rgba[(static_cast<size_t>(j) * p.width + i) * 4];
      if (q[3] > 0 && !(q[0] == 0 && q[1] == 255 && q[2] == 0)) return true;
    }
  }
  return false;
}

// The pack is decoded once for the suite into static arrays that the tests only read. A picture
// the game does not load keeps found false and a size of 0 by 0.
class PicturePack : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    DaArchive pack;
    ASSERT_EQ(pack.OpenInMemory(kPack), 0) << kPack << " does not open";
    for (int p = 0; p < kPictureCount; ++p) {
      if (!IsPictureLoaded(p)) continue;
      char name[32];
      // Member names use a backslash and at least two digits: picture 7 is pic\zqdat07.png.
      std::snprintf(name, sizeof name, "pic\\zqdat%02d.png", p);
      long offset = -1, size = -1;
      found[p] = pack.FindMember(name, &offset, &size);
      // Decoding happens while the pack is open; each Picture then holds its own pixels, so the
      // tests can use them after Close.
      if (found[p]) decoded[p] = DecodePng(pack.GetImage() + offset, size, &pictures[p]);
    }
    pack.Close();
  }
  static bool found[kPictureCount];
  static bool decoded[kPictureCount];
  static Picture pictures[kPictureCount];
};

bool PicturePack::found[kPictureCount];
bool PicturePack::decoded[kPictureCount];
Picture PicturePack::pictures[kPictureCount];

}  // namespace

TEST_F(PicturePack, HoldsEveryLoadedPictureAsAPngOfAtMost1024) {
  for (int p = 0; p < kPictureCount; ++p) {
    if (!IsPictureLoaded(p)) continue;
    EXPECT_TRUE(found[p]) << "picture " << p << " missing";
    EXPECT_TRUE(decoded[p]) << "picture " << p << " is no PNG";
    EXPECT_GT(pictures[p].width, 0);
    EXPECT_LE(pictures[p].width, kPictureMaxSize);
    EXPECT_LE(pictures[p].height, kPictureMaxSize);
  }
}

TEST_F(PicturePack, EveryCutSpriteShowsPixelsUnlessNeverDrawn) {
  const std::set<int> neverDrawn = NeverDrawnIds();
  // Two ids known to be in the section prove that it was parsed. An empty set would make every
  // undrawn sprite count as a blank one below.
  ASSERT_TRUE(neverDrawn.count(0) && neverDrawn.count(3072)) << "catalogue not read";
  const Picture& zero = pictures[0];
  for (int k = 0; k < kGlyphCount; ++k) {
    // Glyphs lie row by row in picture 0: the remainder gives the column and the quotient the row,
    // so k equal to kGlyphColumns starts the second row.
    EXPECT_TRUE(ShowsSomething(zero, kGlyphOriginX + kGlyphSize * (k % kGlyphColumns),
                               kGlyphOriginY + kGlyphSize * (k / kGlyphColumns), kGlyphSize,
                               kGlyphSize))
        << "glyph " << kGlyphFirstSprite + k;
  }
  for (int k = 0; k < kCellCount; ++k) {
    EXPECT_TRUE(ShowsSomething(zero, kCellOriginX + kCellSize * (k % kCellColumns),
                               kCellOriginY + kCellSize * (k / kCellColumns), kCellSize,
                               kCellSize))
        << "cell " << kSpriteCellBase + k;
  }
  for (int row = 0; row < kSpriteCutRows; ++row) {
    const SpriteCut& c = SpriteCutTable[row];
    // Skipped ahead of the picture check, so a never drawn row may name a picture that is not
    // loaded.
    if (neverDrawn.count(c.spriteId)) continue;
    ASSERT_TRUE(IsPictureLoaded(c.picture)) << "sprite " << c.spriteId << " has no picture";
    const Picture& p = pictures[c.picture];
    // ShowsSomething clips silently, so a cut hanging over the edge could still pass there; these
    // two bounds catch it.
    EXPECT_LE(c.x + c.width, p.width) << "sprite " << c.spriteId;
    EXPECT_LE(c.y + c.height, p.height) << "sprite " << c.spriteId;
    EXPECT_TRUE(ShowsSomething(p, c.x, c.y, c.width, c.height)) << "sprite " << c.spriteId;
  }
}

TEST_F(PicturePack, EnemyBulletsHaveASolidCore) {
  // Bullets must read against any background: each cell's centre is nearly opaque.
  const Picture& zero = pictures[0];
  for (int k = 0; k < kCellCount; ++k) {
    const int cx = kCellOriginX + kCellSize * (k % kCellColumns) + kCellSize / 2;
    const int cy = kCellOriginY + kCellSize * (k / kCellColumns) + kCellSize / 2;
    // Four bytes per pixel, and offset 3 is alpha: the centre pixel needs at least 200 of 255.
    EXPECT_GE(zero.rgba[(static_cast<size_t>(cy) * zero.width + cx) * 4 + 3], 200)
        << "cell " << kSpriteCellBase + k;
  }
}

TEST(PictureCatalogue, DescribesEverySpriteTheGameCuts) {
  // Every table row of the catalogue starts with an id or a range of ids.
  std::ifstream in(SourceRoot() + "/assets/catalogue-pictures.md");
  ASSERT_TRUE(in.good());
  std::set<int> described;
  std::string line;
  while (std::getline(in, line)) {
    // The length test comes first, so index 2 is valid when it is read.
    if (line.size() < 3 || line[0] != '|' || line[2] < '0' || line[2] > '9') continue;
    char* end = nullptr;
    const long first = std::strtol(line.c_str() + 2, &end, 10);
    // For "32-47" strtol stops at the hyphen and the second call reads 47. Without a hyphen right
    // after the digits, the range is the single id.
    const long last = *end == '-' ? std::strtol(end + 1, nullptr, 10) : first;
    // The cap of 4096 ids per row keeps a mistyped upper end from filling the set; a reversed
    // range adds nothing.
    for (long id = first; id <= last && id - first < 4096; ++id) described.insert(static_cast<int>(id));
  }
  for (int k = 0; k < kGlyphCount; ++k) EXPECT_TRUE(described.count(kGlyphFirstSprite + k));
  for (int k = 0; k < kCellCount; ++k) EXPECT_TRUE(described.count(kSpriteCellBase + k));
  // Never drawn sprites are not excused here: they too need a catalogue row.
  for (int row = 0; row < kSpriteCutRows; ++row) {
    EXPECT_TRUE(described.count(SpriteCutTable[row].spriteId))
        << "sprite " << SpriteCutTable[row].spriteId << " is not in the catalogue";
  }
}

TEST(PicturePackInKit, LoadsAndDrawsThroughTheGame) {
  // The real pack through the game's loader and draw calls on the headless kit.
  std::ifstream in(kPack, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  EnterScratchDirectory("pictures");
  WriteScratchFile("dat/zq00.dat", bytes);
  ASSERT_EQ(StartTestKit(), 0);
  ASSERT_EQ(LoadGraphics(), 0);
  struct Shown {
    int id, x, y;
  };
  // A doll, an enemy hull, a gem, a spark and the title logo, at playfield points.
  const Shown shown[] = {{1024, 60, 60}, {2058, 240, 200}, {kGemBigSprite, 60, 300},
                         {32, 120, 300}, {1, 240, 420}};
  for (const Shown& s : shown) DrawSprite(s.x, s.y, s.id);
  DrawBitmapText(20, 540, "VELKARI 0123456789");
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(KitTestReadBackBuffer(&pixels, &width, &height));
  // Saved before the pixel checks, so the picture is there to look at when one of them fails.
  KitTestSaveBackBufferPng(VELKARI_TEST_OUT "/pictures-in-kit.png");
  for (const Shown& s : shown) {
    const int sx = s.x + 160, sy = s.y;  // the upright screen puts the playfield at x 160
    // The mask drops the top byte, leaving colour only. One pixel is sampled per sprite, at its
    // draw point: the logo drawn at (240, 420) is read at (400, 420), and it must not be black
    // there.
    EXPECT_NE(pixels[static_cast<size_t>(sy) * width + sx] & 0xFFFFFF, 0u) << "sprite " << s.id;
  }
  int lit = 0;  // the text's row holds bright glyph pixels
  // Row 548 lies 8 pixels below the text's y of 540, and x runs over the 480 pixels from the
  // playfield's left edge. Only the lowest colour byte is compared with 200.
  for (int x = 160; x < 640; ++x) lit += (pixels[static_cast<size_t>(548) * width + x] & 0xFF) > 200;
  EXPECT_GT(lit, 20);
  StopTestKit();
  RestoreWorkingDirectory();
}
