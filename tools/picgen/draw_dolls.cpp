// The thirteen dolls, their parts and pictures, KREUTZER's familiars and KREUTZER.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/picgen/art.h"
#include "tools/picgen/canvas.h"

namespace picgen {
namespace {

// Each doll's colours: dress hue, hair hue, wing style (0 leaf, 1 round, 2 blade, 3 gear).
struct DollLook {
  double dress, hair;
  int wings;
};
const DollLook kDoll[13] = {
    {105, 95, 0},   // LEAF
    {150, 140, 0},  // CLOVER
    {28, 20, 3},    // ROOTY
    {8, 350, 2},    // ASSAM
    {215, 230, 2},  // EARL
    {345, 0, 1},    // DIMBULA
    {38, 30, 3},    // SIKKIM
    {320, 330, 1},  // PECO
    {200, 210, 2},  // PLATINA
    {300, 320, 1},  // LOVERS
    {50, 45, 3},    // FOURTUNER
    {268, 280, 2},  // FOOL
    {185, 190, 3},  // SPHERE13
};

Rgb DressColour(int doll, bool familiar) {
  const Rgb c = Hsv(kDoll[doll].dress, doll == 8 ? 0.2 : 0.7, 0.95);
  return familiar ? Mix(c, {0.35, 0.1, 0.4}, 0.6) : c;
}

void Wing(cairo_t* cr, int style, double side, double spread, Rgb c) {
  cairo_save(cr);
  cairo_scale(cr, side, 1);
  cairo_rotate(cr, -spread);
  switch (style) {
    case 0:  // leaf
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, 6, -10, 15, -8, 16, -2);
      cairo_curve_to(cr, 12, 4, 5, 5, 0, 2);
      break;
    case 1:  // round
      cairo_arc(cr, 8, -3, 7, 0, 2 * M_PI);
      break;
    case 2: {  // blade
      const double p[] = {0, -1, 17, -9, 12, 1, 0, 3};
      PolyPath(cr, p, 4);
      break;
    }
    default: {  // gear-like fan
      StarPath(cr, 8, -2, 8, 5, 6, 0.2);
      break;
    }
  }
  cairo_restore(cr);
  GlowPath(cr, Lighter(c, 0.5), 4, 0.5);
  FillBody(cr, Lighter(c, 0.35), -16, -10, 16, 6, 1.0);
}

// Each doll's headpiece, drawn over the hair (head centre at (0, -11), radius 6).
void Accessory(cairo_t* cr, int doll, bool familiar) {
  const Rgb gold = familiar ? Rgb{0.6, 0.3, 0.5} : Rgb{1.0, 0.82, 0.35};
  switch (doll) {
    case 0: {  // LEAF: a leaf
      cairo_move_to(cr, 2, -17);
      cairo_curve_to(cr, 5, -23, 10, -22, 11, -19);
      cairo_curve_to(cr, 8, -16, 4, -16, 2, -17);
      FillBody(cr, familiar ? Rgb{0.4, 0.5, 0.3} : Rgb{0.45, 0.85, 0.3}, 2, -23, 11, -16, 0.8);
      break;
    }
    case 1:  // CLOVER: a four-leaf clip
      for (int k = 0; k < 4; ++k) {
        cairo_arc(cr, 5 + 1.6 * std::cos(k * M_PI / 2), -16 + 1.6 * std::sin(k * M_PI / 2), 1.6, 0, 2 * M_PI);
      }
      FillBody(cr, {0.35, 0.85, 0.45}, 3, -18, 7, -14, 0.6);
      break;
    case 2:  // ROOTY: a sprout
      cairo_move_to(cr, 0, -17);
      cairo_line_to(cr, 0, -21);
      cairo_set_line_width(cr, 1.2);
      SetColour(cr, {0.4, 0.3, 0.2});
      cairo_stroke(cr);
      cairo_arc(cr, -2, -22, 2, 0, 2 * M_PI);
      cairo_arc(cr, 2, -22, 2, 0, 2 * M_PI);
      FillBody(cr, {0.5, 0.8, 0.35}, -4, -24, 4, -20, 0.6);
      break;
    case 3: {  // ASSAM: a little teacup hat
      const double p[] = {-4, -17, 4, -17, 3, -21, -3, -21};
      PolyPath(cr, p, 4);
      FillBody(cr, {0.95, 0.92, 0.88}, -4, -21, 4, -17, 0.8);
      break;
    }
    case 4:  // EARL: a top hat
      cairo_rectangle(cr, -3.5, -24, 7, 6);
      cairo_rectangle(cr, -6, -18.5, 12, 1.8);
      FillBody(cr, {0.2, 0.2, 0.3}, -6, -24, 6, -17, 0.6);
      break;
    case 5:  // DIMBULA: a halo
      cairo_save(cr);
      cairo_translate(cr, 0, -20);
      cairo_scale(cr, 1, 0.35);
      cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
      cairo_restore(cr);
      GlowPath(cr, gold, 3, 0.9);
      cairo_set_line_width(cr, 1);
      SetColour(cr, gold);
      cairo_stroke(cr);
      break;
    case 7:  // PECO: a bow
      cairo_move_to(cr, 0, -17);
      cairo_line_to(cr, -5, -20);
      cairo_line_to(cr, -5, -15);
      cairo_close_path(cr);
      cairo_move_to(cr, 0, -17);
      cairo_line_to(cr, 5, -20);
      cairo_line_to(cr, 5, -15);
      cairo_close_path(cr);
      FillBody(cr, {1.0, 0.45, 0.7}, -5, -20, 5, -15, 0.6);
      break;
    case 8:  // PLATINA: a crown
    case 12: {  // SPHERE13: a circlet
      const double p[] = {-5, -17, -5, -21, -2.5, -19, 0, -22, 2.5, -19, 5, -21, 5, -17};
      PolyPath(cr, p, 7);
      FillBody(cr, doll == 8 ? Rgb{0.85, 0.9, 1.0} : gold, -5, -22, 5, -17, 0.6);
      break;
    }
    case 9: {  // LOVERS: a heart
      cairo_move_to(cr, 5, -14);
      cairo_curve_to(cr, 1, -17, 3, -21, 5, -18.5);
      cairo_curve_to(cr, 7, -21, 9, -17, 5, -14);
      FillBody(cr, {1.0, 0.3, 0.5}, 1, -21, 9, -14, 0.6);
      break;
    }
    case 10:  // FOURTUNER: little horns
      for (int side = -1; side <= 1; side += 2) {
        const double p[] = {side * 3.0, -16, side * 6.5, -22, side * 5.0, -15};
        PolyPath(cr, p, 3);
        FillBody(cr, gold, -6, -22, 6, -15, 0.6);
      }
      break;
    case 11:  // FOOL: a jester's cap with bells
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, -16);
        cairo_curve_to(cr, side * 3, -23, side * 7, -22, side * 8, -18);
        cairo_line_to(cr, side * 4, -16);
        cairo_close_path(cr);
        FillBody(cr, side < 0 ? Rgb{0.6, 0.3, 0.9} : Rgb{0.95, 0.8, 0.3}, -8, -23, 8, -16, 0.6);
        cairo_arc(cr, side * 8, -18, 1.2, 0, 2 * M_PI);
        SetColour(cr, gold);
        cairo_fill(cr);
      }
      break;
    default:  // SIKKIM: a band with a jewel
      cairo_arc(cr, 0, -16.5, 1.6, 0, 2 * M_PI);
      FillRound(cr, {0.4, 0.8, 1.0}, 0, -16.5, 1.6, 0.5);
      break;
  }
}

// A doll standing upright, centred at the origin, about 40 pixels tall at scale 1.
// `frame` flaps the wings, `lean` banks it (-1 to 1), `squash` turns it (1 = facing us).
void DollFigure(cairo_t* cr, int doll, int frame, double lean, double squash, bool familiar) {
  const DollLook& look = kDoll[doll];
  const Rgb dress = DressColour(doll, familiar);
  const Rgb hair = familiar ? Rgb{0.25, 0.1, 0.3} : Hsv(look.hair, 0.55, 0.6);
  const double flap = 0.25 * std::sin(frame * M_PI / 2);
  cairo_save(cr);
  cairo_scale(cr, std::max(0.2, squash), 1);
  cairo_rotate(cr, lean * 0.25);
  // Thruster light below the dress.
  Light(cr, 0, 15, 7 + (frame % 2) * 1.5, familiar ? Rgb{1.0, 0.3, 0.5} : Rgb{0.6, 0.85, 1.0}, 0.9);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, side * 3, -2);
    Wing(cr, look.wings, side, 0.3 + flap, dress);
    cairo_restore(cr);
  }
  // Dress.
  cairo_move_to(cr, -4, -5);
  cairo_line_to(cr, 4, -5);
  cairo_curve_to(cr, 6, 2, 9, 8, 10, 13);
  cairo_curve_to(cr, 4, 15, -4, 15, -10, 13);
  cairo_curve_to(cr, -9, 8, -6, 2, -4, -5);
  cairo_close_path(cr);
  FillBody(cr, dress, -8, -5, 8, 15, 1.2);
  cairo_move_to(cr, -9, 11);  // hem
  cairo_curve_to(cr, -4, 13.5, 4, 13.5, 9, 11);
  cairo_set_line_width(cr, 1.3);
  SetColour(cr, familiar ? Rgb{0.9, 0.2, 0.3} : Rgb{1.0, 0.95, 0.8}, 0.9);
  cairo_stroke(cr);
  // Head, hair and eyes.
  cairo_arc(cr, 0, -11, 6, 0, 2 * M_PI);
  FillRound(cr, familiar ? Rgb{0.75, 0.7, 0.8} : Rgb{1.0, 0.9, 0.82}, 0, -11, 6, 1.0);
  cairo_arc(cr, 0, -12.5, 6.4, M_PI * 0.95, M_PI * 2.05);
  cairo_curve_to(cr, 5, -9, 3, -10, 0, -11);
  cairo_curve_to(cr, -3, -10, -5, -9, -6.3, -11);
  cairo_close_path(cr);
  FillBody(cr, hair, 0, -19, 0, -9, 1.0);
  for (int e = -1; e <= 1; e += 2) {
    cairo_arc(cr, e * 2.2, -10, 1.0, 0, 2 * M_PI);
    SetColour(cr, familiar ? Rgb{1.0, 0.2, 0.3} : Rgb{0.15, 0.2, 0.45});
    cairo_fill(cr);
  }
  Accessory(cr, doll, familiar);
  // A mark of its own on the chest: a small star with as many points as its rank.
  StarPath(cr, 0, 2, 2.6, 1.1, 3 + doll % 5, -M_PI / 2);
  SetColour(cr, {1, 1, 0.9}, 0.95);
  cairo_fill(cr);
  cairo_restore(cr);
}

void FigureIn(cairo_t* cr, double w, double h, int doll, int frame, double lean, double squash,
              bool familiar, double scale = 0) {
  if (scale <= 0) scale = std::min(w / 34.0, h / 40.0);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 + scale);
  cairo_scale(cr, scale, scale);
  DollFigure(cr, doll, frame, lean, squash, familiar);
  cairo_restore(cr);
}

// Fills the current path with gradient `g` from `from` to `to` (taking the pattern), then
// strokes its edge; the path is consumed.
void FillWithEdge(cairo_t* cr, cairo_pattern_t* g, Rgb from, Rgb to, Rgb edge, double alpha,
                  double width) {
  cairo_pattern_add_color_stop_rgb(g, 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(g, 1, to.r, to.g, to.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, width);
  SetColour(cr, edge, alpha);
  cairo_stroke(cr);
}

void Card(cairo_t* cr, double w, double h, Rgb c) {
  RoundRectPath(cr, 1.5, 1.5, w - 3, h - 3, 8);
  FillWithEdge(cr, cairo_pattern_create_linear(0, 0, 0, h), Darker(c, 0.35), Darker(c, 0.85),
               Lighter(c, 0.5), 0.9, 2);
}

// An arm reaching right, ending in a fist.
void Arm(cairo_t* cr, double w, double h, Rgb c) {
  RoundRectPath(cr, 1, h * 0.3, w - h * 0.9, h * 0.4, h * 0.2);
  FillBody(cr, c, 0, 0, 0, h, 1.0);
  cairo_arc(cr, w - h * 0.5, h / 2, h * 0.42, 0, 2 * M_PI);
  FillRound(cr, Lighter(c, 0.3), w - h * 0.5, h / 2, h * 0.42, 1.0);
}

// KREUTZER: a tall sorceress in a dark gown with a wide hat and a staff of light.
void Sorceress(cairo_t* cr, double w, double h, int pose) {
  const double cx = w / 2;
  const Rgb gown = pose >= 6 ? Rgb{0.55, 0.1, 0.25} : Rgb{0.28, 0.12, 0.42};
  Light(cr, cx, h * 0.55, w * 0.5, pose >= 6 ? Rgb{1.0, 0.3, 0.4} : Rgb{0.7, 0.4, 1.0}, 0.5);
  const double sway = (pose % 3 - 1) * 2.0 + (pose == 3 ? -4 : 0);
  cairo_move_to(cr, cx - 3, h * 0.3);
  cairo_line_to(cr, cx + 3, h * 0.3);
  cairo_curve_to(cr, cx + 8, h * 0.55, cx + w * 0.45, h * 0.85, cx + w * 0.42 + sway, h * 0.98);
  cairo_line_to(cr, cx - w * 0.42 + sway, h * 0.98);
  cairo_curve_to(cr, cx - w * 0.45, h * 0.85, cx - 8, h * 0.55, cx - 3, h * 0.3);
  cairo_close_path(cr);
  FillBody(cr, gown, cx - w / 2, h * 0.3, cx + w / 2, h, 1.4);
  const double fr = w * 0.11, fy = h * 0.24;
  // Long hair behind the face, falling to the shoulders.
  cairo_move_to(cr, cx - fr * 1.15, fy - fr * 0.3);
  cairo_curve_to(cr, cx - fr * 1.5, fy + fr * 1.2, cx - fr * 1.6, fy + fr * 2.2, cx - fr * 0.9, fy + fr * 2.4);
  cairo_curve_to(cr, cx - fr * 0.6, fy + fr * 1.6, cx + fr * 0.6, fy + fr * 1.6, cx + fr * 0.9, fy + fr * 2.4);
  cairo_curve_to(cr, cx + fr * 1.6, fy + fr * 2.2, cx + fr * 1.5, fy + fr * 1.2, cx + fr * 1.15, fy - fr * 0.3);
  cairo_close_path(cr);
  FillBody(cr, {0.3, 0.2, 0.4}, cx, fy - fr, cx, fy + fr * 3, 1.0);
  cairo_arc(cr, cx, fy, fr, 0, 2 * M_PI);
  FillRound(cr, {0.95, 0.88, 0.9}, cx, fy, fr, 1.0);
  const double collar[] = {cx - fr * 1.1, fy + fr * 1.2, cx + fr * 1.1, fy + fr * 1.2, cx, fy + fr * 2.3};
  PolyPath(cr, collar, 3);
  FillBody(cr, {0.95, 0.8, 0.4}, cx, fy + fr, cx, fy + fr * 2.3, 0.8);
  const double hat[] = {cx - w * 0.42, h * 0.2, cx + w * 0.42, h * 0.2, cx + w * 0.05, h * 0.01};
  PolyPath(cr, hat, 3);
  FillBody(cr, Darker(gown, 0.3), cx, 0, cx, h * 0.2, 1.2);
  cairo_rectangle(cr, cx - w * 0.2, h * 0.17, w * 0.4, h * 0.025);  // the hat band and its gem
  SetColour(cr, {0.95, 0.8, 0.4});
  cairo_fill(cr);
  Light(cr, cx, h * 0.18, std::max(1.5, fr * 0.3), {1.0, 0.3, 0.5}, 1.0);
  for (int e = -1; e <= 1; e += 2) {
    cairo_arc(cr, cx + e * fr * 0.38, fy + fr * 0.05, std::max(0.8, fr * 0.14), 0, 2 * M_PI);
    SetColour(cr, {1.0, 0.25, 0.35});
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, fy + fr * 0.45, fr * 0.25, 0.2 * M_PI, 0.8 * M_PI);  // a thin smile
  cairo_set_line_width(cr, std::max(0.6, fr * 0.08));
  SetColour(cr, {0.5, 0.2, 0.3});
  cairo_stroke(cr);
  // The staff, raised when casting.
  const double sx = cx + w * 0.3, top = pose == 4 ? h * 0.05 : h * 0.25;
  cairo_move_to(cr, sx, h * 0.9);
  cairo_line_to(cr, sx, top);
  cairo_set_line_width(cr, 2);
  SetColour(cr, {0.9, 0.8, 0.5});
  cairo_stroke(cr);
  Orb(cr, sx, top, pose == 4 ? 5.5 : 3.5, {1.0, 0.5, 0.9}, 2.4);
}

// A portrait: the doll on an oval cameo, clear all round. The game shows it at full size
// beside the field and in the PLAYER RELOAD box, and at half size in rows 40 apart and
// columns 32 apart on the results screen, over price boxes in the shop and darkened in
// the title's wall: so it all stands in the middle 64 x 84, on a dark ground, and
// nothing is written on it.
void Portrait(cairo_t* cr, double w, double h, int doll) {
  const Rgb dress = DressColour(doll, false);
  const double cx = w / 2, cy = h * 0.525;
  const bool pair = doll == 9;  // LOVERS: two dolls side by side
  const double rx = pair ? 36 : 31, ry = 41;
  auto oval = [&](double inset) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, (rx - inset) / (ry - inset), 1);
    cairo_arc(cr, 0, 0, ry - inset, 0, 2 * M_PI);
    cairo_restore(cr);
  };
  oval(0);
  FillWithEdge(cr, cairo_pattern_create_radial(cx, cy - 12, 4, cx, cy, ry), Darker(dress, 0.62),
               Darker(dress, 0.9), Darker(dress, 0.45), 1.0, 2.5);
  // The figure from the headpiece to the hem, larger than in play, held inside the cameo.
  cairo_save(cr);
  oval(1.5);
  cairo_clip(cr);
  const double scale = pair ? 1.45 : 1.7;
  for (int k = 0; k < (pair ? 2 : 1); ++k) {
    cairo_save(cr);
    cairo_translate(cr, cx + (pair ? (k ? 12 : -12) : 0), cy + 7);
    cairo_scale(cr, scale, scale);
    DollFigure(cr, doll, 0, pair ? (k ? -0.3 : 0.3) : 0, 1, false);
    cairo_restore(cr);
  }
  // Lit from the face: wings and dress fade into the ground, so a wall of them stays dark.
  const Rgb ground = Darker(dress, 0.9);
  const double faceY = cy + 7 - 11 * scale;
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, faceY, 10 * scale, cx, faceY + 8, ry * 1.25);
  cairo_pattern_add_color_stop_rgba(fade, 0, ground.r, ground.g, ground.b, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, ground.r, ground.g, ground.b, 0.9);
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
}

}  // namespace

bool DrawDollArt(cairo_t* cr, double w, double h, int id) {
  // Bodies of the dolls in play: four frames each unless said otherwise.
  struct Run {
    int first, count, doll;
  };
  static const Run kBodies[] = {{1024, 4, 0}, {1032, 4, 1}, {1052, 4, 12}, {1056, 4, 4},
                                {1064, 4, 5}, {1072, 1, 6}, {1080, 4, 7}, {1088, 4, 8},
                                {1096, 4, 9}, {1104, 4, 10}, {1112, 4, 11}};
  for (const Run& r : kBodies) {
    if (id < r.first || id >= r.first + r.count) continue;
    const int frame = id - r.first;
    FigureIn(cr, w, h, r.doll, frame, 0, 1, false);
    if (r.doll == 5) {  // DIMBULA: the charge grows from frame to frame
      Light(cr, w / 2, h * 0.2, 3 + 3 * frame, {1.0, 0.5, 0.6}, 0.5 + 0.15 * frame);
    }
    return true;
  }
  if (id >= 1040 && id <= 1047) {  // ROOTY: tilts, and the turns of its spin
    const int k = id - 1040;
    FigureIn(cr, w, h, 2, k, 0, std::fabs(std::cos(k * M_PI / 4)), false);
    return true;
  }
  if (id >= 1048 && id <= 1051) {  // ASSAM banking
    FigureIn(cr, w, h, 3, id, (id - 1050) * 1.0, 1.0 - std::abs(id - 1050) * 0.15, false);
    return true;
  }
  if (id >= 1472 && id <= 1484) {  // portraits
    Portrait(cr, w, h, id - 1472);
    return true;
  }
  if (id >= 1485 && id <= 1497) {  // large pictures
    const int doll = id - 1485;
    if (w > h) {
      Card(cr, w, h, DressColour(doll, false));
      FigureIn(cr, h * 1.1, h, doll, 1, 0, 1, false, h / 42.0);
      TextBox(cr, CaptionOf(id), h * 1.1, h * 0.2, w - h * 1.2, h * 0.6, Lighter(DressColour(doll, false), 0.6), TextLook::Title);
    } else {  // a tall card: the doll select shows only rows 36 to 120, under its band
      cairo_save(cr);
      cairo_translate(cr, 0, 36);
      Card(cr, w, h - 36, DressColour(doll, false));
      TextBox(cr, CaptionOf(id), 4, 4, w - 8, 22, Lighter(DressColour(doll, false), 0.6), TextLook::Title);
      cairo_translate(cr, 0, 26);
      FigureIn(cr, w, 56, doll, 1, 0, 1, false, 1.3);
      cairo_restore(cr);
    }
    return true;
  }
  if (id >= 1498 && id <= 1510) {  // doll icons for the replay list
    FigureIn(cr, w, h, id - 1498, 0, 0, 1, false, 0.42);
    return true;
  }
  switch (id) {
    case 1039:  // ROOTY's option: a small seed pod
      Orb(cr, w / 2, h / 2, w * 0.25, Hsv(28, 0.7, 0.95));
      return true;
    case 1076: Arm(cr, w, h, DressColour(6, false)); return true;
    case 1084: Arm(cr, w, h, DressColour(7, false)); return true;
    case 2199: Arm(cr, w, h, DressColour(6, true)); return true;
    case 1092: {  // PLATINA's special object
      Light(cr, w / 2, h / 2, w / 2, {0.8, 0.9, 1.0}, 0.7);
      StarPath(cr, w / 2, h / 2, w * 0.42, w * 0.18, 6, 0);
      FillBody(cr, DressColour(8, false), 0, 0, w, h, 1.0);
      return true;
    }
    case 1108:
    case 1109: {  // FOURTUNER's horns
      const double p[] = {1, h * 0.3, w - 1, h * 0.5, 1, h * 0.8};
      PolyPath(cr, p, 3);
      FillBody(cr, DressColour(10, false), 0, 0, w, h, 1.0);
      return true;
    }
    case 1028:  // talk portrait of the doll
      Card(cr, w, h, {0.3, 0.5, 0.9});
      FigureIn(cr, w, h * 1.6, 0, 0, 0, 1, false, 4.2);
      return true;
    case 1029:  // talk portrait of KREUTZER
      Card(cr, w, h, {0.5, 0.2, 0.6});
      cairo_save(cr);
      cairo_rectangle(cr, 2, 2, w - 4, h - 4);
      cairo_clip(cr);
      cairo_translate(cr, w * 0.1, h * 0.02);
      Sorceress(cr, w * 0.8, h * 1.9, 1);
      cairo_restore(cr);
      return true;
    case 2187:  // the familiar ROOTY's gun pod
      Orb(cr, w / 2, h / 2, w * 0.3, {0.6, 0.2, 0.5});
      return true;
    default: break;
  }
  if (id >= 2162 && id <= 2171 && id != 2167) {
    Sorceress(cr, w, h, id < 2167 ? id - 2162 : 6 + (id - 2168) % 3);
    return true;
  }
  if (id == 2167) {  // JOINTPOLE: a thorny stem
    cairo_move_to(cr, w / 2, 1);
    cairo_curve_to(cr, 0, h * 0.3, w, h * 0.6, w / 2, h - 1);
    cairo_set_line_width(cr, 5);
    SetColour(cr, {0.25, 0.4, 0.2});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, {0.5, 0.75, 0.35});
    cairo_stroke(cr);
    return true;
  }
  // Familiars: the dolls again, in KREUTZER's colours.
  struct Familiar {
    int first, count, doll;
  };
  static const Familiar kFamiliars[] = {{2176, 2, 0}, {2178, 1, 1}, {2179, 1, 2}, {2192, 1, 3},
                                        {2193, 4, 4}, {2197, 1, 5}, {2198, 1, 6}};
  for (const Familiar& f : kFamiliars) {
    if (id >= f.first && id < f.first + f.count) {
      FigureIn(cr, w, h, f.doll, id - f.first, 0, 1, true);
      return true;
    }
  }
  if (id >= 2200 && id <= 2215) {  // PECO familiar: two poses, eight turns
    const int k = id - 2200;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, (k % 8) * M_PI / 4);
    cairo_translate(cr, -w / 2, -h / 2);
    FigureIn(cr, w, h, 7, k / 8, 0, 1, true, 0.62);
    cairo_restore(cr);
    return true;
  }
  if (id >= 2188 && id <= 2191) {  // MISSLE: nose right, flame flickering
    const double p[] = {w - 1, h / 2, w * 0.55, h * 0.22, 3, h * 0.3, 3, h * 0.7, w * 0.55, h * 0.78};
    PolyPath(cr, p, 5);
    FillBody(cr, {0.6, 0.55, 0.7}, 0, 0, 0, h, 1.0);
    Light(cr, 2, h / 2, 3 + (id % 2) * 2, {1.0, 0.55, 0.2}, 1.0);
    return true;
  }
  if ((id >= 2180 && id <= 2186) || (id >= 2216 && id <= 2223) || (id >= 1116 && id <= 1120)) {
    StarPath(cr, w / 2, h / 2, w * 0.45, w * 0.12, 4, id * 0.3);
    GlowPath(cr, Hsv(id * 23, 0.5, 1), 4, 0.8);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
    return true;
  }
  return false;
}

}  // namespace picgen
