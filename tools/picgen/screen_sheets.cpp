// Screen pages of the review sheets: each screen put together from the drawn pictures with
// the game's placements, so a picture that reads wrong where the game shows it (mirrored,
// halved, tinted, under a price box, beside the field) shows at a glance.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/sprite_cut_table.h"
#include "tools/picgen/contact_sheet.h"

namespace picgen {
namespace {

constexpr double kPi = 3.14159265358979;

// How one sprite is drawn: the kit's tint, alpha (or additive) blend, mirror, scale, turn.
struct Look {
  int r = 255, g = 255, b = 255;
  int alpha = 255;
  bool additive = false;
  bool mirrored = false;
  double scale = 1.0;
  double radians = 0.0;
};

Look Tint(int r, int g, int b) {
  Look l;
  l.r = r, l.g = g, l.b = b;
  return l;
}

Look Alpha(int alpha) {
  Look l;
  l.alpha = alpha;
  return l;
}

// The rectangle a sprite id is cut from: glyphs and cells by their grids, the rest by the
// cut table; false for ids no cut makes.
bool CutFor(int id, SpriteCut* c) {
  if (id >= kGlyphFirstSprite && id < kGlyphFirstSprite + kGlyphCount) {
    const int k = id - kGlyphFirstSprite;
    *c = {0, id, kGlyphOriginX + kGlyphSize * (k % kGlyphColumns),
          kGlyphOriginY + kGlyphSize * (k / kGlyphColumns), kGlyphSize, kGlyphSize};
    return true;
  }
  const int row = FindSpriteCut(id);
  if (row < 0) return false;
  *c = SpriteCutTable[row];
  return c->width > 0 && c->height > 0 && IsPictureLoaded(c->picture);
}

// One screen of 800 x 600 (or the playfield alone) on a page: playfield points go through
// the NORMAL direction's offset, and drawing is clipped to the field unless `Margins` is on.
class Screen {
 public:
  Screen(cairo_t* cr, cairo_surface_t* const* pictures, double left, double top, bool fieldOnly)
      : cr_(cr), pictures_(pictures), left_(left), top_(top), fieldOnly_(fieldOnly) {
    cairo_save(cr_);
    cairo_rectangle(cr_, left_, top_, fieldOnly ? 480 : 800, 600);
    cairo_clip(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
  }
  ~Screen() { cairo_restore(cr_); }

  void Margins(bool on) { margins_ = on && !fieldOnly_; }

  void Sprite(int id, double x, double y, const Look& look = Look()) {
    SpriteCut c;
    if (!CutFor(id & kSpriteIndexMask, &c)) return;
    cairo_surface_t* tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height);
    {
      cairo_t* t = cairo_create(tinted);
      cairo_set_source_surface(t, pictures_[c.picture], -c.x, -c.y);
      cairo_paint(t);
      cairo_destroy(t);
    }
    cairo_surface_flush(tinted);
    unsigned char* px = cairo_image_surface_get_data(tinted);
    const int stride = cairo_image_surface_get_stride(tinted);
    for (int j = 0; j < c.height; ++j) {
      for (int i = 0; i < c.width; ++i) {
        unsigned char* q = px + j * stride + i * 4;  // B, G, R, A premultiplied
        q[0] = static_cast<unsigned char>(q[0] * look.b / 255);
        q[1] = static_cast<unsigned char>(q[1] * look.g / 255);
        q[2] = static_cast<unsigned char>(q[2] * look.r / 255);
      }
    }
    cairo_surface_mark_dirty(tinted);
    Begin();
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, look.radians);
    cairo_scale(cr_, look.mirrored || (id & kSpriteFlipBit) ? -look.scale : look.scale, look.scale);
    cairo_translate(cr_, -c.width / 2.0, -c.height / 2.0);
    cairo_set_source_surface(cr_, tinted, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
    if (look.additive) cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
    cairo_rectangle(cr_, 0, 0, c.width, c.height);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, look.alpha / 255.0);
    End();
    cairo_surface_destroy(tinted);
  }

  // A rectangle between two corners, filled or outlined, at an alpha.
  void Rect(double x1, double y1, double x2, double y2, int r, int g, int b, int alpha = 255,
            bool filled = true) {
    Begin();
    cairo_set_source_rgba(cr_, r / 255.0, g / 255.0, b / 255.0, alpha / 255.0);
    if (filled) {
      cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
      cairo_fill(cr_);
    } else {
      cairo_rectangle(cr_, x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
      cairo_set_line_width(cr_, 1);
      cairo_stroke(cr_);
    }
    End();
  }

  // Bitmap-font text as the game sets it: from x + 8, 11 pixels a character, "I" 5, space 6.
  void Text(double x, double y, const std::string& text, const Look& look = Look()) {
    x += 8;
    for (char ch : text) {
      if (ch == ' ') {
        x += 6;
        continue;
      }
      Sprite(ch + kSpriteFontBase, x, y + 8, look);
      x += ch == 'I' ? 5 : 11;
    }
  }

  // A number right-aligned in `digits` cells of 11 pixels from x, as the game draws it.
  void Number(double x, double y, int value, int digits, bool zeroFill, const Look& look = Look()) {
    char text[32];
    std::snprintf(text, sizeof text, zeroFill ? "%0*d" : "%*d", digits, value);
    std::string s = text;
    if (static_cast<int>(s.size()) > digits) s = s.substr(s.size() - digits);
    for (int k = 0; k < digits; ++k) {
      if (s[k] != ' ') Sprite(s[k] + kSpriteFontBase, x + 11 * (k + 1), y + 8, look);
    }
  }

 private:
  void Begin() {
    cairo_save(cr_);
    const double fx = left_ + (fieldOnly_ ? 0 : 160);
    if (!margins_) {
      cairo_rectangle(cr_, fx, top_, 480, 600);
      cairo_clip(cr_);
    }
    cairo_translate(cr_, fx, top_);
  }
  void End() { cairo_restore(cr_); }

  cairo_t* cr_;
  cairo_surface_t* const* pictures_;
  double left_, top_;
  bool fieldOnly_;
  bool margins_ = false;
};

void Caption(cairo_t* cr, const std::string& text, double x, double y) { SheetLabel(cr, text, x, y, 13); }

const char* const kDollNames[13] = {"LEAF",    "CLOVER", "ROOTY",  "ASSAM",     "EARL",
                                    "DIMBULA", "SIKKIM", "PECO",   "PLATINA",   "LOVERS",
                                    "FOURTUNER", "FOOL", "SPHERE13"};

// The title menu: the portrait wall, the halo and logo, the items at alpha 63 around the
// one under the cursor.
void TitleMenu(Screen& s, int offered, int cursor) {
  s.Rect(0, 0, 480, 600, 15 * 63 / 255, 0, 63 * 127 / 255);
  int w = 0, n = 0;
  for (int row = 0; row < 11; ++row) {
    const int y0 = row * 64;
    for (int x = row % 2 ? 24 : 0; x < 500; x += 48, ++n) {
      w = (w + static_cast<int>(std::fmod(n * 7.0 + row, 4.0)) + 1) % offered;
      s.Sprite(1472 + w, x, y0 + std::trunc(4 * std::sin(39 * n * kPi / 48)),
               Tint(63, 63, 95 + y0 * 64 / 700));
    }
  }
  Look halo;
  halo.additive = true;
  halo.alpha = 95;
  s.Sprite(97, 240, 240, halo);
  s.Sprite(1, 240, 240);
  int r = 0;
  for (int k = 0; k < 7; ++k) {
    if (k == 3 && offered <= 8) continue;
    s.Sprite(10 + k, 240, 440 + 20 * r, Alpha(k == cursor ? 255 : 63));
    if (k == cursor) s.Rect(16, 440 + 20 * r - 10, 464, 440 + 20 * r + 10, 127, 127, 255, 63, false);
    ++r;
  }
  s.Text(4, 584, "VER", Tint(159, 255, 191));
}

// The doll panel on the margins: backdrops, the rows of icons and stock, the next doll and
// the active doll with their portraits and names; or the time-over backdrops alone.
void DollPanel(Screen& s, int count, bool timeOver, int next, int active) {
  s.Margins(true);
  s.Sprite(timeOver ? 109 : 3, -80, 300);
  s.Sprite(timeOver ? 109 : 3, 560, 300, [] { Look l; l.mirrored = true; return l; }());
  if (timeOver) {
    s.Margins(false);
    return;
  }
  const int g = 324 - 24 * count;
  for (int j = 0; j < count; ++j) {
    const int y = count == 13 ? g + 46 * j + 12 : g + 48 * j;
    if (j == next) {
      s.Sprite(107, 544, y);
      s.Sprite(1472 + j, -60, 500);
      s.Text(-80, 400, "NEXT", Tint(255, 255, 127));
      s.Rect(-152, 580, -8, 596, 0, 0, 255, 127);
      s.Text(-120, 580, kDollNames[j]);
    }
    s.Sprite(1024 + 8 * j, 512, y);
    s.Number(536, y + 4, 1 + j % 4, 3, false);
  }
  s.Sprite(1472 + active, -60, 300);
  s.Text(-96, 200, "ACTIVE", Tint(255, 255, 127));
  s.Rect(-152, 380, -8, 396, 0, 0, 255, 127);
  s.Text(-120, 380, kDollNames[active]);
  s.Margins(false);
}

// A frame of play under the HUD's PLAYER RELOAD box at reload timer d.
void ReloadBox(Screen& s, int d, int next) {
  s.Sprite(3077, 240, 300, Tint(160, 160, 160));
  const int m = std::max(640 - 16 * d, 480), h = std::min(d, 32);
  s.Rect(16, m - h, 464, m + h, 0, 0, 255, 63);
  s.Rect(16, m - h, 464, m + h, 255, 255, 255, 255, false);
  s.Rect(87, m, 449, m + 8, 0, 0, 0);
  s.Rect(87, m, 449, m + 8, 255, 255, 255, 255, false);
  s.Rect(88, m + 1, 88 + 3 * d, m + 7, 255, 127, 127);
  s.Text(304, m + 8, "PLAYER RELOAD");
  s.Sprite(1472 + next, 40, m - 20);
  s.Text(88, m - 16, kDollNames[next]);
}

// The results screen with a full mosaic of lost dolls at half size.
void Results(Screen& s) {
  s.Sprite(2, 240, 300, Tint(63, 63, 95));
  Look half;
  half.scale = 0.5;
  for (int l = 0; l < 114; ++l) s.Sprite(1472 + (l * 5) % 13, (l % 15) * 32 + 16, (l / 15) * 40 + 40, half);
  const char* const captions[] = {"SCORE", "TOTAL DOLLS", "MISS", "BOMB ATTACK", "GET GEMS", "SHOOT DOWN", "DERAY"};
  for (int k = 0; k < 7; ++k) s.Text(16, 440 + 16 * k, captions[k]);
  s.Text(80, 416, "ALLEMANDE", Tint(255, 127, 127));
  s.Text(136, 400, "MISSION", Tint(255, 255, 127));
  s.Number(200, 400, 4, 1, false, Tint(255, 255, 127));
  s.Number(120, 440, 12345678, 9, true, Tint(255, 255, 127));
  s.Number(120, 456, 114, 10, false, Tint(255, 255, 127));
  s.Text(280, 440, "NEW RECORD", Tint(255, 127, 127));
  s.Text(280, 520, "RECORD REPLAY");
  s.Text(312, 540, "REEREP    RPY", Tint(255, 127, 127));
  s.Number(376, 540, 7, 2, true, Tint(255, 127, 127));
  s.Text(280, 560, "YES");
  s.Text(360, 560, "NO", Alpha(95));
}

// The doll shop once its grid has risen: portraits with their price boxes, the large
// picture slid in, the speech box with the welcome.
void Shop(Screen& s, int offered, int cursor) {
  s.Sprite(105, 240, 300, Tint(63, 63, 159));
  s.Sprite(121, 281, 300);
  int y0 = 648 - 160;
  if (offered > 4) y0 -= 160;
  if (offered > 8) y0 -= 160;
  s.Rect(264, 8, 472, 40, 127, 63, 63, 63);
  s.Rect(264, 8, 472, 40, 255, 255, 255, 255, false);
  s.Sprite(642, 368, 24);
  for (int m = 0; m < offered; ++m) {
    const int x = 120 * (m % 4) + 60, y = y0 + 160 * (m / 4);
    const int v = m == cursor ? 255 : 95;
    s.Sprite(1472 + m, x, y, Tint(v, v, v));
    const bool dear = m >= 6;
    const Look price = dear ? Tint(95, 95, 95) : Look();
    s.Rect(x - 40, y + 60, x + 40, y + 76, 255, 255, 0, 63);
    s.Sprite(80, x - 28, y + 68, price);
    s.Number(x - 24, y + 60, 300 + 150 * m, 5, false, price);
  }
  s.Sprite(1485 + cursor, 256 - 128, y0 - 124);
  s.Text(200, 568, "TOTAL DOLLS");
  s.Number(318, 568, 12, 3, true, Tint(255, 255, 127));
  s.Text(200, 584, "B BOTTUN TO EXIT");
}

// The doll select with its ring of portraits, the chosen doll in front and its large
// picture at the foot.
void Select(Screen& s, int candidates, int chosen, int frame) {
  s.Rect(0, 0, 480, 600, 0, 0, 0);
  Look halo;
  halo.radians = frame * kPi / 512;
  s.Sprite(97, 240, 300, halo);
  const int spacing = 1024 / candidates;
  for (int k = 0; k < candidates; ++k) {
    const double a = (256 + spacing * chosen - spacing * k) * 2 * kPi / 1024;
    const int v = k == chosen ? 255 : 31;
    s.Sprite(1472 + k, 240 + 160 * std::cos(a), 300 + 120 * std::sin(a), Tint(v, v, v));
  }
  s.Rect(0, 496, 480, 512, 0, 0, 255, 127);
  s.Sprite(1472 + chosen, 240, 420);
  s.Text(144, 96, "SELECT YOUR DESTINY");
  s.Sprite(93, 240, 80);
  s.Sprite(chosen == 12 ? 1497 : 1485 + chosen, 160, 560);
  for (int k = 0; k < 3; ++k) s.Sprite(k == 1 && chosen == 2 ? 114 : 111 + k, 360, 540 + 20 * k);
  for (int x = -(frame % 112); x < 480; x += 112) s.Text(x, 496, kDollNames[chosen]);
}

// A talk-scene panel over the captured field (the map stands in for it).
void TalkPanel(Screen& s, int line) {
  s.Sprite(123, 240, 300, Tint(127, 127, 159));
  s.Sprite(line <= 657 ? 1029 : 1028, line <= 657 ? 400 : 80, 400);
  s.Sprite(line, 240, 400);
}

// One ending scene at its full fade-in, with its overlay.
void EndingScene(Screen& s, int scene) {
  static const int kSprite[7] = {710, -1, 707, 667, 708, 668, 709};
  static const int kX[7] = {120, 0, 280, 200, 280, 200, 280};
  static const int kY[7] = {120, 200, 280, 400, 280, 400, 280};
  static const int kOverlay[7] = {-1, -1, 130, 129, 130, 129, 130};
  static const int kOverlayX[7] = {0, 0, 360, 120, 360, 120, 360};
  static const int kOverlayY[7] = {0, 0, 440, 200, 440, 200, 440};
  if (kSprite[scene] < 0) {
    s.Text(120, kY[scene], "OVER 20 YEARS LATER", Alpha(240));
  } else {
    s.Sprite(kSprite[scene], kX[scene], kY[scene], Alpha(240));
  }
  if (kOverlay[scene] >= 0) s.Sprite(kOverlay[scene], kOverlayX[scene], kOverlayY[scene]);
}

class Page {
 public:
  Page(int w, int h) : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
    cr_ = cairo_create(surface_);
    cairo_set_source_rgb(cr_, 0.13, 0.13, 0.16);
    cairo_paint(cr_);
  }
  ~Page() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  cairo_t* cr() { return cr_; }
  bool Save(const std::string& path) {
    cairo_surface_flush(surface_);
    return SaveSheetPng(surface_, path);
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace

int WriteScreenSheets(cairo_surface_t* const* pictures, const std::string& folder) {
  int pages = 0;
  auto save = [&](Page& page, const char* name) {
    if (!page.Save(folder + "/screen-" + name + ".png")) return false;
    ++pages;
    return true;
  };
  {
    Page page(1616, 632);
    for (int k = 0; k < 2; ++k) {
      Caption(page.cr(), k ? "title menu, 12 dolls offered, cursor on CONTINUE" : "title menu, 8 dolls offered", 8 + 808 * k, 18);
      Screen s(page.cr(), pictures, 8 + 808 * k, 28, false);
      TitleMenu(s, k ? 12 : 8, k);
    }
    if (!save(page, "title")) return -1;
  }
  {
    Page page(1616, 632);
    for (int k = 0; k < 2; ++k) {
      Caption(page.cr(), k ? "time over: 109 left and mirrored on the right" : "doll panel: 3 left and mirrored", 8 + 808 * k, 18);
      Screen s(page.cr(), pictures, 8 + 808 * k, 28, false);
      DollPanel(s, 8, k == 1, 3, 1);
    }
    if (!save(page, "time-over")) return -1;
  }
  {
    Page page(1616, 632);
    for (int k = 0; k < 2; ++k) {
      Caption(page.cr(), k ? "13 rows, PLAYER RELOAD at 5" : "8 rows, PLAYER RELOAD at 32", 8 + 808 * k, 18);
      Screen s(page.cr(), pictures, 8 + 808 * k, 28, false);
      ReloadBox(s, k ? 5 : 32, k ? 12 : 9);
      DollPanel(s, k ? 13 : 8, false, k ? 12 : 9, k ? 11 : 0);
    }
    if (!save(page, "reload-and-panel")) return -1;
  }
  {
    Page page(496, 632);
    Caption(page.cr(), "results: the mosaic at half size, rows 40 apart", 8, 18);
    Screen s(page.cr(), pictures, 8, 28, true);
    Results(s);
    if (!save(page, "results")) return -1;
  }
  {
    Page page(1480, 632);
    const int offered[3] = {4, 8, 12};
    for (int k = 0; k < 3; ++k) {
      Caption(page.cr(), "shop, " + std::to_string(offered[k]) + " dolls offered", 8 + 488 * k, 18);
      Screen s(page.cr(), pictures, 8 + 488 * k, 28, true);
      Shop(s, offered[k], k * 3 + 1);
    }
    if (!save(page, "shop")) return -1;
  }
  {
    Page page(1480, 632);
    const int chosen[3] = {2, 9, 12};
    for (int k = 0; k < 3; ++k) {
      Caption(page.cr(), std::string("select, ") + kDollNames[chosen[k]], 8 + 488 * k, 18);
      Screen s(page.cr(), pictures, 8 + 488 * k, 28, true);
      Select(s, 13, chosen[k], 40 * k);
    }
    if (!save(page, "select")) return -1;
  }
  {
    static const int kLines[7] = {653, 665, 654, 655, 656, 666, 657};
    Page page(4 * 488 + 8, 2 * 632);
    for (int k = 0; k < 7; ++k) {
      const double x = 8 + 488 * (k % 4), y = 28 + 632 * (k / 4);
      Caption(page.cr(), "talk panel " + std::to_string(k) + ", line " + std::to_string(kLines[k]), x, y - 10);
      Screen s(page.cr(), pictures, x, y, true);
      TalkPanel(s, kLines[k]);
    }
    if (!save(page, "talk")) return -1;
  }
  {
    Page page(4 * 488 + 8, 2 * 632);
    for (int k = 0; k < 8; ++k) {
      const double x = 8 + 488 * (k % 4), y = 28 + 632 * (k / 4);
      Caption(page.cr(), k < 7 ? "ending scene " + std::to_string(k) : std::string("staff pictures"), x, y - 10);
      Screen s(page.cr(), pictures, x, y, true);
      if (k < 7) {
        EndingScene(s, k);
      } else {
        for (int l = 0; l < 5; ++l) s.Sprite(702 + l, 280, 120 + 80 * l);
      }
    }
    if (!save(page, "ending")) return -1;
  }
  {
    // Every line sprite at full size on black: one type for the whole family.
    static const int kLines[] = {640, 641, 642, 643, 644, 645, 646, 647, 648, 649, 650, 651, 652,
                                 653, 654, 655, 656, 657, 662, 665, 666, 667, 668, 707, 708, 709};
    const int count = sizeof kLines / sizeof kLines[0];
    Page page(1000, 40 * count + 16);
    for (int k = 0; k < count; ++k) {
      Caption(page.cr(), std::to_string(kLines[k]), 8, 30 + 40 * k);
      cairo_save(page.cr());
      cairo_rectangle(page.cr(), 56, 8 + 40 * k, 936, 36);
      cairo_set_source_rgb(page.cr(), 0, 0, 0);
      cairo_fill(page.cr());
      cairo_restore(page.cr());
      DrawCutSprite(page.cr(), pictures, kLines[k], 520, 26 + 40 * k, 0, false);
    }
    if (!save(page, "lines")) return -1;
  }
  return pages;
}

}  // namespace picgen
