// Images: pictures decoded from memory (PNG, JPEG, BMP) with the colour key
// applied at load, sub-images sharing their source's texture, blank images
// that can be drawn on, and screen capture.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "platform/kit_internal.h"

namespace {

// Turns encoded pictures into SDL textures and gives out int handles for them; the drawing code
// gets the texture and source rectangle back through KitImageTexture. A load picks a decoder by
// the leading bytes, brings the pixels to 0xAARRGGBB, applies alpha picture, colour key and
// mirroring in memory, then uploads once. Handles index parallel arrays, and a sub-image is a
// further entry with the same texture and a smaller rectangle. The key and the blank-image alpha
// setting act only on images made after they are set. Handles last until KitReleaseImages, which
// drops them together.
constexpr int kMaxImages = 16384;

// One entry per handle; handle 0 is never given out.
SDL_Texture* imageTexture[kMaxImages];
// True for the one entry that must destroy the texture. Sub-images hold the same pointer with
// false here, so release doesn't destroy it twice.
bool imageOwnsTexture[kMaxImages];
// True only for entries made by CreateBlankImage, whose textures SDL accepts as render targets. A
// sub-image of a blank image is false, so it can't receive a capture.
bool imageBlank[kMaxImages];
// The entry's area in its texture's own pixels, even for a sub-image of a sub-image.
SDL_Rect imageRect[kMaxImages];
int imageCount = 1;

bool keyOn = false;
uint32_t keyRgb = 0;
bool blankWithAlpha = true;

// Larger pictures are refused before any pixels are allocated.
constexpr int kMaxPictureSide = 8192;

// A side of 1 to 8192 passes; 0 and 8193 fail. The limit also keeps a row's byte count (at most
// 32768) within int.
bool SideOk(unsigned w, unsigned h) {
    return w > 0 && h > 0 && w <= (unsigned)kMaxPictureSide && h <= (unsigned)kMaxPictureSide;
}

struct Picture {
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    int width = 0;
    int height = 0;
};

bool DecodePng(const void* data, int size, Picture* out) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, (size_t)size)) return false;
    if (!SideOk(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    // BGRA byte order reads as 0xAARRGGBB in a little-endian word, the layout the other decoders
    // produce.
    image.format = PNG_FORMAT_BGRA;
    out->width = (int)image.width;
    out->height = (int)image.height;
    out->pixels.assign((size_t)image.width * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

struct JpegError {
    // Must stay the first member: JpegFail casts libjpeg's pointer to the manager back to the
    // whole JpegError.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg's error_exit must not return, so this jumps back to the setjmp in DecodeJpeg, which
// cleans up and reports failure.
void JpegFail(j_common_ptr info) { longjmp(((JpegError*)info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

bool DecodeJpeg(const void* data, int size, Picture* out) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    // Set after jpeg_std_error, which fills in the default handlers; the default error_exit would
    // end the program.
    error.manager.error_exit = JpegFail;
    error.manager.output_message = JpegQuiet;
    std::vector<unsigned char> row;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, (const unsigned char*)data, (unsigned long)size);
    jpeg_read_header(&info, TRUE);
    if (!SideOk(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out->width = (int)info.output_width;
    out->height = (int)info.output_height;
    out->pixels.assign((size_t)out->width * out->height, 0);
    row.resize((size_t)out->width * 3);
    while (info.output_scanline < info.output_height) {
        // Worked out before the read, because jpeg_read_scanlines advances output_scanline.
        uint32_t* dst = &out->pixels[(size_t)info.output_scanline * out->width];
        unsigned char* rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        // JPEG has no alpha, so each pixel is made opaque: bytes 18, 52, 86 become 0xff123456.
        for (int x = 0; x < out->width; ++x)
            dst[x] = 0xff000000u | (uint32_t)row[3 * x] << 16 | (uint32_t)row[3 * x + 1] << 8 |
                     row[3 * x + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeBmp(const void* data, int size, Picture* out) {
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, size), 1);
    if (!loaded) return false;
    if (!SideOk((unsigned)loaded->w, (unsigned)loaded->h)) {
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return false;
    out->width = surface->w;
    out->height = surface->h;
    out->pixels.resize((size_t)surface->w * surface->h);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < surface->h; ++y)
        SDL_memcpy(&out->pixels[(size_t)y * surface->w],
                   (const char*)surface->pixels + y * surface->pitch, surface->w * 4);
    SDL_FreeSurface(surface);
    return true;
}

bool DecodePicture(const void* data, int size, Picture* out) {
    const unsigned char* b = (const unsigned char*)data;
    // The size check lets the signature tests read up to b[3].
    if (!data || size < 4) return false;
    if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return DecodePng(data, size, out);
    if (b[0] == 0xff && b[1] == 0xd8) return DecodeJpeg(data, size, out);
    if (b[0] == 'B' && b[1] == 'M') return DecodeBmp(data, size, out);
    return false;
}

// Handles count upwards and are not reused before KitReleaseImages. With 0 left out, 16383 images
// fit; after that the result is -1.
int NewHandle() {
    if (imageCount >= kMaxImages) return -1;
    return imageCount++;
}

// On failure the texture is left alone: a caller that has just created it must destroy it, while
// CreateSubImage must not, since its source still uses it.
int AddImage(SDL_Texture* texture, bool owns, bool blank, SDL_Rect rect) {
    int handle = NewHandle();
    if (handle < 0) return -1;
    imageTexture[handle] = texture;
    imageOwnsTexture[handle] = owns;
    imageBlank[handle] = blank;
    imageRect[handle] = rect;
    return handle;
}

// Refuses 0, the -1 of a failed load, and handles not yet given out.
bool ValidImage(int image) { return image > 0 && image < imageCount && imageTexture[image]; }

}  // namespace

SDL_Texture* KitImageTexture(int image, SDL_Rect* source) {
    if (!ValidImage(image)) return nullptr;
    *source = imageRect[image];
    return imageTexture[image];
}

bool KitImageIsBlank(int image) { return ValidImage(image) && imageBlank[image]; }

// Numbering restarts at 1, so a handle kept from before may later name a different image.
void KitReleaseImages() {
    for (int i = 1; i < imageCount; ++i) {
        if (imageOwnsTexture[i] && imageTexture[i]) SDL_DestroyTexture(imageTexture[i]);
        imageTexture[i] = nullptr;
        imageOwnsTexture[i] = false;
        imageBlank[i] = false;
    }
    imageCount = 1;
}

int SetColorKey(int r, int g, int b) {
    KitCall("SetColorKey(%d,%d,%d)", r, g, b);
    // Any negative component turns the key off for later pictures.
    keyOn = r >= 0 && g >= 0 && b >= 0;
    // Holds no alpha, as the comparison masks it out: (0, 255, 0) gives 0x0000ff00.
    keyRgb = (uint32_t)(r & 255) << 16 | (uint32_t)(g & 255) << 8 | (uint32_t)(b & 255);
    return 0;
}

int CreateImageFromMemory(const void* data, int size, const void* alphaData, int alphaSize,
                          int asTexture, int mirrored) {
    KitCall("CreateImageFromMemory(%d,%d,%d,%d)", size, alphaSize, asTexture, mirrored);
    if (!kitCore.started) return -1;
    Picture picture;
    if (!DecodePicture(data, size, &picture)) return -1;
    uint32_t* px = picture.pixels.data();
    size_t count = picture.pixels.size();
    if (alphaData && alphaSize > 0) {
        // A separate alpha picture: its grey level (blue channel) is the alpha.
        Picture alpha;
        // Both pictures must have the same size, since alpha is matched by pixel index; otherwise
        // the whole load fails.
        if (!DecodePicture(alphaData, alphaSize, &alpha) || alpha.width != picture.width ||
            alpha.height != picture.height)
            return -1;
        for (size_t i = 0; i < count; ++i)
            px[i] = (px[i] & 0x00ffffffu) | (alpha.pixels[i] & 0xffu) << 24;
    }
    // Keyed pixels become fully transparent black, so bilinear filtering
    // blends towards nothing instead of towards the key colour.
    if (keyOn)
        for (size_t i = 0; i < count; ++i)
            if ((px[i] & 0x00ffffffu) == keyRgb) px[i] = 0;
    if (mirrored)
        for (int y = 0; y < picture.height; ++y) {
            uint32_t* row = px + (size_t)y * picture.width;
            // Swaps inwards from both ends: at width 5, columns 0 and 4, then 1 and 3, while 2
            // stays.
            for (int a = 0, b = picture.width - 1; a < b; ++a, --b) std::swap(row[a], row[b]);
        }
    SDL_Texture* texture = SDL_CreateTexture(kitCore.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, picture.width,
                                             picture.height);
    if (!texture) return -1;
    SDL_UpdateTexture(texture, nullptr, px, picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    int handle = AddImage(texture, true, false, SDL_Rect{0, 0, picture.width, picture.height});
    if (handle < 0) SDL_DestroyTexture(texture);
    return handle;
}

int CreateSubImage(int x, int y, int width, int height, int sourceImage) {
    KitCall("CreateSubImage(%d,%d,%d,%d,%d)", x, y, width, height, sourceImage);
    if (!ValidImage(sourceImage) || width <= 0 || height <= 0) return -1;
    const SDL_Rect& src = imageRect[sourceImage];
    // Bounds are those of the source entry, not of the whole texture, so a sub-image can't reach
    // into its neighbours.
    if (x < 0 || y < 0 || x + width > src.w || y + height > src.h) return -1;
    // Offsets add up: (8, 4) within a source at (32, 16) is stored as (40, 20).
    return AddImage(imageTexture[sourceImage], false, false,
                    SDL_Rect{src.x + x, src.y + y, width, height});
}

int CreateBlankImage(int width, int height) {
    KitCall("CreateBlankImage(%d,%d)", width, height);
    if (!kitCore.started || width <= 0 || height <= 0) return -1;
    SDL_Texture* texture = SDL_CreateTexture(kitCore.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return -1;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(kitCore.renderer, texture);
    // With blending off, the clear colour's alpha is written as it stands, making the image fully
    // clear or opaque black.
    SDL_SetRenderDrawBlendMode(kitCore.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(kitCore.renderer, 0, 0, 0, blankWithAlpha ? 0 : 255);
    SDL_RenderClear(kitCore.renderer);
    // The clear redirected the renderer to the new texture, so the kit's draw target is bound
    // again.
    KitBindDrawTarget();
    int handle = AddImage(texture, true, true, SDL_Rect{0, 0, width, height});
    if (handle < 0) SDL_DestroyTexture(texture);
    return handle;
}

int SetBlankImageAlpha(int withAlpha) {
    KitCall("SetBlankImageAlpha(%d)", withAlpha);
    blankWithAlpha = withAlpha != 0;
    return 0;
}

int CaptureScreenToImage(int x1, int y1, int x2, int y2, int image, int useAlpha) {
    KitCall("CaptureScreenToImage(%d,%d,%d,%d,%d,%d)", x1, y1, x2, y2, image, useAlpha);
    // The image must be a blank one, as only those were created with target access.
    if (!kitCore.started || !KitImageIsBlank(image) || x2 <= x1 || y2 <= y1) return -1;
    SDL_Renderer* r = kitCore.renderer;
    SDL_Rect src{x1, y1, x2 - x1, y2 - y1};
    // Same size as the source area, so the capture is never scaled; a smaller image cuts it off, a
    // larger one keeps its remaining pixels.
    SDL_Rect dst{0, 0, src.w, src.h};
    // The capture is what the back buffer shows, taken whole, including what
    // lies outside the clip rectangle.
    SDL_SetRenderTarget(r, imageTexture[image]);
    SDL_RenderSetClipRect(r, nullptr);
    // Resets any tint or alpha left on the back buffer's texture, which would otherwise colour the
    // copy.
    SDL_SetTextureColorMod(kitCore.backBuffer, 255, 255, 255);
    SDL_SetTextureAlphaMod(kitCore.backBuffer, 255);
    SDL_RenderCopy(r, kitCore.backBuffer, &src, &dst);
    if (!useAlpha) {
        // Opaque capture: force the alpha channel to full.
        SDL_SetRenderDrawBlendMode(r, SDL_ComposeCustomBlendMode(
                                          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD));
        // The blend keeps the colour and adds the alphas: 255 plus whatever is there is capped at
        // 255.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderFillRect(r, &dst);
    }
    KitBindDrawTarget();
    return 0;
}

int GetImageSize(int image, int* width, int* height) {
    KitCall("GetImageSize(%d)", image);
    if (!ValidImage(image)) return -1;
    // Either pointer may be null. For a sub-image this is its own size, not the texture's.
    if (width) *width = imageRect[image].w;
    if (height) *height = imageRect[image].h;
    return 0;
}
