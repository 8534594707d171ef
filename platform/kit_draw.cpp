// Drawing: images (plain, rotated, on a quad), lines, rectangles and
// ellipses, under the blend mode, tint and filter set here.
#include <algorithm>
#include <cmath>

#include "platform/kit_internal.h"
#include "platform/kit_test.h"

namespace {

int blendMode = 0;
int blendParam = 255;
int tintR = 255, tintG = 255, tintB = 255;
int filterMode = 0;
int drawCount = 0;   // images, text and shapes drawn since the program started

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

SDL_BlendMode SubtractBlend() {
    // dst = dst - src * srcAlpha; the destination's alpha stays.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
}

// The SDL blend of the current mode; `transparent` keeps an image's own
// alpha in mode 0 (none), which otherwise copies its pixels as they are.
SDL_BlendMode CurrentBlend(bool transparent) {
    switch (blendMode) {
    case 1: return SDL_BLENDMODE_BLEND;
    case 2: return SDL_BLENDMODE_ADD;
    case 3: return SubtractBlend();
    default: return transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    }
}

Uint8 CurrentAlpha() { return (Uint8)(blendMode == 0 ? 255 : blendParam); }

// Sets the renderer's colour for shapes: the colour tinted, with the
// blend parameter as its alpha.
void PrepareShape(unsigned colour) {
    ++drawCount;
    SDL_Renderer* r = kitCore.renderer;
    SDL_SetRenderDrawBlendMode(r, CurrentBlend(false));
    SDL_Color c = KitTintedColour(colour);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

SDL_Texture* PrepareImage(int image, bool transparent, SDL_Rect* source) {
    if (!kitCore.started) return nullptr;
    SDL_Texture* texture = KitImageTexture(image, source);
    if (texture) KitPrepareTexture(texture, transparent, true);
    return texture;
}

// Half width of an ellipse's row dy (0 at the top and bottom rows).
int EllipseHalfWidth(int rx, int ry, int dy) {
    if (dy < -ry || dy > ry) return -1;
    if (ry == 0) return rx;
    double t = 1.0 - (double)dy * dy / ((double)ry * ry);
    return (int)(rx * std::sqrt(t < 0 ? 0 : t) + 0.5);
}

constexpr int kMaxEllipseRadius = 2048;
SDL_Rect ellipseRects[4 * kMaxEllipseRadius + 4];

}  // namespace

void KitPrepareTexture(SDL_Texture* texture, bool transparent, bool filtered) {
    ++drawCount;
    SDL_SetTextureBlendMode(texture, CurrentBlend(transparent));
    SDL_SetTextureColorMod(texture, (Uint8)tintR, (Uint8)tintG, (Uint8)tintB);
    SDL_SetTextureAlphaMod(texture, CurrentAlpha());
    SDL_ScaleMode want = filtered && filterMode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode have;
    if (SDL_GetTextureScaleMode(texture, &have) == 0 && have != want) {
        // The GL renderer reads a texture's filter when its batch is drawn:
        // draws already queued must go out under the old one.
        SDL_RenderFlush(kitCore.renderer);
        SDL_SetTextureScaleMode(texture, want);
    }
}

int KitTestDrawCount() { return drawCount; }

SDL_Color KitTintedColour(unsigned colour) {
    int red = (colour >> 16) & 255, green = (colour >> 8) & 255, blue = colour & 255;
    return SDL_Color{(Uint8)(red * tintR / 255), (Uint8)(green * tintG / 255),
                     (Uint8)(blue * tintB / 255), CurrentAlpha()};
}

void KitResetDrawState() {
    blendMode = 0;
    blendParam = 255;
    tintR = tintG = tintB = 255;
    filterMode = 0;
}

int DrawImage(int x, int y, int image, int transparent) {
    KitCall("DrawImage(%d,%d,%d,%d)", x, y, image, transparent);
    SDL_Rect source;
    SDL_Texture* texture = PrepareImage(image, transparent != 0, &source);
    if (!texture) return -1;
    SDL_Rect dest{x, y, source.w, source.h};
    return SDL_RenderCopy(kitCore.renderer, texture, &source, &dest) == 0 ? 0 : -1;
}

int DrawImageRotated(float x, float y, double scale, double angle, int image, int transparent,
                     int flip) {
    KitCall("DrawImageRotated(%g,%g,%g,%g,%d,%d,%d)", x, y, scale, angle, image, transparent,
            flip);
    SDL_Rect source;
    SDL_Texture* texture = PrepareImage(image, transparent != 0, &source);
    if (!texture) return -1;
    float w = (float)(source.w * scale), h = (float)(source.h * scale);
    SDL_FRect dest{x - w / 2, y - h / 2, w, h};
    double degrees = angle * (180.0 / M_PI);
    return SDL_RenderCopyExF(kitCore.renderer, texture, &source, &dest, degrees, nullptr,
                             flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0
               ? 0
               : -1;
}

int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                  int transparent) {
    KitCall("DrawImageQuad(%d,%d,%d,%d,%d,%d,%d,%d,%d,%d)", x1, y1, x2, y2, x3, y3, x4, y4,
            image, transparent);
    SDL_Rect s;
    SDL_Texture* texture = PrepareImage(image, transparent != 0, &s);
    if (!texture) return -1;
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = (float)s.x / tw, v0 = (float)s.y / th;
    float u1 = (float)(s.x + s.w) / tw, v1 = (float)(s.y + s.h) / th;
    // Geometry ignores the texture's colour and alpha mods: the tint and the
    // blend parameter travel in the vertex colours.
    SDL_Color c{(Uint8)tintR, (Uint8)tintG, (Uint8)tintB, CurrentAlpha()};
    SDL_Vertex v[4] = {
        {{(float)x1, (float)y1}, c, {u0, v0}},
        {{(float)x2, (float)y2}, c, {u1, v0}},
        {{(float)x3, (float)y3}, c, {u1, v1}},
        {{(float)x4, (float)y4}, c, {u0, v1}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(kitCore.renderer, texture, v, 4, indices, 6) == 0 ? 0 : -1;
}

int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned colour) {
    KitCall("DrawLineSegment(%d,%d,%d,%d,%u)", x1, y1, x2, y2, colour);
    if (!kitCore.started) return -1;
    PrepareShape(colour);
    return SDL_RenderDrawLine(kitCore.renderer, x1, y1, x2, y2) == 0 ? 0 : -1;
}

// The rectangle covers x1..x2-1 and y1..y2-1; the outline is one pixel wide
// and each of its pixels is drawn once, so a blended outline stays even.
int DrawRect(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
    KitCall("DrawRect(%d,%d,%d,%d,%u,%d)", x1, y1, x2, y2, colour, filled);
    if (!kitCore.started) return -1;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    int w = x2 - x1, h = y2 - y1;
    if (w == 0 || h == 0) return 0;
    PrepareShape(colour);
    if (filled || w <= 2 || h <= 2) {
        SDL_Rect all{x1, y1, w, h};
        return SDL_RenderFillRect(kitCore.renderer, &all);
    }
    SDL_Rect sides[4] = {{x1, y1, w, 1}, {x1, y2 - 1, w, 1}, {x1, y1 + 1, 1, h - 2},
                         {x2 - 1, y1 + 1, 1, h - 2}};
    return SDL_RenderFillRects(kitCore.renderer, sides, 4);
}

int DrawEllipse(int x, int y, int radiusX, int radiusY, unsigned colour, int filled) {
    KitCall("DrawEllipse(%d,%d,%d,%d,%u,%d)", x, y, radiusX, radiusY, colour, filled);
    if (!kitCore.started) return -1;
    int rx = std::min(std::abs(radiusX), kMaxEllipseRadius);
    int ry = std::min(std::abs(radiusY), kMaxEllipseRadius);
    int n = 0;
    for (int dy = -ry; dy <= ry; ++dy) {
        int half = EllipseHalfWidth(rx, ry, dy);
        int start = 0;  // first |dx| drawn on this row
        if (!filled) {
            int inner = std::min(EllipseHalfWidth(rx, ry, dy - 1), EllipseHalfWidth(rx, ry, dy + 1));
            start = std::min(inner + 1, half);
        }
        if (start <= 0) {
            ellipseRects[n++] = SDL_Rect{x - half, y + dy, 2 * half + 1, 1};
        } else {
            ellipseRects[n++] = SDL_Rect{x - half, y + dy, half - start + 1, 1};
            ellipseRects[n++] = SDL_Rect{x + start, y + dy, half - start + 1, 1};
        }
    }
    PrepareShape(colour);
    return SDL_RenderFillRects(kitCore.renderer, ellipseRects, n) == 0 ? 0 : -1;
}

int SetBlendMode(int mode, int param) {
    KitCall("SetBlendMode(%d,%d)", mode, param);
    blendMode = mode >= 0 && mode <= 3 ? mode : 0;
    blendParam = Clamp255(param);
    return 0;
}

int SetDrawTint(int r, int g, int b) {
    KitCall("SetDrawTint(%d,%d,%d)", r, g, b);
    tintR = Clamp255(r);
    tintG = Clamp255(g);
    tintB = Clamp255(b);
    return 0;
}

int SetDrawFilterMode(int mode) {
    KitCall("SetDrawFilterMode(%d)", mode);
    filterMode = mode == 1 ? 1 : 0;
    return 0;
}

unsigned MakeColor(int r, int g, int b) {
    KitCall("MakeColor(%d,%d,%d)", r, g, b);
    return (unsigned)Clamp255(r) << 16 | (unsigned)Clamp255(g) << 8 | (unsigned)Clamp255(b);
}
