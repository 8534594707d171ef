// Enemy bullets (the cell grid), sparks, explosions, gems and the dolls' shots.
#include <cmath>

#include "foundation/sprite_cut_table.h"
#include "tools/picgen/art.h"
#include "tools/picgen/canvas.h"

namespace picgen {
namespace {

// DrawBullet switches over these without a default, so a new shape needs its own case there as
// well as a place in the row table; without the case a cell shows just the glow.
enum class BulletShape { Pellet, Needle, Rice, Kunai, Oval, Aura, Diamond, Arrow, Laser,
                         BigOrb, Star, Ring, SmallOrb, Petal, Spark, Heart };

// One shape per row of 16 cells (4 bullets of 4 frames); rows from 1680 on are drawn
// unturned, so their shapes are round.
const BulletShape kRowShape[16] = {
    BulletShape::Pellet, BulletShape::Needle, BulletShape::Rice,   BulletShape::Kunai,
    BulletShape::Oval,   BulletShape::Aura,   BulletShape::Diamond, BulletShape::Arrow,
    BulletShape::Laser,  BulletShape::BigOrb, BulletShape::Star,   BulletShape::Ring,
    BulletShape::SmallOrb, BulletShape::Petal, BulletShape::Spark, BulletShape::Heart};

// Bullet colours: red, blue, violet and amber, turned a little row by row.
Rgb BulletHue(int row, int slot) {
  // The turn is 0, 8 or 16 degrees. Row 5 gives 5 % 3 = 2, so blue becomes 231, while red becomes
  // 371: Hsv is handed hues past 360.
  static const double kHue[4] = {355, 215, 285, 35};
  return Hsv(kHue[slot] + (row % 3) * 8, 0.9, 1.0);
}

// Adds the outline to the current path without painting it. The scale is undone before the caller
// strokes, so the pen keeps an even width; cairo_restore leaves the path alone. Both radii must be
// non-zero, because a zero scale puts the cairo context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Fills the current path as a bullet: dark rim, saturated body, white core.
void BulletFill(cairo_t* cr, Rgb c, double cx, double cy, double r) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2.4);
  SetColour(cr, Darker(c, 0.8), 1.0);
  // The rim goes first and the fill then covers its inner half, leaving about 1.2 units showing
  // outside the shape. Preserving the path is what lets the fill reuse it.
  cairo_stroke_preserve(cr);
  // The gradient's centre and radius are independent of the path: callers shift them to move the
  // highlight. Beyond r the last stop continues, so far tips take the plain colour c.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.45, Lighter(c, 0.55).r, Lighter(c, 0.55).g,
                                   Lighter(c, 0.55).b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, c.r, c.g, c.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Coordinates are fixed around (12, 12), for a cell of 24 units, and shapes with a direction point
// right. The glow comes first so that the body lies over it.
void DrawBullet(cairo_t* cr, BulletShape shape, Rgb c, int frame, bool slowed) {
  const double cx = 12, cy = 12;
  // Frames 0 to 3 give 0.5, 1, 0.5 and 0, one full swing, so the animation loops without a jump.
  const double pulse = 0.5 + 0.5 * std::sin(frame * M_PI / 2);
  // Tinting before anything is drawn lets glow, rim and body share the frosted colour.
  if (slowed) c = Mix(c, {0.75, 0.9, 1.0}, 0.3);
  Light(cr, cx, cy, 11.5, c, 0.35 + 0.2 * pulse);
  switch (shape) {
    case BulletShape::Pellet:
      cairo_arc(cr, cx, cy, 4.5 + 0.5 * pulse, 0, 2 * M_PI);
      BulletFill(cr, c, cx, cy, 5);
      break;
    case BulletShape::Needle: {
      // Points are x, y pairs, and PolyPath is given the number of points, not of doubles. The
      // long taper ends at x = 21.
      const double p[] = {3, 12, 8, 9.5, 21, 12, 8, 14.5};
      PolyPath(cr, p, 4);
      BulletFill(cr, c, 13, cy, 8);
      break;
    }
    case BulletShape::Rice:
      Ellipse(cr, cx, cy, 8, 4.2);
      BulletFill(cr, c, cx, cy, 8);
      break;
    case BulletShape::Kunai: {
      const double p[] = {21, 12, 12, 7.5, 5, 10, 2.5, 12, 5, 14, 12, 16.5};
      PolyPath(cr, p, 6);
      BulletFill(cr, c, 13, cy, 8);
      break;
    }
    case BulletShape::Oval:
      Ellipse(cr, cx, cy, 9.5, 5.5);
      BulletFill(cr, c, cx + 2, cy, 9);
      break;
    case BulletShape::Aura:
      cairo_arc(cr, cx, cy, 7.5, 0, 2 * M_PI);
      BulletFill(cr, c, cx, cy, 8);
      // The fill inside BulletFill has consumed the disc's path, so this arc starts afresh and the
      // halo is stroked alone.
      cairo_arc(cr, cx, cy, 9.5 + pulse, 0, 2 * M_PI);
      cairo_set_line_width(cr, 1.2);
      SetColour(cr, Lighter(c, 0.5), 0.9);
      cairo_stroke(cr);
      break;
    case BulletShape::Diamond: {
      const double p[] = {21, 12, 12, 6, 3, 12, 12, 18};
      PolyPath(cr, p, 4);
      BulletFill(cr, c, cx, cy, 8);
      break;
    }
    case BulletShape::Arrow: {
      const double p[] = {21, 12, 6, 4.5, 9, 12, 6, 19.5};
      PolyPath(cr, p, 4);
      BulletFill(cr, c, 13, cy, 8);
      break;
    }
    case BulletShape::Laser:
      RoundRectPath(cr, 1.5, 8.5, 21, 7, 3.5);
      BulletFill(cr, c, cx, cy, 10);
      break;
    case BulletShape::BigOrb:
      cairo_arc(cr, cx, cy, 9, 0, 2 * M_PI);
      BulletFill(cr, c, cx - 2, cy - 2, 10);
      Light(cr, cx - 2.5, cy - 3, 3.5, {1, 1, 1}, 0.9);
      break;
    case BulletShape::Star:
      // A frame turns the star by 18 degrees, so four frames make 72, one fifth of a turn, and the
      // five points line up again at the loop.
      StarPath(cr, cx, cy, 9.5, 4.5, 5, -M_PI / 2 + frame * M_PI / 10);
      BulletFill(cr, c, cx, cy, 8);
      break;
    case BulletShape::Ring:
      // One circle is stroked three times, ever thinner and lighter, to build a banded tube. The
      // last stroke drops the path; otherwise the centre dot's arc would be joined to it. The
      // widest band reaches 8 + 3.25 = 11.25, just inside the cell.
      cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
      cairo_set_line_width(cr, 6.5);
      SetColour(cr, Darker(c, 0.8));
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 3.5);
      SetColour(cr, c);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.4);
      SetColour(cr, Lighter(c, 0.8));
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy, 2.6 + 0.6 * pulse, 0, 2 * M_PI);
      SetColour(cr, Lighter(c, 0.85));
      cairo_fill(cr);
      break;
    case BulletShape::SmallOrb:
      cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
      BulletFill(cr, c, cx - 1, cy - 1, 7);
      break;
    case BulletShape::Petal:
      for (int k = 0; k < 4; ++k) {
        // Four frames of 22.5 degrees add up to 90, the angle between petals, so the turn loops
        // cleanly.
        const double a = k * M_PI / 2 + frame * M_PI / 8;
        Ellipse(cr, cx + 4.5 * std::cos(a), cy + 4.5 * std::sin(a), 4, 4);
      }
      BulletFill(cr, c, cx, cy, 9);
      cairo_arc(cr, cx, cy, 3, 0, 2 * M_PI);
      SetColour(cr, {1, 1, 0.9});
      cairo_fill(cr);
      break;
    case BulletShape::Spark:
      StarPath(cr, cx, cy, 10, 2.5, 4, frame * M_PI / 8);
      BulletFill(cr, c, cx, cy, 8);
      break;
    case BulletShape::Heart: {
      cairo_move_to(cr, cx, cy + 8);
      cairo_curve_to(cr, cx - 12, cy - 1, cx - 5, cy - 11, cx, cy - 4);
      cairo_curve_to(cr, cx + 5, cy - 11, cx + 12, cy - 1, cx, cy + 8);
      cairo_close_path(cr);
      BulletFill(cr, c, cx, cy - 1, 9);
      break;
    }
  }
  if (slowed) {
    // The slowed set: a frosted ring marks a bullet held back by the slow field.
    cairo_arc(cr, cx, cy, 10.8, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.0);
    // The dash period is 4.5 and a frame moves it by 1.1, about a quarter, so the ring appears to
    // creep round and closes almost evenly after four frames.
    cairo_set_dash(cr, (const double[]){2.5, 2.0}, 2, frame * 1.1);
    SetColour(cr, {0.85, 0.97, 1.0}, 0.95);
    cairo_stroke(cr);
    // The dash setting outlives the stroke, so it is cleared to keep later outlines on this
    // context solid.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// A spark: a bright four-pointed flare that shrinks over its 8 frames.
void DrawSparkFrame(cairo_t* cr, double w, double h, Rgb c, int frame) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
  // Runs from 1 at frame 0 to about 0.22 at frame 7, so the last frame is small but still visible.
  // At frame 9 it would reach zero.
  const double k = 1.0 - frame / 9.0;
  Light(cr, cx, cy, r * (0.5 + 0.5 * k), c, 0.8 * k + 0.2);
  StarPath(cr, cx, cy, r * k, r * 0.16 * k + 0.6, 4, frame * 0.35);
  SetColour(cr, Lighter(c, 0.5), 0.95);
  cairo_fill(cr);
  Light(cr, cx, cy, r * 0.35 * k + 1, {1, 1, 1}, 1.0);
}

// A fire-and-smoke puff: hot at frame 0, grey smoke at frame 3. The smoke thins as
// it cools, so a pile of puffs (a boss's entry, a big wreck) never makes a dark mass.
void DrawPuff(cairo_t* cr, double w, double h, int frame) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
  static const Rgb kTone[4] = {{1.0, 0.92, 0.55}, {1.0, 0.55, 0.15}, {0.7, 0.5, 0.4},
                               {0.62, 0.6, 0.64}};
  static const double kOpacity[4] = {1.0, 0.95, 0.7, 0.45};
  const Rgb c = kTone[frame];
  // The lobes are drawn into a group and faded once as a whole. Fading them one by one would add
  // up where they overlap: two layers at 0.45 already cover about 0.70.
  cairo_push_group(cr);
  for (int k = 0; k < 7; ++k) {
    const double a = k * 2 * M_PI / 7 + frame;
    // Before the Hash variation, a lobe grows from 0.42 r at frame 0 to 0.66 r at frame 3, so the
    // puff swells as it cools.
    const double rr = r * (0.42 + 0.08 * frame) * (0.8 + 0.4 * Hash(k, frame, 5));
    const double px = cx + std::cos(a) * r * 0.42, py = cy + std::sin(a) * r * 0.42;
    cairo_arc(cr, px, py, rr, 0, 2 * M_PI);
    FillRound(cr, c, px, py, rr, 0);
  }
  cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
  FillRound(cr, Lighter(c, 0.2), cx, cy, r * 0.55, 0);
  // The hot core shows at strength 0.9, then 0.5, and is gone from frame 2 on.
  if (frame < 2) Light(cr, cx, cy, r * 0.6, {1, 1, 0.85}, 0.9 - 0.4 * frame);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, kOpacity[frame]);
}

// The size factor shrinks the gem inside an unchanged canvas: at 24 by 24 with size 0.62 the
// radius is 10.5 * 0.62 = 6.51.
void DrawGem(cairo_t* cr, double w, double h, Rgb c, double size = 1.0) {
  const double cx = w / 2, cy = h / 2, r = (std::min(w, h) / 2 - 1.5) * size;
  Light(cr, cx, cy, r + 1, c, 0.5);
  const double p[] = {cx, cy - r, cx + r * 0.8, cy - r * 0.2, cx, cy + r, cx - r * 0.8, cy - r * 0.2};
  PolyPath(cr, p, 4);
  FillBody(cr, c, cx - r, cy - r, cx + r, cy + r, 1.2);
  // Repeats the gem's top and side corners but lifts the bottom one to just above the centre,
  // which whitens the upper facet alone.
  const double f[] = {cx, cy - r, cx + r * 0.8, cy - r * 0.2, cx, cy - r * 0.05, cx - r * 0.8, cy - r * 0.2};
  PolyPath(cr, f, 4);
  SetColour(cr, {1, 1, 1}, 0.45);
  cairo_fill(cr);
}

// A player shot: a bright streak pointing right (the shot turns with its heading).
void DrawPlayerShot(cairo_t* cr, double w, double h, Rgb c) {
  const double cx = w / 2, cy = h / 2;
  Light(cr, cx, cy, std::max(w, h) / 2, c, 0.6);
  // The floor keeps thin sprites visible and the scale above zero: h = 4 would give 0.5 and is
  // raised to 1. The width has no such floor, so w must exceed 2.
  Ellipse(cr, cx, cy, w / 2 - 1, std::max(1.0, h / 2 - 1.5));
  SetColour(cr, Lighter(c, 0.4), 0.95);
  cairo_fill(cr);
  Ellipse(cr, cx + w * 0.1, cy, w * 0.3, std::max(0.8, h * 0.18));
  SetColour(cr, {1, 1, 1});
  cairo_fill(cr);
}

}  // namespace

// Cell numbers count from sprite 1536, as row 14 starts at 224 and holds sprite 1760. With 16
// columns, cell 300 is row 18 % 16 = 2 and column 12: slot 3, frame 0, an amber Rice bullet from
// the slowed set.
void DrawBulletCell(cairo_t* cr, int cell) {
  const int row = (cell / kCellColumns) % 16;
  const int col = cell % kCellColumns;
  const bool slowed = cell >= 256;
  const int slot = col / 4, frame = col % 4;
  // Here the column itself is the frame, giving one run of eight. The other half of the row falls
  // through to ordinary Spark bullets in slots 2 and 3.
  if (row == 14 && col < 8) {  // 1760..1767: the sparks of the familiars' wrecks
    DrawSparkFrame(cr, kCellSize, kCellSize, slowed ? Hsv(190, 0.3, 1) : Hsv(320, 0.6, 1), col);
    return;
  }
  DrawBullet(cr, kRowShape[row], BulletHue(row, slot), frame, slowed);
}

// Returns true once the id has been drawn and false, with the canvas untouched, for an id it does
// not know. The switch runs before the general player shot range, so ids with their own picture
// win over the plain streak.
bool DrawShotArt(cairo_t* cr, double w, double h, int id) {
  if (id >= 32 && id <= 55) {  // three spark sets of 8 frames
    static const Rgb kSpark[3] = {{1.0, 0.85, 0.35}, {0.45, 0.75, 1.0}, {1.0, 0.5, 0.85}};
    // Id 45 is 13 past the start: set 1, the blue one, at frame 5.
    DrawSparkFrame(cr, w, h, kSpark[(id - 32) / 8], (id - 32) % 8);
    return true;
  }
  if (id >= 512 && id <= 515) {
    DrawPuff(cr, w, h, id - 512);
    return true;
  }
  switch (id) {
    case 65:  // bomb gauge fill when full
    case 67: {  // gauge fill
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
      const Rgb c = id == 65 ? Rgb{1.0, 0.45, 0.3} : Rgb{0.35, 0.8, 1.0};
      cairo_pattern_add_color_stop_rgb(g, 0, Lighter(c, 0.6).r, Lighter(c, 0.6).g, Lighter(c, 0.6).b);
      cairo_pattern_add_color_stop_rgb(g, 1, Darker(c, 0.3).r, Darker(c, 0.3).g, Darker(c, 0.3).b);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      return true;
    }
    case 66: DrawGem(cr, w, h, {0.6, 0.9, 1.0}); return true;
    case 68: {  // invincibility glow: a rotating ring of light
      const double cx = w / 2, cy = h / 2;
      for (int k = 0; k < 6; ++k) {
        cairo_arc(cr, cx, cy, w * 0.38, k * M_PI / 3, k * M_PI / 3 + 0.7);
        // Without a new sub-path cairo would join the arcs with straight lines and close the gaps
        // of about 0.35 radians between them.
        cairo_new_sub_path(cr);
      }
      // The stroke below uses the same path, so the glow has to leave it in place.
      GlowPath(cr, {0.6, 0.85, 1.0}, 10, 1.0);
      cairo_set_line_width(cr, 2.0);
      SetColour(cr, {0.9, 0.97, 1.0});
      cairo_stroke(cr);
      return true;
    }
    case 69: Light(cr, w / 2, h / 2, w / 2, {1.0, 0.95, 0.75}, 1.0); return true;
    case 70: {  // lock marker: four brackets
      cairo_set_line_width(cr, 2.5);
      for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // Points are transformed as they are added, so the four turned corners stay put after the
        // restore and are stroked together. Quarter turns swap the roles of w and h, so the marker
        // suits a square canvas.
        cairo_rotate(cr, k * M_PI / 2);
        cairo_move_to(cr, -w * 0.42, -h * 0.2);
        cairo_line_to(cr, -w * 0.42, -h * 0.42);
        cairo_line_to(cr, -w * 0.2, -h * 0.42);
        cairo_restore(cr);
      }
      GlowPath(cr, {1.0, 0.4, 0.3}, 6, 1.0);
      SetColour(cr, {1.0, 0.75, 0.6});
      cairo_stroke(cr);
      return true;
    }
    // A still picture: the spark sequence frozen at frame 1.
    case 71: DrawSparkFrame(cr, w, h, {1.0, 0.75, 0.4}, 1); return true;
    case kGemSmallSprite: DrawGem(cr, w, h, {0.35, 0.95, 0.75}, 0.62); return true;
    case kGemBigSprite: DrawGem(cr, w, h, {0.4, 0.7, 1.0}, 0.85); return true;
    case 80: DrawGem(cr, w, h, {0.35, 0.95, 0.75}); return true;
    case 117: Light(cr, w / 2, h / 2, w / 2, {1.0, 0.95, 0.85}, 1.0); return true;
    case 1521:  // CLOVER's beam, stretched along its length
      PaintBeam(cr, w, {0.4, 1.0, 0.65});
      return true;
    case 1528:  // a homing light and LOVERS' charged shot
      Orb(cr, w / 2, h / 2, w * 0.22, {1.0, 0.5, 0.8}, 2.2);
      return true;
    case 1529: {  // PECO's special: a wide shock wave
      Light(cr, w / 2, h / 2, w / 2, {1.0, 0.7, 0.3}, 0.8);
      // The inset leaves room for the 3 unit line, whose outer half would otherwise be cut off at
      // the canvas edge.
      Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 3);
      cairo_set_line_width(cr, 3);
      SetColour(cr, {1.0, 0.95, 0.7});
      cairo_stroke(cr);
      return true;
    }
    case 1530: {  // FOURTUNER's special: a spinning wheel of fortune
      const double cx = w / 2, cy = h / 2;
      Light(cr, cx, cy, w / 2, {1.0, 0.85, 0.3}, 0.7);
      StarPath(cr, cx, cy, w * 0.42, w * 0.2, 8, 0);
      FillBody(cr, {1.0, 0.75, 0.2}, 0, 0, w, h, 1.5);
      cairo_arc(cr, cx, cy, w * 0.12, 0, 2 * M_PI);
      SetColour(cr, {1, 1, 1});
      cairo_fill(cr);
      return true;
    }
    default: break;
  }
  if (id >= 1520 && id <= 1533) {
    // Indexed by id - 1520, so ids with their own picture keep an entry too; removing one would
    // shift the colours of the shots after it.
    static const Rgb kShot[14] = {{0.6, 0.8, 1.0}, {0.4, 1.0, 0.7}, {1.0, 0.9, 0.5},
                                  {0.7, 1.0, 0.5}, {0.6, 0.95, 1.0}, {1.0, 0.6, 0.3},
                                  {0.8, 0.6, 1.0}, {1.0, 0.8, 0.9}, {1.0, 0.5, 0.8},
                                  {1.0, 0.7, 0.3}, {1.0, 0.8, 0.3}, {1.0, 1.0, 0.6},
                                  {0.9, 0.7, 1.0}, {0.5, 0.9, 1.0}};
    if (id == 1525) {  // ASSAM's missile, nose to the right
      const double p[] = {w - 1, h / 2, w * 0.6, 2, 2, 3, 2, h - 3, w * 0.6, h - 2};
      PolyPath(cr, p, 5);
      FillBody(cr, {0.85, 0.9, 0.95}, 0, 0, 0, h, 1.0);
      // The exhaust glow sits at the tail, x = 2, and is drawn last so that it lies over the hull.
      Light(cr, 2, h / 2, h / 2, {1.0, 0.6, 0.2}, 0.9);
      return true;
    }
    DrawPlayerShot(cr, w, h, kShot[id - 1520]);
    return true;
  }
  return false;
}

}  // namespace picgen
