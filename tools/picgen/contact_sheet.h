#pragma once
// Review pages: every sprite on a grey checkerboard with its id, and the screens put
// together from them.
#include <cairo.h>

#include <string>

namespace picgen {

// Writes the pages into `folder` from the drawn pictures (indexed by picture number,
// null where not drawn). Returns the number of pages, -1 on a write failure.
int WriteContactSheets(cairo_surface_t* const* pictures, const std::string& folder);

// Draws sprite `id` of the drawn pictures centred at (x, y), mirrored first, then turned
// by an angle of 1024 steps; ids no cut makes draw nothing.
void DrawCutSprite(cairo_t* cr, cairo_surface_t* const* pictures, int id, double x, double y,
                   int angle, bool mirrored);
// A page's caption text, pale yellow, its baseline at (x, y).
void SheetLabel(cairo_t* cr, const std::string& text, double x, double y, double size);
// Writes a page as a PNG; false on failure.
bool SaveSheetPng(cairo_surface_t* page, const std::string& path);

// The screen pages: each screen's sprites placed, mirrored, halved and tinted as the game
// draws them, one PNG a screen. Returns the number of pages, -1 on a write failure.
int WriteScreenSheets(cairo_surface_t* const* pictures, const std::string& folder);

}  // namespace picgen
