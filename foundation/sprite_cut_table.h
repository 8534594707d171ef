#pragma once
// Where every sprite lies in the pictures of the picture pack: the glyph grid, the
// cell grid and the cut table. The loader cuts by it and the asset generator draws by it.
#include <cstdint>

// Sprite ids and bits with a meaning of their own.
constexpr int kSpriteFpsLabel = 8;           // "FPS" beside the frame-rate figure
constexpr int kGemSmallSprite = 78;          // gem worth one
constexpr int kGemBigSprite = 79;            // gem worth four
constexpr int kSpriteDecimalPoint = 100;
constexpr int kSpriteFontBase = 720;         // character c is drawn with sprite c + 720
constexpr int kSpriteDigitBase = 768;        // glyphs "0" to "9"
constexpr int kSpriteColon = 778;
constexpr int kSpriteMinus = 783;            // drawn in the slot of "?"
constexpr int kSpriteCellBase = 1536;
constexpr int kSpriteScreenCapture = 4096;
constexpr int kSpriteHandleCount = 4097;     // cut ids 0..4095 and the capture image
constexpr int kSpriteIndexMask = 0x3FFF;
constexpr int kSpriteFlipBit = 0x8000;       // draw mirrored left to right

// Pictures "pic\zqdat%02d.png" 0 to 15 of the picture pack; 1 and 2 are not loaded.
constexpr int kPictureCount = 16;
constexpr int kPictureMaxSize = 1024;
constexpr bool IsPictureLoaded(int picture) {
  return picture >= 0 && picture < kPictureCount && picture != 1 && picture != 2;
}

// Bitmap-font glyphs: characters "0" to "_", 16 x 16, 16 across from (0, 16) of picture 0.
constexpr int kGlyphFirstSprite = 768;
constexpr int kGlyphCount = 48;
constexpr int kGlyphColumns = 16;
constexpr int kGlyphSize = 16;
constexpr int kGlyphOriginX = 0;
constexpr int kGlyphOriginY = 16;
constexpr int kGlyphFirstChar = 48;

// Cells (bullets and their slowed set): 24 x 24, 16 across from (512, 0) of picture 0.
constexpr int kCellCount = 512;
constexpr int kCellColumns = 16;
constexpr int kCellSize = 24;
constexpr int kCellOriginX = 512;
constexpr int kCellOriginY = 0;

// One cut: a rectangle of a picture that becomes sprite `spriteId`.
struct SpriteCut {
  int32_t picture;
  int32_t spriteId;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

constexpr int kSpriteCutRows = 493;
constexpr int kSpriteCutMaxRows = 1000;  // the loader reads no further

// The cut rows in load order, ended by a row whose picture is -1.
extern const SpriteCut SpriteCutTable[kSpriteCutRows + 1];

// The row that cuts `spriteId`, or -1 when no row does.
int FindSpriteCut(int spriteId);
