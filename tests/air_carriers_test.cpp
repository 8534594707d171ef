// The air carriers: MISHALIA with its wings and pod, SIPHONE, XIONEA and
// the BUKUBUKU cloud.

#include <gtest/gtest.h>

#include <vector>

#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/world/actor_list.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// A MISHALIA run until it has made its parts (the frame state 1 ends).
int MishaliaWithParts(int difficulty) {
    ResetWorld(difficulty);
    const int slot = Spawn(EnemyKind::Mishalia, 200, 100, 0, 1, 0, 20, 0);
    // Stops right after the update that enters state 2, so the caller's next update is frame 0 of
    // that state. The limit of 200 ends the loop if the state is never reached.
    for (int f = 0; f < 200 && Field(E::state, slot) < 2; ++f) UpdateMishalia(slot);
    return slot;
}

TEST(MishaliaTest, RisesThenMakesSixWingsAndAPod) {
    ResetWorld(1);
    const int slot = Spawn(EnemyKind::Mishalia, 200, 100, 0, 1, 0, 20, 0);
    std::vector<int> states;
    for (int f = 0; f < 1200 && !IsGone(slot); ++f) {
        UpdateMishalia(slot);
        // Checked before the state is read, since a freed slot no longer holds a MISHALIA.
        if (IsGone(slot)) break;
        if (states.empty() || states.back() != Field(E::state, slot))
            states.push_back(Field(E::state, slot));
        // Through the whole of state 1 the first part is still missing; the parts come only as
        // that state ends.
        if (states.back() == 1) EXPECT_EQ(Field(E::child, slot), 0);
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(IsGone(slot));  // it left the field at the end

    // The first MISHALIA has left the field, so a new one is stopped just after making its parts.
    const int body = MishaliaWithParts(1);
    for (int j = 0; j < 6; ++j) {
        const int wing = GetEnemyPart(body, j);
        ASSERT_GT(wing, 0) << j;
        EXPECT_EQ(Field(F::type, wing), EntityType::Enemy + EnemyKind::Mishwing);
        // Parts 0 to 2 form one side and 3 to 5 the other, told apart by commandD; the pod is part
        // 6.
        EXPECT_EQ(Field(E::commandD, wing), j < 3 ? 1 : 0);
    }
    const int pod = GetEnemyPart(body, 6);
    ASSERT_GT(pod, 0);
    EXPECT_EQ(Field(F::sprite, pod), 2051);
    // paramA holds the x from before the last move, which is the present x less the velocity.
    EXPECT_EQ(Field(E::paramA, body), Field(F::posX, body) - Field(F::velX, body));
}

TEST(MishaliaTest, CommandsItsWingsAndPodOnTheBeat) {
    const int body = MishaliaWithParts(2);
    const int pod = GetEnemyPart(body, 6);
    const int wing = GetEnemyPart(body, 0);
    // Frame 0 of state 2: the wings fire 2 x (d + 1), the pod turns for 16.
    UpdateMishalia(body);
    // Difficulty 2 gives 2 x (2 + 1) = 6.
    EXPECT_EQ(Field(E::commandA, wing), 6);
    EXPECT_EQ(Field(E::commandC, pod), 16);
    // With frame 0 already run above, these 18 updates end on frame 18, where the pod gets its
    // next order.
    for (int f = 1; f <= 18; ++f) UpdateMishalia(body);
    EXPECT_EQ(Field(E::commandD, pod), 9);
}

TEST(MishaliaTest, LosingAWingKnocksItAsideAndLosingASideKillsItWithoutReward) {
    const int body = MishaliaWithParts(0);
    UpdateMishalia(body);
    // Wing 3 alone is lost first: the body is pushed to a velocity of 6, forgets the part and
    // lives on. Only when 4 and 5 are gone too is that side empty, and the next update takes its
    // hit points to 0 and counts a forced kill.
    FreeEntity(GetEnemyPart(body, 3));
    UpdateMishalia(body);
    EXPECT_EQ(Field(F::velX, body), 6);
    EXPECT_EQ(Field(E::child + 3, body), 0);
    EXPECT_GT(Field(F::hp, body), 0);
    FreeEntity(GetEnemyPart(body, 4));
    FreeEntity(GetEnemyPart(body, 5));
    UpdateMishalia(body);
    EXPECT_EQ(Field(F::hp, body), 0);
    EXPECT_EQ(Field(E::forcedKills, body), 1);
}

TEST(SiphoneTest, OtherVariantsAreRemovedOnTheirFirstFrameAfterMakingThePod) {
    // Variants 2 and 3, used by the other SIPHONE tests, stay on the field.
    for (int variant : {0, 4, 15}) {
        ResetWorld(0);
        const int slot = Spawn(EnemyKind::Siphone, 240, 300, 0, 1, 0, 0, variant);
        UpdateSiphone(slot);
        EXPECT_TRUE(IsGone(slot)) << variant;
    }
}

TEST(SiphoneTest, PodFireIntervalByDifficulty) {
    const int intervals[4] = {64, 32, 48, 64};
    for (int d = 0; d < 4; ++d) {
        ResetWorld(d);
        const int slot = Spawn(EnemyKind::Siphone, 240, 100, 0, 0, 0, 999, 2);
        std::vector<int> orders;
        for (int f = 0; f < 200; ++f) {
            UpdateSiphone(slot);
            const int pod = GetEnemyPart(slot, 0);
            ASSERT_GT(pod, 0);
            // Only the parent is updated here, so the pod never uses up its order. The test clears
            // it; otherwise the same order would be counted again in every later frame.
            if (Field(E::commandA, pod) == 5) {
                orders.push_back(f);
                SetEntityValue(E::commandA, pod, 0);
            }
        }
        ASSERT_GE(orders.size(), 2u) << d;
        EXPECT_EQ(orders[0], 15);
        // With the first order at frame 15, the second falls at 79, 47, 63 and 79 for difficulties
        // 0 to 3, all within the 200 frames.
        EXPECT_EQ(orders[1] - orders[0], intervals[d]) << "difficulty " << d;
    }
}

TEST(SiphoneTest, TooCloseSiphonesPushApartAndPodlessOnesFireFromDifficulty1) {
    const struct {
        int difficulty;
        bool pods;
        size_t bullets;
    } cases[] = {{0, false, 0}, {1, true, 0}, {1, false, 8}};
    for (const auto& c : cases) {
        ResetWorld(c.difficulty);
        const int a = Spawn(EnemyKind::Siphone, 200, 300, 0, 0, 0, 999, 3);
        const int b = Spawn(EnemyKind::Siphone, 230, 320, 0, 0, 0, 999, 3);
        // The first update makes the pod, so both have to run once before the pods can be taken
        // away.
        UpdateSiphone(a);
        UpdateSiphone(b);
        if (!c.pods) {
            FreeEntity(GetEnemyPart(a, 0));
            FreeEntity(GetEnemyPart(b, 0));
        }
        // Rebuilt after the pods are freed, so the update below works from the two SIPHONEs as
        // they now stand.
        BuildActorList(true);
        // Drops bullets left from the setup, so that the count below belongs to one update.
        TakeBullets();
        UpdateSiphone(a);
        // One update of a moves both by a pixel on each axis, away from each other: 200 to 199 and
        // 230 to 231.
        EXPECT_EQ(Field(F::posX, a), 199);
        EXPECT_EQ(Field(F::posY, a), 299);
        EXPECT_EQ(Field(F::posX, b), 231);
        EXPECT_EQ(Field(F::posY, b), 321);
        EXPECT_EQ(Field(F::flash, a), 30);
        EXPECT_EQ(TakeBullets().size(), c.bullets) << c.difficulty << " " << c.pods;
    }
}

TEST(SiphoneTest, BecomesHittable16FramesAfterItsPodIsLost) {
    ResetWorld(0);
    const int slot = Spawn(EnemyKind::Siphone, 240, 300, 0, 0, 0, 999, 3);
    UpdateSiphone(slot);
    FreeEntity(GetEnemyPart(slot, 0));
    // Fifteen updates stop one short of the change; the sixteenth sets the radius to four fifths
    // of the scale, so a scale of 100 would give 80.
    for (int f = 0; f < 15; ++f) UpdateSiphone(slot);
    EXPECT_EQ(Field(F::radius, slot), 0);
    UpdateSiphone(slot);
    EXPECT_EQ(Field(F::radius, slot), Field(F::scale, slot) * 4 / 5);
}

TEST(XioneaTest, FlowerFromDifficulty1AndPodCommandsByDifficulty) {
    // Orders come every 96 frames on difficulty 0 and every 48 on difficulty 1, so 200 frames hold
    // two or four of them.
    const struct {
        int difficulty;
        std::vector<int> podOrders;
        bool flower;
    } cases[] = {{0, {96, 192}, false}, {1, {48, 96, 144, 192}, true}};
    for (const auto& c : cases) {
        ResetWorld(c.difficulty);
        const int slot = Spawn(EnemyKind::Xionea, 240, 200, 0, 0, 0, 100, 900);
        std::vector<int> orders;
        int flowerBullets = 0;
        for (int f = 0; f < 200; ++f) {
            UpdateXionea(slot);
            // Taking the bullets every frame counts each once. Sprite 1568 tells the flower's
            // bullets from others, and they must come in sixes.
            for (const Bullet& b : TakeBullets()) flowerBullets += b.sprite == 1568;
            const int pod = GetEnemyPart(slot, 0);
            ASSERT_GT(pod, 0);
            if (Field(E::commandA, pod) == 4) {
                orders.push_back(f);
                SetEntityValue(E::commandA, pod, 0);
            }
        }
        EXPECT_EQ(orders, c.podOrders) << c.difficulty;
        EXPECT_EQ(flowerBullets > 0, c.flower);
        if (c.flower) EXPECT_EQ(flowerBullets % 6, 0);
    }
}

TEST(BukubukuTest, LivesOneFrameForEachStepOfItsLayer) {
    ResetWorld(0);
    // The 5 is the layer, which the five frames counted below follow. The loop's limit of 10
    // leaves room to notice a cloud that lives too long.
    const int slot = Spawn(EnemyKind::Bukubuku, 240, 300, 0, 0, 5, 0, 0);
    int frames = 0;
    while (!IsGone(slot) && frames < 10) {
        UpdateBukubuku(slot);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
}

}  // namespace
