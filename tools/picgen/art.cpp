// Sprite dispatch, the bitmap-font glyphs and the fallback emblem.
#include "tools/picgen/art.h"

#include <cmath>
#include <string>

#include "tools/picgen/canvas.h"

namespace picgen {

void DrawGlyph(cairo_t* cr, int character) {
  // The slot of "?" holds the minus sign the numbers use, and the slot of "\" the percent
  // sign the screens put after their ratios (sprite 812).
  std::string text(1, static_cast<char>(character));
  if (character == '?') text = "-";
  if (character == '\\') text = "%";
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, character == '_' ? 14.0 : 14.5);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  double sx = 1.0;
  if (e.width > 12.5) sx = 12.5 / e.width;  // wide letters (M, W, @) keep to the cell
  // Text advances 11 pixels a letter but only 5 after an "I", so the I stands
  // left of the cell's centre, between its neighbours.
  cairo_translate(cr, character == 'I' ? 5.5 : 8, 8);
  cairo_scale(cr, sx, 1.0);
  double y = -e.height / 2 - e.y_bearing;
  if (character == '_') y = 6.5 - e.y_bearing - e.height;
  cairo_move_to(cr, -e.width / 2 - e.x_bearing, y);
  cairo_text_path(cr, text.c_str());
  cairo_restore(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2.2);
  cairo_set_source_rgba(cr, 0.05, 0.05, 0.1, 0.9);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

namespace {

// A sprite no family draws: a framed emblem with its caption, so it still reads.
void DrawEmblem(cairo_t* cr, double w, double h, int id) {
  const Rgb c = Hsv(id * 47.0, 0.5, 0.85);
  RoundRectPath(cr, 1.5, 1.5, w - 3, h - 3, std::min(w, h) * 0.2);
  FillBody(cr, Darker(c, 0.3), 0, 0, 0, h, 1.5);
  const std::string& caption = CaptionOf(id);
  if (!caption.empty()) {
    TextBox(cr, caption, 3, 2, w - 6, h - 4, {1, 1, 1}, TextLook::Label);
  } else {
    StarPath(cr, w / 2, h / 2, std::min(w, h) * 0.35, std::min(w, h) * 0.15, 6, 0);
    FillBody(cr, Lighter(c, 0.3), 0, 0, w, h, 1.0);
  }
}

}  // namespace

void DrawSpriteArt(cairo_t* cr, double w, double h, int id) {
  if (w <= 0 || h <= 0) return;
  if (DrawShotArt(cr, w, h, id)) return;
  if (DrawDollArt(cr, w, h, id)) return;
  if (DrawEnemyArt(cr, w, h, id)) return;
  if (DrawBackgroundArt(cr, w, h, id)) return;
  if (DrawScreenArt(cr, w, h, id)) return;
  DrawEmblem(cr, w, h, id);
}

}  // namespace picgen
