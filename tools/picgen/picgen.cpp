// picgen: draws the pictures of the free asset set and writes the picture pack.
//   picgen --catalogue FILE --stage DIR --pack FILE [--sheets DIR]
// Each picture is drawn on its own thread; the output depends only on the sources.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "flow/flow_calls.h"
#include "foundation/sprite_cut_table.h"
#include "tools/picgen/art.h"
#include "tools/picgen/contact_sheet.h"
#include "tools/picgen/pack_out.h"
#include "tools/picgen/png_out.h"
#include "tools/tool_usage.h"

namespace picgen {
namespace {

const char kUsage[] =
    "usage: picgen --catalogue FILE --stage DIR --pack FILE [--sheets DIR]\n"
    "Draws the pictures of the free asset set as the catalogue FILE lists them, writes\n"
    "them as PNG files into DIR/pic of the stage DIR and packs that folder into the\n"
    "picture pack FILE; with --sheets, also writes review pages of the sprites there.\n";

struct Options {
  std::string catalogue, stage, pack, sheets;
};

// Reads the arguments as name and value pairs. A repeated option keeps its last value, and an
// unknown name fails the whole parse. An empty value for a required option counts as missing; only
// --sheets may stay empty.
bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 == argc) return false;  // an option without its value
    const std::string key = argv[i];
    if (key == "--catalogue") o->catalogue = argv[i + 1];
    else if (key == "--pack") o->pack = argv[i + 1];
    else if (key == "--stage") o->stage = argv[i + 1];
    else if (key == "--sheets") o->sheets = argv[i + 1];
    else return false;
  }
  return !o->catalogue.empty() && !o->stage.empty() && !o->pack.empty();
}

void DrawCut(cairo_t* cr, double x, double y, double w, double h, int id) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  DrawSpriteArt(cr, w, h, id);
  cairo_restore(cr);
}

// Draws every sprite that lies in picture p.
void DrawPicture(int p, cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  // Picture 0 also carries the glyph and cell grids, which are placed by arithmetic instead of
  // table rows. Both fill row by row: index kGlyphColumns lands in column 0 of the second row.
  if (p == 0) {
    for (int k = 0; k < kGlyphCount; ++k) {
      cairo_save(cr);
      cairo_translate(cr, kGlyphOriginX + kGlyphSize * (k % kGlyphColumns),
                      kGlyphOriginY + kGlyphSize * (k / kGlyphColumns));
      cairo_rectangle(cr, 0, 0, kGlyphSize, kGlyphSize);
      cairo_clip(cr);
      DrawGlyph(cr, kGlyphFirstChar + k);
      cairo_restore(cr);
    }
    for (int k = 0; k < kCellCount; ++k) {
      cairo_save(cr);
      cairo_translate(cr, kCellOriginX + kCellSize * (k % kCellColumns),
                      kCellOriginY + kCellSize * (k / kCellColumns));
      cairo_rectangle(cr, 0, 0, kCellSize, kCellSize);
      cairo_clip(cr);
      DrawBulletCell(cr, k);
      cairo_restore(cr);
    }
  }
  // The table covers all pictures, so each call scans it whole and keeps only the rows of its own
  // picture.
  for (int row = 0; row < kSpriteCutRows; ++row) {
    const SpriteCut& c = SpriteCutTable[row];
    // 3081 is the upper half of 3080, drawn with it.
    if (c.picture != p || c.spriteId == 3081) continue;
    DrawCut(cr, c.x, c.y, c.width, c.height, c.spriteId);
  }
  cairo_destroy(cr);
  // Finishes pending drawing so that the pixels can be read directly from the surface's memory.
  cairo_surface_flush(surface);
}

int Run(int argc, char** argv) {
  Options o;
  // Help is tested first because ParseOptions would reject a lone flag as an option without its
  // value.
  if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
  if (!ParseOptions(argc, argv, &o)) return PrintUsage(kUsage, false);
  if (!LoadCatalogue(o.catalogue)) return 1;

  cairo_surface_t* pictures[kPictureCount] = {};
  // Sized in full before any thread starts: each thread assigns only its own element and the
  // vector never reallocates, so no lock is needed. Pictures that are not loaded keep a null
  // surface and an empty entry.
  std::vector<std::vector<uint8_t>> pngs(kPictureCount);
  // Font set-up is not thread-safe on first use: measure one text before the threads.
  {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(s);
    DrawGlyph(cr, 'A');
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  std::vector<std::thread> threads;
  for (int p = 0; p < kPictureCount; ++p) {
    if (!IsPictureLoaded(p)) continue;
    // Every surface has the same square size, and the EncodePng call below must be given that
    // size, as it takes the row length from its arguments.
    pictures[p] = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPictureMaxSize, kPictureMaxSize);
    // p is captured by value because the loop goes on changing it while the thread runs. The two
    // arrays are captured by reference and outlive the threads, which are joined below.
    threads.emplace_back([p, &pictures, &pngs] {
      DrawPicture(p, pictures[p]);
      pngs[p] = EncodePng(SurfaceToRgba(pictures[p]), kPictureMaxSize, kPictureMaxSize);
    });
  }
  for (std::thread& t : threads) t.join();

  for (int p = 0; p < kPictureCount; ++p) {
    if (!pictures[p]) continue;
    // A drawn picture with no bytes means that encoding failed. It has to be caught here, since
    // WritePicturePack takes an empty entry as a picture to leave out and would still succeed.
    if (pngs[p].empty()) {
      std::fprintf(stderr, "picgen: could not encode picture %d\n", p);
      return 1;
    }
  }
  if (!WritePicturePack(pngs, o.stage, o.pack)) return 1;
  if (!o.sheets.empty()) {
    // The sheets are composed from the drawn surfaces, which is why these are destroyed only after
    // this step. The pack is already written by then, so a failure here still leaves it in place.
    if (!MakeFolder(o.sheets) || WriteContactSheets(pictures, o.sheets) < 0) {
      std::fprintf(stderr, "picgen: cannot write the contact sheets into %s\n", o.sheets.c_str());
      return 1;
    }
  }
  for (cairo_surface_t* s : pictures) {
    if (s) cairo_surface_destroy(s);
  }
  return 0;
}

}  // namespace
}  // namespace picgen

int main(int argc, char** argv) {
    InstallCallTables();
    return picgen::Run(argc, argv);
}
