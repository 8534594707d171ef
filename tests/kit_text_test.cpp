// Headless text: Shift-JIS strings draw glyph pixels, edged fonts draw the
// edge colour round them, tint and the default font settings apply.
#include "tests/kit_test_support.h"

namespace {

// "あいう漢字" in Shift-JIS.
const char kJapanese[] = "\x82\xa0\x82\xa2\x82\xa4\x8a\xbf\x8e\x9a";

class KitText : public KitScreenTest {
protected:
    // Counts pixels near `colour` in the rectangle.
    int Count(uint32_t colour, int x1, int y1, int x2, int y2, int tolerance = 40) {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(KitTestReadBackBuffer(&px, &w, &h));
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (NearRgb(px[(size_t)y * w + x], colour, tolerance)) ++n;
        return n;
    }
};

const uint32_t kGrey = Rgb(128, 128, 128), kWhite = Rgb(255, 255, 255), kBlack = Rgb(0, 0, 0);

TEST_F(KitText, ShiftJisTextDrawsGlyphsWithAnEdge) {
    SetDefaultFontSize(12);
    SetFontType(1);
    Fill(128, 128, 128);
    ASSERT_EQ(DrawText(4, 20, kJapanese, MakeColor(255, 255, 255), MakeColor(0, 0, 0)), 0);
    int white = Count(kWhite, 0, 0, kWidth, kHeight);
    int black = Count(kBlack, 0, 0, kWidth, kHeight);
    EXPECT_GT(white, 60);
    EXPECT_GT(black, 60);
    // Five glyphs of about 12 pixels from x = 4; nothing above or left.
    EXPECT_EQ(Count(kGrey, 0, 0, kWidth, 18, 0), kWidth * 18);
    EXPECT_EQ(Count(kGrey, 0, 0, 2, kHeight, 0), 2 * kHeight);
    EXPECT_GT(Count(kWhite, 50, 18, kWidth, 34), 0);  // the fifth glyph
    EXPECT_EQ(Count(kGrey, 0, 36, kWidth, kHeight, 0), kWidth * (kHeight - 36));
    // The plain type draws no edge; the tint reaches the text.
    SetFontType(0);
    Fill(128, 128, 128);
    SetDrawTint(255, 0, 0);
    DrawText(4, 20, kJapanese, MakeColor(255, 255, 255), MakeColor(0, 0, 0));
    EXPECT_EQ(Count(kBlack, 0, 0, kWidth, kHeight), 0);
    EXPECT_GT(Count(Rgb(255, 0, 0), 0, 0, kWidth, kHeight), 60);
    EXPECT_EQ(Count(kWhite, 0, 0, kWidth, kHeight), 0);
}

TEST_F(KitText, SizeAndRedrawsAreStable) {
    SetFontType(0);
    SetDefaultFontSize(12);
    Fill(0, 0, 0);
    DrawText(0, 0, "AB", MakeColor(255, 255, 255), 0);
    int small = Count(kWhite, 0, 0, kWidth, kHeight);
    // Drawn again from the cache: the very same pixels.
    Fill(0, 0, 0);
    DrawText(0, 0, "AB", MakeColor(255, 255, 255), 0);
    EXPECT_EQ(Count(kWhite, 0, 0, kWidth, kHeight), small);
    // In a different colour, still from the cache.
    Fill(0, 0, 0);
    DrawText(0, 0, "AB", MakeColor(0, 255, 0), 0);
    EXPECT_EQ(Count(Rgb(0, 255, 0), 0, 0, kWidth, kHeight), small);
    SetDefaultFontSize(24);
    Fill(0, 0, 0);
    DrawText(0, 0, "AB", MakeColor(255, 255, 255), 0);
    EXPECT_GT(Count(kWhite, 0, 0, kWidth, kHeight), 2 * small);
    // Bytes outside code page 932 and empty texts do no harm.
    EXPECT_EQ(DrawText(0, 40, "\xff\xfe\x82", MakeColor(255, 255, 255), 0), 0);
    EXPECT_EQ(DrawText(0, 40, "", MakeColor(255, 255, 255), 0), 0);
}

TEST_F(KitText, ManyDifferentTextsCycleThroughTheCache) {
    SetFontType(1);
    for (int i = 0; i < 600; ++i) {
        char text[16];
        snprintf(text, sizeof text, "%d", i);
        ASSERT_EQ(DrawText(0, 0, text, MakeColor(255, 255, 255), 0), 0);
    }
    Fill(0, 0, 0);
    DrawText(0, 0, "0", MakeColor(255, 255, 255), 0);
    EXPECT_GT(Count(kWhite, 0, 0, 16, 20), 5);
}

}  // namespace
