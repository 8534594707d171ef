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

}  // namespace
