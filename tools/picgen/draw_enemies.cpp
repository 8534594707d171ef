// Enemy kinds, bosses and their parts. Parts are drawn facing right (the game turns them
// with their owner); every part has an outline, a shaded body and a light or two.
#include <algorithm>
#include <cmath>

#include "tools/picgen/art.h"
#include "tools/picgen/canvas.h"

namespace picgen {
namespace {

// Each value picks a case in DrawPart's switch, which has no default, so a new value needs a case
// of its own there. Some cases share a routine: Rock and Stone both go to Stone(), Propeller and
// Rotor both to Propeller(). Island has no row in kParts, because its picture depends on a frame
// number that DrawEnemyArt takes from the id.
enum class Part { Hull, Shell, Spike, Wing, Blade, Turret, Arm, Shield, Cannon, Flame, Tank,
                  Track, Propeller, Fin, Dome, Pod, Rotor, Claw, Block, Plane, Core, Ring,
                  Glow, Booster, Rock, Pane, Eye, Flower, Spine, Island, Stone, Head };

// One row of kParts: DrawEnemyArt finds it by id and DrawPart turns it into a picture. Brightness
// is not stored here; DrawPart fixes it at 0.85 for every row, so the body colours differ in hue
// and saturation alone.
struct PartLook {
  int id;
  Part part;
  double hue, sat;  // body colour
  // The meaning depends on the part: extra seams for Shell, extra lamps for Block, the blade angle
  // for Rotor, the crack pattern for Stone. For Wing, 10 and up means mirrored, and the plain
  // variant is what remains after taking 10 away.
  int variant;
};

// The armies: area 0 steel blue, area 1 olive, area 2 sea teal, area 3 crimson and bronze,
// the gauntlet's white and gold, the tower's violet. GOLIATHE is a strong orange against
// the forest's green and RU RU I E pale teal: both come up from the depth, which dims
// them, and must still stand out.
const PartLook kParts[] = {
    {2048, Part::Core, 210, 0.35, 0},    {2049, Part::Shell, 210, 0.3, 1},
    {2050, Part::Spike, 205, 0.35, 0},   {2051, Part::Pod, 210, 0.4, 0},
    {2052, Part::Blade, 215, 0.35, 0},   {2053, Part::Blade, 200, 0.4, 1},
    {2054, Part::Wing, 210, 0.35, 0},    {2057, Part::Turret, 220, 0.3, 0},
    {2058, Part::Hull, 215, 0.25, 1},    {2059, Part::Shell, 220, 0.35, 0},
    {2060, Part::Arm, 215, 0.3, 0},      {2061, Part::Shield, 215, 0.35, 0},
    {2062, Part::Hull, 205, 0.2, 2},     {2063, Part::Fin, 210, 0.3, 0},
    {2064, Part::Wing, 220, 0.35, 1},    {2065, Part::Wing, 215, 0.3, 12},
    {2066, Part::Wing, 210, 0.4, 3},     {2067, Part::Fin, 215, 0.3, 1},
    {2068, Part::Cannon, 25, 0.25, 0},   {2069, Part::Flame, 30, 1.0, 0},
    {2070, Part::Flame, 30, 1.0, 1},     {2071, Part::Tank, 80, 0.35, 0},
    {2072, Part::Track, 70, 0.25, 0},    {2073, Part::Propeller, 28, 0.7, 0},
    {2074, Part::Rotor, 80, 0.3, 0},     {2075, Part::Hull, 175, 0.45, 3},
    {2076, Part::Fin, 180, 0.45, 2},     {2077, Part::Hull, 170, 0.4, 0},
    {2078, Part::Wing, 205, 0.45, 4},    {2079, Part::Dome, 75, 0.4, 0},
    {2080, Part::Cannon, 60, 0.3, 1},    {2081, Part::Rotor, 75, 0.35, 0},
    {2082, Part::Rotor, 75, 0.35, 1},    {2083, Part::Claw, 175, 0.45, 0},
    {2084, Part::Pod, 80, 0.3, 1},       {2085, Part::Cannon, 90, 0.35, 2},
    {2086, Part::Core, 25, 0.75, 1},      {2087, Part::Block, 30, 0.65, 0},
    {2088, Part::Plane, 70, 0.4, 0},     {2089, Part::Pod, 80, 0.35, 2},
    {2090, Part::Arm, 180, 0.45, 1},     {2091, Part::Pod, 175, 0.5, 3},
    {2092, Part::Fin, 180, 0.4, 3},      {2093, Part::Fin, 185, 0.4, 0},
    {2094, Part::Hull, 180, 0.22, 4},     {2095, Part::Booster, 180, 0.45, 0},
    {2096, Part::Head, 185, 0.5, 0},     {2097, Part::Shell, 175, 0.5, 2},
    {2098, Part::Shell, 185, 0.5, 3},    {2099, Part::Block, 180, 0.45, 1},
    {2100, Part::Shell, 170, 0.5, 4},    {2101, Part::Fin, 185, 0.25, 1},
    {2102, Part::Fin, 180, 0.25, 2},      {2103, Part::Block, 175, 0.45, 2},
    {2104, Part::Wing, 180, 0.22, 5},     {2105, Part::Arm, 180, 0.4, 2},
    {2106, Part::Arm, 185, 0.35, 0},     {2107, Part::Fin, 175, 0.35, 0},
    {2108, Part::Spike, 180, 0.5, 1},    {2109, Part::Claw, 185, 0.5, 1},
    {2110, Part::Fin, 180, 0.4, 1},      {2111, Part::Block, 180, 0.35, 0},
    {2112, Part::Claw, 180, 0.25, 2},     {2113, Part::Claw, 175, 0.25, 3},
    {2114, Part::Hull, 350, 0.5, 0},     {2115, Part::Eye, 350, 0.6, 0},
    {2116, Part::Core, 355, 0.55, 2},    {2117, Part::Ring, 340, 0.6, 0},
    {2118, Part::Ring, 320, 0.6, 1},     {2119, Part::Ring, 330, 0.6, 2},
    {2120, Part::Glow, 320, 0.5, 0},     {2121, Part::Glow, 40, 0.9, 1},
    {2122, Part::Hull, 15, 0.5, 5},      {2123, Part::Wing, 20, 0.45, 6},
    {2124, Part::Spike, 15, 0.5, 2},     {2125, Part::Pod, 25, 0.5, 0},
    {2126, Part::Rock, 20, 0.5, 0},      {2127, Part::Cannon, 15, 0.45, 3},
    {2128, Part::Booster, 20, 0.5, 1},   {2144, Part::Stone, 30, 0.15, 0},
    {2145, Part::Stone, 30, 0.1, 1},     {2146, Part::Stone, 200, 0.4, 2},
    {2147, Part::Core, 45, 0.3, 3},      {2148, Part::Eye, 45, 0.5, 1},
    {2149, Part::Spine, 45, 0.35, 0},    {2150, Part::Spine, 40, 0.3, 1},
    {2151, Part::Arm, 45, 0.35, 3},      {2152, Part::Pod, 45, 0.4, 4},
    {2153, Part::Glow, 50, 0.7, 2},      {2154, Part::Core, 200, 0.3, 4},
    {2155, Part::Rock, 30, 0.2, 1},      {2156, Part::Flower, 330, 0.55, 0},
    {2157, Part::Pane, 275, 0.4, 0},     {2158, Part::Pane, 270, 0.35, 1},
    {2159, Part::Eye, 280, 0.5, 2},      {2160, Part::Fin, 275, 0.45, 4},
    {2161, Part::Flower, 340, 0.5, 1},   {2224, Part::Pod, 175, 0.5, 1},
    {2225, Part::Core, 170, 0.5, 5},     {2226, Part::Spine, 175, 0.45, 2},
    {2227, Part::Spine, 170, 0.45, 3},   {125, Part::Eye, 300, 0.5, 3},
};

const Rgb kLamp = {1.0, 0.35, 0.25};

// Adds an ellipse to the path without painting it. The unit circle is stretched by the matrix, and
// the restore brings the old matrix back while the path stays, since cairo keeps the path outside
// the saved state. A later stroke therefore has an even width all round.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A radius of zero would make the matrix impossible to invert and put the cairo context into an
  // error state, so tiny sprites get at least half a pixel.
  cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// The glow reaches 2.6 times the radius and goes down first, so that the bright disc on top keeps
// a sharp edge.
void Lamp(cairo_t* cr, double x, double y, double r, Rgb c) {
  Light(cr, x, y, r * 2.6, c, 0.8);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetColour(cr, Lighter(c, 0.6));
  cairo_fill(cr);
}

// Panel lines across a body, kept inside the current path.
void PanelLines(cairo_t* cr, double w, double h, Rgb c, int count) {
  // The clip uses up the path handed in, so a caller that has already filled its body must append
  // the same path again before calling. Save and restore confine the clip to the lines; without
  // them everything drawn afterwards would be cut to this body too.
  cairo_save(cr);
  cairo_clip(cr);
  for (int k = 1; k <= count; ++k) {
    // Dividing by count + 1 leaves equal gaps at both ends: with w = 120 and count = 3 the lines
    // start at x = 30, 60 and 90. Each one leans back by 8% of the width, 9.6 pixels here, on its
    // way down.
    const double x = w * k / (count + 1);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x - w * 0.08, h);
  }
  cairo_set_line_width(cr, std::max(1.0, w / 90));
  SetColour(cr, Darker(c, 0.6), 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The nose is at the right edge and the engines at the left. Just v % 3 matters, so variants 3, 4
// and 5 have the shapes of 0, 1 and 2 and are told apart by the colour in their table row.
void Hull(cairo_t* cr, double w, double h, Rgb c, int v) {
  const double m = 2;
  cairo_move_to(cr, w - m, h / 2);
  // The upper and lower control heights mirror each other about h / 2, so the hull stays
  // symmetrical. With v = 5, v % 3 is 2 and they lie at 0.2 h and 0.8 h, against 0.1 h and 0.9 h
  // for v = 0, which gives a slimmer front. Change both curves together.
  cairo_curve_to(cr, w * 0.8, h * (0.1 + 0.05 * (v % 3)), w * 0.25, m, m + w * 0.05, h * 0.25);
  cairo_line_to(cr, m, h * 0.5);
  cairo_line_to(cr, m + w * 0.05, h * 0.75);
  cairo_curve_to(cr, w * 0.25, h - m, w * 0.8, h * (0.9 - 0.05 * (v % 3)), w - m, h / 2);
  cairo_close_path(cr);
  // The outline is needed twice, once for the fill and once as the clip for the panel lines, so a
  // copy is kept. The copy belongs to this function and has to be destroyed after its last use.
  cairo_path_t* path = cairo_copy_path(cr);
  FillBody(cr, c, 0, 0, 0, h, std::max(1.5, w / 80));
  cairo_append_path(cr, path);
  PanelLines(cr, w, h, c, 3 + v % 3);
  cairo_path_destroy(path);
  Ellipse(cr, w * 0.68, h / 2, w * 0.1, h * 0.12);  // canopy
  FillRound(cr, {0.55, 0.85, 1.0}, w * 0.66, h * 0.45, w * 0.1, 1.0);
  Lamp(cr, w * 0.3, h * 0.3, std::max(1.5, h / 28), kLamp);
  Lamp(cr, w * 0.3, h * 0.7, std::max(1.5, h / 28), kLamp);
  Light(cr, m + 2, h / 2, h * 0.22, {1.0, 0.6, 0.25}, 0.8);  // engines at the back
}

// The radius is half the shorter side less 2 pixels, so a 64 by 48 sprite gets r = 22 and the
// outline has room inside the box. Body, seams, hub and lamp are painted in that order, each over
// the one before.
void Shell(cairo_t* cr, double w, double h, Rgb c, int v) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillRound(cr, c, cx, cy, r, std::max(1.5, r / 20));
  // Variant 4 gives 10 seams, 36 degrees apart. They run from 0.55 r to 0.97 r, which keeps them
  // clear of the hub of 0.5 r and just inside the rim.
  const int seg = 6 + v;
  for (int k = 0; k < seg; ++k) {
    const double a = k * 2 * M_PI / seg;
    cairo_move_to(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.97, cy + std::sin(a) * r * 0.97);
  }
  cairo_set_line_width(cr, std::max(1.0, r / 25));
  SetColour(cr, Darker(c, 0.6), 0.7);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * M_PI);
  FillRound(cr, Lighter(c, 0.15), cx, cy, r * 0.5, 1.2);
  // The lamp sits to the right of the centre, which gives the round body a visible front.
  Lamp(cr, cx + r * 0.2, cy, r * 0.14, kLamp);
}

void Wing(cairo_t* cr, double w, double h, Rgb c, int v) {
  if (v >= 10) {  // a wing whose tip points left
    cairo_save(cr);
    // Moving to the right edge and then flipping x sends x to w - x, so the tip lands on the left.
    // Variant 12 comes back in as variant 2, which is below 10, so the recursion ends after one
    // step for the variants in the table.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
    Wing(cr, w, h, c, v - 10);
    cairo_restore(cr);
    return;
  }
  // Sets how far out the shoulders of the wing lie: v % 3 = 0 puts them at 0.7 w, 1 at 0.8 w and 2
  // at 0.9 w. A larger remainder would push them to the tip or past it.
  const double sweep = 0.15 + 0.1 * (v % 3);
  const double p[] = {2, h * 0.1, w * (0.55 + sweep), h * 0.35, w - 2, h * 0.5,
                      w * (0.55 + sweep), h * 0.65, 2, h * 0.9};
  // The count is in points, not numbers: ten values make five corners. It must follow any change
  // to the array.
  PolyPath(cr, p, 5);
  FillBody(cr, c, 0, 0, w * 0.3, h, std::max(1.5, w / 80));
  cairo_move_to(cr, 4, h * 0.5);
  cairo_line_to(cr, w - 6, h * 0.5);
  cairo_set_line_width(cr, std::max(1.0, h / 40));
  SetColour(cr, Lighter(c, 0.6), 0.6);
  cairo_stroke(cr);
  Lamp(cr, w * 0.85, h * 0.5, std::max(1.5, std::min(w, h) / 22), {0.4, 0.8, 1.0});
}

void Cannon(cairo_t* cr, double w, double h, Rgb c, int v) {
  // The barrel is painted before the housing, which covers its rear end: the barrel starts at 0.35
  // w while the housing reaches to about 0.45 w. The dark strip at the right edge, painted last,
  // is the muzzle.
  RoundRectPath(cr, w * 0.35, h * 0.36, w * 0.63, h * 0.28, h * 0.08);
  FillBody(cr, Lighter(c, 0.1), 0, h * 0.36, 0, h * 0.64, 1.2);
  RoundRectPath(cr, 2, h * 0.15, w * 0.45, h * 0.7, h * 0.15);
  FillBody(cr, c, 0, h * 0.15, 0, h * 0.85, 1.4);
  Lamp(cr, w * 0.2, h / 2, std::max(1.5, h * 0.08), v % 2 ? Rgb{1.0, 0.8, 0.3} : kLamp);
  cairo_rectangle(cr, w - 6, h * 0.38, 4, h * 0.24);
  SetColour(cr, Darker(c, 0.7));
  cairo_fill(cr);
}

// The fire colours are fixed here, so no body colour is passed in. A variant of 0 draws everything
// at 0.8 of full size. The layers go from the wide red glow to the small white heart, and the
// order matters because each covers the middle of the last.
void Flame(cairo_t* cr, double w, double h, int v) {
  const double cx = w / 2, cy = h / 2;
  const double k = v ? 1.0 : 0.8;
  Light(cr, cx, cy, std::min(w, h) * 0.5 * k, {1.0, 0.45, 0.15}, 0.9);
  Ellipse(cr, cx, cy, w * 0.36 * k, h * 0.28 * k);
  SetColour(cr, {1.0, 0.7, 0.3}, 0.85);
  cairo_fill(cr);
  Ellipse(cr, cx, cy, w * 0.18 * k, h * 0.13 * k);
  SetColour(cr, {1.0, 1.0, 0.85}, 0.95);
  cairo_fill(cr);
}

void Tank(cairo_t* cr, double w, double h, Rgb c) {
  RoundRectPath(cr, 4, 4, w - 8, h - 8, std::min(w, h) * 0.12);
  cairo_path_t* path = cairo_copy_path(cr);
  FillBody(cr, c, 0, 0, w, h, 2.5);
  cairo_append_path(cr, path);
  PanelLines(cr, w, h, c, 5);
  cairo_path_destroy(path);
  cairo_arc(cr, w * 0.5, h * 0.5, std::min(w, h) * 0.28, 0, 2 * M_PI);
  FillRound(cr, Lighter(c, 0.15), w * 0.5, h * 0.5, std::min(w, h) * 0.28, 2.0);
  // k % 2 picks the column and k / 2, a whole-number division, the row: k = 1 is the top right
  // lamp at (0.85 w, 0.15 h), k = 2 the bottom left one.
  for (int k = 0; k < 4; ++k) Lamp(cr, w * (0.15 + 0.7 * (k % 2)), h * (0.15 + 0.7 * (k / 2)), 3, kLamp);
}

void Track(cairo_t* cr, double w, double h, Rgb c) {
  RoundRectPath(cr, 2, h * 0.15, w - 4, h * 0.7, h * 0.3);
  FillBody(cr, Darker(c, 0.3), 0, 0, 0, h, 2);
  for (int k = 0; k < 16; ++k) {
    // Sixteen links have fifteen gaps, hence 15.0: the first lies at x = 6 and the last exactly at
    // w - 6. The wheels are painted afterwards and cover the middle of the links.
    const double x = 6 + k * (w - 12) / 15.0;
    cairo_move_to(cr, x, h * 0.18);
    cairo_line_to(cr, x, h * 0.82);
  }
  cairo_set_line_width(cr, 2);
  SetColour(cr, Darker(c, 0.7), 0.7);
  cairo_stroke(cr);
  for (int k = 0; k < 5; ++k) {
    const double x = w * (0.12 + k * 0.19);
    cairo_arc(cr, x, h / 2, h * 0.2, 0, 2 * M_PI);
    FillRound(cr, c, x, h / 2, h * 0.2, 1.5);
  }
}

// Serves propellers and rotors. The angle `turn` is in radians and the blades are spread evenly
// from there. The pale disc underneath suggests the blur of the spin, and the hub goes on last to
// hide where the blades meet.
void Propeller(cairo_t* cr, double w, double h, Rgb c, int blades, double turn) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, Lighter(c, 0.5), 0.18);
  cairo_fill(cr);
  for (int k = 0; k < blades; ++k) {
    const double a = turn + k * 2 * M_PI / blades;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    Ellipse(cr, r * 0.5, 0, r * 0.48, r * 0.12);
    // Restoring before the fill leaves the turned blade in the path but brings back the sprite's
    // own axes, so the shading coordinates of FillBody are the same for every blade instead of
    // turning with it.
    cairo_restore(cr);
    FillBody(cr, Lighter(c, 0.2), 0, 0, w, h, 1.2);
  }
  cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * M_PI);
  FillRound(cr, c, cx, cy, r * 0.2, 1.2);
}

void Dome(cairo_t* cr, double w, double h, Rgb c) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillRound(cr, c, cx, cy, r, 2);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
  // The shading centre of the glass and the white glint are shifted up and left, so the dome seems
  // lit from that side.
  FillRound(cr, {0.5, 0.8, 1.0}, cx - r * 0.1, cy - r * 0.1, r * 0.62, 1.5);
  Light(cr, cx - r * 0.25, cy - r * 0.25, r * 0.25, {1, 1, 1}, 0.8);
}

void Pod(cairo_t* cr, double w, double h, Rgb c, int v) {
  // The body spans 0.05 w to 0.85 w and the barrel 0.6 w to 0.98 w, so they overlap and no gap
  // shows at any size. Odd variants get a cyan lamp, even ones the common red.
  Ellipse(cr, w * 0.45, h / 2, w * 0.4, h * 0.36);
  FillBody(cr, c, 0, 0, 0, h, 1.4);
  RoundRectPath(cr, w * 0.6, h * 0.42, w * 0.38, h * 0.16, h * 0.05);
  FillBody(cr, Darker(c, 0.2), 0, h * 0.42, 0, h * 0.58, 1.0);
  Lamp(cr, w * 0.4, h / 2, std::max(1.5, std::min(w, h) * 0.09), v % 2 ? Rgb{0.4, 0.9, 1.0} : kLamp);
}

void Claw(cairo_t* cr, double w, double h, Rgb c, int v) {
  RoundRectPath(cr, 2, h * 0.38, w * 0.6, h * 0.24, h * 0.1);
  FillBody(cr, c, 0, 0, 0, h, 1.4);
  // The step of 2 makes s first -1 and then 1: the upper and the lower jaw, mirrored about h / 2.
  // A higher variant flattens the bulge, from 0.42 h at v = 0 to 0.30 h at v = 3.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, w * 0.55, h / 2 + s * h * 0.08);
    cairo_curve_to(cr, w * 0.8, h / 2 + s * h * (0.42 - 0.04 * v), w * 0.95, h / 2 + s * h * 0.3,
                   w - 2, h / 2 + s * h * 0.05);
    cairo_line_to(cr, w * 0.75, h / 2 + s * h * 0.12);
    cairo_close_path(cr);
    FillBody(cr, Lighter(c, 0.15), 0, 0, w, h, 1.2);
  }
  // The joint is drawn after both jaws so that it covers their roots.
  cairo_arc(cr, w * 0.58, h / 2, h * 0.13, 0, 2 * M_PI);
  FillRound(cr, Darker(c, 0.2), w * 0.58, h / 2, h * 0.13, 1.0);
}

void Block(cairo_t* cr, double w, double h, Rgb c, int v) {
  const double b = std::min(w, h) * 0.12;
  RoundRectPath(cr, 2, 2, w - 4, h - 4, b * 0.6);
  FillBody(cr, c, 0, 0, w, h, 2);
  RoundRectPath(cr, b + 2, b + 2, w - 2 * b - 4, h - 2 * b - 4, b * 0.4);
  // The shading runs from the bottom right corner to the top left, the reverse of the outer plate,
  // which makes the inner plate look sunk in.
  FillBody(cr, Darker(c, 0.15), w, h, 0, 0, 1.2);
  // Variant 0 has lamps at 0.3 w and 0.5 w; variant 2, the highest in the table, has four, the
  // last at 0.9 w. A variant of 3 would put a fifth at 1.1 w, outside the sprite.
  for (int k = 0; k < 2 + v; ++k) Lamp(cr, w * (0.3 + 0.2 * k), h / 2, std::max(1.5, b * 0.35), kLamp);
}

void Core(cairo_t* cr, double w, double h, Rgb c, int v) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
  // v % 3 gives 8, 10 or 12 teeth, with notches only 18% deep, so the outline reads as a gear
  // rather than a star.
  StarPath(cr, cx, cy, r, r * 0.82, 8 + 2 * (v % 3), 0.2);
  FillBody(cr, c, 0, 0, w, h, std::max(1.5, r / 30));
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
  FillRound(cr, Darker(c, 0.25), cx, cy, r * 0.62, 1.5);
  Orb(cr, cx, cy, r * 0.3, v == 2 ? Rgb{1.0, 0.3, 0.3} : Hsv(200 + 40 * v, 0.7, 1.0), 1.8);
}

void Ring(cairo_t* cr, double w, double h, Rgb c, int v) {
  Ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
  GlowPath(cr, c, std::min(w, h) * 0.15, 0.8);
  // The ellipse is inset by 4 pixels and the widest line in the table, v = 2, is 5 pixels, of
  // which 2.5 lie outside the path, so the ring stays within its box. The stroke uses the same
  // path as the glow before it.
  cairo_set_line_width(cr, 3 + v);
  SetColour(cr, Lighter(c, 0.6));
  cairo_stroke(cr);
}

void Stone(cairo_t* cr, double w, double h, Rgb c, int v) {
  const double p[] = {6, 4, w - 8, 2, w - 3, h * 0.45, w - 6, h - 4, 8, h - 3, 2, h * 0.5};
  PolyPath(cr, p, 6);
  FillBody(cr, c, 0, 0, w, h, 2);
  for (int k = 0; k < 5; ++k) {
    // The cracks come from Hash with fixed indexes and the variant as the last argument, not from
    // a running random generator, so the picture does not depend on what was drawn before. Rock
    // and Stone with the same variant share one crack pattern.
    cairo_move_to(cr, w * Hash(k, 1, v), h * Hash(k, 2, v));
    cairo_line_to(cr, w * Hash(k, 3, v), h * Hash(k, 4, v));
  }
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Darker(c, 0.5), 0.6);
  cairo_stroke(cr);
  if (v == 2) Light(cr, w / 2, h / 2, w * 0.4, {0.5, 0.8, 1.0}, 0.7);  // linked: glowing
}

void Eye(cairo_t* cr, double w, double h, Rgb c, int v) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
  Ellipse(cr, cx, cy, r, r * (v == 2 ? 0.6 : 0.85));
  FillBody(cr, c, 0, 0, 0, h, 1.5);
  // White and pupil are shifted to the right, so the eye looks the way the parts face. Variant 2
  // has a narrower eyeball, 0.6 of the radius high instead of 0.85.
  cairo_arc(cr, cx + r * 0.15, cy, r * 0.45, 0, 2 * M_PI);
  FillRound(cr, {0.95, 0.95, 1.0}, cx + r * 0.1, cy - r * 0.1, r * 0.45, 1.0);
  Orb(cr, cx + r * 0.22, cy, r * 0.22, kLamp, 1.5);
}

void Flower(cairo_t* cr, double w, double h, Rgb c, int v) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
  const int petals = 6 + v * 2;
  for (int k = 0; k < petals; ++k) {
    const double a = k * 2 * M_PI / petals;
    // The petals are collected in one path and filled once after the loop, so they share one
    // shading and get no separate outline pass each. Variant 1 has eight of them, 45 degrees
    // apart.
    Ellipse(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, r * 0.38, r * 0.38);
  }
  FillBody(cr, c, 0, 0, w, h, 1.5);
  cairo_arc(cr, cx, cy, r * 0.35, 0, 2 * M_PI);
  FillRound(cr, {1.0, 0.85, 0.4}, cx, cy, r * 0.35, 1.0);
}

void Spine(cairo_t* cr, double w, double h, Rgb c, int v) {
  // The fourth corner lies inside, at a quarter of the width, and cuts a notch into the back,
  // giving a dart shape.
  const double p[] = {2, h * 0.2, w - 2, h * 0.5, 2, h * 0.8, w * 0.25, h * 0.5};
  PolyPath(cr, p, 4);
  FillBody(cr, c, 0, 0, 0, h, 1.5);
  Lamp(cr, w * 0.45, h / 2, std::max(1.5, h * 0.06), v % 2 ? Rgb{0.5, 0.9, 1.0} : kLamp);
}

void Island(cairo_t* cr, double w, double h, int frame) {
  // LAPUTA: a floating rock with a castle, turning one step a frame.
  const double cx = w / 2, a = frame * 2 * M_PI / 15;
  Light(cr, cx, h * 0.8, w * 0.35, {0.6, 0.8, 1.0}, 0.5);
  cairo_move_to(cr, 20, h * 0.5);
  cairo_curve_to(cr, w * 0.3, h * 0.98, w * 0.7, h * 0.98, w - 20, h * 0.5);
  cairo_close_path(cr);
  FillBody(cr, {0.55, 0.45, 0.35}, 0, h * 0.5, 0, h, 2.5);
  Ellipse(cr, cx, h * 0.5, w / 2 - 20, h * 0.1);
  FillBody(cr, {0.35, 0.6, 0.35}, 0, h * 0.4, 0, h * 0.6, 2);
  for (int k = 0; k < 5; ++k) {  // towers on the turning top
    const double t = a + k * 2 * M_PI / 5;
    const double x = cx + std::cos(t) * (w * 0.3), depth = std::sin(t);
    // The sine serves as depth, positive towards the viewer. Towers well behind the castle are
    // left out: in frame 0 the sines are about 0, 0.95, 0.59, -0.59 and -0.95, so three are drawn.
    if (depth < -0.2) continue;
    const double th = h * (0.18 + 0.08 * (k % 2)), tw = w * 0.06;
    cairo_rectangle(cr, x - tw / 2, h * 0.5 - th, tw, th);
    // The blend is 0 for the nearest tower and at most 0.6 at the rear limit of -0.2, which shades
    // the towers by distance.
    FillBody(cr, Mix({0.9, 0.85, 0.7}, {0.6, 0.55, 0.45}, 0.5 - depth / 2), x - tw, 0, x + tw, 0, 1.5);
    const double roof[] = {x - tw * 0.7, h * 0.5 - th, x + tw * 0.7, h * 0.5 - th, x, h * 0.5 - th - tw * 1.2};
    PolyPath(cr, roof, 3);
    FillBody(cr, {0.8, 0.3, 0.25}, x, h * 0.2, x, h * 0.5, 1.2);
  }
  Orb(cr, cx, h * 0.78, w * 0.05, {0.5, 0.9, 1.0}, 2.5);
}

void DrawPart(cairo_t* cr, double w, double h, const PartLook& p) {
  const Rgb c = Hsv(p.hue, p.sat, 0.85);
  switch (p.part) {
    case Part::Hull: Hull(cr, w, h, c, p.variant); break;
    case Part::Shell: Shell(cr, w, h, c, p.variant); break;
    case Part::Spike: {
      const double s[] = {2, h * 0.2, w - 2, h * 0.5, 2, h * 0.8};
      PolyPath(cr, s, 3);
      FillBody(cr, c, 0, 0, 0, h, 1.4);
      Lamp(cr, w * 0.3, h / 2, std::max(1.5, h * 0.07), kLamp);
      break;
    }
    case Part::Wing: Wing(cr, w, h, c, p.variant); break;
    case Part::Blade: {
      cairo_move_to(cr, 2, h * 0.5);
      cairo_curve_to(cr, w * 0.4, 2, w * 0.8, h * 0.1, w - 2, h * 0.3);
      cairo_curve_to(cr, w * 0.7, h * 0.5, w * 0.4, h * 0.8, 2, h * 0.5);
      cairo_close_path(cr);
      FillBody(cr, c, 0, 0, w, h, 1.4);
      break;
    }
    case Part::Turret:
      // The cannon supplies barrel and housing; the round turret is then painted over the housing.
      Cannon(cr, w, h, c, 0);
      cairo_arc(cr, w * 0.35, h / 2, std::min(w, h) * 0.3, 0, 2 * M_PI);
      FillRound(cr, c, w * 0.35, h / 2, std::min(w, h) * 0.3, 1.5);
      Lamp(cr, w * 0.35, h / 2, std::min(w, h) * 0.08, kLamp);
      break;
    case Part::Arm:
      RoundRectPath(cr, 2, h * 0.25, w - 4, h * 0.5, h * 0.2);
      FillBody(cr, c, 0, h * 0.25, 0, h * 0.75, 1.4);
      for (int k = 0; k < 3; ++k) Lamp(cr, w * (0.25 + 0.25 * k), h / 2, std::max(1.5, h * 0.06), kLamp);
      break;
    case Part::Shield:
      Ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
      FillBody(cr, c, 0, 0, w, h, 2);
      Ellipse(cr, w * 0.55, h / 2, w * 0.25, h * 0.35);
      FillBody(cr, Lighter(c, 0.2), w, 0, 0, h, 1.2);
      Lamp(cr, w * 0.55, h / 2, std::min(w, h) * 0.06, kLamp);
      break;
    case Part::Cannon: Cannon(cr, w, h, c, p.variant); break;
    case Part::Flame: Flame(cr, w, h, p.variant); break;
    case Part::Tank: Tank(cr, w, h, c); break;
    case Part::Track: Track(cr, w, h, c); break;
    case Part::Propeller: Propeller(cr, w, h, c, 3, 0.3); break;
    case Part::Rotor: Propeller(cr, w, h, c, 2, p.variant * M_PI / 4); break;
    case Part::Fin: {
      const double f[] = {2, 2, w - 2, h * 0.4, w - 2, h * 0.6, 2, h - 2, w * 0.3, h / 2};
      PolyPath(cr, f, 5);
      FillBody(cr, c, 0, 0, w, h, 1.4);
      break;
    }
    case Part::Dome: Dome(cr, w, h, c); break;
    case Part::Pod: Pod(cr, w, h, c, p.variant); break;
    case Part::Claw: Claw(cr, w, h, c, p.variant); break;
    case Part::Block: Block(cr, w, h, c, p.variant); break;
    case Part::Plane: {
      Wing(cr, w, h, c, 1);
      Ellipse(cr, w / 2, h / 2, w * 0.42, h * 0.18);
      FillBody(cr, Lighter(c, 0.1), 0, 0, 0, h, 1.2);
      break;
    }
    case Part::Core: Core(cr, w, h, c, p.variant); break;
    case Part::Ring: Ring(cr, w, h, c, p.variant); break;
    case Part::Glow:
      cairo_save(cr);  // a glow stretched to its box
      cairo_translate(cr, w / 2, h / 2);
      // Light is asked for a round glow of half the shorter side, and the scale widens it along
      // the longer one. For a 60 by 30 box the scale is (2, 1) and the radius 15, which reaches 30
      // by 15 from the centre and fills the box.
      cairo_scale(cr, w / std::min(w, h), h / std::min(w, h));
      Light(cr, 0, 0, std::min(w, h) / 2, Lighter(c, 0.3), 0.9);
      cairo_restore(cr);
      if (p.variant == 1) Orb(cr, w / 2, h / 2, w * 0.28, c, 1.5);
      break;
    case Part::Booster:
      RoundRectPath(cr, w * 0.2, h * 0.2, w * 0.75, h * 0.6, h * 0.2);
      FillBody(cr, c, 0, 0, 0, h, 1.5);
      // Passing half the width puts the flame's centre at a quarter of the sprite, over the rear
      // end of the body.
      Flame(cr, w * 0.5, h, 1);
      break;
    case Part::Rock: Stone(cr, w, h, c, p.variant); break;
    case Part::Pane:
      RoundRectPath(cr, 3, 3, w - 6, h - 6, 10);
      FillBody(cr, c, 0, 0, w, h, 2);
      for (int k = 0; k < 4; ++k) {
        // The step between panes is (w - 20) / 2 and a pane is (w - 30) / 2 wide, which leaves
        // bars of 5 pixels. All four are in one path, so a single shading runs across the whole
        // window.
        cairo_rectangle(cr, 10 + (k % 2) * (w - 20) / 2, 10 + (k / 2) * (h - 20) / 2,
                        (w - 30) / 2, (h - 30) / 2);
      }
      FillBody(cr, {0.6, 0.75, 1.0}, 0, 0, w, h, 1.5);
      break;
    case Part::Eye: Eye(cr, w, h, c, p.variant); break;
    case Part::Flower: Flower(cr, w, h, c, p.variant); break;
    case Part::Spine: Spine(cr, w, h, c, p.variant); break;
    case Part::Island: break;
    case Part::Stone: Stone(cr, w, h, c, p.variant); break;
    case Part::Head:
      Hull(cr, w, h, c, 1);
      // Half the width puts the eye's centre at 0.25 w, over the rear half of the hull.
      Eye(cr, w * 0.5, h, c, 0);
      break;
  }
}

// REDALERT's warning, laid in rows over the lower field: a band of light red with
// hazard edges and the caption, clear above and below, so the doll, the shots and
// the gauges stay in sight between the rows.
void WarningPanel(cairo_t* cr, double w, double h) {
  const double top = h * 0.36, bottom = h * 0.64;
  cairo_rectangle(cr, 0, top, w, bottom - top);
  SetColour(cr, {0.85, 0.1, 0.1}, 0.3);
  cairo_fill(cr);
  // The two strips, 4 pixels high, straddle the edges of the band: from top - 3 to top + 1 and
  // from bottom - 1 to bottom + 3.
  for (double y : {top - 3, bottom - 1}) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, w, 4);
    cairo_clip(cr);
    SetColour(cr, {0.1, 0.05, 0.05}, 0.8);
    cairo_paint(cr);
    // The slanted stripes repeat every 18 pixels and the clip trims them to the strip. The last
    // one, k = 7, ends at x = 139, so the pattern covers a tile up to 144 pixels wide; a wider one
    // needs more steps.
    for (int k = -1; k < 8; ++k) {
      const double s[] = {k * 18.0, y + 4, k * 18.0 + 9, y + 4, k * 18.0 + 13, y, k * 18.0 + 4, y};
      PolyPath(cr, s, 4);
      SetColour(cr, {1.0, 0.85, 0.2});
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  TextBox(cr, CaptionOf(108), 6, top + 3, w - 12, bottom - top - 6, {1.0, 0.9, 0.8}, TextLook::Title);
}

}  // namespace

// Returns true once it has drawn the sprite, and false with nothing drawn when the id is neither a
// special case nor in kParts. The special ids are tested before the plain table search, because
// 2048 to 2054 have rows too and would otherwise be drawn unturned.
bool DrawEnemyArt(cairo_t* cr, double w, double h, int id) {
  if (id == 108) {
    WarningPanel(cr, w, h);
    return true;
  }
  if (id >= 2048 && id <= 2054) {
    // SPIKEON shows its parts nearly unturned while it faces the player below it, so
    // they are drawn with their fronts down.
    for (const PartLook& p : kParts) {
      if (p.id != id) continue;
      cairo_save(cr);
      // The shift and the quarter turn send a point (x, y) to (w - y, x). DrawPart gets the sides
      // swapped, so its nose at (h, w / 2) lands at (w / 2, h), the bottom centre, and the part
      // still fills the box.
      cairo_translate(cr, w, 0);
      cairo_rotate(cr, M_PI / 2);
      DrawPart(cr, h, w, p);
      cairo_restore(cr);
      return true;
    }
  }
  if (id >= 2129 && id <= 2143) {
    Island(cr, w, h, id - 2129);
    return true;
  }
  for (const PartLook& p : kParts) {
    if (p.id == id) {
      DrawPart(cr, w, h, p);
      return true;
    }
  }
  return false;
}

}  // namespace picgen
