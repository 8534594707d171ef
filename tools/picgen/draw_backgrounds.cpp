// The scrolling background strips. They tile vertically as a ring: every strip is a
// ground texture that repeats every 512 rows, with features of its own that fade out
// towards its top and bottom edges (and its middle for 3080, whose upper half is 3081).
// A strip that leads from one ground to another (3079, 3085) blends between them, so any
// strip of a chain may follow any other of the same ground.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/picgen/art.h"
#include "tools/picgen/canvas.h"

namespace picgen {
namespace {

enum class Ground { Fields, Forest, Water, Fortress, Space, Storm, Tower };

constexpr int kPeriod = 512;

double Fbm(double x, double y, double cell, int seed) {
  double sum = 0, amp = 0.5, total = 0;
  for (int o = 0; o < 4; ++o) {
    const int per = static_cast<int>(kPeriod / cell);
    sum += amp * Noise(x / cell, y / cell, 0, per, seed + o);
    total += amp;
    amp *= 0.5;
    cell /= 2;
  }
  return sum / total;
}

double Smooth(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The ground at (x, y); y wraps with the period, so every strip's edges agree.
Rgb GroundAt(Ground g, double x, double y) {
  const double yy = std::fmod(std::fmod(y, kPeriod) + kPeriod, kPeriod);
  switch (g) {
    case Ground::Fields: {
      const int cx = static_cast<int>(std::floor(x / 72)), cy = static_cast<int>(yy / 64);
      const double pick = Hash(cx, cy % (kPeriod / 64), 11);
      static const Rgb kField[5] = {{0.36, 0.46, 0.24}, {0.5, 0.48, 0.26}, {0.3, 0.4, 0.28},
                                    {0.55, 0.5, 0.32}, {0.4, 0.44, 0.22}};
      Rgb c = kField[static_cast<int>(pick * 5)];
      const double n = Fbm(x, yy, 64, 3);
      c = Mix(c, Darker(c, 0.3), n * 0.6);
      const double fx = std::fmod(x, 72.0), fy = std::fmod(yy, 64.0);
      if (fx < 3 || fy < 3) c = Darker(c, 0.35);  // hedges between the fields
      if (std::fmod(fx + fy * 0.3, 9.0) < 1.0) c = Lighter(c, 0.06);  // furrows
      const double river = 150 + 70 * std::sin(yy * 2 * M_PI / kPeriod) - x;
      if (std::fabs(river) < 13) c = Mix({0.16, 0.3, 0.4}, {0.24, 0.42, 0.52}, 1 - std::fabs(river) / 13);
      return c;
    }
    case Ground::Forest: {
      const double n = Fbm(x, yy, 64, 21);
      const double crowns = Noise(x / 16, yy / 16, 0, kPeriod / 16, 22);
      Rgb c = Mix({0.08, 0.2, 0.12}, {0.2, 0.36, 0.18}, n);
      c = Mix(c, Lighter(c, 0.15), crowns > 0.6 ? (crowns - 0.6) * 2 : 0);
      static const double kPipes[3] = {70, 300, 430};
      for (double px : kPipes) {
        const double d = std::fabs(x - px);
        if (d < 6) c = Mix({0.5, 0.5, 0.52}, {0.22, 0.22, 0.25}, d / 6);
      }
      return c;
    }
    case Ground::Water: {
      const double n = Fbm(x, yy, 128, 31);
      const double wave = std::sin(x * 0.05 + yy * (2 * M_PI * 9 / kPeriod) + n * 6.0);
      Rgb c = Mix({0.05, 0.16, 0.3}, {0.1, 0.3, 0.45}, n);
      if (wave > 0.93) c = Lighter(c, 0.25);
      return c;
    }
    case Ground::Fortress: {
      const int tx = static_cast<int>(std::floor(x / 64)), ty = static_cast<int>(yy / 64);
      const double fx = std::fmod(x, 64.0), fy = std::fmod(yy, 64.0);
      Rgb c = Mix({0.2, 0.17, 0.17}, {0.32, 0.26, 0.24}, Hash(tx, ty % 8, 41));
      c = Mix(c, Darker(c, 0.4), Fbm(x, yy, 32, 42) * 0.7);
      if (fx < 2 || fy < 2) c = Darker(c, 0.5);
      if (fx > 60 || fy > 60) c = Lighter(c, 0.12);
      if (std::hypot(fx - 8, fy - 8) < 2.2 || std::hypot(fx - 56, fy - 56) < 2.2) c = Lighter(c, 0.3);
      // Two conduits run the length of the fortress, glowing faintly.
      for (double cx : {96.0, 416.0}) {
        const double d = std::fabs(x - cx);
        if (d < 10) c = Mix(c, {0.2, 0.2, 0.22}, 0.8);
        if (d < 3) c = Mix(c, {1.0, 0.5, 0.2}, 0.5 * (1 - d / 3) * (0.7 + 0.3 * std::sin(yy * 2 * M_PI / 64)));
      }
      return c;
    }
    case Ground::Space: {
      Rgb c = Mix({0.01, 0.01, 0.05}, {0.08, 0.03, 0.14}, Fbm(x, yy, 128, 51));
      // Stars: a few cells of 8 hold a star at their centre, fading over two pixels.
      const int sx = static_cast<int>(x / 8), sy = static_cast<int>(yy / 8);
      const double s = Hash(sx, sy % (kPeriod / 8), 52);
      if (s > 0.985) {
        const double d = std::hypot(std::fmod(x, 8.0) - 4, std::fmod(yy, 8.0) - 4);
        c = Lighter(c, std::max(0.0, 1 - d / 2.2) * (0.5 + 30 * (s - 0.985)));
      }
      return c;
    }
    case Ground::Storm: {
      const double n = Fbm(x, yy, 128, 61);
      return Mix({0.08, 0.06, 0.14}, {0.28, 0.24, 0.36}, Smooth(0.3, 0.8, n));
    }
    case Ground::Tower: {
      const Rgb sky = GroundAt(Ground::Storm, x, y);
      const double d = std::fabs(x - 256);
      if (d > 150) return sky;
      // The tower's shaft: stone courses, a lit seam down its middle, windows.
      const double courses = std::fmod(yy, 32.0);
      Rgb c = Mix({0.28, 0.24, 0.32}, {0.42, 0.38, 0.46}, 1 - d / 150);
      if (courses < 2) c = Darker(c, 0.4);
      if (d < 6) c = Mix(c, {0.9, 0.75, 0.5}, 0.6 * (1 - d / 6));
      const double wy = std::fmod(yy, 128.0), wx = std::fmod(d, 60.0);
      if (wy > 40 && wy < 72 && wx > 24 && wx < 40 && d > 20) c = {0.95, 0.8, 0.45};
      if (d > 144) c = Darker(c, 0.5);  // the edge of the shaft
      return c;
    }
  }
  return {0, 0, 0};
}

struct Strip {
  int id;
  Ground bottom, top;  // a leading strip blends from its bottom ground to its top ground
  int seed;
};

const Strip kStrips[] = {
    {3073, Ground::Fields, Ground::Fields, 1},      {3076, Ground::Forest, Ground::Forest, 2},
    {3077, Ground::Forest, Ground::Forest, 3},      {3078, Ground::Water, Ground::Water, 4},
    {3079, Ground::Water, Ground::Fortress, 5},     {3080, Ground::Fortress, Ground::Fortress, 6},
    {3082, Ground::Space, Ground::Space, 7},        {3083, Ground::Space, Ground::Space, 8},
    {3084, Ground::Storm, Ground::Storm, 9},        {3085, Ground::Storm, Ground::Tower, 10},
    {3086, Ground::Tower, Ground::Tower, 11},       {3087, Ground::Tower, Ground::Tower, 12},
    {3088, Ground::Tower, Ground::Tower, 13},       {3089, Ground::Tower, Ground::Tower, 14},
    {3090, Ground::Tower, Ground::Tower, 15},       {3091, Ground::Tower, Ground::Tower, 16},
    {3092, Ground::Fortress, Ground::Fortress, 17}, {3093, Ground::Fortress, Ground::Fortress, 18},
};

// How much of the strip's own features show at row y: none at the edges.
double FeatureMask(int id, double y, double h) {
  double m = Smooth(0, 48, y) * Smooth(0, 48, h - y);
  if (id == 3080) m *= Smooth(0, 48, std::fabs(y - 512));
  return m;
}

// A gear half sunk in the canopy: dim and flat, so it never reads as an enemy.
void Gear(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  cairo_push_group(cr);
  StarPath(cr, cx, cy, r, r * 0.82, 14, 0.1);
  cairo_arc_negative(cr, cx, cy, r * 0.35, 2 * M_PI, 0);
  FillBody(cr, c, cx - r, cy - r, cx + r, cy + r, 1);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
}

// One quarter of a space strip, from row y0: a red nebula with a ringed planet,
// a blue star cluster, a band of dust with a moon, a violet cloud of stars.
void SpaceQuarter(cairo_t* cr, const Strip& s, double w, double qh, int q, double y0) {
  auto rnd = [&](int k, int j) { return Hash(k + 40 * q, j, s.seed * 31 + 9); };
  static const double kHue[4] = {350, 210, 40, 280};
  for (int k = 0; k < 4; ++k) {
    Light(cr, rnd(k, 1) * w, y0 + (0.2 + 0.6 * rnd(k, 2)) * qh, 70 + 60 * rnd(k, 3),
          Hsv(kHue[q] + 30 * rnd(k, 4), 0.7, 0.8), 0.3);
  }
  const int stars = q == 1 || q == 3 ? 60 : 18;
  for (int k = 0; k < stars; ++k) {
    const double spread = q == 1 ? 0.25 : 0.5;
    const double x = w * (0.5 + (rnd(k, 5) - 0.5) * (q == 1 ? 0.8 : 1.0));
    const double y = y0 + qh * (0.5 + (rnd(k, 6) - 0.5) * 2 * spread);
    const double r = 0.8 + 1.6 * rnd(k, 7);
    Light(cr, x, y, r * 3, Hsv(kHue[q], 0.3, 1.0), 0.6);
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
  }
  const double px = (0.2 + 0.6 * rnd(9, 1)) * w, py = y0 + qh / 2;
  if (q == 0) {  // the ringed planet
    cairo_arc(cr, px, py, 46, 0, 2 * M_PI);
    FillRound(cr, {0.85, 0.5, 0.35}, px - 14, py - 14, 46, 0);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, 1.0, 0.3);
    cairo_arc(cr, 0, 0, 80, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 5);
    SetColour(cr, {0.95, 0.85, 0.6}, 0.7);
    cairo_stroke(cr);
  } else if (q == 2) {  // a small grey moon behind the dust
    cairo_arc(cr, px, py, 26, 0, 2 * M_PI);
    FillRound(cr, {0.75, 0.75, 0.8}, px - 8, py - 8, 26, 0);
  }
}

// The features of one strip, drawn over its ground.
void Features(cairo_t* cr, const Strip& s, double w, double h) {
  auto rnd = [&](int k, int j) { return Hash(k, j, s.seed * 31 + 7); };
  switch (s.id) {
    case 3073: {  // farmsteads and cloud shadows (the river runs in the ground)
      for (int k = 0; k < 10; ++k) {
        const double x = rnd(k, 1) * w, y = rnd(k, 2) * h;
        cairo_rectangle(cr, x, y, 18, 12);
        FillBody(cr, {0.6, 0.35, 0.25}, x, y, x, y + 12, 1);
      }
      for (int k = 0; k < 7; ++k) Light(cr, rnd(k, 3) * w, rnd(k, 4) * h, 90, {0, 0, 0}, 0.35);
      return;
    }
    case 3077:
    case 3076: {  // gears in the forest; 3076 holds a landing pad
      for (int k = 0; k < 6; ++k) {
        Gear(cr, rnd(k, 1) * w, rnd(k, 2) * h, 24 + 30 * rnd(k, 3), {0.2, 0.24, 0.17});
      }
      if (s.id == 3076) {
        StarPath(cr, w / 2, h / 2, 200, 200, 6, 0);  // a hexagonal pad
        FillBody(cr, {0.35, 0.37, 0.4}, 0, h / 2 - 200, 0, h / 2 + 200, 3);
        StarPath(cr, w / 2, h / 2, 150, 150, 6, 0);
        cairo_set_line_width(cr, 8);
        SetColour(cr, {0.8, 0.65, 0.2}, 0.8);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
          Light(cr, w / 2 + 180 * std::cos(k * M_PI / 3), h / 2 + 180 * std::sin(k * M_PI / 3),
                12, {1.0, 0.4, 0.3}, 0.9);
        }
      }
      return;
    }
    case 3078: {  // piers and moored boats
      for (int k = 0; k < 3; ++k) {
        const double y = 120 + k * 340, x0 = k % 2 ? w - 220 : 0;
        cairo_rectangle(cr, x0, y, 220, 26);
        FillBody(cr, {0.4, 0.35, 0.3}, 0, y, 0, y + 26, 2);
        for (int b = 0; b < 3; ++b) {
          const double bx = x0 + 30 + b * 60, by = y + 40;
          const double hull[] = {bx, by, bx + 36, by, bx + 30, by + 14, bx + 6, by + 14};
          PolyPath(cr, hull, 4);
          FillBody(cr, {0.7, 0.7, 0.65}, bx, by, bx, by + 14, 1);
        }
      }
      return;
    }
    case 3079: {  // the sea wall rises towards the fortress
      for (int k = 0; k < 5; ++k) {
        const double y = h * (0.15 + 0.15 * k);
        cairo_rectangle(cr, 0, y, w, 14);
        FillBody(cr, {0.3, 0.27, 0.27}, 0, y, 0, y + 14, 2);
      }
      return;
    }
    case 3080:
    case 3092:
    case 3093: {  // fortress works: bunkers, vents and lights
      for (int k = 0; k < 9; ++k) {
        const double x = rnd(k, 1) * (w - 120), y = rnd(k, 2) * (h - 100);
        RoundRectPath(cr, x, y, 80 + 40 * rnd(k, 3), 60 + 30 * rnd(k, 4), 8);
        FillBody(cr, {0.33, 0.28, 0.27}, x, y, x, y + 90, 2.5);
        Light(cr, x + 20, y + 20, 10, {1.0, 0.35, 0.25}, 0.8);
      }
      return;
    }
    case 3082:
    case 3083: {  // the rush's sky: a different stretch of space in each quarter
      for (int q = 0; q < 4; ++q) SpaceQuarter(cr, s, w, h / 4, q, h * q / 4);
      return;
    }
    case 3084: {  // lightning in the storm
      for (int k = 0; k < 3; ++k) {
        double x = rnd(k, 1) * w, y = h * (0.2 + 0.25 * k);
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 6; ++j) {
          x += (rnd(k, 10 + j) - 0.5) * 60;
          y += 25;
          cairo_line_to(cr, x, y);
        }
        GlowPath(cr, {0.7, 0.7, 1.0}, 10, 0.6);
        cairo_set_line_width(cr, 2);
        SetColour(cr, {0.95, 0.95, 1.0});
        cairo_stroke(cr);
      }
      return;
    }
    default: {  // tower strips: buttresses and beacons
      for (int k = 0; k < 3; ++k) {
        const double y = h * (0.2 + 0.3 * k);
        for (int side = -1; side <= 1; side += 2) {
          const double b[] = {256 + side * 150.0, y, 256 + side * 215.0, y + 30, 256 + side * 150.0, y + 60};
          PolyPath(cr, b, 3);
          FillBody(cr, {0.35, 0.3, 0.4}, 0, y, 0, y + 60, 2);
          Light(cr, 256 + side * 200.0, y + 30, 14, {1.0, 0.55, 0.35}, 0.9);
        }
      }
      return;
    }
  }
}

// The stage script darkens every area's ground (the darkness is taken off the
// background's colour), so each ground is drawn exposed for its own area: a
// curve that lifts the dark tones most and keeps the highlights, by how much
// the area's darkness takes away.
double GainOf(Ground g) {
  switch (g) {
    case Ground::Forest: return 3.2;
    case Ground::Water: return 2.6;
    case Ground::Fortress: return 2.6;
    case Ground::Space: return 2.2;
    case Ground::Storm: return 4.0;
    default: return 3.0;  // the darkest areas: the fields, the storm and the tower
  }
}

double Expose(double v, double gain) { return v * gain / (1 + v * (gain - 1)); }

uint32_t Pack(Rgb c) {
  auto v = [](double x) { return static_cast<uint32_t>(std::clamp(x, 0.0, 1.0) * 255 + 0.5); };
  return 0xFF000000u | (v(c.r) << 16) | (v(c.g) << 8) | v(c.b);
}

void DrawStrip(cairo_t* cr, const Strip& s, int w, int h) {
  cairo_surface_t* ground = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  const int stride = cairo_image_surface_get_stride(ground) / 4;
  uint32_t* g = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(ground));
  for (int y = 0; y < h; ++y) {
    // Rows count upward from the strip's bottom edge, so every strip's bottom row is
    // ground row 0 and its top row ground row h (the same row, one period on).
    const double gy = h - y;
    const double t = Smooth(h * 0.2, h * 0.8, gy);
    for (int x = 0; x < w; ++x) {
      Rgb c = GroundAt(s.bottom, x, gy);
      if (s.top != s.bottom) c = Mix(c, GroundAt(s.top, x, gy), t);
      g[y * stride + x] = Pack(c);
    }
  }
  cairo_surface_mark_dirty(ground);
  cairo_t* f = cairo_create(full);
  cairo_set_source_surface(f, ground, 0, 0);
  cairo_paint(f);
  Features(f, s, w, h);
  cairo_destroy(f);
  cairo_surface_flush(full);
  uint32_t* d = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(full));
  for (int y = 0; y < h; ++y) {
    const double m = FeatureMask(s.id, y, h);
    const double t = Smooth(h * 0.2, h * 0.8, h - y);
    const double gain = GainOf(s.bottom) + (GainOf(s.top) - GainOf(s.bottom)) * t;
    for (int x = 0; x < w; ++x) {
      const uint32_t a = g[y * stride + x], b = d[y * stride + x];
      uint32_t out = 0xFF000000u;
      for (int sh = 0; sh < 24; sh += 8) {
        const double ca = (a >> sh) & 0xFF, cb = (b >> sh) & 0xFF;
        const double v = Expose((ca + (cb - ca) * m) / 255, gain);
        out |= static_cast<uint32_t>(v * 255 + 0.5) << sh;
      }
      d[y * stride + x] = out;
    }
  }
  cairo_surface_mark_dirty(full);
  cairo_set_source_surface(cr, full, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(full);
  cairo_surface_destroy(ground);
}

// The weather's passing cloud, drawn over the field: a few thin grey wisps, so
// the shots (drawn adding light) still show through them.
void DrawCloud(cairo_t* cr, double w, double h) {
  for (int k = 0; k < 7; ++k) {
    const double x = w * (0.2 + 0.6 * Hash(k, 1, 3074)), y = h * (0.3 + 0.4 * Hash(k, 2, 3074));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.45);
    Light(cr, 0, 0, w * (0.16 + 0.1 * Hash(k, 3, 3074)), {0.62, 0.64, 0.72}, 0.28);
    cairo_restore(cr);
  }
}

}  // namespace

bool DrawBackgroundArt(cairo_t* cr, double w, double h, int id) {
  if (id == 3074) {
    DrawCloud(cr, w, h);
    return true;
  }
  for (const Strip& s : kStrips) {
    if (s.id == id) {
      DrawStrip(cr, s, static_cast<int>(w), static_cast<int>(h));
      return true;
    }
  }
  return false;
}

}  // namespace picgen
