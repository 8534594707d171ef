#pragma once
// PNG encoding of cairo surfaces with fixed settings, so the same pixels give the same bytes.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

// Straight RGBA rows of an ARGB32 surface. Transparent pixels take the colour of an
// opaque neighbour (so filtered edges keep their colour) and no visible pixel is pure
// green, the pictures' transparent colour.
std::vector<uint8_t> SurfaceToRgba(cairo_surface_t* surface);

// Encodes RGBA rows as a PNG (the given zlib level, one filter, no time or text chunks).
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height,
                               int level = 9);

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace picgen
