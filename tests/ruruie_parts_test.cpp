// RU RU I E's active parts on their own: the WEAPON BAY's doors and pod
// commands, the RURUHORN's widening stream, the RURUENGINE's arms, the
// side RURUSHELL's sweep and the RURUHEAD's pods, per difficulty.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;
namespace K = EnemyKind;

// Reads the raw child word, which can still name a destroyed part until the parent's routine
// clears it. The regrowth loops below use GetEnemyPart instead.
int Part(int parent, int k) { return Field(E::child + k, parent); }

// Spawns one part without the ship and without running its routine, so the first update a test
// makes is the part's frame 0. The world is reset each time, which makes slots from an earlier
// call invalid.
int SpawnPart(int difficulty, int kind, int x, int y, int layer, int paramA = 0) {
    ResetWorld(difficulty);
    const int slot = Spawn(kind, x, y, 0, 0, layer, 0, 0);
    SetEntityValue(E::paramA, slot, paramA);
    return slot;
}

// Runs the routine; the frames on which the part in child slot k was
// given the command (which is then taken back, as the part would).
template <typename Routine>
std::vector<int> CommandFrames(Routine routine, int slot, int k, int frames, int command,
                               int from = 0) {
    std::vector<int> out;
    for (int f = 0; f < frames; ++f) {
        routine(slot);
        TakeBullets();
        // Looked up on each frame, because the routine makes its parts during its first run and
        // slot k is empty before that.
        const int part = Part(slot, k);
        if (part > 0 && Field(E::commandA, part) == command) {
            // Frames before `from` are not recorded, but their command is still taken back below;
            // otherwise it would be counted again on the next frame.
            if (f >= from) out.push_back(f);
            SetEntityValue(E::commandA, part, 0);
        }
    }
    return out;
}

// The range is half open: Multiples(1, 100, 29) gives 29, 58 and 87. Starting at 1 leaves out
// frame 0, which divides by everything.
std::vector<int> Multiples(int from, int to, int n) {
    std::vector<int> v;
    for (int f = from; f < to; ++f) {
        if (f % n == 0) v.push_back(f);
    }
    return v;
}

TEST(WeaponBayTest, MakesItsDoorsAndPodsAndOpensOnlyOnThePlayPlane) {
    // 32 is the lowest layer that counts as the play plane, so 31 tests the near side of the
    // limit. The parts are made on both layers.
    for (int layer : {32, 31}) {
        const int bay = SpawnPart(1, K::WeaponBay, 240, 200, layer);
        UpdateWeaponBay(bay);
        EXPECT_EQ(Field(F::radius, bay), 48);
        for (int j = 0; j < 5; ++j) {
            const int part = Part(bay, j);
            ASSERT_GT(part, 0);
            const bool door = j < 2;
            EXPECT_EQ(Field(F::type, part), EntityType::Enemy + (door ? K::Rurushell : K::CannonPod));
            EXPECT_EQ(Field(F::sprite, part), door ? 2099 : 2224);
            EXPECT_EQ(Field(F::hp, part), door ? 12000 : 1200);
            const int flag = door ? EnemyFlag::LinkedSource : EnemyFlag::CancelOnDeath;
            EXPECT_NE(Field(E::flags, part) & flag, 0);
        }
        EXPECT_EQ(Field(E::paramA, Part(bay, 1)), 1);
        RunFrames(UpdateWeaponBay, bay, 30);
        // The doors' opening reaches 192 within the 31 updates on the plane and stays at 0 below
        // it. commandE equals the five parts made: two doors and three pods.
        EXPECT_EQ(Field(E::commandD, bay), layer == 32 ? 192 : 0);
        EXPECT_EQ(Field(E::commandE, bay), 5);
    }
}

TEST(WeaponBayTest, PodsFireOnTheirFramesPerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int L = difficulty + 1;
        const int bay = SpawnPart(difficulty, K::WeaponBay, 240, 200, 32);
        // The centre pod's period shrinks from 29 frames at L 1 to 20 at L 4. Frame 0 is left out
        // of both lists.
        EXPECT_EQ(CommandFrames(UpdateWeaponBay, bay, 2, 100, 4, 1), Multiples(1, 100, 32 - 3 * L))
            << "centre, L " << L;
        // A new bay restarts the clock, which the first one has already run for 100 frames. Side
        // fire is a burst at the start of every 16 frames: frames 0 to 5 at L 1, 0 to 11 at L 4.
        const int bay2 = SpawnPart(difficulty, K::WeaponBay, 240, 200, 32);
        std::vector<int> side;
        for (int f = 0; f < 100; ++f) {
            if (f % 16 < 2 * L + 4) side.push_back(f);
        }
        EXPECT_EQ(CommandFrames(UpdateWeaponBay, bay2, 3, 100, 7), side) << "side, L " << L;
    }
}

TEST(WeaponBayTest, TheLastPodFiresFasterWithDoubleRingsAboveEuridice) {
    for (int difficulty : {0, 2}) {
        const int L = difficulty + 1;
        const int bay = SpawnPart(difficulty, K::WeaponBay, 240, 200, 32);
        UpdateWeaponBay(bay);
        for (int j : {0, 1, 3, 4}) DestroyEnemy(Part(bay, j));
        UpdateWeaponBay(bay);  // the bay notices: one part left
        const auto shots = RunFrames(UpdateWeaponBay, bay, 16);
        for (int f = 0; f < 16; ++f) {
            // The two updates above used ages 0 and 1, so frame f has age f + 2. At L 3 the rings
            // come on f = 2, 6, 10 and 14, ten bullets of each sprite.
            const int a = f + 2;
            const int rings = a % 4 == 0 && L > 1 ? 2 * L + 4 : 0;
            EXPECT_EQ(CountSprite(shots[f], 1720), rings) << "L " << L << " age " << a;
            EXPECT_EQ(CountSprite(shots[f], 1716), rings) << "L " << L << " age " << a;
        }
        // RunFrames does not take commands back, so one left from the 16 frames would be counted
        // as frame 0. The count below starts at age 18, which puts age 24 on frame 6.
        SetEntityValue(E::commandA, Part(bay, 2), 0);
        EXPECT_EQ(CommandFrames(UpdateWeaponBay, bay, 2, 32, 4), (std::vector<int>{6, 14, 22, 30}));  // ages 24, 32, 40, 48
    }
}

TEST(WeaponBayTest, WithAllThreePodsGoneItSpiralsEveryFrameEvenBelowThePlane) {
    const int bay = SpawnPart(3, K::WeaponBay, 240, 200, 20);
    UpdateWeaponBay(bay);
    // The doors, slots 0 and 1, stay alive: losing the pods is enough to start the spiral. At L 4
    // it is 24 bullets a frame, here on layer 20.
    for (int j = 2; j < 5; ++j) DestroyEnemy(Part(bay, j));
    const auto shots = RunFrames(UpdateWeaponBay, bay, 8);
    for (const auto& frame : shots) EXPECT_EQ(CountSprite(frame, 1684), 4 * 4 + 8);
}

TEST(RuruhornTest, ItsStreamWidensSweepsAndPausesPerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int L = difficulty + 1;
        const int horn = SpawnPart(difficulty, K::Ruruhorn, 120, 300, 32);
        const auto shots = RunFrames(UpdateRuruhorn, horn, 600);
        const int shield = Part(horn, 0);
        ASSERT_GT(shield, 0);
        EXPECT_EQ(Field(F::sprite, shield), 2100);
        EXPECT_EQ(Field(F::hp, shield), 6000);
        EXPECT_NE(Field(E::flags, horn) & EnemyFlag::LinkedMember, 0);
        // It fires from frame 1 until L x the spread passes 4 L + 450, then
        // pauses 80 - 8 L frames and re-aims.
        int last = 1;
        while (L * (last + 1) <= 4 * L + 450) ++last;
        // The loop stops one frame short of the limit being passed, and the passing frame still
        // fires. At L 1, 454 is the last value within 454, so the stream ends on 455; at L 4 it
        // ends on 117.
        ++last;
        std::vector<int> stream;
        for (int f = 0; f < 600; ++f) {
            if (CountSprite(shots[f], 1584) > 0) stream.push_back(f);
        }
        ASSERT_FALSE(stream.empty());
        EXPECT_EQ(stream.front(), 1);
        EXPECT_EQ(CountSprite(shots[1], 1584), 2 * L + 1);
        // The first frame after the pause: 455 + 72 + 1 = 528 at L 1 and 117 + 48 + 1 = 166 at L
        // 4, both inside the 600 frames run.
        const int gapEnd = last + (80 - 8 * L) + 1;
        EXPECT_EQ(std::count(stream.begin(), stream.end(), last), 1) << "L " << L;
        EXPECT_EQ(std::count(stream.begin(), stream.end(), last + 1), 0) << "L " << L;
        EXPECT_EQ(std::count(stream.begin(), stream.end(), gapEnd), 1) << "L " << L;
        // The closing frame adds a burst of its own above L 1: 4 x 31 = 124 bullets at L 2, 186 at
        // L 4.
        EXPECT_EQ(CountSprite(shots[last], 1540), L > 1 ? (L + 2) * 31 : 0) << "L " << L;
        EXPECT_EQ(CountSprite(shots[8], 1712), L > 2 ? 16 : 0);
    }
}

TEST(RuruhornTest, HoldsItsFireWhileMovingOffTheFieldOrWithNoDoll) {
    const int horn = SpawnPart(1, K::Ruruhorn, 120, 300, 32);
    RunFrames(UpdateRuruhorn, horn, 10);
    int moving = 0;
    for (int f = 0; f < 10; ++f) {
        SetEntityValue(F::posY, horn, 300 + f + 1);  // the ship moves it
        UpdateRuruhorn(horn);
        moving += CountSprite(TakeBullets(), 1584);
    }
    EXPECT_EQ(moving, 0);
    SetEntityValue(F::posY, horn, -200);  // the muzzle leaves the field
    UpdateRuruhorn(horn);
    EXPECT_EQ(Field(E::commandD, horn), -30);
    // Back on the field first, so that the missing doll and not the muzzle's position decides the
    // next value.
    SetEntityValue(F::posY, horn, 300);
    RemovePlayer();
    UpdateRuruhorn(horn);
    EXPECT_EQ(Field(E::commandD, horn), -89);  // -90, then counted on
}

TEST(RuruhornTest, WithoutItsShieldItFiresBouncingRingsFromTheBareSide) {
    const int L = 3;
    const int horn = SpawnPart(L - 1, K::Ruruhorn, 120, 300, 32);
    UpdateRuruhorn(horn);
    DestroyEnemy(Part(horn, 0));
    const auto shots = RunFrames(UpdateRuruhorn, horn, 80);
    // The cycle is 64 - 24 = 40 frames, with fire in its first 16 on every fourth age: 4, 8, 12,
    // then 40, 44, 48, 52 and 80. Age is f + 1 because the update before the loss was age 0.
    const int c = 64 - 8 * L;
    for (int f = 0; f < 80; ++f) {
        const int a = f + 1;
        const bool fires = a % c < 16 && a % 4 == 0;
        EXPECT_EQ(CountSprite(shots[f], 1536), fires ? 4 * L + 2 : 0) << "age " << a;
        EXPECT_EQ(CountSprite(shots[f], 1584), 0);
    }
}

TEST(RuruengineTest, ExtendsItsArmsAndArmsItsPodsOnlyOnThePlayPlane) {
    for (int layer : {32, 20}) {
        const int engine = SpawnPart(1, K::Ruruengine, 240, 300, layer);
        SetEntityValue(E::commandA, engine, 1);  // fire arm 0 only
        RunFrames(UpdateRuruengine, engine, 50);
        EXPECT_EQ(Field(E::commandB, engine), 160);
        EXPECT_EQ(Field(E::commandC, engine), 160);
        const int pod0 = Part(engine, 0);
        const int pod1 = Part(engine, 1);
        ASSERT_GT(pod0, 0);
        ASSERT_GT(pod1, 0);
        EXPECT_EQ(Field(F::sprite, pod0), 2224);
        // Below the plane the arms extend just the same, but the pod has radius 0 and gets no
        // command. On the plane command 7 remains readable because no pod routine runs here to
        // take it back.
        EXPECT_EQ(Field(F::radius, pod0), layer >= 32 ? 40 : 0);
        EXPECT_EQ(Field(E::commandA, pod0), layer >= 32 ? 7 : 0);
        EXPECT_EQ(Field(E::commandA, pod1), 0);
    }
}

TEST(RuruengineTest, ALostPodRegrowsOnceItsArmHasRetracted) {
    const int engine = SpawnPart(0, K::Ruruengine, 240, 300, 32);
    RunFrames(UpdateRuruengine, engine, 50);
    const int old = Part(engine, 0);
    DestroyEnemy(old);
    int frames = 0;
    // The cap of 100 ends the loop if no pod grows, and the count check then fails instead of
    // hanging. The arm gives up 160 in 40 frames, 4 a frame.
    while (GetEnemyPart(engine, 0) == 0 && frames < 100) {
        UpdateRuruengine(engine);
        ++frames;
    }
    EXPECT_EQ(frames, 41);  // 40 frames of retraction, then the new pod
    EXPECT_EQ(Field(E::commandB, engine), 0);
}

TEST(RurushellGunTest, SweepsItsFansOnceStartedAndNeverAtEuridice) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int L = difficulty + 1;
        const int shell = SpawnPart(difficulty, K::RurushellGun, 100, 300, 32);
        RunFrames(UpdateRurushellGun, shell, 10);
        EXPECT_EQ(Field(E::commandD, shell), 0);  // waits for the ship
        // Stands in for the ship, which starts the sweep by setting this word. The ten updates
        // before it must leave it at 0.
        SetEntityValue(E::commandD, shell, 1);
        const auto shots = RunFrames(UpdateRurushellGun, shell, 30);
        // One volley every five frames from frame 3, the same at L 2 to 4; difficulty shows in its
        // size, 20 bullets at L 2 and 36 at L 4.
        const std::vector<int> want = L > 1 ? std::vector<int>{3, 8, 13, 18, 23, 28}
                                            : std::vector<int>{};
        EXPECT_EQ(FireFrames(shots), want) << "L " << L;
        if (L > 1) EXPECT_EQ(static_cast<int>(shots[3].size()), 4 * (2 * L + 1));
    }
}

TEST(RuruheadTest, WaitsBelowThePlaneThenOpensAndCommandsItsPods) {
    // Unlike the WEAPON BAY, the head makes no pods at all below the plane.
    const int below = SpawnPart(1, K::Ruruhead, 240, 300, 31);
    RunFrames(UpdateRuruhead, below, 10);
    EXPECT_EQ(Part(below, 0), 0);
    EXPECT_EQ(Field(E::commandD, below), 0);
    for (int difficulty : {0, 3}) {
        const int L = difficulty + 1;
        const int head = SpawnPart(difficulty, K::Ruruhead, 240, 300, 32);
        UpdateRuruhead(head);
        for (int i = 0; i < 3; ++i) {
            const int pod = Part(head, i);
            ASSERT_GT(pod, 0);
            EXPECT_EQ(Field(F::sprite, pod), 2080);
            EXPECT_EQ(Field(F::hp, pod), 2000);
        }
        std::vector<int> centre;
        for (int f = 0; f < 60; ++f) {
            // The update that made the pods was age 0, so frame f has age f + 1. With a period of
            // 8 - L the first command falls on frame 6 at L 1 and frame 3 at L 4.
            if ((f + 1) % (8 - L) == 0) centre.push_back(f);  // ages from 1
        }
        EXPECT_EQ(CommandFrames(UpdateRuruhead, head, 0, 60, 4), centre) << "L " << L;
        EXPECT_EQ(Field(E::commandD, head), 80);
        EXPECT_EQ(Field(E::commandB, head), 120);
        // A new head with no update before the count, so frames equal ages here: 44 and 88 at L 1,
        // 32, 64 and 96 at L 4.
        const int head2 = SpawnPart(difficulty, K::Ruruhead, 240, 300, 32);
        EXPECT_EQ(CommandFrames(UpdateRuruhead, head2, 1, 100, 5), Multiples(1, 100, 48 - 4 * L))
            << "L " << L;  // not on the frame the pods are made
    }
}

TEST(RuruheadTest, RegrowsItsCentrePodAtOnceAndAnArmPodOnceTheArmIsIn) {
    const int head = SpawnPart(0, K::Ruruhead, 240, 300, 32);
    // Long enough for the arms to reach their full 120, so the retraction below has its whole way
    // to go.
    RunFrames(UpdateRuruhead, head, 70);
    DestroyEnemy(Part(head, 0));
    UpdateRuruhead(head);
    // The loss takes two updates: the first clears the child slot, the second fills it with a new
    // pod.
    EXPECT_EQ(Part(head, 0), 0);
    UpdateRuruhead(head);
    EXPECT_GT(GetEnemyPart(head, 0), 0);

    DestroyEnemy(Part(head, 1));
    int frames = 0;
    // Starts at the full arm length and keeps the smallest value seen, because commandB may have
    // changed again by the time the loop ends.
    int shortest = 120;
    while (GetEnemyPart(head, 1) == 0 && frames < 200) {
        UpdateRuruhead(head);
        shortest = std::min(shortest, Field(E::commandB, head));
        ++frames;
    }
    EXPECT_LT(frames, 200);
    EXPECT_LE(shortest, 0);  // the arm came all the way in first
}

}  // namespace
