/*
 * Checks seeded random numbers: fixed outputs for one seed, the scaling in GetRandom, and that a
 * caller's own state stays apart from the one SeedRandom sets.
 */
#include <gtest/gtest.h>

#include "platform/kit.h"

TEST(KitRandom, ReferenceSequenceForDefaultSeed) {
    MtState s;
    MtSeed(&s, 4357);
    EXPECT_EQ(MtNext(&s), 3510405877u);
    EXPECT_EQ(MtNext(&s), 4290933890u);
    EXPECT_EQ(MtNext(&s), 2191955339u);
}

TEST(KitRandom, GetRandomTakesHighBitsOfScaledOutput) {
    MtState s;
    MtSeed(&s, 4357);
    SeedRandom(4357);
    for (int n : {0, 1, 99, 1023, 0x3FFFFFFF}) {
        uint64_t x = MtNext(&s);
        // Maps 32 random bits onto 0 to n: for n = 99 the third output, 2191955339, gives 51.
        int expected = (int)((x * (uint64_t)(n + 1)) >> 32);
        int got = GetRandom(n);
        EXPECT_EQ(got, expected) << "n=" << n;
        EXPECT_GE(got, 0);
        EXPECT_LE(got, n);
    }
}

TEST(KitRandom, SeparateGeneratorsDoNotDisturbEachOther) {
    SeedRandom(12345);
    int a = GetRandom(1000);
    SeedRandom(12345);
    MtState other;
    MtSeed(&other, 99);
    for (int i = 0; i < 700; i++) MtNext(&other);
    EXPECT_EQ(GetRandom(1000), a);
}
