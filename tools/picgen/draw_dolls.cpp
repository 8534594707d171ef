#include "tools/picgen/art.h"
namespace picgen {
bool DrawDollArt(cairo_t*, double, double, int) { return false; }
}  // namespace picgen
