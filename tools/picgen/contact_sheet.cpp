/*
 * Lays the generated pictures out on labelled pages and saves them as numbered PNG files, so that
 * cuts, seams and composed enemies can be checked by eye. WriteContactSheets runs the whole job:
 * for each page it creates a surface, draws on it, releases the context, saves and then frees the
 * surface. Plain rectangles go through Blit, which scales to a box, while DrawCutSprite places a
 * sprite by id with rotation and mirroring. The pictures array is indexed by the picture number of
 * a cut, and picture 0 also supplies the glyphs and bullet cells.
 */
#include "tools/picgen/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/sprite_cut_table.h"
#include "tools/picgen/png_out.h"

namespace picgen {
namespace {

// The squares make transparent pixels visible. The clip trims the last ones when the size is no
// multiple of 8: a width of 124 takes 16 squares, the last cut to 4 pixels.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int ty = 0; ty * 8 < h; ++ty) {
    for (int tx = 0; tx * 8 < w; ++tx) {
      const double v = ((tx + ty) % 2) ? 0.52 : 0.62;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + tx * 8, y + ty * 8, 8, 8);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double x, double y) { SheetLabel(cr, text, x, y, 11); }

// Copies a rectangle of a picture into a box, scaled to fit (at most 4 x).
void Blit(cairo_t* cr, cairo_surface_t* picture, int sx, int sy, int sw, int sh, double bx,
          double by, double bw, double bh) {
  // Empty cuts would divide by zero in the scale below.
  if (sw <= 0 || sh <= 0 || !picture) return;
  // The smallest factor wins and the rest of the box becomes an even margin: a 64 x 32 cut in a
  // 128 box is drawn at 2 x, while a 16 x 16 cut stops at 4 x and keeps 32 pixels on each side.
  const double k = std::min({bw / sw, bh / sh, 4.0});
  cairo_save(cr);
  cairo_translate(cr, bx + (bw - sw * k) / 2, by + (bh - sh * k) / 2);
  cairo_scale(cr, k, k);
  cairo_rectangle(cr, 0, 0, sw, sh);
  cairo_clip(cr);
  // Moves the picture so that (sx, sy) lands on the box origin; the clip above keeps neighbouring
  // cuts out.
  cairo_set_source_surface(cr, picture, -sx, -sy);
  // The filter belongs to the current source, so it has to be set after the source. Nearest keeps
  // enlarged pixels sharp.
  cairo_pattern_set_filter(cairo_get_source(cr), k >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The cut of a sprite id; the empty sprite 0 when no row cuts it.
const SpriteCut& CutOf(int id) {
  const int row = FindSpriteCut(id);
  return SpriteCutTable[row < 0 ? 0 : row];
}

// One part of an enemy's composition as the game queues it, all commands at 0.
struct PartSpec {
  int sprite;
  // turn selects how DrawCompositions combines a and b with the facing angle.
  bool mirrored, turn;
  // a and b are angles of which 1024 make a full turn; d is the distance in pixels from the
  // enemy's centre.
  int a, b, d;
};

}  // namespace

// Draws a sprite centred on (x, y). Ids in the cell range get their rectangle by arithmetic, other
// ids from the cut table, and an id found in neither draws nothing. The picture number of the cut
// must be a valid index into pictures, as it is not checked here.
void DrawCutSprite(cairo_t* cr, cairo_surface_t* const* pictures, int id, double x, double y,
                   int angle, bool mirrored) {
  SpriteCut c = {0, id, 0, 0, 0, 0};
  if (id >= kSpriteCellBase && id < kSpriteCellBase + kCellCount) {
    // Cells run row by row: in a grid of 16 columns of 24 pixels, k = 37 is column 5 of row 2, at
    // offset 120, 48.
    const int k = id - kSpriteCellBase;
    c = {0, id, kCellOriginX + kCellSize * (k % kCellColumns), kCellOriginY + kCellSize * (k / kCellColumns),
         kCellSize, kCellSize};
  } else if (FindSpriteCut(id) >= 0) {
    c = CutOf(id);
  } else {
    return;
  }
  cairo_save(cr);
  // These calls act on the sprite in reverse order: it is centred on the origin, mirrored, rotated
  // and then moved. Mirroring before rotating means that a mirrored part still turns in the same
  // direction.
  cairo_translate(cr, x, y);
  // 1024 units make a full turn and y points down, so 256 is a quarter turn clockwise.
  cairo_rotate(cr, angle * 2 * 3.14159265358979 / 1024);
  if (mirrored) cairo_scale(cr, -1, 1);
  cairo_translate(cr, -c.width / 2.0, -c.height / 2.0);
  cairo_rectangle(cr, 0, 0, c.width, c.height);
  cairo_clip(cr);
  cairo_set_source_surface(cr, pictures[c.picture], -c.x, -c.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

namespace {

// A few enemies put together from their parts, facing down (256) as they spawn.
void DrawCompositions(cairo_t* cr, cairo_surface_t* const* pictures) {
  struct Kind {
    const char* name;
    int facing;  // the angle the kind usually shows
    std::vector<PartSpec> parts;
  };
  // Parts are painted in list order, so later ones cover earlier ones; reordering a list changes
  // the look.
  const std::vector<Kind> kinds = {
      {"SPIKEON", 0, {{2051, 1, 0, 384, -36, 48}, {2051, 0, 0, 128, 36, 48}, {2049, 0, 0, 512, 0, 28},
                   {2049, 1, 0, 0, 0, 28}, {2048, 0, 0, 768, 0, 8}, {2050, 0, 0, 640, 0, 72},
                   {2050, 1, 0, 896, 0, 72}, {2053, 0, 0, 416, 0, 56}, {2053, 1, 0, 96, 0, 56},
                   {2052, 0, 0, 480, 0, 52}, {2052, 1, 0, 32, 0, 52}, {2054, 0, 0, 512, 0, 80},
                   {2054, 1, 0, 0, 0, 80}}},
      {"AVALONE", 0, {{2066, 1, 0, 352, 64, 160}, {2066, 0, 0, 160, -64, 160}, {2065, 0, 0, 512, 0, 64},
                   {2065, 1, 0, 0, 0, 64}, {2059, 0, 0, 0, 256, 64}, {2058, 0, 0, 0, 256, 0},
                   {2064, 1, 0, 576, 0, 160}, {2064, 0, 0, 960, 0, 160}, {2057, 0, 0, 768, 512, 16}}},
      {"GALIONE", 256, {{2059, 0, 1, 0, 0, 0}, {2075, 0, 1, 0, 256, 64}, {2075, 1, 1, 512, 768, 64},
                   {2076, 0, 1, 0, 368, 84}, {2076, 1, 1, 512, 656, 84}}},
      {"AZTECA", 256, {{2072, 0, 1, 0, 256, 160}, {2072, 0, 1, 0, 96, 200}, {2072, 1, 1, 512, 768, 160},
                  {2072, 1, 1, 512, 928, 200}, {2059, 0, 0, -192, -192, 120}, {2059, 0, 0, -64, -64, 120},
                  {2059, 0, 0, 64, 64, 120}, {2059, 0, 0, 192, 192, 120}, {2059, 0, 0, 320, 320, 120},
                  {2059, 0, 0, 448, 448, 120}, {2059, 0, 0, 576, 576, 120}, {2059, 0, 0, 704, 704, 120},
                  {2071, 0, 0, 0, -256, 0}, {2069, 0, 1, -256, 256, 120}, {2068, 1, 1, 256, -256, -40}}},
      {"GOLIATHE", 256, {{2073, 0, 1, 384, 128, 16}, {2073, 0, 1, 640, 384, 16}, {2073, 1, 1, 896, 640, 16},
                    {2073, 1, 1, 1152, 896, 16}, {2087, 1, 1, 512, 896, 40}, {2087, 0, 1, 0, 128, 40},
                    {2086, 0, 1, 0, 0, 0}}},
      {"RU RU I E", 256, {{2094, 0, 1, 0, 0, 0}, {2104, 0, 1, 128, 116, 316}, {2104, 1, 1, 384, 908, 316},
                     {2102, 0, 1, 0, 128, 180}, {2102, 1, 1, 512, 896, 180}, {2104, 0, 1, 160, 148, 316},
                     {2104, 1, 1, 352, 876, 316}, {2102, 0, 1, 0, 160, 172}, {2102, 1, 1, 512, 864, 172},
                     {2101, 0, 1, 0, 292, 116}, {2101, 1, 1, 512, 736, 116}, {2113, 0, 1, 0, 96, 132},
                     {2113, 1, 1, 512, 924, 132}, {2112, 0, 1, 0, 256, 116}, {2112, 1, 1, 512, 768, 116}}},
  };
  for (size_t k = 0; k < kinds.size(); ++k) {
    const int q = kinds[k].facing;
    // Three kinds to a row: k = 4 is centred at 520, 570.
    const double cx = 180 + (k % 3) * 340, cy = 190 + (k / 3) * 380;
    Label(cr, kinds[k].name, cx - 160, cy - 170);
    for (const PartSpec& p : kinds[k].parts) {
      // With turn set, a rotates the part and b places it; otherwise b rotates it and a + b places
      // it. For GALIONE, with q = 256, the part {2075, 0, 1, 0, 256, 64} gets rotation 256 and
      // place 512, so it sits 64 pixels left of the centre. Its mirrored twin gets place 1024 and
      // sits 64 pixels to the right. Angles below 0 or above 1024 need no wrapping, since sine and
      // cosine repeat.
      const int rotation = p.turn ? p.a + q : p.b + q;
      const int place = p.turn ? p.b + q : p.a + p.b + q;
      const double r = place * 2 * 3.14159265358979 / 1024;
      DrawCutSprite(cr, pictures, p.sprite, cx + std::cos(r) * p.d, cy + std::sin(r) * p.d, rotation,
                 p.mirrored);
    }
  }
}

// The name brings its own slash, so folder is given without one; number 3 becomes /sheet03.png.
bool SavePage(cairo_surface_t* page, const std::string& folder, int number) {
  char name[64];
  std::snprintf(name, sizeof name, "/sheet%02d.png", number);
  return SaveSheetPng(page, folder + name);
}

// The caller owns both the returned surface and the context stored in cr and must release each.
// The opening paint makes the page opaque.
cairo_surface_t* NewPage(int w, int h, cairo_t** cr) {
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  *cr = cairo_create(page);
  cairo_set_source_rgb(*cr, 0.13, 0.13, 0.16);
  cairo_paint(*cr);
  return page;
}

}  // namespace

// y is the baseline, so the text stands above it. The font and colour stay changed on the context
// afterwards.
void SheetLabel(cairo_t* cr, const std::string& text, double x, double y, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 1, 1, 0.7);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// An empty result from the encoder counts as a failure, and nothing is written then.
bool SaveSheetPng(cairo_surface_t* page, const std::string& path) {
  const std::vector<uint8_t> png =
      EncodePng(SurfaceToRgba(page), cairo_image_surface_get_width(page),
                cairo_image_surface_get_height(page), 1);
  return !png.empty() && WriteFileBytes(path, png);
}

// Returns the number of pages, or -1 as soon as one cannot be saved; pages saved before that stay
// on disk. The pictures are only read and remain the caller's.
int WriteContactSheets(cairo_surface_t* const* pictures, const std::string& folder) {
  // Serves as both the count and the next file number, so moving a block below renumbers the
  // sheets.
  int pages = 0;
  cairo_t* cr = nullptr;
  // Glyphs at 4 x, then the cells at 2 x in two halves (normal and slowed).
  {
    cairo_surface_t* page = NewPage(1040, 1016, &cr);
    Label(cr, "glyphs 768-815", 8, 14);
    Checkerboard(cr, 8, 20, 1024, 192);
    // 256 x 48 source pixels fill the box at exactly 4 x, so the glyphs line up with the
    // checkerboard.
    Blit(cr, pictures[0], kGlyphOriginX, kGlyphOriginY, 256, 48, 8, 20, 1024, 192);
    Label(cr, "cells 1536-1791 (rows of 16)", 8, 232);
    Checkerboard(cr, 8, 240, 768, 768);
    Blit(cr, pictures[0], kCellOriginX, 0, 384, 384, 8, 240, 768, 768);
    // Each row of 16 cells is 48 pixels tall at 2 x; the 28 puts the baseline near the middle of
    // the row.
    for (int r = 0; r < 16; ++r) Label(cr, std::to_string(kSpriteCellBase + 16 * r), 784, 240 + 48 * r + 28);
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
    page = NewPage(1040, 800, &cr);
    Label(cr, "cells 1792-2047, the slowed set", 8, 14);
    Checkerboard(cr, 8, 20, 768, 768);
    // Starts 384 pixels down, which is 16 rows of 24, so this half begins at cell 256.
    Blit(cr, pictures[0], kCellOriginX, 384, 384, 384, 8, 20, 768, 768);
    for (int r = 0; r < 16; ++r) Label(cr, std::to_string(kSpriteCellBase + 256 + 16 * r), 784, 20 + 48 * r + 28);
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
  }
  // Every cut row, 8 x 7 tiles a page.
  const int cols = 8, rows = 7, tile = 128, label = 16;
  for (int first = 0; first < kSpriteCutRows; first += cols * rows) {
    cairo_surface_t* page = NewPage(cols * (tile + 4) + 4, rows * (tile + label + 4) + 4, &cr);
    // The second condition ends the last page early when fewer than 56 rows remain.
    for (int k = 0; k < cols * rows && first + k < kSpriteCutRows; ++k) {
      const SpriteCut& c = SpriteCutTable[first + k];
      // Each tile has a 16 pixel label strip above it and 4 pixels of spacing: k = 10 is column 2
      // of row 1, at 268, 152.
      const double x = 4 + (k % cols) * (tile + 4), y = 4 + (k / cols) * (tile + label + 4);
      Checkerboard(cr, x, y + label, tile, tile);
      char text[64];
      std::snprintf(text, sizeof text, "%d  %dx%d p%d", c.spriteId, c.width, c.height, c.picture);
      Label(cr, text, x + 2, y + 12);
      // A row whose picture number is out of range keeps its label and an empty checkerboard, so
      // it still shows up on the page.
      if (c.picture >= 0 && c.picture < kPictureCount) {
        Blit(cr, pictures[c.picture], c.x, c.y, c.width, c.height, x, y + label, tile, tile);
      }
    }
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
  }
  // The background rings: each area's strips stacked from the bottom, and every seam
  // where one strip meets the next at full size.
  static const int kRings[6][13] = {
      {3073, 3073}, {3077, 3077, 3076, 3076}, {3078, 3078},
      {3078, 3078, 3079, 3080, 3081, 3081, 3081, 3081, 3092, 3093, 3093},
      {3082, 3082}, {3084, 3084, 3085, 3086, 3087, 3086, 3087, 3088, 3089, 3090, 3091, 3091}};
  {
    const double k = 1.0 / 6;
    cairo_surface_t* page = NewPage(6 * 96 + 8, 1100, &cr);
    std::vector<std::pair<int, int>> seams;
    for (int a = 0; a < 6; ++a) {
      double y = 1090;
      Label(cr, "area " + std::to_string(a), 8 + a * 96, 14);
      // Shorter rings are filled up with zeros, so the first 0 ends a ring.
      for (int i = 0; i < 13 && kRings[a][i]; ++i) {
        const SpriteCut& c = CutOf(kRings[a][i]);
        // Blit takes the top edge, so y moves up by the strip's height before drawing; the first
        // strip ends at the bottom, at 1090.
        y -= c.height * k;
        Blit(cr, pictures[c.picture], c.x, c.y, c.width, c.height, 8 + a * 96, y, c.width * k, c.height * k);
        // Each pair holds the lower strip first and the upper one second. The first strip has
        // nothing below it and adds no seam.
        if (i > 0) seams.emplace_back(kRings[a][i - 1], kRings[a][i]);
      }
    }
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
    page = NewPage(700, static_cast<int>(seams.size()) * 72 + 8, &cr);
    for (size_t i = 0; i < seams.size(); ++i) {
      const SpriteCut& lower = CutOf(seams[i].first);
      const SpriteCut& upper = CutOf(seams[i].second);
      const double y = 4 + i * 72;
      // The last 32 rows of the upper strip end exactly where the first 32 rows of the lower one
      // begin, at y + 32. Box and source are the same size, so nothing is scaled and a mismatch
      // shows as it is.
      Blit(cr, pictures[upper.picture], upper.x, upper.y + upper.height - 32, 512, 32, 4, y, 512, 32);
      Blit(cr, pictures[lower.picture], lower.x, lower.y, 512, 32, 4, y + 32, 512, 32);
      Label(cr, std::to_string(seams[i].second) + " over " + std::to_string(seams[i].first), 524, y + 36);
    }
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
  }
  {
    // Bullets over every background: the first frames of the normal bullets over the
    // strip, and of the slowed set over the strip darkened by half.
    static const int kStrips[] = {3073, 3077, 3076, 3078, 3080, 3082, 3084, 3088};
    cairo_surface_t* page = NewPage(8 * 128 + 8, 2 * 300 + 40, &cr);
    for (int k = 0; k < 8; ++k) {
      const SpriteCut& c = CutOf(kStrips[k]);
      for (int dark = 0; dark < 2; ++dark) {
        const double x = 4 + k * 128, y = 20 + dark * 310;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, 124, 300);
        cairo_clip(cr);
        // Shows the strip from its pixel (190, 100) onwards in the corner of the panel.
        cairo_set_source_surface(cr, pictures[c.picture], x - c.x - 190, y - c.y - 100);
        cairo_paint(cr);
        // The shade goes on before the bullets, so it dims the strip alone.
        if (dark) {
          cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
          cairo_paint(cr);
        }
        for (int b = 0; b < 60; ++b) {  // the top half normal bullets, the lower the slowed set
          // Takes every fourth cell: b = 7 on the dark panel is cell 284, column 12 of row 17.
          const int cell = dark * 256 + b * 4;
          // Five bullets to a row make 12 rows of 24.5 pixels, 294 in all, which fits the 300
          // pixel panel.
          const double bx = x + 2 + (b % 5) * 24, by = y + 2 + (b / 5) * 24.5;
          // Shifts picture 0 so that the wanted cell lies at (bx, by); the rectangle then lets
          // only that cell through.
          cairo_set_source_surface(cr, pictures[0], bx - kCellOriginX - (cell % 16) * 24, by - (cell / 16) * 24);
          cairo_rectangle(cr, bx, by, 24, 24);
          cairo_fill(cr);
        }
        cairo_restore(cr);
      }
      Label(cr, std::to_string(kStrips[k]), 4 + k * 128, 14);
    }
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
  }
  {
    // Mock-ups: the title menu and a frame of play on an 800 x 600 screen.
    cairo_surface_t* page = NewPage(1608, 608, &cr);
    auto put = [&](int id, double x, double y, int angle, bool mirrored) {
      DrawCutSprite(cr, pictures, id, x, y, angle, mirrored);
    };
    // The left screen starts at (4, 4), and its coordinates add that offset by hand. The right one
    // translates instead, so its positions are plain screen coordinates.
    cairo_save(cr);
    cairo_rectangle(cr, 4, 4, 800, 600);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    put(2, 4 + 400, 4 + 300, 0, false);
    put(97, 4 + 400, 4 + 240, 0, false);
    put(1, 4 + 400, 4 + 240, 0, false);
    for (int k = 0; k < 7; ++k) put(10 + k, 4 + 400, 4 + 440 + 20 * k, 0, false);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 804, 4);
    cairo_rectangle(cr, 0, 0, 800, 600);
    cairo_clip(cr);
    // Drawn from back to front: the backdrop first, then the side panels, the readouts and the
    // sprites in play.
    put(3077, 400, 300, 0, false);
    put(3, 80, 300, 0, false);
    put(3, 720, 300, 0, true);
    put(64, 160 + 270, 8, 0, false);
    put(7, 160 + 200, 8, 0, false);
    put(6, 160 + 348, 8, 0, false);
    put(2086, 400, 160, 256, false);
    put(2087, 330, 160, 256, true);
    put(2087, 470, 160, 256, false);
    put(2051, 260, 260, 256, false);
    put(2051, 540, 240, 256, false);
    for (int k = 0; k < 24; ++k) {
      const double a = k * 2 * 3.14159265358979 / 24;
      // The 24 bullets spiral outwards, 15 degrees apart, from radius 90 to 228. k * 43 is close
      // to 1024 / 24 per step, so each is turned to nearly the angle at which it is placed. The id
      // varies row and column: k = 5 gives 1536 + 80 + 4 = 1620.
      put(1536 + 16 * (k % 16) + 4 * (k % 4), 400 + std::cos(a) * (90 + 6 * k), 160 + std::sin(a) * (90 + 6 * k), k * 43, false);
    }
    put(1024, 400, 500, 0, false);
    put(1522, 400, 460, 768, false);
    put(1522, 392, 430, 768, false);
    put(1522, 408, 430, 768, false);
    put(512, 300, 330, 0, false);
    put(33, 310, 320, 0, false);
    put(kGemBigSprite, 360, 380, 0, false);
    put(kGemSmallSprite, 420, 390, 0, false);
    cairo_restore(cr);
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
  }
  {
    cairo_surface_t* page = NewPage(1040, 780, &cr);
    DrawCompositions(cr, pictures);
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
  }
  // Runs last and adds its own page count; a negative result makes the whole call fail, even
  // though the pages above are already saved.
  const int screens = WriteScreenSheets(pictures, folder);
  return screens < 0 ? -1 : pages + screens;
}

}  // namespace picgen
