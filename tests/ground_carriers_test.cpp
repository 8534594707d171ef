// The ground carriers, turrets and remains: WAFFLIO and GIGAFFLIO with their
// pods, GENERATOR, FORT CANNON, RUKE, HEAVY GUNSYSTEM, TENOCHIA, the remains,
// HIMHOUSE and COW.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/game_state.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/world/actor_list.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// The ages on which the routine wrote `value` into the part's commandA.
template <typename Routine>
std::vector<int> PodOrders(Routine routine, int slot, int child, int value, int frames) {
    std::vector<int> ages;
    for (int f = 0; f < frames; ++f) {
        routine(slot);
        // Looked up again after every call, because the routine itself makes the pod and the pod
        // may be gone later.
        const int pod = GetEnemyPart(slot, child);
        if (pod > 0 && Field(E::commandA, pod) == value) {
            ages.push_back(f);
            // Taking the order back makes each write count once; otherwise one order would be
            // found again on every later frame.
            SetEntityValue(E::commandA, pod, 0);
        }
    }
    return ages;
}

TEST(WafflioTest, PodVariantsTakeTheirSpritesAndCommandsByDifficulty) {
    const struct {
        int kind, variant, difficulty, sprite, command;
        std::vector<int> ages;
    } cases[] = {
        {EnemyKind::Wafflio, 0, 0, 2080, 1, {30, 158}},
        {EnemyKind::Wafflio, 0, 1, 2080, 1, {30, 94, 158}},
        {EnemyKind::Wafflio, 0x10, 0, 2085, 2, {}},
        {EnemyKind::Wafflio, 0x10, 2, 2085, 2, {30, 94, 158}},
        {EnemyKind::Wafflio, 0x20, 0, 2068, 3, {128, 132, 136, 140, 160, 164, 168, 172}},
        {EnemyKind::Gigafflio, 0, 0, 2080, 4, {128}},
        {EnemyKind::Gigafflio, 0, 3, 2080, 4, {64, 128}},
    };
    for (const auto& c : cases) {
        ResetWorld(c.difficulty);
        // The variant's high digit picks the pod: 0, 0x10 and 0x20 give WAFFLIO three different
        // sprites and commands.
        const int slot = Spawn(c.kind, 240, 100, 0, 0, 32, 0, c.variant);
        // A freshly spawned carrier is driven from its first frame, so the loop index in PodOrders
        // equals its age. At difficulty 0 the plain pod is ordered at 30 and 158, and from
        // difficulty 1 also halfway, at 94.
        std::vector<int> ages = PodOrders(UpdateWafflio, slot, 0, c.command, 180);
        const int pod = GetEnemyPart(slot, 0);
        ASSERT_GT(pod, 0);
        EXPECT_EQ(Field(F::sprite, pod), c.sprite) << c.kind << " " << c.variant;
        // Orders on the last few frames of the run, 176 to 179, are left out of the comparison.
        ages.erase(std::remove_if(ages.begin(), ages.end(), [](int a) { return a > 175; }),
                   ages.end());
        EXPECT_EQ(ages, c.ages) << c.kind << " variant " << c.variant << " d " << c.difficulty;
    }
    // The GIGAFFLIO's pod is ten times as tough and can be rammed.
    ResetWorld(0);
    const int small = Spawn(EnemyKind::Wafflio, 100, 100, 0, 0, 32, 0, 0);
    const int big = Spawn(EnemyKind::Gigafflio, 300, 100, 0, 0, 32, 0, 0);
    UpdateWafflio(small);
    UpdateWafflio(big);
    // The pods exist only after the first update of their carriers, so both updates must come
    // before these reads.
    EXPECT_EQ(Field(F::hp, GetEnemyPart(big, 0)), 10 * Field(F::hp, GetEnemyPart(small, 0)));
    EXPECT_TRUE((Field(E::flags, GetEnemyPart(small, 0)) & EnemyFlag::NoContact) != 0);
    EXPECT_FALSE((Field(E::flags, GetEnemyPart(big, 0)) & EnemyFlag::NoContact) != 0);
}

TEST(WafflioTest, GigafflioCrushesWafflioWithoutRewardAndFansFromDifficulty1) {
    for (int d : {0, 1}) {
        ResetWorld(d);
        const int big = Spawn(EnemyKind::Gigafflio, 240, 200, 0, 0, 32, 0, 0);
        // The first WAFFLIO stands 50 pixels from the GIGAFFLIO and the second 200, so only the
        // first is within crushing reach.
        const int small = Spawn(EnemyKind::Wafflio, 240, 250, 0, 0, 32, 0, 0);
        const int far = Spawn(EnemyKind::Wafflio, 240, 400, 0, 0, 32, 0, 0);
        UpdateWafflio(big);
        UpdateWafflio(small);
        UpdateWafflio(far);
        // The list is built once all three carriers are spawned, so that they all have an entry
        // when the crushing starts.
        BuildActorList(true);
        // 15 points last for exactly one crush of 10: the first leaves 5 and the second takes it
        // below 1, which marks the forced kill.
        SetEntityValue(F::hp, small, 15);
        // Bullets from the first updates are thrown away here, so the later checks see only what
        // the crushing fires.
        TakeBullets();
        UpdateWafflio(big);
        EXPECT_EQ(Field(F::hp, small), 5);
        EXPECT_EQ(Field(F::flash, small), 30);
        EXPECT_EQ(Field(F::flash, far), 0);
        EXPECT_TRUE(TakeBullets().empty());
        UpdateWafflio(big);
        EXPECT_LT(Field(F::hp, small), 1);
        EXPECT_EQ(Field(E::forcedKills, small), 1);
        const auto fans = TakeBullets();
        // The fans come with the kill, not with the first crush: none at difficulty 0, and 3 * 4 *
        // 2 = 24 bullets at difficulty 1.
        EXPECT_EQ(fans.size(), d == 0 ? 0u : 3u * 4u * (d + 1)) << d;
    }
}

TEST(WafflioTest, PodlessCrossPodCarrierRingsOnlyWhileLockedInItsWindow) {
    ResetWorld(1);
    const int slot = Spawn(EnemyKind::Wafflio, 240, 300, 0, 0, 32, 0, 0x10);
    UpdateWafflio(slot);
    // The first update made the pod; freeing it puts the carrier into its podless state.
    FreeEntity(GetEnemyPart(slot, 0));
    std::vector<int> ringFrames;
    for (int f = 1; f < 260; ++f) {
        // Locked only for part of the window.
        if (f == 100) SetFlag(slot, EnemyFlag::Locked);
        if (f == 200) ClearFlag(slot, EnemyFlag::Locked);
        // Cleared before every update in this stretch, so a lock set by an earlier update cannot
        // carry over.
        if (f < 100) ClearFlag(slot, EnemyFlag::Locked);
        UpdateWafflio(slot);
        const auto shots = TakeBullets();
        if (!shots.empty()) {
            EXPECT_EQ(shots.size(), 8u);
            // What is recorded is the carrier's own paramA, not the loop's f; the window from 100
            // to 179 is measured on that field.
            ringFrames.push_back(Field(E::paramA, slot));
        }
    }
    // Without this the range checks below would pass on an empty list.
    ASSERT_FALSE(ringFrames.empty());
    for (int lost : ringFrames) {
        EXPECT_GE(lost, 100);
        EXPECT_LE(lost, 179);
    }
    // The multiplication comes first, so the integer division loses as little as possible: a scale
    // of 100 gives a radius of 80.
    EXPECT_EQ(Field(F::radius, slot), Field(F::scale, slot) * 4 / 5);
}

TEST(WafflioTest, MotionVariants) {
    // Variant 1 eases its climb to the scroll; 4 settles one faster than it.
    ResetWorld(0);
    SetGameValue(GameField::scrollSpeed, -2);
    // The two start on opposite sides of their goal speeds: 3 has to come down to the scroll's -2,
    // and -1 has to reach -2 - 1 = -3.
    const int one = Spawn(EnemyKind::Wafflio, 240, 300, 0, 3, 32, 0, 1);
    const int four = Spawn(EnemyKind::Wafflio, 240, 300, 0, -1, 32, 0, 4);
    for (int f = 0; f < 60; ++f) {
        UpdateWafflio(one);
        UpdateWafflio(four);
    }
    EXPECT_EQ(Field(F::velY, one), -2);
    EXPECT_EQ(Field(F::velY, four), -3);
    // Variant 2 steps only every paramB frames.
    ResetWorld(0);
    const int two = Spawn(EnemyKind::Wafflio, 240, 300, 0, 2, 32, 5, 2);
    for (int f = 0; f < 20; ++f) UpdateWafflio(two);
    // With paramB 5, 20 frames hold four steps of 2 pixels each: 300 + 4 * 2 = 308.
    EXPECT_EQ(Field(F::posY, two), 308);
    // Variant 6 drives off to the nearer side once facing up.
    ResetWorld(0);
    // Starting at 250 makes the right side the nearer one, which the positive velX below confirms.
    // The 460 frames leave time for the turn first.
    const int six = Spawn(EnemyKind::Wafflio, 250, 300, 0, 0, 32, 0, 6);
    for (int f = 0; f < 460; ++f) UpdateWafflio(six);
    EXPECT_EQ(Field(F::angle, six), 512);
    EXPECT_EQ(Field(F::velX, six), 4);
}

TEST(GeneratorTest, MakesWafflioUntilItsCountOrForeverWithoutOne) {
    for (int limit : {0, 3}) {
        ResetWorld(0);
        const int gen = Spawn(EnemyKind::GeneratorStasis, 240, 100, 0, 0, 0, limit, 1);
        // Set before the first update, this is the interval in frames between two WAFFLIOs.
        SetEntityValue(E::paramA, gen, 20);
        int frames = 0;
        while (!IsGone(gen) && frames < 200) {
            UpdateGenerator(gen);
            ++frames;
        }
        if (limit == 3) {
            // The third one is made at age 40, which is the 41st call, and the generator goes on
            // that same call.
            EXPECT_EQ(frames, 41);  // ages 0, 20 and 40
        } else {
            EXPECT_FALSE(IsGone(gen));
            // In 200 frames it makes one at ages 0, 20 and so on up to 180, which is ten, and
            // commandA keeps the count.
            EXPECT_EQ(Field(E::commandA, gen), 10);
        }
    }
}

TEST(RukeTest, ReplacesItsTurretAfter300FramesUntilItsCountIsSpent) {
    for (int count : {1, 3}) {
        ResetWorld(0);
        const int ruke = Spawn(EnemyKind::Ruke, 240, 100, 0, 0, 20, count, EnemyKind::FortCannon);
        std::vector<int> madeAt;
        // The first turret is made here, outside the loop, so madeAt holds only removals, as
        // negative frames, and replacements.
        UpdateRuke(ruke);
        for (int f = 1; f < 1200; ++f) {
            int turret = Field(E::child, ruke);
            if (IsEnemyOfKind(turret, EnemyKind::FortCannon) && f % 50 == 0) {
                FreeEntity(turret);
                madeAt.push_back(-f);
            }
            // Read before the update, so that only a turret that appears during this very call is
            // recorded as made.
            const bool stood = IsEnemyOfKind(turret, EnemyKind::FortCannon);
            UpdateRuke(ruke);
            turret = Field(E::child, ruke);
            if (!stood && IsEnemyOfKind(turret, EnemyKind::FortCannon)) {
                EXPECT_EQ(Field(F::scale, turret), 0);
                madeAt.push_back(f);
            }
        }
        if (count == 1) {
            EXPECT_EQ(madeAt, (std::vector<int>{-50})) << "never another";
        } else {
            // Freed at 50, the turret is back after the 300 updates of frames 50 to 349. The next
            // multiple of 50 is 350, which leads to 649 in the same way. After the third turret
            // the count is spent and 650 brings no other.
            EXPECT_EQ(madeAt, (std::vector<int>{-50, 349, -350, 649, -650}));
        }
    }
}

TEST(FortCannonTest, FireIntervalByDifficultyAndAReplacementGrowsFirst) {
    const int intervals[4] = {48, 40, 32, 24};
    for (int d = 0; d < 4; ++d) {
        ResetWorld(d);
        const int slot = Spawn(EnemyKind::FortCannon, 240, 100, 0, 0, 20, 0, 0);
        const auto shots = RunFrames(UpdateFortCannon, slot, 100);
        const auto frames = FireFrames(shots);
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[0], 0);
        // Each difficulty takes 8 frames off the interval, from 48 down to 24, while the volley
        // grows by 4 bullets, from 4 to 16.
        EXPECT_EQ(frames[1], intervals[d]) << d;
        EXPECT_EQ(shots[0].size(), static_cast<size_t>(4 * (d + 1)));
    }
    ResetWorld(3);
    const int grown = Spawn(EnemyKind::FortCannon, 240, 100, 0, 0, 20, 0, 0);
    // Scale 0 is how RUKE hands over a replacement; such a turret holds its fire until it has
    // grown to 100.
    SetEntityValue(F::scale, grown, 0);
    const auto shots = RunFrames(UpdateFortCannon, grown, 130);
    const auto frames = FireFrames(shots);
    ASSERT_FALSE(frames.empty());
    EXPECT_GE(frames[0], 100);
    EXPECT_EQ(Field(F::scale, grown), 100);
}

TEST(HeavyGunsystemTest, FiresSixInItsHalfCycleAndNeverAimsAboveTheHorizontal) {
    for (int px : {20, 460}) {
        ResetWorld(1, px, 40);  // the player above it
        const int slot = Spawn(EnemyKind::HeavyGunsystem, 240, 200, 0, 0, 20, 0, 0);
        const auto shots = RunFrames(UpdateHeavyGunsystem, slot, 200);
        // The player is at y 40, above the turret at 200, so the aim stops at a limit: 384 with
        // the player on the left, 128 on the right.
        EXPECT_EQ(Field(E::commandD, slot), px < 240 ? 384 : 128);
        const auto frames = FireFrames(shots);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0], 64);
        for (int f : frames) {
            EXPECT_EQ(f % 4, 0);
            // In a run of 200 frames this allows shots from 64 to 127 and from 192 on.
            EXPECT_GE(f % 128, 64);
            EXPECT_EQ(shots[f].size(), 6u);
        }
    }
}

TEST(TenochiaTest, SixPodsFireOnlyWithinTheBand) {
    for (int d : {0, 3}) {
        const int period = 80 - 16 * (d + 1);
        // One height lies above the band, one inside it and one 10 pixels past its lower edge,
        // which is 280 at difficulty 0 and 400 at difficulty 3.
        for (int y : {-120, 100, 240 + 40 * (d + 1) + 10}) {
            ResetWorld(d);
            const int slot = Spawn(EnemyKind::Tenochia, 240, y, 0, 0, 20, 0, 0);
            UpdateTenochia(slot);
            int pods = 0;
            for (int i = 0; i < 8; ++i) pods += GetEnemyPart(slot, i) > 0;
            EXPECT_EQ(pods, 6);
            // The eight part slots are not filled without gaps, so a caller must expect empty
            // ones; slot 5 is one of them.
            EXPECT_EQ(Field(E::child + 5, slot), 0);
            // An order left by the first update would otherwise be counted at index 0.
            SetEntityValue(E::commandA, GetEnemyPart(slot, 7), 0);
            const std::vector<int> ages = PodOrders(UpdateTenochia, slot, 7, 1, 2 * period);
            const bool inBand = y > -96 && y < 240 + 40 * (d + 1);
            // One update has already run, so index f is age f + 1. At difficulty 3 the period is
            // 16 and the orders are seen at 15 and 31.
            EXPECT_EQ(ages, inBand ? (std::vector<int>{period - 1, 2 * period - 1}) : std::vector<int>{})
                << d << " " << y;
        }
    }
}

TEST(GroundRemainsTest, LeaveAfter600StillFramesOrOffTheField) {
    ResetWorld(0);
    const int oui = Spawn(EnemyKind::Oui, 240, 300, 0, 0, 20, 0, 0);
    int frames = 0;
    while (!IsGone(oui) && frames < 700) {
        UpdateGroundRemains(oui);
        ++frames;
    }
    // The carrier stands still for 600 updates and the 601st removes it.
    EXPECT_EQ(frames, 601);
    ResetWorld(0);
    const int menu = Spawn(EnemyKind::Menumode, 240, 300, 0, 0, 20, 0, 0);
    // With the ground scrolling the remains are not still, so 700 frames do not remove them; only
    // leaving the field does.
    SetGameValue(GameField::scrollSpeed, -1);
    for (int f = 0; f < 700; ++f) UpdateGroundRemains(menu);
    EXPECT_FALSE(IsGone(menu));
    SetEntityValue(F::posY, menu, 720);
    UpdateGroundRemains(menu);
    EXPECT_TRUE(IsGone(menu));
}

TEST(CowTest, TakesItsPictureAndStartlesAfter60FramesOfFright) {
    ResetWorld(0);
    const int cow = Spawn(EnemyKind::Cow, 240, 300, 0, 0, 20, 2200, 0);
    UpdateCow(cow);
    EXPECT_EQ(Field(F::sprite, cow), 2200);
    // With commandA starting at 1, the picture changes on the 59th update from here, which fits a
    // count that reaches 60.
    SetEntityValue(E::commandA, cow, 1);
    for (int f = 0; f < 58; ++f) UpdateCow(cow);
    EXPECT_EQ(Field(F::sprite, cow), 2200);
    UpdateCow(cow);
    EXPECT_EQ(Field(F::sprite, cow), 2201);
    // The change is a single step to the next picture; further updates must not move it on again.
    UpdateCow(cow);
    EXPECT_EQ(Field(F::sprite, cow), 2201);
}

}  // namespace
