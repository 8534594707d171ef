#pragma once
// The sprite artists of the picture generator. Each family draws the ids it knows into a
// box whose top-left is the cairo origin (clipped to w x h) and returns false for others.
#include <cairo.h>

#include <string>

namespace picgen {

bool DrawShotArt(cairo_t* cr, double w, double h, int id);        // bullets, sparks, gems
bool DrawDollArt(cairo_t* cr, double w, double h, int id);        // dolls, portraits, familiars
bool DrawEnemyArt(cairo_t* cr, double w, double h, int id);       // enemy kinds and parts
bool DrawBackgroundArt(cairo_t* cr, double w, double h, int id);  // scrolling strips
bool DrawScreenArt(cairo_t* cr, double w, double h, int id);      // HUD, menus, scenes

// One bullet cell (24 x 24) of the cell grid: index 0 to 511 from kSpriteCellBase.
void DrawBulletCell(cairo_t* cr, int cell);
// One bitmap-font glyph (16 x 16): character code 48 to 95.
void DrawGlyph(cairo_t* cr, int character);

// The text a picture shows, from the catalogue ("" when it has none).
const std::string& CaptionOf(int id);
// Reads the catalogue; false with a message when it cannot be read.
bool LoadCatalogue(const std::string& path);

// Draws any cut sprite: tries the families in turn, then a plain emblem.
void DrawSpriteArt(cairo_t* cr, double w, double h, int id);

}  // namespace picgen
