#include "tools/picgen/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/sprite_cut_table.h"
#include "tools/picgen/png_out.h"

namespace picgen {
namespace {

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

void Label(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 11);
  cairo_set_source_rgb(cr, 1, 1, 0.7);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Copies a rectangle of a picture into a box, scaled to fit (at most 4 x).
void Blit(cairo_t* cr, cairo_surface_t* picture, int sx, int sy, int sw, int sh, double bx,
          double by, double bw, double bh) {
  if (sw <= 0 || sh <= 0 || !picture) return;
  const double k = std::min({bw / sw, bh / sh, 4.0});
  cairo_save(cr);
  cairo_translate(cr, bx + (bw - sw * k) / 2, by + (bh - sh * k) / 2);
  cairo_scale(cr, k, k);
  cairo_rectangle(cr, 0, 0, sw, sh);
  cairo_clip(cr);
  cairo_set_source_surface(cr, picture, -sx, -sy);
  cairo_pattern_set_filter(cairo_get_source(cr), k >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool SavePage(cairo_surface_t* page, const std::string& folder, int number) {
  char name[64];
  std::snprintf(name, sizeof name, "/sheet%02d.png", number);
  const std::vector<uint8_t> png =
      EncodePng(SurfaceToRgba(page), cairo_image_surface_get_width(page),
                cairo_image_surface_get_height(page));
  return !png.empty() && WriteFileBytes(folder + name, png);
}

cairo_surface_t* NewPage(int w, int h, cairo_t** cr) {
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  *cr = cairo_create(page);
  cairo_set_source_rgb(*cr, 0.13, 0.13, 0.16);
  cairo_paint(*cr);
  return page;
}

}  // namespace

int WriteContactSheets(cairo_surface_t* const* pictures, const std::string& folder) {
  int pages = 0;
  cairo_t* cr = nullptr;
  // Glyphs at 4 x, then the cells at 2 x in two halves (normal and slowed).
  {
    cairo_surface_t* page = NewPage(1040, 1016, &cr);
    Label(cr, "glyphs 768-815", 8, 14);
    Checkerboard(cr, 8, 20, 1024, 192);
    Blit(cr, pictures[0], kGlyphOriginX, kGlyphOriginY, 256, 48, 8, 20, 1024, 192);
    Label(cr, "cells 1536-1791 (rows of 16)", 8, 232);
    Checkerboard(cr, 8, 240, 768, 768);
    Blit(cr, pictures[0], kCellOriginX, 0, 384, 384, 8, 240, 768, 768);
    for (int r = 0; r < 16; ++r) Label(cr, std::to_string(kSpriteCellBase + 16 * r), 784, 240 + 48 * r + 28);
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
    page = NewPage(1040, 800, &cr);
    Label(cr, "cells 1792-2047, the slowed set", 8, 14);
    Checkerboard(cr, 8, 20, 768, 768);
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
    for (int k = 0; k < cols * rows && first + k < kSpriteCutRows; ++k) {
      const SpriteCut& c = SpriteCutTable[first + k];
      const double x = 4 + (k % cols) * (tile + 4), y = 4 + (k / cols) * (tile + label + 4);
      Checkerboard(cr, x, y + label, tile, tile);
      char text[64];
      std::snprintf(text, sizeof text, "%d  %dx%d p%d", c.spriteId, c.width, c.height, c.picture);
      Label(cr, text, x + 2, y + 12);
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
      for (int i = 0; i < 13 && kRings[a][i]; ++i) {
        const SpriteCut& c = SpriteCutTable[FindSpriteCut(kRings[a][i])];
        y -= c.height * k;
        Blit(cr, pictures[c.picture], c.x, c.y, c.width, c.height, 8 + a * 96, y, c.width * k, c.height * k);
        if (i > 0) seams.emplace_back(kRings[a][i - 1], kRings[a][i]);
      }
    }
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
    page = NewPage(700, static_cast<int>(seams.size()) * 72 + 8, &cr);
    for (size_t i = 0; i < seams.size(); ++i) {
      const SpriteCut& lower = SpriteCutTable[FindSpriteCut(seams[i].first)];
      const SpriteCut& upper = SpriteCutTable[FindSpriteCut(seams[i].second)];
      const double y = 4 + i * 72;
      Blit(cr, pictures[upper.picture], upper.x, upper.y + upper.height - 32, 512, 32, 4, y, 512, 32);
      Blit(cr, pictures[lower.picture], lower.x, lower.y, 512, 32, 4, y + 32, 512, 32);
      Label(cr, std::to_string(seams[i].second) + " over " + std::to_string(seams[i].first), 524, y + 36);
    }
    cairo_destroy(cr);
    if (!SavePage(page, folder, pages++)) return -1;
    cairo_surface_destroy(page);
  }
  return pages;
}

}  // namespace picgen
