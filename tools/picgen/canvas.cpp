/*
 * Paints colours, shaded shapes, glows and fitted text on a cairo context. The path helpers only
 * add to the current path, and a fill helper called after them paints and consumes it; GlowPath
 * keeps the path, so it can run before the fill. TextBox works the same way: it finds a size with
 * FitTextSize, lays the letters down as a path, then paints glow, edge and face on top of one
 * another. Hash and Noise use no cairo state and give the same result for the same arguments.
 */
#include "tools/picgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace picgen {

// The double fmod folds negative hues into the circle: -30 becomes 330, or 5.5 sixths, so the
// default case returns sector 5 with f at 0.5. Saturation and value are meant to be 0 to 1 and are
// not clamped.
Rgb Hsv(double h, double s, double v) {
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
  const int i = static_cast<int>(h);
  const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

void SetColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A width of 10 gives strokes 10, 8, 6, 4 and 2 wide, with 0.12 to 0.264 of the given alpha; their
// overlap makes the middle brightest. The path is not part of the state cairo saves, so the
// restore brings back the line settings and colour but leaves the path.
void GlowPath(cairo_t* cr, Rgb c, double width, double alpha) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const int steps = 5;
  for (int i = 0; i < steps; ++i) {
    const double k = 1.0 - static_cast<double>(i) / steps;
    cairo_set_line_width(cr, std::max(0.5, width * k));
    SetColour(cr, c, alpha * (0.12 + 0.18 * i / steps));
    cairo_stroke_preserve(cr);
  }
  cairo_restore(cr);
}

namespace {

// Fills the path with a light-to-dark gradient on `g`, then the dark outline.
void FillShaded(cairo_t* cr, cairo_pattern_t* g, Rgb base, double lightMix, double outline) {
  const Rgb hi = Lighter(base, lightMix), lo = Darker(base, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 0.0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The pattern is owned here: callers pass a fresh one, and the context holds its own reference
  // while it is the source.
  cairo_pattern_destroy(g);
  if (outline > 0) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outline);
    SetColour(cr, Darker(base, 0.75), 0.95);
    cairo_stroke(cr);
  } else {
    // The fill preserved the path, so without a stroke it must be cleared here or the next shape
    // would be added to it.
    cairo_new_path(cr);
  }
}

}  // namespace

void FillBody(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1,
              double outline) {
  FillShaded(cr, cairo_pattern_create_linear(x0, y0, x1, y1), base, 0.45, outline);
}

// The small inner circle sits up and left of the centre, which puts the highlight there. The outer
// one reaches 5 percent past the radius, so a circle of that radius ends just short of the darkest
// stop.
void FillRound(cairo_t* cr, Rgb base, double cx, double cy, double radius, double outline) {
  FillShaded(cr,
             cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.35, radius * 0.05,
                                         cx, cy, radius * 1.05),
             base, 0.6, outline);
}

// Expects an empty path: cairo_arc would draw a line from an existing current point, and the fill
// would take in the old shape.
void Light(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.4, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Orb(cairo_t* cr, double cx, double cy, double radius, Rgb c, double haloScale) {
  Light(cr, cx, cy, radius * haloScale, c, 0.55);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  const Rgb rim = Darker(c, 0.2);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.35, Lighter(c, 0.6).r, Lighter(c, 0.6).g,
                                   Lighter(c, 0.6).b);
  cairo_pattern_add_color_stop_rgb(g, 0.8, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, rim.r, rim.g, rim.b);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, std::max(0.8, radius * 0.12));
  SetColour(cr, Darker(c, 0.7), 0.9);
  cairo_stroke(cr);
}

// cairo_paint covers the whole clip region, so the caller must have clipped to the box; the
// gradient varies along x alone, so no height is needed.
void PaintBeam(cairo_t* cr, double w, Rgb c) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.3, c.r, c.g, c.b, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1.0, 1.0, 1.0, 1.0);
  cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// points counts pairs, so xy holds twice as many numbers; the first pair is read in any case.
void PolyPath(cairo_t* cr, const double* xy, int points) {
  cairo_move_to(cr, xy[0], xy[1]);
  for (int i = 1; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 20 x 10 box with r 8 is drawn with r 5.
  r = std::min(r, std::min(w, h) / 2);
  // Stops cairo from joining an earlier current point to the first corner. The straight sides need
  // no calls, as each arc is joined to the end of the one before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Outer and inner corners alternate: 5 points give 10 corners, 36 degrees apart. Rotation 0 puts
// the first outer corner to the right of the centre.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
  for (int i = 0; i < points * 2; ++i) {
    const double a = rotation + M_PI * i / points;
    const double r = (i % 2 == 0) ? outer : inner;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

namespace {

void SelectFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

void TextPathCentred(cairo_t* cr, const std::string& text, double cx, double cy) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Subtracting the bearings centres the ink rather than the text origin: width 40 and bearing 2
  // around cx 100 start the text at 78, so the ink spans 80 to 120. The font must be selected
  // before this is called.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
}

}  // namespace

void TextAt(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb c,
            double edge) {
  cairo_save(cr);
  SelectFont(cr, size);
  TextPathCentred(cr, text, cx, cy);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (edge > 0) {
    // Half of the stroke falls inside the letters and is covered by the fill, so twice the edge
    // leaves the wanted width visible.
    cairo_set_line_width(cr, edge * 2);
    SetColour(cr, Darker(c, 0.85), 0.95);
    cairo_stroke_preserve(cr);
  }
  SetColour(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Shrinks the size by 6 percent a step until the text, its edge and a small margin fit. At size 20
// the edge is 1.8, so the text may be at most w - 5.6 wide. The search also stops once the size is
// below 5, which ends the loop for tiny boxes but lets the text overflow them.
double FitTextSize(cairo_t* cr, const std::string& text, double w, double h, double maxSize,
                   bool withEdge) {
  double size = maxSize > 0 ? maxSize : h * 0.8;
  cairo_save(cr);
  for (;;) {
    const double edge = withEdge ? std::max(1.0, size * 0.09) : 0.0;
    SelectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if ((e.width + 2 * edge + 2 <= w && e.height + 2 * edge + 1 <= h) || size < 5) break;
    size *= 0.94;
  }
  cairo_restore(cr);
  return size;
}

double FitTextSize(cairo_t* cr, const std::string& text, double w, double h) {
  return FitTextSize(cr, text, w, h, 0, true);
}

void TextBox(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
             Rgb c, TextLook look, double maxSize) {
  if (text.empty()) return;
  cairo_save(cr);
  const double size = FitTextSize(cr, text, w, h, maxSize, look != TextLook::Plain);
  // Must match the edge formula in FitTextSize, or the stroke would outgrow the room reserved for
  // it.
  const double edge = look == TextLook::Plain ? 0.0 : std::max(1.0, size * 0.09);
  SelectFont(cr, size);
  const double cx = x + w / 2, cy = y + h / 2;
  TextPathCentred(cr, text, cx, cy);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Glow, edge and face share one path, so the first two must preserve it and the face, painted
  // last, consumes it.
  if (look == TextLook::Title) GlowPath(cr, Lighter(c, 0.3), size * 0.5, 0.8);
  if (edge > 0) {
    cairo_set_line_width(cr, edge * 2);
    SetColour(cr, Darker(c, 0.85), 0.95);
    cairo_stroke_preserve(cr);
  }
  if (look == TextLook::Title || look == TextLook::Menu) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - size * 0.5, 0, cy + size * 0.5);
    const Rgb hi = Lighter(c, 0.7), lo = Darker(c, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  } else {
    SetColour(cr, c);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The unsigned casts make negative coordinates and overflow wrap in a defined way. Keeping 24 bits
// and dividing by 2 to the 24th holds the result below 1.
double Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Blends the hashes of the four surrounding grid points with smoothstep weights, so the slope is
// zero at grid points and no creases show. floor, unlike a plain cast, keeps fx and fy in 0 to 1
// for negative coordinates.
double Noise(double x, double y, int periodX, int periodY, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int ix, int iy) {
    // The second modulo handles negative indices: with period 4, -1 becomes 3. Column 4 becomes 0,
    // so x = 3.5 blends columns 3 and 0 and the pattern tiles. A period of 0 or less turns
    // wrapping off.
    if (periodX > 0) ix = ((ix % periodX) + periodX) % periodX;
    if (periodY > 0) iy = ((iy % periodY) + periodY) % periodY;
    return Hash(ix, iy, seed);
  };
  const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace picgen
