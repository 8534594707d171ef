/*
 * Checks the text drawing by reading back which sprites were drawn and where. SetUp gives each
 * sprite a handle that reveals its index, and Drawn turns the logged image calls into glyphs in
 * playfield points, in the order they were drawn. Drawn also empties the log, so each call answers
 * for what was drawn since the last one. Veils, captions and tints leave no glyphs and are read
 * from the log directly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/field_draw.h"
#include "foundation/graphics.h"
#include "foundation/label_table.h"
#include "foundation/text.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

struct Glyph {
    int sprite;
    int x;   // playfield point the glyph is centred on
    int y;
    // Comparing vectors of glyphs needs this, and the stream operator below lets a failed
    // comparison print them readably.
    bool operator==(const Glyph& o) const { return sprite == o.sprite && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Glyph& g) {
    return out << "{" << g.sprite << " at " << g.x << "," << g.y << "}";
}

constexpr int kDigit = kSpriteDigitBase;

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StartTestKit(), 0);
        // Known handles in place of the real ones: Drawn takes 1000 off the handle in the log to
        // get the sprite index back.
        for (int i = 0; i < kSpriteHandleCount; ++i) SpriteHandleTable[i] = 1000 + i;
    }
    void TearDown() override { StopTestKit(); }

    // Glyphs drawn since the log was cleared, back in playfield points
    // (upright screen: x + 160).
    static std::vector<Glyph> Drawn() {
        std::vector<Glyph> glyphs;
        for (const std::string& call : LoggedCalls("DrawImageRotated")) {
            // In the logged call, numbers 0 and 1 are the centre on the screen and number 4 is the
            // image handle.
            std::vector<double> n = CallNumbers(call);
            glyphs.push_back({static_cast<int>(n[4]) - 1000, static_cast<int>(n[0]) - 160,
                              static_cast<int>(n[1])});
        }
        KitTestClearCallLog();
        return glyphs;
    }
};

}  // namespace

TEST_F(TextTest, NumbersStandRightAligned) {
    struct Case {
        int value, digits;
        bool fill;
        std::vector<Glyph> glyphs;   // units first
    } cases[] = {
        {7, 3, false, {{kDigit + 7, 33, 8}}},
        {7, 3, true, {{kDigit + 7, 33, 8}, {kDigit, 22, 8}, {kDigit, 11, 8}}},
        {-45, 4, false, {{kDigit + 5, 44, 8}, {kDigit + 4, 33, 8}, {kSpriteMinus, 22, 8}}},
        {12345, 3, true, {{kDigit + 5, 33, 8}, {kDigit + 4, 22, 8}, {kDigit + 3, 11, 8}}},
        {0, 2, false, {{kDigit, 22, 8}}},
    };
    // Digit cells are 11 wide and the units stand at 11 times the digit count, so 3 digits put
    // them at 33. Digits beyond the count are dropped from the left: 12345 in 3 shows 345. The
    // minus takes the cell left of the highest digit, and 0 still draws one digit.
    for (const Case& c : cases) {
        DrawNumber(0, 0, c.value, c.digits, c.fill);
        EXPECT_EQ(Drawn(), c.glyphs) << c.value << " in " << c.digits;
    }
    DrawNumber(100, 50, 9, 1, false);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{kDigit + 9, 111, 58}}));
}

TEST_F(TextTest, DecimalsPutThePointBetweenTenthsAndUnits) {
    // X = 11 digits + 4 = 48: hundredths 48, tenths 37, point 30, units 22.
    DrawDecimal(0, 0, 5, 4, false);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{kDigit + 5, 48, 8},
                                           {kDigit, 37, 8},
                                           {kDigit, 22, 8},
                                           {kSpriteDecimalPoint, 30, 8}}));
    // The value counts hundredths, so this reads -123.45. X is 5 * 11 + 4 = 59; the units stand 26
    // to the left of it, at 33, and the point between them at 41. The point is drawn last, after
    // the minus.
    DrawDecimal(0, 0, -12345, 5, false);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{kDigit + 5, 59, 8},
                                           {kDigit + 4, 48, 8},
                                           {kDigit + 3, 33, 8},
                                           {kDigit + 2, 22, 8},
                                           {kDigit + 1, 11, 8},
                                           {kSpriteMinus, 0, 8},
                                           {kSpriteDecimalPoint, 41, 8}}));
}

TEST_F(TextTest, PlayTimeShowsHoursMinutesSeconds) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Seconds and minutes are filled to two
    // digits, hours are not.
    DrawPlayTime(0, 0, 3725);
    std::vector<Glyph> expected = {{kDigit + 5, 116, 8}, {kDigit, 105, 8}, {kSpriteColon, 95, 8},
                                   {kDigit + 2, 83, 8},  {kDigit, 72, 8},  {kSpriteColon, 62, 8},
                                   {kDigit + 1, 50, 8}};
    EXPECT_EQ(Drawn(), expected);
    DrawPlayTime(0, 0, 40000000);
    std::vector<Glyph> capped = Drawn();
    // 40000000 seconds would be 11111 hours. Six glyphs cover seconds, minutes and two colons,
    // which leaves four for the hours, all of them 9.
    ASSERT_EQ(capped.size(), 10u);
    for (int i = 6; i < 10; ++i) EXPECT_EQ(capped[i].sprite, kDigit + 9);
    DrawPlayTime(0, 0, -1);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(TextTest, BitmapTextAdvancesByLetter) {
    DrawBitmapText(0, 0, "LIFE A");
    std::vector<Glyph> expected = {{'L' + kSpriteFontBase, 8, 8},  {'I' + kSpriteFontBase, 19, 8},
                                   {'F' + kSpriteFontBase, 24, 8}, {'E' + kSpriteFontBase, 35, 8},
                                   {'A' + kSpriteFontBase, 52, 8}};
    EXPECT_EQ(Drawn(), expected);
    DrawLabel(0, 0, 53);   // "YES"
    EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(TextTest, APopupIsVisibleOnTenOfSixteenFrames) {
    ClearPopups();
    ShowPopup(100, 200, PopupMessage::Extend, 16);
    int shown = 0;
    // Runs four frames past the popup's 16, so one that outlived its timer would raise the count.
    for (int frame = 0; frame < 20; ++frame) {
        DrawPopups();
        std::vector<Glyph> glyphs = Drawn();
        if (!glyphs.empty()) {
            ++shown;
            EXPECT_EQ(glyphs.size(), 6u);   // "EXTEND"
            EXPECT_EQ(glyphs[0], (Glyph{'E' + kSpriteFontBase, 108, 208}));
        }
    }
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(GetPopupTimer(PopupMessage::Extend), 0);
    ShowPopup(0, 0, PopupMessage::TimeExtend, 5);
    KitTestClearCallLog();
    DrawPopups();
    std::vector<std::string> tints = LoggedCalls("SetDrawTint");
    EXPECT_EQ(tints.front(), "SetDrawTint(255,255,127)");
    // The tint has to end on plain white, or whatever is drawn next would be coloured too.
    EXPECT_EQ(tints.back(), "SetDrawTint(255,255,255)");
    ClearPopups();
    EXPECT_EQ(GetPopupTimer(PopupMessage::TimeExtend), 0);
}

TEST_F(TextTest, CaptureVeilsAndCaptions) {
    CaptureScreen();
    std::vector<double> capture = CallNumbers(LoggedCalls("CaptureScreenToImage").at(0));
    EXPECT_EQ(capture, (std::vector<double>{0, 0, 800, 600, 1000 + kSpriteScreenCapture, 1}));

    ResetBlend();
    // Cleared after ResetBlend, so that nothing it logs counts among the blend modes compared
    // below.
    KitTestClearCallLog();
    DrawBlackout(0);
    DrawFadeVeil(0);
    EXPECT_TRUE(LoggedCalls("DrawRect").empty());
    DrawBlackout(100);
    DrawBlackout(300);
    DrawFadeVeil(-400);
    // One entry for each of the three draws with a strength other than 0. Blackout 300 is capped
    // at 255 and goes out as mode 0; the veil takes -400 by its size, capped the same way, but
    // stays in mode 1.
    EXPECT_EQ(LoggedCalls("SetBlendMode"),
              (std::vector<std::string>{"SetBlendMode(1,100)", "SetBlendMode(0,255)",
                                        "SetBlendMode(1,255)"}));
    std::vector<std::string> rects = LoggedCalls("DrawRect");
    ASSERT_EQ(rects.size(), 3u);
    std::vector<double> rect = CallNumbers(rects[0]);
    EXPECT_EQ(rect[2], 800);
    EXPECT_EQ(rect[3], 600);

    KitTestClearCallLog();
    DrawCaption(10, 20, 92);
    std::vector<std::string> texts = LoggedCalls("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    std::vector<double> text = CallNumbers(texts[0]);
    // Playfield x 10 plus the 160 that the upright screen adds; y is passed on unchanged.
    EXPECT_EQ(text[0], 170);
    EXPECT_EQ(text[1], 20);
}

TEST(LabelTable, HoldsTheTextsInShiftJis) {
    // Texts are compared byte for byte. The Japanese ones are written as escapes, so the result
    // does not depend on the encoding this file is saved in.
    EXPECT_STREQ(LabelTable[0], "SCREEN DIRECT");
    EXPECT_STREQ(LabelTable[52], "SPHERE13");
    EXPECT_STREQ(LabelTable[54], "");
    EXPECT_STREQ(LabelTable[105], "KREUTZER");
    EXPECT_STREQ(LabelTable[133], "PROTECTED");
    EXPECT_STREQ(LabelTable[143], "");
    // "ゲームに戻ります"
    EXPECT_STREQ(LabelTable[93], "\x83\x51\x81\x5b\x83\x80\x82\xc9\x96\xdf\x82\xe8\x82\xdc\x82\xb7");
    // "ショットボタン(決定)": ASCII parentheses between the double bytes.
    EXPECT_STREQ(LabelTable[86],
                 "\x83\x56\x83\x87\x83\x62\x83\x67\x83\x7b\x83\x5e\x83\x93(\x8c\x88\x92\xe8)");
    // The two nearest indices outside the table: GetLabelText has to answer them without reading
    // past either end.
    EXPECT_STREQ(GetLabelText(-1), "");
    EXPECT_STREQ(GetLabelText(kLabelCount), "");
}
