#include "tools/picgen/art.h"
namespace picgen {
bool DrawScreenArt(cairo_t*, double, double, int) { return false; }
}  // namespace picgen
