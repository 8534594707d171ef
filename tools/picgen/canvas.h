#pragma once
// The drawing kit of the picture generator: colours, gradients, outlines, glow and text
// over cairo, so every sprite shares one look.
#include <cairo.h>

#include <string>

namespace picgen {

struct Rgb {
  double r, g, b;
};

Rgb Hsv(double hueDegrees, double saturation, double value);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards black

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Strokes the current path several times, wide and faint to narrow and bright, and
// keeps the path.
void GlowPath(cairo_t* cr, Rgb c, double width, double alpha);

// Fills the current path with a gradient from light (at x0, y0) to dark (at x1, y1),
// then strokes a dark outline; the path is consumed.
void FillBody(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1,
              double outline = 1.5);

// Fills the current path with a radial gradient lit from (cx, cy), then the outline.
void FillRound(cairo_t* cr, Rgb base, double cx, double cy, double radius, double outline = 1.5);

// A glowing ball: soft halo, coloured body and a white-hot core.
void Orb(cairo_t* cr, double cx, double cy, double radius, Rgb c, double haloScale = 1.6);

// A soft additive-looking light blob (alpha falls off from the centre).
void Light(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// Fills the whole box with a vertical beam: white along its middle, `c` fading out
// towards the left and right edges.
void PaintBeam(cairo_t* cr, double w, Rgb c);

// Polygon path from (x, y) pairs.
void PolyPath(cairo_t* cr, const double* xy, int points);
// Rounded rectangle path.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Regular star or polygon path centred at (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation);

enum class TextLook { Plain, Title, Menu, Message, Label };

// The font size TextBox would use for the text in a box of w x h.
double FitTextSize(cairo_t* cr, const std::string& text, double w, double h);

// Bold text centred in the box (x, y, w, h), shrunk to fit, in the given look.
void TextBox(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
             Rgb c, TextLook look, double maxSize = 0);
// Bold text centred on (cx, cy) at a font size, with a dark edge.
void TextAt(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb c,
            double edge = 2.0);

// Deterministic hash noise in [0, 1).
double Hash(int x, int y, int seed);
// Smooth value noise in [0, 1) with the given period (tiles when coordinates wrap).
double Noise(double x, double y, int periodX, int periodY, int seed);

}  // namespace picgen
