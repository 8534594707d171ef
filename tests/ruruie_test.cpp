// RU RU I E: its assembly and approach, the surfacing tier by tier, the
// knock-back of a lost part, the front shell's fire, the shedding of its
// parts, its fight alone per difficulty, time over with LEAPSHOT and the
// overtime drain.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/maths.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/actors.h"
#include "core/world/actor_list.h"
#include "enemies/behaviours.h"
#include "foundation/draw_list.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;
namespace K = EnemyKind;

int Part(int ship, int k) { return Field(E::child + k, ship); }

// The ship as the stage script spawns it, run for its assembly frame.
int AssembledShip(int difficulty) {
    ResetWorld(difficulty);
    const int ship = Spawn(K::RuRuIE, 240, 960, 0, -2, 1, 0, 0);
    UpdateRuRuIE(ship);
    return ship;
}

void RunShip(int ship, int frames) {
    for (int f = 0; f < frames; ++f) {
        UpdateRuRuIE(ship);
        TakeBullets();
    }
}

// Runs until the state is reached; the frames it took, or -1.
int RunToState(int ship, int state, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (Field(E::state, ship) == state) return f;
        RunShip(ship, 1);
    }
    return -1;
}

// The ship settled high with the WEAPON BAY on the play plane.
int SurfacedShip(int difficulty) {
    const int ship = AssembledShip(difficulty);
    RunToState(ship, 2, 600);
    RunShip(ship, 120);
    return ship;
}

void RemovePart(int ship, int k) { DestroyEnemy(Part(ship, k)); }

// The ship put straight into a state with none of its parts left.
int BareShip(int difficulty, int state) {
    const int ship = AssembledShip(difficulty);
    for (int k = 0; k < 8; ++k) {
        RemovePart(ship, k);
        SetEntityValue(E::child + k, ship, 0);
    }
    SetMotion(240, 240, 0, 0, ship);
    SetEntityValue(F::angle, ship, 768);
    SetEntityValue(E::state, ship, state);
    SetEntityValue(E::stateTime, ship, 0);
    SetEntityValue(F::hp, ship, 58000);  // shield kept, nothing to wear down
    return ship;
}

TEST(RuRuIETest, AssemblesItsEightPartsAndClimbsToTheTop) {
    const int ship = AssembledShip(1);
    const int kinds[8] = {K::WeaponBay, K::RurushellGun, K::RurushellGun, K::Ruruengine,
                          K::Rurushell, K::Ruruhorn, K::Ruruhorn, K::Ruruhead};
    for (int k = 0; k < 8; ++k) {
        ASSERT_GT(Part(ship, k), 0) << k;
        EXPECT_EQ(Field(F::type, Part(ship, k)), EntityType::Enemy + kinds[k]) << k;
        EXPECT_EQ(Field(E::parent, Part(ship, k)), ship);
    }
    EXPECT_EQ(Field(E::paramA, Part(ship, 2)), 1);
    EXPECT_EQ(Field(E::paramA, Part(ship, 6)), 1);
    EXPECT_EQ(Field(F::sprite, Part(ship, 1)), 2098);
    EXPECT_EQ(Field(F::sprite, Part(ship, 4)), 2097);
    EXPECT_EQ(Field(F::radius, Part(ship, 4)), 80);
    EXPECT_NE(Field(E::flags, Part(ship, 1)) & EnemyFlag::TimeBonus, 0);
    EXPECT_NE(Field(E::flags, Part(ship, 4)) & EnemyFlag::NoContact, 0);
    EXPECT_EQ(Field(E::hitCircles + 3 * 2, Part(ship, 7)), 80);      // the head's circle 2
    EXPECT_EQ(Field(E::hitCircles + 3 * 2 + 1, Part(ship, 7)), 512);
    // Placed by the layout: the engine 288 below the ship, one layer under it.
    EXPECT_NEAR(Field(F::posY, Part(ship, 3)), 960 + 288, 1);
    EXPECT_EQ(Field(E::layer, Part(ship, 3)), 0);
    EXPECT_EQ(Field(E::layer, Part(ship, 0)), 6);
    EXPECT_EQ(Field(E::state, ship), 1);

    // It climbs, brakes near the top and moves on once 480 frames have passed.
    EXPECT_EQ(RunToState(ship, 2, 600), 481);
    EXPECT_EQ(Field(F::velY, ship), 0);
    EXPECT_LT(Field(F::posY, ship), 40);
    EXPECT_EQ(Field(E::commandC, ship), 160);
    EXPECT_EQ(Field(E::layer, ship), 1);  // nothing has surfaced yet
}

TEST(RuRuIETest, SurfacesOneTierAtATimeAsItsPartsAreLost) {
    const int ship = SurfacedShip(2);
    auto onPlane = [&](int k) { return Field(E::layer, Part(ship, k)) >= 32; };
    // Each step: the parts to remove, then the layer the ship stops at and
    // the parts then standing on the play plane.
    const struct {
        std::vector<int> remove;
        int layer, state;
        std::vector<int> reachable;
    } steps[] = {
        {{}, 27, 2, {0}},
        {{0}, 28, 3, {5, 6}},    // the WEAPON BAY's loss sends the ship low
        {{5, 6}, 30, 3, {7}},
        {{7}, 31, 4, {4}},        // the head's loss: the shell state
        {{4}, 33, 4, {3}},
    };
    for (const auto& s : steps) {
        for (int k : s.remove) RemovePart(ship, k);
        RunShip(ship, 60);
        EXPECT_EQ(Field(E::layer, ship), s.layer);
        EXPECT_EQ(Field(E::state, ship), s.state);
        for (int k : s.reachable) EXPECT_TRUE(onPlane(k)) << "part " << k;
        for (int k = 0; k < 8; ++k) {
            if (Part(ship, k) > 0 && std::find(s.reachable.begin(), s.reachable.end(), k) ==
                                         s.reachable.end() && k != 1 && k != 2) {
                EXPECT_FALSE(onPlane(k)) << "part " << k << " at layer " << s.layer;
            }
        }
    }
    // The head's loss started the side shells' sweeps.
    EXPECT_GT(Field(E::commandD, Part(ship, 1)), 0);
    // With the engine and then the side shells gone it turns to fight alone.
    RemovePart(ship, 3);
    RunShip(ship, 30);
    EXPECT_EQ(Field(E::state, ship), 4);
    RemovePart(ship, 1);
    RemovePart(ship, 2);
    EXPECT_GT(RunToState(ship, 6, 400), 0);
    EXPECT_NEAR(Field(F::posX, ship), 240, 8);  // its wobble and knock-back aside
    EXPECT_EQ(Field(F::angle, ship), 768);
}

TEST(RuRuIETest, TheBombFormKeepsTheShipFromRising) {
    const int ship = SurfacedShip(1);
    RemovePart(ship, 0);
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    RunShip(ship, 60);
    EXPECT_EQ(Field(E::layer, ship), 27);
    SetPlayerValue(PlayerField::doll, 0);
    RunShip(ship, 60);
    EXPECT_EQ(Field(E::layer, ship), 28);
}

TEST(RuRuIETest, ALostPartKnocksTheShipAsideForTenFramesThenItSettles) {
    const int ship = SurfacedShip(0);
    RemovePart(ship, 1);  // the left side shell: knocked by -4
    std::vector<int> vx;
    for (int f = 0; f < 10; ++f) {
        RunShip(ship, 1);
        vx.push_back(Field(F::velX, ship));
        EXPECT_EQ(Part(ship, 1) == 0, f == 9) << f;
    }
    EXPECT_EQ(vx, std::vector<int>(10, -4));
    EXPECT_NE(Field(F::angle, ship), 256);  // tilted while knocked
    RunShip(ship, 16);
    EXPECT_EQ(Field(F::velX, ship), 0);
    RunShip(ship, 60);
    EXPECT_EQ(Field(F::angle, ship), 256);  // righted
    EXPECT_EQ(Field(E::state, ship), 2);    // a side shell does not change the state
}

TEST(RuRuIETest, LayoutRowsWithARandomKnockBackDrawOnceAFrameEvenWhileTheirPartsLive) {
    const int ship = SurfacedShip(1);
    SeedRandom(99);
    UpdateRuRuIE(ship);
    const int after = GetRandom(1000000);
    SeedRandom(99);
    for (int i = 0; i < 4; ++i) GetRandom(1);
    EXPECT_EQ(after, GetRandom(1000000));
}

// The ship in its shell state with only the front shell left on the plane.
int ShellStateShip(int difficulty) {
    const int ship = SurfacedShip(difficulty);
    for (int k : {0, 1, 2, 3, 5, 6, 7}) RemovePart(ship, k);
    RunShip(ship, 80);
    EXPECT_EQ(Field(E::state, ship), 4);
    EXPECT_EQ(Field(E::layer, ship), 31);
    // Restart the state's clock for the fire table.
    SetEntityValue(E::stateTime, ship, 0);
    return ship;
}

std::vector<int> FramesWithSprite(const std::vector<std::vector<Bullet>>& shots, int sprite,
                                  size_t* perFrame) {
    std::vector<int> frames;
    for (size_t f = 0; f < shots.size(); ++f) {
        size_t n = 0;
        for (const Bullet& b : shots[f]) n += b.sprite == sprite;
        if (n == 0) continue;
        frames.push_back(static_cast<int>(f));
        if (perFrame != nullptr) *perFrame = n;
    }
    return frames;
}

TEST(RuRuIETest, TheFrontShellChargesThenFiresRingsAndCrossesPerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int L = difficulty + 1;
        const int ship = ShellStateShip(difficulty);
        const int shell = Part(ship, 4);
        SetEntityValue(F::hp, shell, 100);
        const auto shots = RunFrames(UpdateRuRuIE, ship, 140);
        EXPECT_EQ(Field(F::hp, shell), Field(F::maxHp, shell));  // kept whole while charging
        std::vector<int> rings, crosses;
        for (int t = 96; t < 140; ++t) {
            if (t % 20 < 2 * L + 4) rings.push_back(t);
            if (t % 16 < 4 * L) crosses.push_back(t);
        }
        size_t ringSize = 0, crossSize = 0;
        EXPECT_EQ(FramesWithSprite(shots, 1592, &ringSize), rings) << "L " << L;
        EXPECT_EQ(ringSize, static_cast<size_t>(4 * L + 4));
        EXPECT_EQ(FramesWithSprite(shots, 1620, &crossSize), crosses) << "L " << L;
        EXPECT_EQ(crossSize, 4u);
    }
}

TEST(RuRuIETest, WithTheFrontShellGoneTheBowGunsAlternateSidesPerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int L = difficulty + 1;
        const int ship = SurfacedShip(difficulty);
        for (int k : {0, 1, 2, 4, 5, 6, 7}) RemovePart(ship, k);  // the engine holds it up
        RunShip(ship, 80);
        ASSERT_EQ(Field(E::state, ship), 4);
        SetEntityValue(E::stateTime, ship, 0);
        const auto shots = RunFrames(UpdateRuRuIE, ship, 64);
        std::vector<int> fans, rings;
        for (int t = 0; t < 64; ++t) {
            if (t % 32 < 2 * L + 1) fans.push_back(t);
            if (L >= 3 && t % 7 == 0) rings.push_back(t);
        }
        size_t fan = 0, ring = 0;
        EXPECT_EQ(FramesWithSprite(shots, 1540, &fan), fans) << "L " << L;
        EXPECT_EQ(static_cast<int>(fan), 6 * L);
        EXPECT_EQ(FramesWithSprite(shots, 1716, &ring), rings) << "L " << L;
        if (L >= 3) EXPECT_EQ(static_cast<int>(ring), 4 * L + 8);
        EXPECT_EQ(shots[1][0].speed, 80 * L + 16 + 240);  // faster through the burst
    }
}

TEST(RuRuIETest, BelowSixtyThousandItShedsEveryPartTurnsAndFightsAlone) {
    const int ship = SurfacedShip(1);
    RemovePart(ship, 0);
    RunShip(ship, 200);
    ASSERT_EQ(Field(E::state, ship), 3);
    RemovePart(ship, 7);
    RunShip(ship, 2);
    ASSERT_EQ(Field(E::state, ship), 4);
    std::vector<int> parts;
    for (int k = 0; k < 8; ++k) {
        if (GetEnemyPart(ship, k) > 0) parts.push_back(Part(ship, k));
    }
    SetEntityValue(F::hp, ship, 59999);
    RunShip(ship, 1);
    for (int p : parts) {
        EXPECT_EQ(Field(F::hp, p), 0);
        EXPECT_GE(Field(E::forcedKills, p), 1);
        FreeEntity(p);  // as their status update would end them
    }
    const int frames = RunToState(ship, 6, 600);
    EXPECT_GT(frames, 0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(GetEnemyPart(ship, k), 0);
    EXPECT_NEAR(Field(F::posX, ship), 240, 8);
    EXPECT_EQ(Field(F::posY, ship), 240);
    EXPECT_EQ(Field(F::angle, ship), 768);
}

TEST(RuRuIETest, AloneItFiresSpiralsAndAimedRingsByDifficulty) {
    const struct {
        int difficulty, spiralFrames, perSpiral, speed;
    } cases[] = {{0, 12, 4 * 3, 512}, {1, 15, 8 * 2, 536}, {2, 6, 8 * 2, 800}, {3, 6, 8 * 3, 800}};
    for (const auto& c : cases) {
        const int L = c.difficulty + 1;
        const int ship = BareShip(c.difficulty, 6);
        const auto shots = RunFrames(UpdateRuRuIE, ship, 128);
        size_t perFrame = 0;
        const std::vector<int> spiral = FramesWithSprite(shots, 1620, &perFrame);
        EXPECT_EQ(static_cast<int>(spiral.size()), c.spiralFrames) << "L " << L;
        ASSERT_FALSE(spiral.empty());
        EXPECT_EQ(spiral.front(), 64);
        EXPECT_EQ(static_cast<int>(perFrame), c.perSpiral);
        EXPECT_EQ(shots[spiral.front()][0].speed, c.speed);
        size_t ring = 0;
        const std::vector<int> rings = FramesWithSprite(shots, 1616, &ring);
        if (L == 1) {
            EXPECT_TRUE(rings.empty());
        } else {
            EXPECT_EQ(rings, std::vector<int>{64});
            EXPECT_EQ(static_cast<int>(ring), (L + 2) * 4 * L);
        }
        EXPECT_EQ(Field(E::commandB, ship), 64);  // the hull fully unfolded
    }
}

TEST(RuRuIETest, AtNobilmenteTheAimedRingsAreCentredASixteenthPastTheDoll) {
    const int ship = BareShip(1, 6);
    SetEntityValue(E::stateTime, ship, 64);
    UpdateRuRuIE(ship);
    const int centre = AngleToPlayer(240, 240) + 64;
    std::vector<int> want;
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 8; ++k) want.push_back(NormaliseAngle(centre - 448 + 128 * k));
    }
    std::vector<int> got;
    for (const Bullet& b : TakeBullets()) {
        if (b.sprite == 1616) got.push_back(NormaliseAngle(b.heading));
    }
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
}

TEST(RuRuIETest, AloneItHoldsItsCycleWhileNoDollLivesAndShattersItsShield) {
    const int ship = BareShip(2, 6);
    RunShip(ship, 100);
    EXPECT_GT(Field(E::commandC, ship), 0);
    RemovePlayer();
    RunShip(ship, 5);
    EXPECT_EQ(Field(E::stateTime, ship), 1);
    EXPECT_EQ(Field(E::commandC, ship), 1);  // reset, one step of steering: base 0
    const int shielded = BareShip(2, 6);
    SetEntityValue(F::hp, shielded, 70000);
    ASSERT_NE(Field(E::flags, shielded) & EnemyFlag::Shield, 0);
    RunShip(shielded, 10);
    EXPECT_EQ(Field(F::hp, shielded), 70000 - 400);  // worn down to 60000
    EXPECT_NE(Field(E::flags, shielded) & EnemyFlag::Shield, 0);
    SetEntityValue(F::hp, shielded, 55999);
    RunShip(shielded, 1);
    EXPECT_EQ(Field(E::flags, shielded) & EnemyFlag::Shield, 0);
}

TEST(RuRuIETest, AtTimeOverALeapshotEveryEightFramesFiresSixtyFramesLater) {
    for (int difficulty : {0, 3}) {
        const int L = difficulty + 1;
        const int ship = BareShip(difficulty, 6);
        SetGameValue(GameField::timeLeft, 1);
        SeedRandom(7);
        RunShip(ship, 5);  // the age-4 frame makes the first one
        SeedRandom(7);
        const int y = GetRandom(520) + 40;
        const int x = GetRandom(400) + 40;
        int shot = 0;
        for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
            if (IsEnemyOfKind(s, K::Leapshot)) shot = s;
        }
        ASSERT_GT(shot, 0);
        EXPECT_EQ(Field(F::posX, shot), x);
        EXPECT_EQ(Field(F::posY, shot), y);
        RunShip(ship, 8);
        EXPECT_EQ(CountLiveEnemies(K::Leapshot), 2);
        SetMotion(240, 100, 0, 0, shot);
        const auto shots = RunFrames(UpdateLeapshot, shot, 61);
        EXPECT_EQ(FireFrames(shots), std::vector<int>{60});
        EXPECT_EQ(static_cast<int>(shots[60].size()), ((L / 2) * 2 + 1) * (L + 2));
        EXPECT_EQ(shots[60][0].sprite, 1612);
        EXPECT_TRUE(IsGone(shot));
    }
}

TEST(RuRuIETest, OvertimeDrainsItWhileTheDollLives) {
    const int ship = BareShip(0, 6);
    SetGameValue(GameField::timeLeft, 1);
    SetGameValue(GameField::overtime, 1800);
    RunShip(ship, 3);
    EXPECT_EQ(Field(F::hp, ship), 58000 - 300);
    RemovePlayer();
    RunShip(ship, 3);
    EXPECT_EQ(Field(F::hp, ship), 58000 - 300);
}

TEST(RuRuIETest, InTheActorUpdateItsPartsRunAndItsDeathEndsTheArea) {
    ResetWorld(3);
    ResetDrawList();
    SetPlayerValue(PlayerField::invincible, 1 << 30);
    SetGameValue(GameField::areaState, AreaState::Playing);
    const int ship = Spawn(K::RuRuIE, 240, 960, 0, -2, 1, 0, 0);
    for (int f = 0; f < 700; ++f) {
        UpdateActors();
        ResetDrawList();
        TakeBullets();
    }
    EXPECT_EQ(Field(E::layer, ship), 27);
    const int bay = Part(ship, 0);
    ASSERT_GT(GetEnemyPart(ship, 0), 0);
    EXPECT_EQ(Field(E::commandD, bay), 192);  // its doors opened on the plane
    EXPECT_GT(GetEnemyPart(bay, 2), 0);
    EXPECT_GT(GetEnemyPart(Part(ship, 3), 0), 0);  // the engine's pods
    SetEntityValue(F::hp, ship, 0);
    UpdateActors();
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::BossDown);
}

}  // namespace
