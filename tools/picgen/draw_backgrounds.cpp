#include "tools/picgen/art.h"
namespace picgen {
bool DrawBackgroundArt(cairo_t*, double, double, int) { return false; }
}  // namespace picgen
