// Headless drawing: blend modes, tint, colour key, rotation and flip, quads,
// sub-images, capture, clipping, drawing onto a blank image, shapes.
#include <cmath>

#include "tests/kit_test_support.h"

namespace {

const uint32_t kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kBlue = Rgb(0, 0, 255),
               kWhite = Rgb(255, 255, 255);

std::vector<uint32_t> Solid(int w, int h, uint32_t colour) {
    return std::vector<uint32_t>((size_t)w * h, colour);
}

// A w x h picture whose left half is `left` and right half `right`.
std::vector<uint32_t> Halves(int w, int h, uint32_t left, uint32_t right) {
    std::vector<uint32_t> p((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[(size_t)y * w + x] = x < w / 2 ? left : right;
    return p;
}

using KitDraw = KitScreenTest;

TEST_F(KitDraw, BlendModesOnShapesAndImages) {
    struct Case {
        int mode, param;
        uint32_t want;  // (200, 50, 10) over (100, 100, 100)
    } cases[] = {
        {0, 255, Rgb(200, 50, 10)},
        {0, 77, Rgb(200, 50, 10)},     // no blending: the parameter has no say
        {1, 128, Rgb(150, 75, 55)},
        {2, 128, Rgb(200, 125, 105)},
        {3, 128, Rgb(0, 75, 95)},
        {3, 255, Rgb(0, 50, 90)},
    };
    int image = LoadPicture(8, 8, Solid(8, 8, Rgb(200, 50, 10)));
    ASSERT_GT(image, 0);
    for (const Case& c : cases) {
        Fill(100, 100, 100);
        SetBlendMode(c.mode, c.param);
        DrawRect(0, 0, 8, 8, MakeColor(200, 50, 10), 1);
        DrawImage(16, 0, image, 1);
        EXPECT_TRUE(NearRgb(Pixel(4, 4), c.want)) << "shape, mode " << c.mode << "," << c.param;
        EXPECT_TRUE(NearRgb(Pixel(20, 4), c.want)) << "image, mode " << c.mode << "," << c.param;
        EXPECT_TRUE(NearRgb(Pixel(12, 4), Rgb(100, 100, 100)));
    }
}

TEST_F(KitDraw, TintMultipliesImagesShapesAndQuads) {
    int image = LoadPicture(4, 4, Solid(4, 4, kWhite));
    Fill(0, 0, 0);
    SetDrawTint(255, 128, 0);
    const int drawsBefore = KitTestDrawCount();
    DrawImage(0, 0, image, 1);
    DrawRect(8, 0, 12, 4, MakeColor(255, 255, 255), 1);
    DrawImageQuad(16, 0, 20, 0, 20, 4, 16, 4, image, 1);
    DrawImageRotated(26, 2, 1.0, 0.0, image, 1, 0);
    EXPECT_EQ(KitTestDrawCount() - drawsBefore, 4);   // each draw counted once
    for (int x : {2, 10, 18, 26}) EXPECT_TRUE(NearRgb(Pixel(x, 2), Rgb(255, 128, 0))) << x;
}

TEST_F(KitDraw, ColourKeyMakesGreenTransparentWithoutFringe) {
    SetColorKey(0, 255, 0);
    int image = LoadPicture(4, 4, Halves(4, 4, kRed, kGreen));
    ASSERT_GT(image, 0);
    Fill(0, 0, 255);
    DrawImage(0, 0, image, 1);
    EXPECT_TRUE(NearRgb(Pixel(0, 0), kRed));
    EXPECT_TRUE(NearRgb(Pixel(3, 3), kBlue));
    // Scaled with bilinear filtering: the edge blends red into the
    // background, never into green.
    SetDrawFilterMode(1);
    DrawImageRotated(32, 32, 8.0, 0.0, image, 1, 0);
    for (int x = 16; x < 48; ++x) {
        int green = (int)(Pixel(x, 32) >> 8) & 255;
        EXPECT_LE(green, 2) << "x=" << x;
    }
}

TEST_F(KitDraw, RotationIsClockwiseAndFlipMirrors) {
    int image = LoadPicture(4, 2, Halves(4, 2, kRed, kBlue));
    Fill(0, 0, 0);
    DrawImageRotated(16, 16, 4.0, 0.0, image, 1, 0);
    EXPECT_TRUE(NearRgb(Pixel(10, 16), kRed));
    EXPECT_TRUE(NearRgb(Pixel(22, 16), kBlue));
    EXPECT_TRUE(NearRgb(Pixel(16, 10), Rgb(0, 0, 0)));  // 8 pixels high only
    Fill(0, 0, 0);
    DrawImageRotated(16, 16, 4.0, 0.0, image, 1, 1);
    EXPECT_TRUE(NearRgb(Pixel(10, 16), kBlue));
    EXPECT_TRUE(NearRgb(Pixel(22, 16), kRed));
    // A quarter turn clockwise brings the left half to the top.
    Fill(0, 0, 0);
    DrawImageRotated(16, 16, 4.0, M_PI / 2, image, 1, 0);
    EXPECT_TRUE(NearRgb(Pixel(16, 10), kRed));
    EXPECT_TRUE(NearRgb(Pixel(16, 22), kBlue));
    EXPECT_TRUE(NearRgb(Pixel(10, 16), Rgb(0, 0, 0)));
}

TEST_F(KitDraw, QuadMapsCornersAndCarriesAlpha) {
    // Corners: top-left red, top-right blue, bottom-right white, bottom-left grey.
    std::vector<uint32_t> p = {kRed, kBlue, Rgb(128, 128, 128), kWhite};
    int image = LoadPicture(2, 2, p);
    Fill(0, 0, 0);
    DrawImageQuad(0, 0, 20, 0, 20, 20, 0, 20, image, 1);
    EXPECT_TRUE(NearRgb(Pixel(4, 4), kRed));
    EXPECT_TRUE(NearRgb(Pixel(15, 4), kBlue));
    EXPECT_TRUE(NearRgb(Pixel(15, 15), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(4, 15), Rgb(128, 128, 128)));
    // Corners given turned a quarter: the picture's top-left lands top-right.
    Fill(0, 0, 0);
    DrawImageQuad(40, 0, 40, 20, 20, 20, 20, 0, image, 1);
    EXPECT_TRUE(NearRgb(Pixel(36, 4), kRed));
    EXPECT_TRUE(NearRgb(Pixel(36, 15), kBlue));
    // Alpha blending at half strength reaches the quad too.
    Fill(0, 0, 0);
    SetBlendMode(1, 128);
    DrawImageQuad(0, 0, 20, 0, 20, 20, 0, 20, image, 1);
    EXPECT_TRUE(NearRgb(Pixel(4, 4), Rgb(128, 0, 0)));
}

TEST_F(KitDraw, SubImagesShareTheirSourcePixels) {
    std::vector<uint32_t> p(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) p[y * 4 + x] = y < 2 ? (x < 2 ? kRed : kBlue) : kWhite;
    int source = LoadPicture(4, 4, p);
    int topRight = CreateSubImage(2, 0, 2, 2, source);
    int bottom = CreateSubImage(0, 2, 4, 2, source);
    ASSERT_GT(topRight, 0);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(topRight, &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(CreateSubImage(3, 3, 2, 2, source), -1);  // reaches outside
    // A sub-image of a sub-image counts from its own corner.
    int inner = CreateSubImage(1, 0, 1, 1, topRight);
    Fill(0, 0, 0);
    DrawImage(0, 0, topRight, 1);
    DrawImage(10, 0, bottom, 1);
    DrawImage(20, 0, inner, 1);
    EXPECT_TRUE(NearRgb(Pixel(0, 0), kBlue));
    EXPECT_TRUE(NearRgb(Pixel(1, 1), kBlue));
    EXPECT_TRUE(NearRgb(Pixel(2, 0), Rgb(0, 0, 0)));
    EXPECT_TRUE(NearRgb(Pixel(13, 1), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(20, 0), kBlue));
    EXPECT_TRUE(NearRgb(Pixel(21, 0), Rgb(0, 0, 0)));
}

TEST_F(KitDraw, CaptureCopiesTheBackBufferWhole) {
    int capture = CreateBlankImage(kWidth, kHeight);
    ASSERT_GT(capture, 0);
    Fill(0, 0, 0);
    DrawRect(10, 10, 20, 20, MakeColor(0, 255, 0), 1);
    SetClipRect(0, 0, 5, 5);  // the capture is not clipped
    ASSERT_EQ(CaptureScreenToImage(0, 0, kWidth, kHeight, capture, 1), 0);
    SetClipRect(0, 0, kWidth, kHeight);
    Fill(255, 0, 0);
    DrawImage(0, 0, capture, 1);
    EXPECT_TRUE(NearRgb(Pixel(15, 15), kGreen));
    EXPECT_TRUE(NearRgb(Pixel(30, 30), Rgb(0, 0, 0)));
    // A region lands at the image's top-left corner.
    int part = CreateBlankImage(10, 10);
    ASSERT_EQ(CaptureScreenToImage(10, 10, 20, 20, part, 1), 0);
    Fill(0, 0, 0);
    DrawImage(40, 40, part, 1);
    EXPECT_TRUE(NearRgb(Pixel(45, 45), kGreen));
    EXPECT_TRUE(NearRgb(Pixel(15, 15), Rgb(0, 0, 0)));
}

TEST_F(KitDraw, ClipRectLimitsAllDrawing) {
    int image = LoadPicture(64, 64, Solid(64, 64, kBlue));
    Fill(0, 0, 0);
    SetClipRect(10, 10, 20, 20);
    DrawRect(0, 0, kWidth, kHeight, MakeColor(255, 0, 0), 1);
    DrawImage(0, 30, image, 1);
    EXPECT_TRUE(NearRgb(Pixel(10, 10), kRed));
    EXPECT_TRUE(NearRgb(Pixel(19, 19), kRed));
    EXPECT_TRUE(NearRgb(Pixel(20, 15), Rgb(0, 0, 0)));
    EXPECT_TRUE(NearRgb(Pixel(9, 15), Rgb(0, 0, 0)));
    EXPECT_TRUE(NearRgb(Pixel(15, 35), Rgb(0, 0, 0)));
    // An empty rectangle lets nothing through.
    SetClipRect(30, 30, 30, 40);
    DrawRect(0, 0, kWidth, kHeight, MakeColor(0, 255, 0), 1);
    EXPECT_TRUE(NearRgb(Pixel(30, 35), Rgb(0, 0, 0)));
    EXPECT_TRUE(NearRgb(Pixel(15, 15), kRed));
    // Survives drawing on another target and coming back.
    int blank = CreateBlankImage(8, 8);
    SetDrawTarget(blank);
    SetDrawTarget(kDrawTargetBackBuffer);
    SetClipRect(0, 0, 5, 5);
    FlipScreen();
    DrawRect(0, 0, kWidth, kHeight, MakeColor(0, 0, 255), 1);
    EXPECT_TRUE(NearRgb(Pixel(2, 2), kBlue));
    EXPECT_TRUE(NearRgb(Pixel(15, 15), kRed));
}

TEST_F(KitDraw, BlankImageAsDrawTarget) {
    int blank = CreateBlankImage(16, 16);
    ASSERT_GT(blank, 0);
    EXPECT_EQ(SetDrawTarget(LoadPicture(2, 2, Solid(2, 2, kRed))), -1);  // not blank
    ASSERT_EQ(SetDrawTarget(blank), 0);
    DrawRect(0, 0, 8, 16, MakeColor(255, 0, 0), 1);
    ASSERT_EQ(SetDrawTarget(kDrawTargetBackBuffer), 0);
    Fill(0, 0, 255);
    DrawImage(20, 20, blank, 1);
    EXPECT_TRUE(NearRgb(Pixel(24, 24), kRed));
    EXPECT_TRUE(NearRgb(Pixel(32, 24), kBlue));  // the undrawn half stays transparent
    EXPECT_TRUE(NearRgb(Pixel(10, 10), kBlue));  // nothing went to the back buffer
}

TEST_F(KitDraw, ShapesOutlinesAndFills) {
    Fill(0, 0, 0);
    unsigned white = MakeColor(255, 255, 255);
    DrawRect(2, 2, 12, 12, white, 0);
    EXPECT_TRUE(NearRgb(Pixel(2, 2), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(11, 11), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(12, 12), Rgb(0, 0, 0)));
    EXPECT_TRUE(NearRgb(Pixel(6, 6), Rgb(0, 0, 0)));
    DrawEllipse(40, 20, 10, 6, white, 0);
    EXPECT_TRUE(NearRgb(Pixel(40, 20), Rgb(0, 0, 0)));
    EXPECT_TRUE(NearRgb(Pixel(50, 20), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(40, 14), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(51, 20), Rgb(0, 0, 0)));
    DrawEllipse(40, 45, 10, 6, white, 1);
    EXPECT_TRUE(NearRgb(Pixel(40, 45), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(48, 47), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(49, 50), Rgb(0, 0, 0)));
    DrawLineSegment(0, 60, 30, 60, white);
    EXPECT_TRUE(NearRgb(Pixel(15, 60), kWhite));
    EXPECT_TRUE(NearRgb(Pixel(15, 59), Rgb(0, 0, 0)));
    // An outline drawn at half alpha is even: no pixel is blended twice.
    Fill(0, 0, 0);
    SetBlendMode(1, 128);
    DrawEllipse(30, 30, 12, 9, white, 0);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(KitTestReadBackBuffer(&px, &w, &h));
    for (uint32_t v : px) {
        int r = (int)(v >> 16) & 255;
        EXPECT_TRUE(r == 0 || std::abs(r - 128) <= 2) << r;
    }
}

TEST_F(KitDraw, FilterModeChangeKeepsEarlierDraws) {
    // Drawn nearest, then the same image bilinear: the first draw keeps its
    // hard edge although the texture's filter changed after it.
    int image = LoadPicture(2, 1, {kRed, kBlue});
    Fill(0, 0, 0);
    SetDrawFilterMode(0);
    DrawImageRotated(16, 8, 8.0, 0.0, image, 1, 0);
    SetDrawFilterMode(1);
    DrawImageRotated(16, 40, 8.0, 0.0, image, 1, 0);
    EXPECT_TRUE(NearRgb(Pixel(15, 8), kRed));
    EXPECT_TRUE(NearRgb(Pixel(16, 8), kBlue));
    uint32_t mid = Pixel(16, 40);
    EXPECT_GT((int)(mid >> 16) & 255, 20);
    EXPECT_GT((int)mid & 255, 20);
}

}  // namespace
