// Helpers for the kit's headless tests: a started headless kit with a small
// screen, pixel read-back and pictures made in memory.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit_test.h"

// A file the test writes and reads back: in a folder of this process's own,
// so test programs running side by side never share it.
inline std::string ProcessScratchPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("velkari_kit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// 0xAARRGGBB pixels, rows top to bottom, as a PNG file in memory.
inline std::vector<unsigned char> MakePng(int w, int h, const std::vector<uint32_t>& pixels) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)w;
    image.height = (png_uint_32)h;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), w * 4, nullptr);
    std::vector<unsigned char> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), w * 4, nullptr);
    out.resize(size);
    return out;
}

inline int LoadPicture(int w, int h, const std::vector<uint32_t>& pixels, int mirrored = 0) {
    std::vector<unsigned char> png = MakePng(w, h, pixels);
    return CreateImageFromMemory(png.data(), (int)png.size(), nullptr, 0, 1, mirrored);
}

class KitScreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override {
        KitUseBackend(KitBackend::Headless);
        // Scripted input outlives InitLibrary: start every test clean.
        for (int pad : {kPadKeyboardAndPad1, 2, 3, 4}) KitTestSetPadState(pad, 0);
        KitTestSetPumpHook(nullptr, nullptr);
        SetScreenMode(kWidth, kHeight, 32, -1);
        ASSERT_EQ(InitLibrary(), 0);
    }
    void TearDown() override { EndLibrary(); }

    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(KitTestReadBackBuffer(&pixels, &w, &h));
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return pixels[(size_t)y * w + x];
    }

    void Fill(int r, int g, int b) {
        SetBlendMode(0, 255);
        SetDrawTint(255, 255, 255);
        DrawRect(0, 0, kWidth, kHeight, MakeColor(r, g, b), 1);
    }
};

inline uint32_t Rgb(int r, int g, int b) {
    return 0xff000000u | (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b;
}

// The colour channels of two pixels agree within the tolerance.
inline ::testing::AssertionResult NearRgb(uint32_t got, uint32_t want, int tolerance = 3) {
    for (int shift : {16, 8, 0}) {
        int a = (int)(got >> shift) & 255, b = (int)(want >> shift) & 255;
        if (std::abs(a - b) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "got 0x" << (got & 0xffffff) << ", want 0x" << (want & 0xffffff);
    }
    return ::testing::AssertionSuccess();
}
