// Headless picture loading: PNG and JPEG from memory, a separate alpha
// picture, mirroring, blank images with and without alpha, and damaged or
// oversized data refused without harm.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "tests/kit_test_support.h"

namespace {

// Encodes a w by h picture of a single colour to JPEG bytes. One row is filled once and handed to
// the encoder h times.
std::vector<unsigned char> MakeJpeg(int w, int h, int r, int g, int b) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the output itself and may replace it as it
    // grows. The pointer and size are final only after jpeg_finish_compress, and
    // jpeg_destroy_compress does not release the buffer, hence the copy and the separate free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = (JDIMENSION)w;
    info.image_height = (JDIMENSION)h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row((size_t)w * 3);
    for (int x = 0; x < w; ++x) {
        row[3 * x] = (unsigned char)r;
        row[3 * x + 1] = (unsigned char)g;
        row[3 * x + 2] = (unsigned char)b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        unsigned char* rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

// Computes the CRC-32 that PNG chunks carry, bit by bit with the low bit first.
uint32_t Crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

using KitImage = KitScreenTest;

TEST_F(KitImage, JpegDecodesFromMemory) {
    std::vector<unsigned char> jpeg = MakeJpeg(16, 8, 200, 100, 50);
    int image = CreateImageFromMemory(jpeg.data(), (int)jpeg.size(), nullptr, 0, 1, 0);
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    GetImageSize(image, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    Fill(0, 0, 0);
    DrawImage(0, 0, image, 1);
    // JPEG is lossy, so the colour may be off by up to 6. Column 16 is the first one right of the
    // picture and must keep the black fill.
    EXPECT_TRUE(NearRgb(Pixel(8, 4), Rgb(200, 100, 50), 6));
    EXPECT_TRUE(NearRgb(Pixel(16, 4), Rgb(0, 0, 0)));
}

TEST_F(KitImage, AlphaPictureAndMirroring) {
    const uint32_t red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
    std::vector<uint32_t> colour = {red, blue};
    // Grey levels as alpha: the left pixel opaque, the right one clear.
    std::vector<unsigned char> alpha = MakePng(2, 1, {Rgb(255, 255, 255), Rgb(0, 0, 0)});
    std::vector<unsigned char> png = MakePng(2, 1, colour);
    int withAlpha =
        CreateImageFromMemory(png.data(), (int)png.size(), alpha.data(), (int)alpha.size(), 1, 0);
    // The last argument mirrors the picture, so red, blue is drawn as blue, red.
    int mirrored = CreateImageFromMemory(png.data(), (int)png.size(), nullptr, 0, 1, 1);
    ASSERT_GT(withAlpha, 0);
    ASSERT_GT(mirrored, 0);
    Fill(0, 255, 0);
    DrawImage(0, 0, withAlpha, 1);
    DrawImage(0, 2, mirrored, 1);
    EXPECT_TRUE(NearRgb(Pixel(0, 0), red));
    EXPECT_TRUE(NearRgb(Pixel(1, 0), Rgb(0, 255, 0)));
    EXPECT_TRUE(NearRgb(Pixel(0, 2), blue));
    EXPECT_TRUE(NearRgb(Pixel(1, 2), red));
    // Drawn with transparent 0 in blend mode 0, the pixels come as they are.
    std::vector<unsigned char> half = MakePng(1, 1, {0x00ff0000u});
    // The pixel has full red and zero alpha: blending leaves the blue fill, drawing without it
    // shows the red.
    int clear = CreateImageFromMemory(half.data(), (int)half.size(), nullptr, 0, 1, 0);
    Fill(0, 0, 255);
    DrawImage(4, 4, clear, 1);
    EXPECT_TRUE(NearRgb(Pixel(4, 4), blue));
    DrawImage(4, 4, clear, 0);
    EXPECT_TRUE(NearRgb(Pixel(4, 4), red));
}

TEST_F(KitImage, BlankImagesWithAndWithoutAlpha) {
    SetBlankImageAlpha(1);
    // The alpha setting applies at creation: the image made under 1 lets the blue through, the one
    // made under 0 covers it with black.
    int clear = CreateBlankImage(4, 4);
    SetBlankImageAlpha(0);
    int opaque = CreateBlankImage(4, 4);
    Fill(0, 0, 255);
    DrawImage(0, 0, clear, 1);
    DrawImage(8, 0, opaque, 1);
    EXPECT_TRUE(NearRgb(Pixel(1, 1), Rgb(0, 0, 255)));
    EXPECT_TRUE(NearRgb(Pixel(9, 1), Rgb(0, 0, 0)));
    EXPECT_EQ(CreateBlankImage(0, 4), -1);
}

TEST_F(KitImage, DamagedOrOversizedDataIsRefused) {
    std::vector<unsigned char> png = MakePng(4, 4, std::vector<uint32_t>(16, Rgb(1, 2, 3)));
    std::vector<unsigned char> jpeg = MakeJpeg(8, 8, 1, 2, 3);
    std::vector<std::vector<unsigned char>> bad = {
        {},
        {0x89, 'P', 'N', 'G'},
        std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2),
        std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 20),
        {'B', 'M', 0, 0, 0, 0},
        {'h', 'e', 'l', 'l', 'o'},
    };
    // A well-formed PNG header that claims 100000 x 100000 pixels.
    std::vector<unsigned char> huge = png;
    const unsigned char side[4] = {0x00, 0x01, 0x86, 0xa0};
    // Width sits at byte 16 and height at 20, after the 8-byte signature, chunk length and type.
    // Both are big-endian: 0x000186a0 is 100000.
    for (int i = 0; i < 4; ++i) huge[16 + i] = huge[20 + i] = side[i];
    // The checksum covers 4 type bytes and 13 data bytes and is stored at 29. Without renewing it,
    // the picture could be refused for a bad CRC instead of its size.
    uint32_t crc = Crc32(&huge[12], 17);  // chunk type and IHDR data
    for (int i = 0; i < 4; ++i) huge[29 + i] = (unsigned char)(crc >> (24 - 8 * i));
    bad.push_back(huge);
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(CreateImageFromMemory(bad[i].data(), (int)bad[i].size(), nullptr, 0, 1, 0), -1)
            << "case " << i;
    // A damaged alpha picture fails the whole load, even with good colour data.
    EXPECT_EQ(CreateImageFromMemory(png.data(), (int)png.size(), bad[1].data(), 4, 1, 0), -1);
    // The untouched PNG still loads after all the refusals.
    EXPECT_GT(CreateImageFromMemory(png.data(), (int)png.size(), nullptr, 0, 1, 0), 0);
    EXPECT_EQ(DrawImage(0, 0, -1, 1), -1);
    EXPECT_EQ(DrawImage(0, 0, 99999, 1), -1);
    EXPECT_EQ(GetImageSize(0, nullptr, nullptr), -1);
}

}  // namespace
