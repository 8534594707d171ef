#include "tools/picgen/art.h"
namespace picgen {
bool DrawEnemyArt(cairo_t*, double, double, int) { return false; }
}  // namespace picgen
