/*
 * Takes a finished cairo surface to a PNG file in three steps: pixels to straight RGBA, RGBA to
 * PNG bytes in memory, bytes to disk. The steps share no state, so different surfaces can be
 * converted and encoded on separate threads. Failure shows as an empty vector from the encoder and
 * as false from the file writer.
 */
#include "tools/picgen/png_out.h"

#include <png.h>

#include <cstdio>

namespace picgen {

std::vector<uint8_t> SurfaceToRgba(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // The stride is in bytes and may exceed w * 4. Each ARGB32 pixel is a native-endian word, so
    // shifts pick the channels whatever the byte order.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const int a = p >> 24;
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Divides the alpha back out, rounding to nearest: red 64 at alpha 128 gives (64 * 255 + 64)
      // / 128 = 128. Alpha 0 is skipped to avoid dividing by zero, and 255 needs no change.
      if (a > 0 && a < 255) {  // cairo keeps premultiplied colour
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      // Tested after the division, because a half-transparent green becomes pure only there: 128
      // at alpha 128 gives 255.
      if (a > 0 && r == 0 && g == 255 && b == 0) g = 254;
      uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
      o[0] = static_cast<uint8_t>(r > 255 ? 255 : r);
      o[1] = static_cast<uint8_t>(g > 255 ? 255 : g);
      o[2] = static_cast<uint8_t>(b > 255 ? 255 : b);
      o[3] = static_cast<uint8_t>(a);
    }
  }
  // Bleed colour one pixel into the transparent border of every shape.
  std::vector<uint8_t> src = out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
      if (o[3] != 0) continue;
      // The first visible neighbour wins, in the order right, left, below, above; any non-zero
      // alpha counts. Alpha itself stays 0, so the pixel remains invisible.
      static const int kNear[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& d : kNear) {
        const int nx = x + d[0], ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const uint8_t* n = &src[(static_cast<size_t>(ny) * w + nx) * 4];
        if (n[3] == 0) continue;
        o[0] = n[0];
        o[1] = n[1];
        o[2] = n[2];
        break;
      }
    }
  }
  return out;
}

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Nothing is buffered here, but libpng needs a function: given null, it would fall back to its own
// flush, which treats the io pointer as a FILE.
void NoFlush(png_structp) {}

}  // namespace

// rgba must hold width * height * 4 bytes, with no padding between rows.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height, int level) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // libpng reports errors by jumping back to this point; the partial output is dropped and an
  // empty vector returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_compression_level(png, level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Writes beside the target and renames at the end, so a failed write never leaves a half-written
// file under the final name.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close is checked too, since buffered bytes may fail to reach the disk only then.
  if (std::fclose(f) != 0 || !ok) {
    std::remove(temp.c_str());
    return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace picgen
