/*
 * Checks the enemy type table and the parallel name table against values written out by hand. One
 * test compares six stat words for each listed kind, and a second samples a few rows for the
 * remaining words. The other two cover the names and the bounds of the range-checked reader. The
 * two tables are indexed differently: a kind's row sits at kind - 1, while its name sits at the
 * kind itself, because index 0 of the names holds NONE. The tests only read, so their order does
 * not matter.
 */
#include "core/enemy/enemy_types.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The rows below fill these members by position. A new member has to go at the end, where rows
// that leave it out read 0; put anywhere else, it would shift the values of every row.
struct ExpectedRow {
    int kind;
    int hp;
    // Compared as a whole word, so a single changed bit fails the row. Both sides are 32 bits
    // wide, which keeps a value such as 0xF940 at 63808 instead of turning negative.
    int flags;
    int radius;
    int score;
    int gems;
};

// Hit points, flags, radius, score value and gem count of every kind.
const ExpectedRow kExpectedRows[] = {
    {EnemyKind::Spikeon, 100, 0x0000, 40, 12, 6},
    {EnemyKind::Avalone, 240000, 0x69C0, 80, 2400, 88},
    {EnemyKind::ArmRight, 140000, 0x0960, 64, 300, 32},
    {EnemyKind::ArmLeft, 80000, 0x0960, 64, 300, 32},
    {EnemyKind::Shellion, 100, 0x0000, 32, 4, 3},
    {EnemyKind::Missle, 10, 0x0000, 24, 4, 1},
    {EnemyKind::Azteca, 120000, 0x79C2, 80, 3500, 96},
    {EnemyKind::GunPod, 1600, 0x0004, 0, 96, 4},
    {EnemyKind::Guardshell, 3000, 0x0244, 64, 250, 12},
    {EnemyKind::Galione, 4800, 0x0040, 64, 120, 24},
    {EnemyKind::CannonPod, 120, 0x0000, 40, 4, 5},
    {EnemyKind::Mishalia, 2400, 0x0044, 48, 320, 40},
    {EnemyKind::Mishwing, 400, 0x0044, 12, 12, 3},
    {EnemyKind::Wafflio, 250, 0x9000, 0, 12, 6},
    {EnemyKind::Generator, 9999990, 0x8010, 0, 0, 0},
    {EnemyKind::GeneratorStasis, 9999990, 0x0010, 0, 0, 0},
    {EnemyKind::Goliathe, 6400, 0xC846, 0, 280, 48},
    {EnemyKind::Polopella, 1200, 0x0804, 64, 12, 3},
    {EnemyKind::Gigafflio, 800, 0x9004, 0, 120, 8},
    {EnemyKind::Azteca120, 60000, 0x68C0, 80, 4800, 128},
    {EnemyKind::Siphone, 100, 0x1000, 0, 12, 4},
    {EnemyKind::DeepOne, 48000, 0x4840, 80, 12, 24},
    {EnemyKind::DeepOneArm, 640, 0x0044, 12, 12, 4},
    {EnemyKind::HeatShell, 8000, 0x0180, 32, 600, 20},
    {EnemyKind::Xionea, 4000, 0x0044, 0, 320, 24},
    {EnemyKind::RuRuIE, 240000, 0x69C0, 96, 6400, 128},
    {EnemyKind::WeaponBay, 32000, 0x0940, 0, 400, 24},
    {EnemyKind::Rurushell, 8000, 0x0840, 64, 400, 24},
    {EnemyKind::Ruruhorn, 32000, 0x0A40, 32, 400, 24},
    {EnemyKind::Ruruengine, 24000, 0x1A40, 64, 400, 24},
    {EnemyKind::RurushellGun, 16000, 0x0A40, 80, 400, 24},
    {EnemyKind::Ruruhead, 16000, 0x0A40, 80, 400, 24},
    {EnemyKind::Leapshot, 9999990, 0x0000, 0, 0, 0},
    {EnemyKind::FortCannon, 1600, 0x8004, 48, 160, 16},
    {EnemyKind::Ruke, 9999990, 0x8000, 0, 0, 0},
    {EnemyKind::HeavyGunsystem, 9600, 0x8004, 64, 240, 32},
    {EnemyKind::RandomSelect, 32000, 0xC9C4, 64, 320, 48},
    {EnemyKind::Gunarm, 12000, 0x0940, 32, 40, 8},
    {EnemyKind::Tenochia, 2400, 0x8846, 64, 150, 24},
    {EnemyKind::Oui, 9999990, 0x8000, 0, 0, 0},
    {EnemyKind::Non, 200000, 0xF940, 108, 750, 128},
    {EnemyKind::SuperCatchBeam, 6400, 0x0A00, 48, 160, 24},
    {EnemyKind::Bukubuku, 9999990, 0x0000, 0, 0, 0},
    {EnemyKind::CapturedPlayer, 8000, 0x1080, 48, 1200, 0},
    {EnemyKind::DumpCore, 20000, 0x0A64, 48, 320, 12},
    {EnemyKind::TheSunBit, 400, 0x0204, 64, 320, 12},
    {EnemyKind::QuickShot, 96000, 0x4920, 64, 3600, 80},
    {EnemyKind::Flammendesfeuer, 10, 0x0088, 24, 1, 0},
    {EnemyKind::Schwarzegrube, 10, 0x0080, 12, 40, 0},
    {EnemyKind::Steinflugel, 20000, 0x0A20, 24, 600, 48},
    {EnemyKind::Gewehrhulse, 10000, 0x0264, 16, 1200, 64},
    {EnemyKind::Wenigherz, 4000, 0x0060, 48, 120, 32},
    {EnemyKind::Laputa, 32000, 0x4960, 80, 2500, 8},
    {EnemyKind::Aerostone, 12000, 0x00E0, 32, 1000, 24},
    {EnemyKind::Babyrone, 32000, 0x4960, 80, 2400, 64},
    {EnemyKind::Bossrushmode, 80000, 0x4960, 96, 2800, 64},
    {EnemyKind::Blaster, 9999990, 0x0000, 0, 0, 0},
    {EnemyKind::Himhouse, 9999990, 0x8000, 0, 0, 0},
    {EnemyKind::DefaultSetting, 96000, 0x69C0, 80, 8800, 128},
    {EnemyKind::Himalaya, 6400, 0x0064, 32, 240, 32},
    {EnemyKind::Lhasa, 4800, 0x1044, 32, 160, 32},
    {EnemyKind::Sparklight, 2000, 0x1000, 16, 10, 4},
    {EnemyKind::Tabullet, 400, 0x0280, 32, 500, 16},
    {EnemyKind::Redalert, 9999990, 0x0000, 0, 0, 0},
    {EnemyKind::Robolegs, 800, 0x9000, 0, 80, 12},
    {EnemyKind::Gunrobo, 800, 0x1000, 40, 40, 8},
    {EnemyKind::Menumode, 9999990, 0x8000, 0, 0, 0},
    {EnemyKind::Endlosschraube, 48000, 0x9805, 48, 480, 32},
    {EnemyKind::Korper, 800000, 0x9005, 0, 20, 8},
    {EnemyKind::Windowmode, 120000, 0x4860, 64, 2400, 64},
    {EnemyKind::Rosa, 40000, 0x48C4, 64, 4800, 64},
    {EnemyKind::Kreutzer, 640000, 0x7842, 64, 12000, 64},
    {EnemyKind::Leaf, 2400, 0x0064, 0, 1200, 8},
    {EnemyKind::Clover, 2000, 0x0064, 0, 1000, 8},
    {EnemyKind::Rooty, 2000, 0x0064, 0, 1000, 8},
    {EnemyKind::Assam, 2400, 0x0064, 0, 1200, 8},
    {EnemyKind::Earl, 2000, 0x0064, 0, 1000, 8},
    {EnemyKind::Dimbula, 800, 0x0064, 0, 400, 8},
    {EnemyKind::Sikkim, 2400, 0x0064, 0, 1200, 8},
    {EnemyKind::Peco, 2400, 0x0064, 0, 1200, 8},
    {EnemyKind::Jointpole, 800, 0x1000, 24, 5000, 16},
    {EnemyKind::Cow, 9999990, 0x9000, 0, 0, 4},
    {EnemyKind::RootyGunpod, 1200, 0x0000, 24, 120, 8},
    {EnemyKind::Diodon, 1200, 0x0004, 24, 200, 12},
    {EnemyKind::Tessa, 6400, 0x1A44, 16, 12, 4},
    {EnemyKind::FallingBomb, 240, 0x0000, 16, 12, 4},
};

TEST(EnemyTypeTableTest, EveryRowHoldsItsKindsValues) {
    // The loop visits only the kinds listed above, so this count is what catches a kind added to
    // the table without an expected row. List each kind once: a repeated one would hide a kind
    // left out, since the total stays the same.
    ASSERT_EQ(sizeof(kExpectedRows) / sizeof(kExpectedRows[0]),
              static_cast<size_t>(kEnemyKindCount));
    for (const ExpectedRow& e : kExpectedRows) {
        // Failures show the kind's name. FallingBomb has an empty one, so its failures are told
        // apart by the expected kind number only.
        SCOPED_TRACE(EnemyNameTable[e.kind]);
        // Rows start at kind 1, hence the - 1: kind 1 reads row 0. The name table above takes the
        // kind unchanged.
        const int32_t* row = EnemyTypeTable[e.kind - 1];
        // Each row repeats its own kind, which exposes rows placed in the wrong order even when
        // their other values agree. Clover, Rooty and Earl, for example, share all five stats.
        EXPECT_EQ(row[EnemyTypeWord::rowKind], e.kind);
        EXPECT_EQ(row[EnemyTypeWord::hpInit], e.hp);
        EXPECT_EQ(row[EnemyTypeWord::flagsInit], e.flags);
        EXPECT_EQ(row[EnemyTypeWord::radiusInit], e.radius);
        EXPECT_EQ(row[EnemyTypeWord::scoreValue], e.score);
        EXPECT_EQ(row[EnemyTypeWord::gemCount], e.gems);
        // This word has to stay 0 in every row, so a value that slips into the wrong column and
        // lands here shows up as well.
        EXPECT_EQ(row[EnemyTypeWord::reserved], 0);
    }
}

TEST(EnemyTypeTableTest, SampledRowsCarryCirclesAurasPlatesAndDeathSpawns) {
    // Expected values for the nine words the full check leaves out, again filled by position. The
    // two circles each take an angle and a distance.
    struct Sample {
        int kind, shadow, scale, aAngle, aDistance, bAngle, bDistance, aura, plate, death;
    };
    // Between them these rows give every one of the nine words a nonzero value at least once, so a
    // word that is dropped or always 0 is noticed. Mishwing has different distances for its
    // circles, 24 and 48, which also tells circle A from circle B.
    const Sample samples[] = {
        {EnemyKind::Spikeon, 0, 30, 0, 0, 0, 0, 64, 0, 0},
        {EnemyKind::ArmRight, 0, 0, 304, 160, 832, 120, 0, 0, 0},
        {EnemyKind::Mishwing, 0, 50, 0, 24, 0, 48, 48, 0, 0},
        {EnemyKind::Goliathe, 8, 80, 0, 0, 0, 0, 80, 63, 67},
        {EnemyKind::Xionea, 120, 80, 0, 0, 0, 0, 80, 0, 0},
        {EnemyKind::Ruruhead, 0, 100, 256, 40, 768, 40, 0, 0, 0},
        {EnemyKind::QuickShot, 0, 100, 0, 0, 0, 0, 0, 114, 57},
        {EnemyKind::Tessa, 0, 100, 0, 24, 512, 24, 0, 0, 0},
        {EnemyKind::FallingBomb, 0, 100, 0, 0, 0, 0, 48, 0, 0},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(EnemyNameTable[s.kind]);
        const int32_t* row = EnemyTypeTable[s.kind - 1];
        EXPECT_EQ(row[EnemyTypeWord::shadowInit], s.shadow);
        EXPECT_EQ(row[EnemyTypeWord::scaleInit], s.scale);
        EXPECT_EQ(row[EnemyTypeWord::circleAAngle], s.aAngle);
        EXPECT_EQ(row[EnemyTypeWord::circleADistance], s.aDistance);
        EXPECT_EQ(row[EnemyTypeWord::circleBAngle], s.bAngle);
        EXPECT_EQ(row[EnemyTypeWord::circleBDistance], s.bDistance);
        EXPECT_EQ(row[EnemyTypeWord::auraMax], s.aura);
        EXPECT_EQ(row[EnemyTypeWord::bossPlateInit], s.plate);
        EXPECT_EQ(row[EnemyTypeWord::deathSpawnInit], s.death);
    }
}

TEST(EnemyTypeTableTest, NamesByKind) {
    // Index 0 is a real entry, so the name of kind 0 can be read without a check, unlike its row,
    // which would be at index -1.
    EXPECT_STREQ(EnemyNameTable[0], "NONE");
    EXPECT_STREQ(EnemyNameTable[EnemyKind::Spikeon], "SPIKEON");
    EXPECT_STREQ(EnemyNameTable[EnemyKind::Rurushell], "RURUSHELL");
    // Names are not unique: Rurushell and RurushellGun share one, so a name cannot serve as a key
    // back to a kind.
    EXPECT_STREQ(EnemyNameTable[EnemyKind::RurushellGun], "RURUSHELL");
    EXPECT_STREQ(EnemyNameTable[EnemyKind::RootyGunpod], "GUNPOD");
    EXPECT_STREQ(EnemyNameTable[EnemyKind::Tessa], "TESSA");
    // A kind without a name holds an empty string and not a null pointer; EXPECT_STREQ treats the
    // two as different.
    EXPECT_STREQ(EnemyNameTable[EnemyKind::FallingBomb], "");
    // The name table reaches one entry past the last kind, 86, so index 87 is still inside the
    // array.
    EXPECT_STREQ(EnemyNameTable[87], "");
    // The loop stops at 85 because the nameless FallingBomb comes after it. A failure prints the
    // index.
    for (int k = 1; k <= 85; ++k) EXPECT_GT(std::strlen(EnemyNameTable[k]), 0u) << k;
}

TEST(EnemyTypeTableTest, KindsOutsideTheTableReadZero) {
    EXPECT_FALSE(IsEnemyKind(0));
    EXPECT_FALSE(IsEnemyKind(87));
    EXPECT_TRUE(IsEnemyKind(86));
    // The reader checks the kind before it indexes, so 0, 87 and negative kinds give 0 instead of
    // touching memory outside the rows.
    EXPECT_EQ(GetEnemyTypeWord(0, EnemyTypeWord::hpInit), 0);
    EXPECT_EQ(GetEnemyTypeWord(87, EnemyTypeWord::hpInit), 0);
    EXPECT_EQ(GetEnemyTypeWord(-5, EnemyTypeWord::hpInit), 0);
    EXPECT_EQ(GetEnemyTypeWord(EnemyKind::Avalone, EnemyTypeWord::gemCount), 88);
    // The word index is checked too. The two row tests use sixteen different words, and index 16
    // reads 0 even for a valid kind.
    EXPECT_EQ(GetEnemyTypeWord(EnemyKind::Avalone, 16), 0);
}

}  // namespace
