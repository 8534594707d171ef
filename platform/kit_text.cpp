// Text: Shift-JIS strings converted to UTF-8 (code page 932) and drawn
// with SDL2_ttf in IPA Gothic, the stand-in for the Gothic face the game
// names. Rendered strings are cached, so a text drawn every frame is
// rendered once.
#include <SDL_ttf.h>

#include <cstring>

#include "platform/kit_code_page.h"
#include "platform/kit_internal.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr int kBoldFromWeight = 7;       // weights 0-9; 7 and up draw bold
constexpr int kFontTypeEdged = 1;
constexpr int kFontTypeAntialiased = 2;

int fontSize = 16;
int fontWeight = 6;
int fontType = 0;

bool ttfStarted = false;

// Open faces: per size and boldness, a plain one and one with a 1-pixel
// outline for the edge.
constexpr int kMaxFonts = 8;
// Slots below fontCount are in use, and fontKeySize and fontKeyBold at the same index say what
// each was opened for.
TTF_Font* fontPlain[kMaxFonts];
TTF_Font* fontOutline[kMaxFonts];
int fontKeySize[kMaxFonts];
bool fontKeyBold[kMaxFonts];
int fontCount = 0;

// Rendered strings, white, tinted at draw time; the least recently used
// entry makes room.
constexpr int kCacheEntries = 256;
std::string cacheText[kCacheEntries];
// Compared before the text itself, so most misses cost one integer comparison; the full text
// comparison settles equal hashes.
uint32_t cacheHash[kCacheEntries];
int cacheSize[kCacheEntries];
int cacheWeight[kCacheEntries];
int cacheType[kCacheEntries];
SDL_Texture* cacheFill[kCacheEntries];
SDL_Texture* cacheEdge[kCacheEntries];
int cacheWidth[kCacheEntries], cacheHeight[kCacheEntries];
int cacheEdgeWidth[kCacheEntries], cacheEdgeHeight[kCacheEntries];
// The useClock value at the entry's last use. 0 marks an empty entry, which therefore counts as
// the oldest and is filled before a live one is dropped.
uint64_t cacheUse[kCacheEntries];
uint64_t useClock = 0;

// FNV-1a over the bytes. They are read as unsigned so that Shift-JIS bytes from 0x80 up are not
// sign-extended, and the product wraps modulo 2^32.
uint32_t HashText(const char* text) {
    uint32_t h = 2166136261u;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) h = (h ^ *p) * 16777619u;
    return h;
}

// Undecodable bytes become '?'.
std::string ToUtf8(const char* text) {
    std::string utf8;
    KitCp932ToUtf8(text, &utf8, '?');
    return utf8;
}

// Returns the slot for this size and boldness, opening both faces on first use, or -1 on failure.
// SDL2_ttf itself is started by the first miss.
int FindFont(int size, bool bold) {
    for (int i = 0; i < fontCount; ++i)
        if (fontKeySize[i] == size && fontKeyBold[i] == bold) return i;
    if (!ttfStarted) {
        if (TTF_Init() != 0) return -1;
        ttfStarted = true;
    }
    // Once all eight slots are taken, each new combination replaces slot 7. Cached strings are
    // unaffected, as their textures do not depend on an open face.
    int slot = fontCount < kMaxFonts ? fontCount++ : kMaxFonts - 1;
    if (fontPlain[slot]) TTF_CloseFont(fontPlain[slot]);
    if (fontOutline[slot]) TTF_CloseFont(fontOutline[slot]);
    fontPlain[slot] = TTF_OpenFont(kFontPath, size);
    fontOutline[slot] = TTF_OpenFont(kFontPath, size);
    fontKeySize[slot] = size;
    fontKeyBold[slot] = bold;
    if (!fontPlain[slot] || !fontOutline[slot]) return -1;
    int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    TTF_SetFontStyle(fontPlain[slot], style);
    TTF_SetFontStyle(fontOutline[slot], style);
    // The outline widens the rendered text by one pixel on each side, which DrawText makes up for
    // by drawing the edge at x - 1, y - 1.
    TTF_SetFontOutline(fontOutline[slot], 1);
    return slot;
}

// Rendered white because the colour modulation in CopyTinted multiplies, so white takes on the
// wanted colour exactly. The caller owns the texture; null means that rendering or the upload
// failed.
SDL_Texture* RenderWhite(TTF_Font* font, const char* utf8, bool antialiased, int* w, int* h) {
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = antialiased ? TTF_RenderUTF8_Blended(font, utf8, white)
                                       : TTF_RenderUTF8_Solid(font, utf8, white);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(kitCore.renderer, surface);
    *w = surface->w;
    *h = surface->h;
    // The texture has its own copy of the pixels, so the surface can go even if the upload failed.
    SDL_FreeSurface(surface);
    return texture;
}

void FreeEntry(int i) {
    if (cacheFill[i]) SDL_DestroyTexture(cacheFill[i]);
    if (cacheEdge[i]) SDL_DestroyTexture(cacheEdge[i]);
    cacheFill[i] = cacheEdge[i] = nullptr;
    cacheUse[i] = 0;
    cacheText[i].clear();
}

// Returns the cache index for the text under the current size, weight and type, rendering it on a
// miss, or -1. Those settings are part of the key, so changing them needs no flush. The same scan
// that looks for a match also finds the entry to replace.
int FindEntry(const char* text) {
    uint32_t hash = HashText(text);
    int oldest = 0;
    for (int i = 0; i < kCacheEntries; ++i) {
        if (cacheUse[i] && cacheHash[i] == hash && cacheSize[i] == fontSize &&
            cacheWeight[i] == fontWeight && cacheType[i] == fontType && cacheText[i] == text) {
            cacheUse[i] = ++useClock;
            return i;
        }
        if (cacheUse[i] < cacheUse[oldest]) oldest = i;
    }
    int font = FindFont(fontSize, fontWeight >= kBoldFromWeight);
    if (font < 0) return -1;
    // Done only after a face was found, so a font failure costs no cached string.
    FreeEntry(oldest);
    std::string utf8Text = ToUtf8(text);
    const char* utf8 = utf8Text.c_str();
    bool antialiased = (fontType & kFontTypeAntialiased) != 0;
    int i = oldest;
    cacheFill[i] = RenderWhite(fontPlain[font], utf8, antialiased, &cacheWidth[i], &cacheHeight[i]);
    // FreeEntry left the use count at 0, so after a failure the entry stays empty and is reused
    // first.
    if (!cacheFill[i]) return -1;
    // If only the edge fails to render, cacheEdge stays null and DrawText draws the plain text.
    if (fontType & kFontTypeEdged)
        cacheEdge[i] = RenderWhite(fontOutline[font], utf8, antialiased, &cacheEdgeWidth[i],
                                   &cacheEdgeHeight[i]);
    cacheText[i] = text;
    cacheHash[i] = hash;
    cacheSize[i] = fontSize;
    cacheWeight[i] = fontWeight;
    cacheType[i] = fontType;
    cacheUse[i] = ++useClock;
    return i;
}

void CopyTinted(SDL_Texture* texture, unsigned colour, int x, int y, int w, int h) {
    KitPrepareTexture(texture, true, false);
    SDL_Color c = KitTintedColour(colour);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_Rect dest{x, y, w, h};
    SDL_RenderCopy(kitCore.renderer, texture, nullptr, &dest);
}

}  // namespace

std::string KitShiftJisToUtf8(const char* text) { return ToUtf8(text ? text : ""); }

// Fonts must be closed before TTF_Quit. Everything returns to its starting state, so a later
// DrawText starts SDL2_ttf again through FindFont.
void KitReleaseText() {
    for (int i = 0; i < kCacheEntries; ++i) FreeEntry(i);
    useClock = 0;
    for (int i = 0; i < fontCount; ++i) {
        if (fontPlain[i]) TTF_CloseFont(fontPlain[i]);
        if (fontOutline[i]) TTF_CloseFont(fontOutline[i]);
        fontPlain[i] = fontOutline[i] = nullptr;
    }
    fontCount = 0;
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
}

// The text's top-left at (x, y); an edged font's edge reaches one pixel
// further on every side.
int DrawText(int x, int y, const char* text, unsigned colour, unsigned edgeColour) {
    KitCall("DrawText(%d,%d,\"%s\",%u,%u)", x, y, text ? text : "", colour, edgeColour);
    if (!kitCore.started || !text) return -1;
    // An empty string is a success with nothing to draw; SDL2_ttf reports zero-width text as an
    // error.
    if (!*text) return 0;
    int i = FindEntry(text);
    if (i < 0) return -1;
    // The edge goes first so that the fill covers its middle.
    if (cacheEdge[i])
        CopyTinted(cacheEdge[i], edgeColour, x - 1, y - 1, cacheEdgeWidth[i], cacheEdgeHeight[i]);
    CopyTinted(cacheFill[i], colour, x, y, cacheWidth[i], cacheHeight[i]);
    return 0;
}

int SetDefaultFontSize(int size) {
    KitCall("SetDefaultFontSize(%d)", size);
    if (size <= 0 || size > 256) return -1;
    fontSize = size;
    return 0;
}

int SetDefaultFontWeight(int weight) {
    KitCall("SetDefaultFontWeight(%d)", weight);
    fontWeight = weight;
    return 0;
}

// Every face maps to IPA Gothic, the one Japanese face installed.
int SetFontFace(const char* face, int charset) {
    KitCall("SetFontFace(\"%s\",%d)", face ? face : "", charset);
    return 0;
}

int SetFontType(int type) {
    KitCall("SetFontType(%d)", type);
    // A set of bits: 1 adds the edge, 2 smooths, 3 does both.
    fontType = type;
    return 0;
}
