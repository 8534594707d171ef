// HUD pieces, menu and shop pictures, captions, scenes and the staff pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/picgen/art.h"
#include "tools/picgen/canvas.h"

namespace picgen {
namespace {

// Shared tints with channels from 0 to 1. Gold marks ornaments such as the stole, the stars and
// the caps of the hourglass; the ice blue goes on titles and the frames of the story panels.
const Rgb kGold = {1.0, 0.84, 0.45};
const Rgb kIce = {0.7, 0.9, 1.0};
const Rgb kNight = {0.08, 0.1, 0.22};

// Splits at the two characters backslash and n as they stand in the caption text, not at a real
// line feed, which is why the search moves on by 2. Empty text yields one empty line, so the
// result has at least one entry and Caption can divide by its size.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find("\\n", from);
    lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return lines;
    from = at + 2;
  }
}

// Splits a one-line text at the space nearest its middle ("" when it has none).
std::vector<std::string> SplitInTwo(const std::string& text) {
  // The positions are turned into int because a difference of unsigned sizes would wrap below
  // zero. The strict comparison keeps the earlier space on a tie: in "ab cde fg" the middle is 4,
  // the spaces at 2 and 6 are equally near, and the text splits at 2.
  size_t best = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') continue;
    if (best == std::string::npos || std::abs(static_cast<int>(i) - static_cast<int>(text.size() / 2)) <
                                         std::abs(static_cast<int>(best) - static_cast<int>(text.size() / 2))) {
      best = i;
    }
  }
  if (best == std::string::npos) return {};
  // The space itself is dropped. Without a space the result is an empty vector, and a caller has
  // to test for that before it uses the two halves.
  return {text.substr(0, best), text.substr(best + 1)};
}

// The caption of `id`, one line per "\n", filling the box; a long line in a tall box is
// set over two lines when that lets the text be larger.
void Caption(cairo_t* cr, int id, double x, double y, double w, double h, Rgb c, TextLook look) {
  std::vector<std::string> lines = Lines(CaptionOf(id));
  // Splitting is tried from a height of 24 up, so each half has at least 12 pixels. Text that
  // already carries its own line breaks is left as it is.
  if (lines.size() == 1 && h >= 24) {
    const std::vector<std::string> two = SplitInTwo(lines[0]);
    if (!two.empty()) {
      const double one = FitTextSize(cr, lines[0], w, h);
      // The smaller of the two sizes counts, since both halves must fit. The split is taken when
      // it gains more than 5%: if one line fits at 20, two lines must fit at more than 21.
      const double both = std::min(FitTextSize(cr, two[0], w, h / 2), FitTextSize(cr, two[1], w, h / 2));
      if (both > one * 1.05) lines = two;
    }
  }
  const double lh = h / lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    TextBox(cr, lines[i], x, y + lh * i, w, lh, c, look);
  }
}

// The spoken and written lines of the shop, the talk scene, the intros and the ending:
// one type for the whole family, bold 12 pixels set a little narrow, white on a dark
// edge, wrapped by words over as many 16-pixel rows as the box holds.
bool IsLineSprite(int id) { return (id >= 640 && id <= 668) || (id >= 707 && id <= 709); }

// The size in pixels before narrowing. The rows are 16 pixels apart, so a larger size also needs
// the 16 and the baseline offset in LineText changed.
constexpr double kLineSize = 12;
// Used both when measuring in LineWidth and when drawing in LineText. The two have to agree, or
// lines would wrap at the wrong place and sit off centre.
constexpr double kLineNarrow = 0.86;

// Measures with the font now set on the context, so LineText must choose face and size first. The
// result is the advance after narrowing, the width the text will take on screen.
double LineWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance * kLineNarrow;
}

void LineText(cairo_t* cr, int id, double w, double h) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, kLineSize);
  // Whole rows that fit, but at least one: a box 40 pixels high has two rows, one of 10 pixels
  // still has one.
  const int rows = std::max(1, static_cast<int>(h / 16));
  std::vector<std::string> lines;
  std::string line, word;
  // A word is handed on when a space arrives, so the added space makes sure the last word is not
  // lost.
  const std::string text = CaptionOf(id) + " ";
  for (char ch : text) {
    if (ch != ' ') {
      word += ch;
      continue;
    }
    const std::string joined = line.empty() ? word : line + " " + word;
    // A new row starts when the joined text is too wide and another row is still free. In the last
    // row the words keep piling up and are squeezed later, so no text is dropped. A single word
    // wider than the box also stays whole, because an empty line does not break.
    if (!line.empty() && LineWidth(cr, joined) > w - 4 && static_cast<int>(lines.size()) + 1 < rows) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    word.clear();
  }
  if (!line.empty()) lines.push_back(line);
  // Centres the block of rows: three rows in a box of 64 leave 16 pixels, so the first starts at
  // 8.
  const double top = (h - 16.0 * lines.size()) / 2;
  for (size_t k = 0; k < lines.size(); ++k) {
    const double width = LineWidth(cr, lines[k]);
    // Reports text that did not fit and then goes on: the line is still drawn, just narrower than
    // the rest of the family, so the caption can be shortened.
    if (width > w - 2) {
      std::fprintf(stderr, "picgen: line %d \"%s\" is %.0f pixels wide in a box of %.0f\n", id,
                   lines[k].c_str(), width, w);
    }
    cairo_save(cr);
    cairo_translate(cr, w / 2, top + 16.0 * k + 12.5);
    // A line that fits keeps the common 0.86; a wider one is pressed into w - 2. With a width of
    // 110 in a box of 100 the factor is 0.86 * 98 / 110, about 0.77. The floor of 1 keeps an empty
    // width from dividing by zero.
    cairo_scale(cr, std::min(kLineNarrow, kLineNarrow * (w - 2) / std::max(width, 1.0)), 1);
    // The width was measured after narrowing, so it is divided back to plain text units before
    // half of it is taken; the scale above then brings it to the right size on screen.
    cairo_move_to(cr, -width / kLineNarrow / 2, 0);
    cairo_text_path(cr, lines[k].c_str());
    // The matrix goes back before the stroke while the glyph path stays, so the dark edge is
    // equally thick on all sides instead of being narrowed with the letters.
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.6);
    SetColour(cr, {0.05, 0.05, 0.12}, 0.95);
    // The edge goes first and keeps the path for the white fill, which covers its inner half.
    // About 1.3 of the 2.6 pixels remain visible around each letter.
    cairo_stroke_preserve(cr);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Covers the whole box from top to bottom, so it has to come before anything else in a picture.
// The context holds its own reference to the pattern, and the one created here is released at the
// end.
void Gradient(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Stars(cairo_t* cr, double w, double h, int count, int seed) {
  for (int i = 0; i < count; ++i) {
    const double x = Hash(i, 1, seed) * w, y = Hash(i, 2, seed) * h;
    // Multiplying two hash values makes small stars common and big ones rare: two values of 0.5
    // give a radius of 0.85, while the largest possible needs both near 1.
    const double r = 0.5 + 1.4 * Hash(i, 3, seed) * Hash(i, 4, seed);
    Light(cr, x, y, r * 2.5, {0.85, 0.9, 1.0}, 0.7);
  }
}

// A ring of runes: the halo and the sigils.
void Sigil(cairo_t* cr, double cx, double cy, double r, Rgb c, int marks) {
  for (int ring = 0; ring < 3; ++ring) {
    // The three rings lie at r, 0.83 r and 0.66 r, each drawn with a thicker line and a wider glow
    // than the one outside it.
    const double rr = r * (1.0 - ring * 0.17);
    cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
    GlowPath(cr, c, 6 + 4 * ring, 0.6);
    cairo_set_line_width(cr, 1.5 + ring);
    SetColour(cr, Lighter(c, 0.5), 0.9);
    cairo_stroke(cr);
  }
  for (int k = 0; k < marks; ++k) {
    const double a = k * 2 * M_PI / marks;
    cairo_save(cr);
    // The marks sit at 0.915 r, halfway between the two outer rings, and are turned to point
    // outwards. The star drawn afterwards has a radius of 0.62 r, so it fits within the innermost
    // ring.
    cairo_translate(cr, cx + std::cos(a) * r * 0.915, cy + std::sin(a) * r * 0.915);
    cairo_rotate(cr, a);
    StarPath(cr, 0, 0, r * 0.05, r * 0.02, 4, 0);
    SetColour(cr, Lighter(c, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  StarPath(cr, cx, cy, r * 0.62, r * 0.5, 6, -M_PI / 2);
  GlowPath(cr, c, 8, 0.5);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Lighter(c, 0.4), 0.8);
  cairo_stroke(cr);
}

// The backdrop comes first and the ornaments follow on top. Bands and rivets use fixed pixel
// positions, while frame, edge and sigil follow w and h; a panel of another size would therefore
// need its fixed numbers checked.
void Panel(cairo_t* cr, double w, double h, Rgb c) {
  Gradient(cr, w, h, Darker(c, 0.55), Darker(c, 0.8));
  for (int i = 0; i < 12; ++i) {  // vertical bands of light
    cairo_rectangle(cr, 8 + i * 12, 0, 2, h);
    SetColour(cr, Lighter(c, 0.3), 0.05);
    cairo_fill(cr);
  }
  RoundRectPath(cr, 10, 10, w - 20, h - 20, 12);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Lighter(c, 0.25), 0.8);
  cairo_stroke(cr);
  cairo_rectangle(cr, w - 6, 0, 6, h);  // the edge against the playfield
  // The gradient's axis covers the strip of 6 pixels itself. If it ran from 0 to w, the strip
  // would show almost nothing but the end colour.
  cairo_pattern_t* g = cairo_pattern_create_linear(w - 6, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, Lighter(c, 0.2).r, Lighter(c, 0.2).g, Lighter(c, 0.2).b);
  cairo_pattern_add_color_stop_rgb(g, 1, Lighter(c, 0.7).r, Lighter(c, 0.7).g, Lighter(c, 0.7).b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A faint sigil high up: the doll panel and the next doll's portrait use the rest.
  Sigil(cr, w / 2, h * 0.16, w * 0.3, Darker(c, 0.1), 12);
  for (int k = 0; k < 6; ++k) {  // rivets
    cairo_arc(cr, 18, 40 + k * 100, 3, 0, 2 * M_PI);
    FillRound(cr, Lighter(c, 0.3), 18, 40 + k * 100, 3, 0.8);
  }
}

// A figure in a robe: the shop keepers.
void Keeper(cairo_t* cr, double w, double h, Rgb robe, Rgb glow, double alpha) {
  const double cx = w / 2;
  // The figure is first painted into a group of its own and then laid down once with the given
  // alpha. Fading each shape separately would let the robe show through the face and the stole.
  // Each push needs its pop, or later drawing would land in the group.
  cairo_push_group(cr);
  Light(cr, cx, h * 0.35, w * 0.45, glow, 0.35);
  cairo_move_to(cr, cx, h * 0.12);
  cairo_curve_to(cr, cx + w * 0.2, h * 0.12, cx + w * 0.22, h * 0.3, cx + w * 0.18, h * 0.34);
  cairo_curve_to(cr, cx + w * 0.38, h * 0.5, cx + w * 0.44, h * 0.9, cx + w * 0.42, h * 0.98);
  cairo_line_to(cr, cx - w * 0.42, h * 0.98);
  cairo_curve_to(cr, cx - w * 0.44, h * 0.9, cx - w * 0.38, h * 0.5, cx - w * 0.18, h * 0.34);
  cairo_curve_to(cr, cx - w * 0.22, h * 0.3, cx - w * 0.2, h * 0.12, cx, h * 0.12);
  cairo_close_path(cr);
  FillBody(cr, robe, 0, 0, w, h, 3);
  cairo_arc(cr, cx, h * 0.24, w * 0.1, 0, 2 * M_PI);  // the face in the hood
  FillRound(cr, {0.95, 0.88, 0.8}, cx, h * 0.24, w * 0.1, 1.5);
  // The step of 2 gives e = -1 and 1, one eye on each side of the centre line.
  for (int e = -1; e <= 1; e += 2) {
    cairo_arc(cr, cx + e * w * 0.035, h * 0.235, w * 0.012, 0, 2 * M_PI);
    SetColour(cr, {0.15, 0.1, 0.2});
    cairo_fill(cr);
  }
  const double p[] = {cx - w * 0.12, h * 0.4, cx + w * 0.12, h * 0.4, cx + w * 0.05, h * 0.9,
                      cx - w * 0.05, h * 0.9};
  PolyPath(cr, p, 4);  // the stole
  FillBody(cr, kGold, 0, h * 0.4, 0, h * 0.9, 1.5);
  const double lx = cx + w * 0.3, ly = h * 0.55;  // a lantern
  cairo_move_to(cr, cx + w * 0.2, h * 0.45);
  cairo_line_to(cr, lx, ly - w * 0.05);
  cairo_set_line_width(cr, 2);
  SetColour(cr, {0.3, 0.25, 0.2});
  cairo_stroke(cr);
  Orb(cr, lx, ly, w * 0.05, glow, 3.0);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// The map of the six areas: sea to the north-west, the land with its fields, forest,
// mountains and river, the harbour and fortress on the coast, her tower in the north-east.
// The area intro marks the route points on it.
void Map(cairo_t* cr, double w, double h) {
  // Coast, river, buildings and compass have fixed coordinates laid out for a picture of 480 by
  // 600; sea, grid and frame follow w and h. The order is back to front: sea, land, what grows on
  // the land, grid, buildings, compass and frame.
  Gradient(cr, w, h, {0.16, 0.26, 0.42}, {0.12, 0.2, 0.34});
  for (int k = 0; k < 40; ++k) {  // wave marks on the sea
    const double x = Hash(k, 1, 123) * w * 0.7, y = Hash(k, 2, 123) * h * 0.45;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 4, y - 3, x + 8, y - 3, x + 12, y);
  }
  cairo_set_line_width(cr, 1);
  SetColour(cr, {0.6, 0.75, 0.95}, 0.5);
  cairo_stroke(cr);
  const double coast[][2] = {{0, 600}, {0, 270}, {50, 236}, {100, 214}, {140, 170}, {180, 158},
                             {230, 150}, {262, 128}, {300, 134}, {350, 110}, {400, 90}, {480, 70},
                             {480, 600}};
  cairo_move_to(cr, coast[0][0], coast[0][1]);
  for (size_t i = 1; i < sizeof coast / sizeof coast[0]; ++i) {
    const double* p = coast[i - 1];
    const double* q = coast[i];
    // The control points lie a third and two thirds along in x, at the heights of the near and the
    // far end. From (0, 270) to (50, 236) they are about (16.7, 270) and (33.3, 236). The curve is
    // level at each coast point, so neighbouring pieces join without a kink.
    cairo_curve_to(cr, (2 * p[0] + q[0]) / 3, p[1], (p[0] + 2 * q[0]) / 3, q[1], q[0], q[1]);
  }
  cairo_close_path(cr);
  // The outline is spent by the fill below and is needed again as a clip, so a copy is kept until
  // the land is finished and then destroyed.
  cairo_path_t* land = cairo_copy_path(cr);
  GlowPath(cr, {0.7, 0.85, 1.0}, 10, 0.5);
  FillBody(cr, {0.55, 0.6, 0.48}, 0, 0, 0, h, 2.5);
  cairo_save(cr);
  cairo_append_path(cr, land);
  // From here to the restore, drawing is limited to the land. It trims trees and river at the
  // coast; the grid and the buildings come after the restore because they may reach over the sea.
  cairo_clip(cr);
  for (int k = 0; k < 30; ++k) {  // fields around the outskirts
    // Six columns and five rows: k = 29 gives column 5, row 4, at (230, 550). Steps of 22 and 20
    // around fields of 20 by 18 leave paths of 2 pixels between them.
    const double x = 120 + (k % 6) * 22, y = 470 + (k / 6) * 20;
    cairo_rectangle(cr, x, y, 20, 18);
    SetColour(cr, Hsv(60 + 30 * Hash(k, 1, 124), 0.35, 0.7));
    cairo_fill(cr);
  }
  for (int k = 0; k < 60; ++k) {  // the forest
    const double x = 70 + 120 * Hash(k, 2, 125), y = 280 + 120 * Hash(k, 3, 125);
    cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
    FillRound(cr, {0.25, 0.45, 0.25}, x, y, 7, 0.6);
  }
  for (int k = 0; k < 7; ++k) {  // mountains
    // The remainders by 2 and 3 break up the even row, so the peaks do not stand in a straight
    // line: k = 5 lies at (420, 276), k = 6 at (436, 300).
    const double x = 280 + 26 * k + 10 * (k % 2), y = 300 - 12 * (k % 3);
    const double m[] = {x - 18, y + 16, x, y - 18, x + 18, y + 16};
    PolyPath(cr, m, 3);
    FillBody(cr, {0.6, 0.55, 0.5}, x - 18, y - 18, x + 18, y + 16, 1.2);
  }
  cairo_move_to(cr, 300, 600);  // the river
  cairo_curve_to(cr, 260, 480, 330, 380, 250, 220);
  cairo_curve_to(cr, 230, 180, 240, 160, 236, 148);
  cairo_set_line_width(cr, 5);
  SetColour(cr, {0.3, 0.5, 0.75});
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_path_destroy(land);
  for (int k = 0; k < 24; ++k) {  // grid lines
    cairo_move_to(cr, 0, k * 25.0);
    cairo_line_to(cr, w, k * 25.0);
    cairo_move_to(cr, k * 25.0, 0);
    cairo_line_to(cr, k * 25.0, h);
  }
  // All grid lines are one path with one stroke, so crossings are no brighter than the lines,
  // which separate translucent strokes would make them.
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, {0.85, 0.9, 1.0}, 0.12);
  cairo_stroke(cr);
  cairo_rectangle(cr, 166, 124, 20, 14);  // the harbour's piers
  cairo_rectangle(cr, 262, 96, 24, 20);   // the fortress
  FillBody(cr, {0.5, 0.45, 0.45}, 0, 96, 0, 138, 1.5);
  const double t[] = {402, 150, 412, 88, 422, 150};  // her tower
  PolyPath(cr, t, 3);
  FillBody(cr, {0.55, 0.4, 0.7}, 402, 88, 422, 150, 1.5);
  Light(cr, 412, 92, 10, {1.0, 0.5, 0.8}, 0.8);
  StarPath(cr, 430, 540, 26, 6, 4, -M_PI / 2);  // compass
  FillBody(cr, {0.9, 0.85, 0.7}, 404, 514, 456, 566, 1.2);
  RoundRectPath(cr, 6, 6, w - 12, h - 12, 10);
  cairo_set_line_width(cr, 4);
  SetColour(cr, {0.85, 0.9, 1.0}, 0.6);
  cairo_stroke(cr);
}

// A small scene: sky, clouds and a sun; the dawn of the ending and the story panels.
void Scene(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, double sunX, double sunY, int seed) {
  // The sun's place is given in pixels, not as a share of the box. The clouds are drawn after it
  // and lie between 0.55 h and 0.95 h for hash values from 0 to 1, so a low sun is partly covered.
  // Their tint is taken from the lower sky colour to blend with the horizon.
  Gradient(cr, w, h, top, bottom);
  Light(cr, sunX, sunY, std::min(w, h) * 0.5, {1.0, 0.85, 0.55}, 0.8);
  for (int i = 0; i < 10; ++i) {
    const double x = Hash(i, 1, seed) * w, y = h * (0.55 + 0.4 * Hash(i, 2, seed));
    const double r = w * (0.08 + 0.1 * Hash(i, 3, seed));
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColour(cr, Mix(bottom, {1, 1, 1}, 0.35), 0.75);
    cairo_fill(cr);
  }
}

// A doll sprite drawn into a scene at (cx, cy), scaled and turned.
void SceneDoll(cairo_t* cr, int id, double cx, double cy, double scale, double turn) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn);
  cairo_scale(cr, scale, scale);
  // Applied to the sprite first, this puts the middle of the 32 by 48 cell at the origin, so
  // scaling and turning happen about the doll's centre and that centre lands on (cx, cy). At scale
  // 1.6 the doll covers about 51 by 77 pixels.
  cairo_translate(cr, -16, -24);
  cairo_rectangle(cr, 0, 0, 32, 48);
  // Keeps glows and other overhang of the sprite inside its own cell, as it would be if drawn
  // alone.
  cairo_clip(cr);
  DrawSpriteArt(cr, 32, 48, id);
  cairo_restore(cr);
}

// The four panels before area 3: a signal from the deep, the fleet lost, the last doll,
// and her dive.
void StoryPanel(cairo_t* cr, double w, double h, int k) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  // The panel takes up just part of the sprite's height; the clip keeps bubbles, glows and the
  // doll out of the caption area below.
  cairo_clip(cr);
  switch (k) {
    case 0:
      Gradient(cr, w, h, {0.05, 0.2, 0.3}, {0.0, 0.02, 0.06});
      for (int r = 1; r <= 4; ++r) {
        // With y pointing down, angles from pi to two pi are the upper half of the circle, so the
        // waves spread upwards from the source. Their strength falls from 0.72 to 0.18 with
        // distance.
        cairo_arc(cr, w / 2, h * 0.85, r * w * 0.12, M_PI, 2 * M_PI);
        GlowPath(cr, {0.4, 0.9, 1.0}, 6, 0.9 - r * 0.18);
        // GlowPath leaves the path in place, so it is cleared here; otherwise the next arc would
        // be joined to this one by a line.
        cairo_new_path(cr);
      }
      Orb(cr, w / 2, h * 0.85, 5, {0.5, 1.0, 0.9}, 3);
      for (int b = 0; b < 8; ++b) {
        cairo_arc(cr, w * Hash(b, 1, 669), h * Hash(b, 2, 669) * 0.7, 1.5 + 2 * Hash(b, 3, 669), 0, 2 * M_PI);
        cairo_set_line_width(cr, 1);
        SetColour(cr, {0.7, 0.9, 1.0}, 0.6);
        cairo_stroke(cr);
      }
      break;
    case 1:
      Gradient(cr, w, h, {0.04, 0.04, 0.12}, {0.15, 0.1, 0.2});
      for (int ship = 0; ship < 3; ++ship) {
        const double x = w * (0.2 + 0.3 * ship), y = h * (0.35 + 0.15 * (ship % 2));
        const double p[] = {x - 22, y, x + 22, y, x + 14, y + 9, x - 14, y + 9};
        PolyPath(cr, p, 4);
        SetColour(cr, {0.12, 0.12, 0.18});
        cairo_fill(cr);
        // The middle ship's light is much weaker than the others, 0.3 against 0.9.
        Light(cr, x + 8, y + 3, 4, {1.0, 0.2, 0.2}, ship == 1 ? 0.3 : 0.9);
      }
      Light(cr, w * 0.5, h * 0.5, 22, {1.0, 0.6, 0.3}, 0.8);
      break;
    case 2:
      Gradient(cr, w, h, {0.06, 0.05, 0.16}, {0.02, 0.02, 0.05});
      Stars(cr, w, h, 30, 671);
      Light(cr, w / 2, h / 2, w * 0.35, {0.6, 0.8, 1.0}, 0.5);
      SceneDoll(cr, 1024, w / 2, h / 2, 1.6, 0);
      break;
    default:
      Gradient(cr, w, h, {0.0, 0.05, 0.1}, {0.1, 0.35, 0.45});
      for (int l = 0; l < 9; ++l) {
        const double x = w * (0.1 + 0.1 * l);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h * (0.2 + 0.5 * Hash(l, 1, 672)));
      }
      cairo_set_line_width(cr, 1.2);
      SetColour(cr, {0.8, 0.95, 1.0}, 0.5);
      cairo_stroke(cr);
      // Half a turn puts the doll head down for the dive; the light streaks above were drawn first
      // and pass behind her.
      SceneDoll(cr, 1024, w / 2, h * 0.55, 1.4, M_PI);
      break;
  }
  cairo_restore(cr);
}

void Frame(cairo_t* cr, double w, double h, Rgb c) {
  // The inset of 1.5 is a little more than half the line width of 2.5, so the stroke is not cut
  // off at the edge of the box.
  RoundRectPath(cr, 1.5, 1.5, w - 3, h - 3, 6);
  cairo_set_line_width(cr, 2.5);
  SetColour(cr, c, 0.95);
  cairo_stroke(cr);
}

// The rim comes first, then a darker disc of 0.72 r to carry the white caption, which gets the
// middle 60% of the width and half the height.
void Badge(cairo_t* cr, double w, double h, int id, Rgb c) {
  const double r = std::min(w, h) / 2 - 2;
  StarPath(cr, w / 2, h / 2, r, r * 0.86, 12, 0);
  FillBody(cr, c, 0, 0, w, h, 1.5);
  cairo_arc(cr, w / 2, h / 2, r * 0.72, 0, 2 * M_PI);
  FillRound(cr, Darker(c, 0.5), w / 2, h / 2, r * 0.72, 1.0);
  Caption(cr, id, w * 0.2, h * 0.25, w * 0.6, h * 0.5, {1, 1, 1}, TextLook::Title);
}

}  // namespace

// Tries single ids first, then ranges, then falls back to plain caption text. It returns true once
// something was drawn, and false when an id has neither a picture here nor a caption. Pictures
// above the hasText test are drawn whether or not a caption exists.
bool DrawScreenArt(cairo_t* cr, double w, double h, int id) {
  const bool hasText = !CaptionOf(id).empty();
  switch (id) {
    case 1:  // title logo: the name between two swept wings
      Light(cr, w / 2, h / 2, w * 0.45, {0.5, 0.6, 1.0}, 0.35);
      for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // The origin is the middle of the logo, so a scale of -1 in x mirrors the right wing into
        // the left one. The feathers start 0.2 h apart, at -0.28 h, -0.08 h and 0.12 h.
        cairo_scale(cr, side, 1);
        for (int f = 0; f < 3; ++f) {  // three feathers a wing
          const double y0 = -h * 0.28 + f * h * 0.2;
          const double p[] = {w * 0.3, y0, w * 0.49, y0 - h * 0.2 + f * h * 0.08, w * 0.44, y0 + h * 0.1,
                              w * 0.3, y0 + h * 0.14};
          PolyPath(cr, p, 4);
          GlowPath(cr, {0.5, 0.6, 1.0}, 6, 0.5);
          FillBody(cr, Hsv(250 - f * 25, 0.55, 0.95), w * 0.3, -h / 2, w * 0.5, h / 2, 1.2);
        }
        cairo_restore(cr);
      }
      Caption(cr, id, w * 0.17, 2, w * 0.66, h - 4, {0.78, 0.85, 1.0}, TextLook::Title);
      StarPath(cr, w * 0.5, h * 0.12, 7, 1.5, 4, 0);
      SetColour(cr, {1, 1, 1});
      cairo_fill(cr);
      return true;
    case 2:
      Gradient(cr, w, h, {0.1, 0.12, 0.3}, {0.03, 0.03, 0.1});
      Stars(cr, w, h, 120, 2);
      Sigil(cr, w / 2, h / 2, w * 0.42, {0.35, 0.45, 0.9}, 16);
      return true;
    case 3: Panel(cr, w, h, {0.25, 0.35, 0.7}); return true;
    case 109: {  // time over: drawn mirrored on the right, so no writing, only an hourglass
      Panel(cr, w, h, {0.7, 0.15, 0.15});
      // The 3 pixels to the left make up for the bright edge of 6 pixels that Panel draws on the
      // right: the hourglass is centred in what remains.
      const double cx = w / 2 - 3, cy = h * 0.5, a = w * 0.26, b = w * 0.36;
      const double glass[] = {cx - a, cy - b, cx + a, cy - b, cx + 3, cy, cx + a, cy + b,
                              cx - a, cy + b, cx - 3, cy};
      PolyPath(cr, glass, 6);
      GlowPath(cr, {1.0, 0.5, 0.4}, 8, 0.6);
      FillBody(cr, {0.95, 0.75, 0.65}, cx - a, cy - b, cx + a, cy + b, 1.5);
      const double sand[] = {cx - a * 0.6, cy + b * 0.95, cx + a * 0.6, cy + b * 0.95, cx, cy + b * 0.35};
      PolyPath(cr, sand, 3);
      SetColour(cr, {0.55, 0.1, 0.1});
      cairo_fill(cr);
      for (int k = -1; k <= 1; k += 2) {  // the caps
        cairo_rectangle(cr, cx - a * 1.2, cy + k * b - 4, a * 2.4, 8);
        FillBody(cr, kGold, 0, cy + k * b - 4, 0, cy + k * b + 4, 1.0);
      }
      return true;
    }
    case 64:  // the gauge bezel: open inside, where the fill goes
      RoundRectPath(cr, 1, 1, w - 2, h - 2, 4);
      // This second rectangle inside the first becomes the opening under the even-odd rule, 100 by
      // 8 pixels starting at (6, 4). The rule is set back afterwards, because it would otherwise
      // stay on the context for later fills.
      RoundRectPath(cr, 6, 4, 100, 8, 1);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      FillBody(cr, {0.6, 0.65, 0.8}, 0, 0, 0, h, 1.0);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      return true;
    case 90:
      Gradient(cr, w, h, {0.05, 0.05, 0.12}, {0.1, 0.1, 0.25});
      Sigil(cr, w / 2, h * 0.42, h * 0.36, {0.5, 0.6, 1.0}, 12);
      TextBox(cr, CaptionOf(id), 6, h * 0.78, w - 12, h * 0.18, {1, 1, 1}, TextLook::Title);
      return true;
    case 96:  // a lost doll: a white-hot burst
      Light(cr, w / 2, h / 2, w / 2, {1.0, 0.7, 0.5}, 1.0);
      StarPath(cr, w / 2, h / 2, w * 0.48, w * 0.1, 8, 0.2);
      SetColour(cr, {1, 0.95, 0.85}, 0.9);
      cairo_fill(cr);
      return true;
    case 97:
      Sigil(cr, w / 2, h / 2, w * 0.46, {0.45, 0.75, 1.0}, 24);
      return true;
    case 105: {  // the shop: a warm hall with shelves of dolls
      Gradient(cr, w, h, {0.28, 0.16, 0.1}, {0.1, 0.05, 0.04});
      for (int s = 0; s < 4; ++s) {
        const double y = 120 + s * 120;
        cairo_rectangle(cr, 20, y, w - 40, 10);
        FillBody(cr, {0.55, 0.35, 0.2}, 0, y, 0, y + 10, 1);
        for (int k = 0; k < 7; ++k) {
          const double x = 50 + k * 62;
          cairo_arc(cr, x, y - 26, 8, 0, 2 * M_PI);
          // Shelf and place both shift the hue, by 20 and 50 degrees, so neighbours differ in
          // colour. The head and the body below use the same hue, with a slightly stronger and
          // darker tone for the body.
          FillRound(cr, Hsv(k * 50 + s * 20, 0.4, 0.8), x, y - 26, 8, 1);
          const double body[] = {x - 9, y, x, y - 20, x + 9, y};
          PolyPath(cr, body, 3);
          FillBody(cr, Hsv(k * 50 + s * 20, 0.5, 0.7), x, y - 20, x, y, 1);
        }
      }
      for (int k = 0; k < 3; ++k) Light(cr, 80 + k * 160, 40, 70, {1.0, 0.8, 0.5}, 0.5);
      return true;
    }
    case 121: Keeper(cr, w, h, {0.35, 0.3, 0.55}, {1.0, 0.8, 0.4}, 1.0); return true;
    case 126: Light(cr, w / 2, h / 2, w / 2, {0.6, 0.8, 1.0}, 0.9); Orb(cr, w / 2, h / 2, w * 0.12, kIce, 2.5); return true;
    case 127: Keeper(cr, w, h, {0.2, 0.2, 0.3}, {0.6, 0.8, 1.0}, 1.0); return true;
    case 123: Map(cr, w, h); return true;
    case 124: Orb(cr, w / 2, h / 2, w * 0.28, kGold); return true;
    case 128: Scene(cr, w, h, {0.2, 0.3, 0.6}, {0.9, 0.7, 0.6}, w * 0.7, h * 0.3, 128); return true;
    case 129: {  // the dolls flying home
      for (int k = 0; k < 5; ++k) {
        // The flock climbs to the upper right with a small zigzag: the heights are 150, 145, 100,
        // 95 and 50.
        const double x = 30 + k * 45, y = 150 - k * 25 + (k % 2) * 20;
        StarPath(cr, x, y, 10, 4, 4, 0);
        GlowPath(cr, Hsv(k * 60, 0.5, 1), 10, 0.8);
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
      }
      return true;
    }
    case 130: Orb(cr, w / 2, h / 2, w * 0.3, {1.0, 0.75, 0.4}, 1.6); return true;
    case 710: Scene(cr, w, h, {0.25, 0.3, 0.6}, {1.0, 0.7, 0.5}, w * 0.5, h * 0.7, 710); Frame(cr, w, h, kGold); return true;
    case 106:  // bomb ready over the doll
      Orb(cr, w / 2, h / 2, w * 0.3, {1.0, 0.4, 0.3});
      return true;
    case 107:
      RoundRectPath(cr, 2, 2, w - 4, h - 4, 8);
      GlowPath(cr, kGold, 8, 0.8);
      cairo_set_line_width(cr, 2);
      SetColour(cr, kGold);
      cairo_stroke(cr);
      return true;
    case 116: {  // "HELP" turned so it reads across once the game turns it a quarter
      cairo_save(cr);
      cairo_translate(cr, w / 2, h / 2);
      // After this quarter turn to the left the long direction of the text runs along h, which is
      // why plate and text box below use h as their width and w as their height, centred on the
      // origin.
      cairo_rotate(cr, -M_PI / 2);
      RoundRectPath(cr, -h / 2 + 2, -w / 2 + 3, h - 4, w - 6, 6);
      FillBody(cr, {1.0, 0.9, 0.3}, 0, -w / 2, 0, w / 2, 1.5);
      TextBox(cr, CaptionOf(id), -h / 2 + 4, -w / 2 + 4, h - 8, w - 8, {0.6, 0.1, 0.1}, TextLook::Plain);
      cairo_restore(cr);
      return true;
    }
    case 119: Sigil(cr, w / 2, h / 2, w * 0.44, {1.0, 0.5, 0.3}, 8); return true;
    default: break;
  }
  if (id >= 72 && id <= 76) {  // rising beams of light
    PaintBeam(cr, w, {0.6, 0.8, 1.0});
    return true;
  }
  if (id >= 101 && id <= 104) {
    // The hue drops by 40 degrees an id: 120, 80, 40 and 0, from green to red.
    Caption(cr, id, 0, 0, w, h, Hsv(120 - (id - 101) * 40, 0.6, 1), TextLook::Label);
    return true;
  }
  if (id >= 669 && id <= 672) {  // story panels before area 3
    // The picture gets the upper three quarters, and the frame the same size. The caption starts
    // at 0.77 h, just below the frame.
    StoryPanel(cr, w, h * 0.75, id - 669);
    Frame(cr, w, h * 0.75, kIce);
    Caption(cr, id, 2, h * 0.77, w - 4, h * 0.22, {1, 1, 1}, TextLook::Message);
    return true;
  }
  if (id >= 685 && id <= 689) {
    Badge(cr, w, h, id, Hsv(30 + (id - 685) * 60, 0.6, 0.9));
    return true;
  }
  if (id >= 692 && id <= 701) {
    // The hue is the id times 37, far beyond a full circle, so this relies on Hsv wrapping it: 692
    // gives 25604, which is 44 degrees, and each next id moves on by 37.
    Badge(cr, w, h, id, Hsv(id * 37, 0.5, 0.8));
    StarPath(cr, w / 2, h / 2, std::min(w, h) * 0.25, std::min(w, h) * 0.1, 5, -M_PI / 2);
    SetColour(cr, kGold);
    cairo_fill(cr);
    return true;
  }
  if (id >= 702 && id <= 706) {  // staff pictures: credits of the project
    Light(cr, w / 2, h / 2, w * 0.6, {0.5, 0.6, 1.0}, 0.25);
    Caption(cr, id, 2, 4, w - 4, h - 8, id == 702 ? kIce : Rgb{1, 1, 1},
            id == 702 ? TextLook::Title : TextLook::Message);
    return true;
  }
  // From here on a picture consists of its caption, so an id without one is refused and the caller
  // learns that nothing was drawn.
  if (!hasText) return false;
  // Has to come before the general case at the end, which would fit every line to its box and give
  // the spoken lines different sizes.
  if (IsLineSprite(id)) {
    LineText(cr, id, w, h);
    return true;
  }
  if (id >= 10 && id <= 16) {
    // Title menu items: all but the chosen one are drawn at a quarter alpha over the
    // portrait wall, so each stands on its own dark plate in pale gold with a heavy edge.
    RoundRectPath(cr, 0.5, 0.5, w - 1, h - 1, h / 2 - 1);
    SetColour(cr, {0.02, 0.01, 0.06}, 0.92);
    cairo_fill(cr);
    const std::string text = CaptionOf(id);
    // The cap of 14 gives the items one common size as long as they fit; a long one alone becomes
    // smaller. The height is passed as h + 2, so the width usually decides before the plate's low
    // height does.
    const double size = std::min(14.0, FitTextSize(cr, text, w - 10, h + 2));
    TextAt(cr, text, w / 2, h / 2, size, Lighter(kGold, 0.65), 1.6);
    return true;
  }
  // Every other picture with a caption: a word or a line of text.
  TextLook look = TextLook::Message;
  Rgb c = {1, 1, 1};
  if (id >= 10 && id <= 16) look = TextLook::Menu, c = kGold;
  if ((id >= 673 && id <= 684) || id == 691 || id == 1 || id == 93 || id == 81 || id == 82) {
    look = TextLook::Title, c = kIce;
  }
  // The labels come after the title test, and the ranges do not overlap, so neither setting undoes
  // the other.
  if (id >= 6 && id <= 9) look = TextLook::Label, c = {0.85, 0.95, 1.0};
  Caption(cr, id, 0, 0, w, h, c, look);
  return true;
}

}  // namespace picgen
