#pragma once
// Review pages: every sprite on a grey checkerboard with its id.
#include <cairo.h>

#include <string>

namespace picgen {

// Writes the pages into `folder` from the drawn pictures (indexed by picture number,
// null where not drawn). Returns the number of pages, -1 on a write failure.
int WriteContactSheets(cairo_surface_t* const* pictures, const std::string& folder);

}  // namespace picgen
