#include <gtest/gtest.h>

#include <string>

#include "platform/kit_code_page.h"

namespace {

TEST(KitCodePage, ConvertsBothWaysAndStopsAtOrReplacesBytesWithoutAForm) {
    struct Case {
        const char* cp932;
        bool converts;
        const char* strict;   // what the strict conversion gives
        const char* lenient;  // with '?' for each byte that does not convert
    } cases[] = {
        {"\x83\x5Cz.bin", true, "ソz.bin", "ソz.bin"},
        {"\x8F\x5C\xB1", true, "十ｱ", "十ｱ"},  // a half-width katakana is one byte
        {"a\x80" "b", false, "a", "a?b"},
        {"z\x83", false, "z", "z?"},           // a lead byte alone at the end
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(KitCp932ToUtf8(c.cp932, &out), c.converts) << c.lenient;
        EXPECT_EQ(out, c.strict);
        EXPECT_TRUE(KitCp932ToUtf8(c.cp932, &out, '?'));
        EXPECT_EQ(out, c.lenient);
        if (!c.converts) continue;
        EXPECT_TRUE(KitUtf8ToCp932(c.strict, &out)) << c.strict;
        EXPECT_EQ(out, c.cp932);
    }
    std::string out;
    EXPECT_FALSE(KitUtf8ToCp932("a😀", &out));
    EXPECT_EQ(out, "a");
    EXPECT_FALSE(KitUtf8ToCp932("\xE3\x82", &out));  // cut inside a character
}

// A character whose code page 932 form reads back as another character has
// no form of its own: packed under that form, a name would come back as
// another name, and two names could come back as one.
TEST(KitCodePage, ACharacterThatWouldComeBackAsAnotherHasNoForm) {
    struct Case {
        const char* utf8;
        const char* before;  // what converts before the character
    } cases[] = {
        {"a\u301C.txt", "a"},  // the wave dash would read as the full-width tilde
        {"\u00AC", ""},        // the not sign as the full-width not sign
        {"x\u203Ey", "x"},     // the overline as the tilde
        {"\u00A5", ""},        // the yen sign as the backslash
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_FALSE(KitUtf8ToCp932(c.utf8, &out)) << c.utf8;
        EXPECT_EQ(out, c.before) << c.utf8;
    }
    std::string out, back;
    ASSERT_TRUE(KitUtf8ToCp932("\uFF5E\uFFE2~\\", &out));  // the characters those forms stand for
    ASSERT_TRUE(KitCp932ToUtf8(out.c_str(), &back));
    EXPECT_EQ(back, "\uFF5E\uFFE2~\\");
}

}  // namespace
