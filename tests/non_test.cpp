// NON: its arrival and attack cycle, the three ways it transforms, its
// lift-off and fight in the air per difficulty; the SUPER CATCH BEAM's
// capture rules and its fade; the CAPTURED PLAYER's fall and return; the
// DUMP CORE, THE SUN BIT and the TESSA chains.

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

// Reads the child slot as stored. The tests use GetEnemyPart where a part must still be there.
int Part(int boss, int k) { return Field(E::child + k, boss); }

void RunNon(int boss, int frames) {
    for (int f = 0; f < frames; ++f) {
        UpdateNon(boss);
        TakeBullets();
    }
}

// Counts updates until the state is seen, checking before each one, and gives -1 if the limit is
// reached first. It does not notice a boss that is gone.
int RunToState(int boss, int state, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (Field(E::state, boss) == state) return f;
        RunNon(boss, 1);
    }
    return -1;
}

// NON as the script spawns it, landed at (240, 200) with the scroll stopped.
int LandedNon(int difficulty, int playerX = 240) {
    ResetWorld(difficulty, playerX);
    SetGameValue(GameField::scrollSpeed, -2);
    const int boss = Spawn(K::Non, 240, -240, 0, 0, 33, 0, 0);
    // The first update runs with the scroll moving, as on arrival. The second, with the scroll at
    // 0, takes it into state 1 but does not bring out the beam yet, which later tests depend on.
    UpdateNon(boss);
    SetMotion(240, 200, 0, 0, boss);
    SetGameValue(GameField::scrollSpeed, 0);
    UpdateNon(boss);
    return boss;
}

// NON put straight into a state.
void EnterState(int boss, int state) {
    SetEntityValue(E::state, boss, state);
    // The attacks are timed from stateTime. Left as it was, the new state would begin partway
    // through its pattern.
    SetEntityValue(E::stateTime, boss, 0);
}

TEST(NonTest, ArrivesWithItsCoresAndTentaclesAndWaitsForTheScrollToStop) {
    ResetWorld(1);
    SetGameValue(GameField::scrollSpeed, -2);
    const int boss = Spawn(K::Non, 240, -240, 0, 0, 33, 0, 0);
    RunNon(boss, 50);
    EXPECT_EQ(Field(E::state, boss), 0);
    for (int k = 1; k <= 6; ++k) {
        ASSERT_GT(GetEnemyPart(boss, k), 0) << k;
        EXPECT_EQ(Field(F::type, Part(boss, k)), EntityType::Enemy + (k < 3 ? K::DumpCore : K::Tessa));
    }
    // The beam's slot stays empty during the arrival. After the scroll stops, one update changes
    // the state and the next brings the beam.
    EXPECT_EQ(Part(boss, 0), 0);
    SetGameValue(GameField::scrollSpeed, 0);
    RunNon(boss, 2);
    EXPECT_EQ(Field(E::state, boss), 1);
    ASSERT_GT(GetEnemyPart(boss, 0), 0);
    EXPECT_EQ(Field(F::type, Part(boss, 0)), EntityType::Enemy + K::SuperCatchBeam);
}

TEST(NonTest, ItsCrossOpensAndTurnsTowardTheDollsSideAndSendsSpikeons) {
    // NON stands at x 240. A doll to its right turns the cross upward in angle, one to its left
    // downward, by a step that grows with difficulty.
    const struct {
        int difficulty, playerX, turn, spikeons;
    } cases[] = {{0, 400, 1, 2}, {1, 80, -2, 4}, {3, 300, 4, 4}};
    for (const auto& c : cases) {
        const int boss = LandedNon(c.difficulty, c.playerX);
        ASSERT_EQ(Field(E::state, boss), 1);
        const auto shots = RunFrames(UpdateNon, boss, 100);
        for (int t = 0; t < 100; ++t) {
            ASSERT_EQ(static_cast<int>(shots[t].size()), t % 2 == 0 ? 4 : 0) << t;
            if (t % 2 == 0) EXPECT_EQ(shots[t][0].sprite, t % 4 == 0 ? 1624 : 1736);
        }
        // 256 is a quarter of the circle, the even spacing for the four shots of a volley.
        EXPECT_EQ(Field(E::paramB, boss), 256);
        const int before = Field(E::paramA, boss);
        RunNon(boss, 10);
        // Ten updates hold five volleys and the cross turns once for each, so a turn of -2 gives
        // -10.
        EXPECT_EQ(Field(E::paramA, boss) - before, 5 * c.turn);
        EXPECT_EQ(CountLiveEnemies(K::Spikeon), c.spikeons);
        // 110 updates are already done, and those for t = 110 to 400 inclusive make 291.
        EXPECT_EQ(RunToState(boss, 2, 400), 291);  // t 110 to 400
    }
}

TEST(NonTest, ItsSpiralFires32FansEvery16FramesPerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int L = difficulty + 1;
        const int boss = LandedNon(difficulty);
        EnterState(boss, 2);
        const auto shots = RunFrames(UpdateNon, boss, 48);
        EXPECT_EQ(FireFrames(shots), (std::vector<int>{0, 16, 32}));
        // Each volley is 32 fans of 2L + 2 shots: 128 at L = 1 and 320 at L = 4.
        EXPECT_EQ(CountSprite(shots[16], 1648), 32 * (2 * L + 2));
        EXPECT_EQ(shots[16][0].speed, 120 * L + 480);
    }
}

TEST(NonTest, ChoosesItsFountainsByTheDollsSideAndRestsUntilTheBeamIsGone) {
    const struct {
        int playerX;
        std::vector<int> states;
        // The value paramA must hold during the first fountain. The two lie 128 either side of
        // 768, mirrored for the doll's side.
        int ring;
    } cases[] = {{400, {3, 4, 7, 8}, 640}, {100, {3, 5, 6, 8}, 896}};
    for (const auto& c : cases) {
        const int boss = LandedNon(2, c.playerX);
        EnterState(boss, 3);
        std::vector<int> states{3};
        for (int f = 0; f < 400 && Field(E::state, boss) != 8; ++f) {
            RunNon(boss, 1);
            if (Field(E::state, boss) != states.back()) states.push_back(Field(E::state, boss));
            // Two entries in the list mean that the first fountain is running, so the value is
            // checked on each of its frames.
            if (states.size() == 2) EXPECT_EQ(Field(E::paramA, boss), c.ring);
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(CountLiveEnemies(K::Missle), 8);  // four at the start of each fountain
        ASSERT_EQ(Part(boss, 0), 0);  // no beam: it rests its 180 frames
        // 180 frames of rest and the update that changes the state. The beam appears in state 1,
        // which this run skipped by starting at state 3.
        EXPECT_EQ(RunToState(boss, 1, 400), 181);
    }
}

TEST(NonTest, FountainVolleysComeFromNinePointsEveryFourFrames) {
    for (int difficulty : {0, 3}) {
        const int L = difficulty + 1;
        const int boss = LandedNon(difficulty, 400);
        EnterState(boss, 4);
        const auto shots = RunFrames(UpdateNon, boss, 12);
        EXPECT_EQ(FireFrames(shots), (std::vector<int>{0, 4, 8}));
        // Eight points fire one sprite and the ninth another, each with L + 2 shots: 24 and 3 at L
        // = 1, 48 and 6 at L = 4.
        EXPECT_EQ(CountSprite(shots[4], 1720), 8 * (L + 2));
        EXPECT_EQ(CountSprite(shots[4], 1720 - 32), L + 2);
    }
}

TEST(NonTest, TransformsWhenItsTentaclesAreGoneItIsWornDownOrTimeIsOver) {
    for (int way = 0; way < 3; ++way) {
        const int boss = LandedNon(1);
        RunNon(boss, 20);
        if (way == 0) {
            // Destroys the four tentacle heads, parts 3 to 6. The other two ways leave them on, so
            // each way has to work by itself.
            for (int k = 3; k <= 6; ++k) DestroyEnemy(Part(boss, k));
        } else if (way == 1) {
            SetEntityValue(F::hp, boss, 79999);
        } else {
            SetGameValue(GameField::timeLeft, 1);
        }
        // One update must be enough for each of the three ways.
        UpdateNon(boss);
        EXPECT_EQ(Field(E::state, boss), 9) << "way " << way;
        EXPECT_TRUE(TakeBullets().empty()) << "way " << way;  // the field is cleared
        UpdateNon(boss);
        if (way == 1) EXPECT_EQ(Field(F::hp, boss), 80000);  // healed back up
    }
}

TEST(NonTest, LiftsOffDroppingItsTentaclesAndRestartsTheScroll) {
    const int boss = LandedNon(0);
    EnterState(boss, 9);
    DestroyEnemy(Part(boss, 1));
    RunNon(boss, 2);
    EXPECT_GT(GetEnemyPart(boss, 1), 0);  // a lost core is rebuilt
    // Together with the two updates above this covers t = 0 to 119, so y is read just before the
    // climb starts.
    RunNon(boss, 118);
    const int y = Field(F::posY, boss);
    // The heads are noted beforehand because their slots are checked after they have been dropped.
    const std::vector<int> heads = {Part(boss, 3), Part(boss, 4), Part(boss, 5), Part(boss, 6)};
    RunNon(boss, 1);  // t = 120: the heads die
    for (int h : heads) EXPECT_EQ(Field(F::hp, h), 0);
    RunNon(boss, 120);
    // One step up for each update from t = 120 to t = 240 inclusive, 121 in all.
    EXPECT_EQ(Field(F::posY, boss), y - 121);  // t 120 to 240
    EXPECT_EQ(Field(E::state, boss), 10);
    EXPECT_EQ(GetGameValue(GameField::scrollSpeed), -4);
    EXPECT_EQ(Field(E::flags, boss) & EnemyFlag::Ground, 0);
    EXPECT_EQ(Field(F::angle, boss), 256);
}

TEST(NonTest, InTheAirItsCoresFireOnTheirFramesAndShellsGoUpPerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int L = difficulty + 1;
        const int boss = LandedNon(difficulty);  // no beam out yet
        EnterState(boss, 10);
        std::vector<int> fire, want;
        for (int t = 0; t < 96; ++t) {
            UpdateNon(boss);
            TakeBullets();
            const int core = Part(boss, 1);
            if (Field(E::commandA, core) == 1) {
                fire.push_back(t);
                // The core's own routine does not run here, so the order is cleared by hand.
                // Otherwise it would read as a shot on each later frame.
                SetEntityValue(E::commandA, core, 0);
            }
            // A beat every 16 - 3L frames, 13 down to 4, with the last 4 frames of each 32 silent.
            // At L = 4 the beat at t = 28 is therefore left out.
            if (t % (16 - 3 * L) == 0 && t % 32 < 28) want.push_back(t);
        }
        EXPECT_EQ(fire, want) << "L " << L;
        // Division rounded up, because the first shell goes at t = 0: at L = 1 the period is 40,
        // so shells at 0, 40 and 80 make 3.
        EXPECT_EQ(CountLiveEnemies(K::TheSunBit), 96 / (48 - 8 * L) + (96 % (48 - 8 * L) > 0));
        EXPECT_EQ(Field(E::commandB, boss), 96);  // the cores swing apart
    }
}

TEST(NonTest, InTheAirTheCoresDieAtTimeOverAndTheMountsAimAtTheDoll) {
    const int L = 2;
    const int boss = LandedNon(L - 1, 100);
    EnterState(boss, 10);
    SetGameValue(GameField::timeLeft, 1);
    const int core = Part(boss, 1);
    RunNon(boss, 1);
    EXPECT_EQ(Field(F::hp, core), 0);
    // Running NON's routine alone leaves the dead cores in their slots, so they are freed by hand
    // before the mounts are watched.
    FreeEntity(core);
    FreeEntity(Part(boss, 2));
    std::vector<Bullet> emitters;
    for (int f = 0; f < 64; ++f) {
        UpdateNon(boss);
        for (const Bullet& b : TakeBullets()) {
            if (b.sprite == 1536) emitters.push_back(b);
        }
    }
    // With no emitters the loop below would check nothing and pass.
    ASSERT_FALSE(emitters.empty());
    for (const Bullet& b : emitters) {
        const int aim = AngleToPlayer(b.x, b.y);
        const int d = NormaliseAngle(b.heading - aim);
        // Folds the difference to the shorter way round: a heading 2 steps short of the aim gives
        // d = 1022 and counts as 2. Eight steps are just under 3 degrees.
        EXPECT_LE(std::min(d, 1024 - d), 8);  // aimed from its mount
    }
}

// A beam on its own, grown and fully extended over a doll below it.
int ExtendedBeam(int playerX, int playerY) {
    ResetWorld(1, playerX, playerY);
    const int beam = Spawn(K::SuperCatchBeam, 240, 100, 0, 0, 34, 0, 0);
    // Sets the length directly, so that the capture rules can be tried on the first update without
    // waiting for the beam to grow.
    SetEntityValue(E::commandB, beam, 192);
    return beam;
}

TEST(SuperCatchBeamTest, CapturesOnlyAnExposedDollInItsColumnBelowIt) {
    // The first row is caught and each other row breaks one condition. The beam is at x 240, so 40
    // to the side is inside the column and 64 is outside. A length of 159 is still too short.
    const struct {
        const char* what;
        int x, y, invincible, doll, length;
        bool captured;
    } cases[] = {
        {"below", 280, 500, 0, 3, 192, true},
        {"invincible", 280, 500, 5, 3, 192, false},
        {"bomb form", 280, 500, 0, DollKind::Bomb, 192, false},
        {"outside the column", 304, 500, 0, 3, 192, false},
        {"above the beam", 240, 80, 0, 3, 192, false},
        {"not extended", 240, 500, 0, 3, 159, false},
    };
    for (const auto& c : cases) {
        const int beam = ExtendedBeam(c.x, c.y);
        SetPlayerValue(PlayerField::invincible, c.invincible);
        SetPlayerValue(PlayerField::doll, c.doll);
        SetEntityValue(E::commandB, beam, c.length);
        const int misses = GetGameValue(GameField::areaMisses);
        UpdateSuperCatchBeam(beam);
        EXPECT_EQ(!IsPlayerAlive(), c.captured) << c.what;
        // The held doll is stored as its number plus one, so that 0 can mean an empty beam even
        // though doll 0 exists.
        EXPECT_EQ(Field(E::commandE, beam), c.captured ? c.doll + 1 : 0) << c.what;
        // A capture takes the player away without counting as a miss.
        EXPECT_EQ(GetGameValue(GameField::areaMisses), misses);
        if (c.captured) {
            EXPECT_EQ(Field(E::commandC, beam), c.x);
            EXPECT_EQ(Field(E::commandD, beam), c.y);
        }
    }
}

TEST(SuperCatchBeamTest, FadesAfterItsTimeAndDrawsTheHeldDollUp) {
    const int empty = ExtendedBeam(100, 500);  // nobody in the column
    int frames = 0;
    while (!IsGone(empty) && frames < 1000) {
        UpdateSuperCatchBeam(empty);
        ++frames;
    }
    // The fade steps on every second age: 384, 386 and so on to 446 are 32 steps, and age 446 is
    // the 447th update.
    EXPECT_EQ(frames, 447);  // 32 steps up to age 62, 32 down from 384
    const int beam = ExtendedBeam(240, 500);
    UpdateSuperCatchBeam(beam);
    ASSERT_FALSE(IsPlayerAlive());
    for (int f = 0; f < 200; ++f) UpdateSuperCatchBeam(beam);
    EXPECT_EQ(Field(E::commandC, beam), 240);
    // The doll is drawn to a point 64 above the beam's own y of 100 and held there.
    EXPECT_EQ(Field(E::commandD, beam), 100 - 64);
    for (int f = 0; f < 2000 && !IsGone(beam); ++f) UpdateSuperCatchBeam(beam);
    EXPECT_TRUE(IsGone(beam));  // held 960 frames, then faded
}

TEST(SuperCatchBeamTest, ShotDownItDropsTheDollThatComesBackWhenTouched) {
    const int beam = ExtendedBeam(240, 500);
    SetPlayerValue(PlayerField::doll, 4);
    UpdateSuperCatchBeam(beam);
    ASSERT_EQ(Field(E::commandE, beam), 5);
    ResetDrawList();
    SetEntityValue(F::hp, beam, 0);
    // The loss of all hit points is handled by the actor update, not by the beam's own routine, so
    // UpdateActors has to run here.
    UpdateActors();
    ResetDrawList();
    int doll = 0;
    // Nothing hands back the slot of the dropped doll, so the dynamic slots are searched for its
    // kind.
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (IsEnemyOfKind(s, K::CapturedPlayer)) doll = s;
    }
    ASSERT_GT(doll, 0);
    EXPECT_EQ(Field(E::commandE, doll), 5);
    // A doll returns and touches it: the stock of doll 4 rises by one.
    SetEntityValue(F::type, kPlayerSlot, EntityType::Player);
    SetPlayerValue(F::posX, Field(F::posX, doll));
    // 20 below the doll is close enough to count as a touch.
    SetPlayerValue(F::posY, Field(F::posY, doll) + 20);
    const int stock = GetGameValue(GameField::dollStock + 4);
    UpdateCapturedPlayer(doll);
    EXPECT_TRUE(IsGone(doll));
    // The stored 5 goes back to doll 4, so the stock to watch is the one at offset 4.
    EXPECT_EQ(GetGameValue(GameField::dollStock + 4), stock + 1);
}

TEST(CapturedPlayerTest, FallsAtUpToSixBouncesWhenShotAndIsLostBelowTheField) {
    // The player stands at x 40, far from the fall at x 300, so the doll cannot be picked up by
    // chance.
    ResetWorld(0, 40, 560);
    const int doll = Spawn(K::CapturedPlayer, 300, 100, 0, 0, 34, 0, 0);
    // 1 stands for doll 0, whose stock is compared at the end.
    SetEntityValue(E::commandE, doll, 1);
    UpdateCapturedPlayer(doll);
    EXPECT_EQ(Field(F::velY, doll), -2);
    int most = 0;
    for (int f = 0; f < 60; ++f) {
        UpdateCapturedPlayer(doll);
        most = std::max(most, Field(F::velY, doll));
    }
    EXPECT_EQ(most, 6);
    // The flash set by a hit is what the routine reacts to, so writing it acts as a shot and
    // throws the doll up at 2 again.
    SetEntityValue(F::flash, doll, 2);
    UpdateCapturedPlayer(doll);
    EXPECT_EQ(Field(F::velY, doll), -2);
    // Cleared so that the doll is not thrown up again and can fall out of the field.
    SetEntityValue(F::flash, doll, 0);
    const int stock = GetGameValue(GameField::dollStock);
    for (int f = 0; f < 400 && !IsGone(doll); ++f) UpdateCapturedPlayer(doll);
    EXPECT_TRUE(IsGone(doll));
    EXPECT_EQ(GetGameValue(GameField::dollStock), stock);
}

TEST(DumpCoreTest, FiresDownOnItsCommandAndRecoils) {
    ResetWorld(2);
    const int core = Spawn(K::DumpCore, 200, 200, 0, 0, 34, 0, 0);
    SetEntityValue(E::commandA, core, 1);
    const auto shots = RunFrames(UpdateDumpCore, core, 3);
    ASSERT_EQ(shots[0].size(), 4u);
    EXPECT_EQ(shots[0][0].sprite, 1560);
    EXPECT_EQ(shots[0][0].speed, 80 * 3 + 320);
    // The order is used up by the first volley, so the next update fires nothing although the test
    // never clears it.
    EXPECT_TRUE(shots[1].empty());
    EXPECT_EQ(Field(E::commandE, core), 13);
}

TEST(TheSunBitTest, BurstsAtTheTopOfItsArcAndAHitWhileFallingThrowsItUp) {
    for (int difficulty : {0, 2}) {
        const int L = difficulty + 1;
        ResetWorld(difficulty);
        const int bit = Spawn(K::TheSunBit, 240, 400, 0, -8, 36, 0, 0);
        const auto shots = RunFrames(UpdateTheSunBit, bit, 40);
        const std::vector<int> frames = FireFrames(shots);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], 28);  // velY -1 becomes 0
        // 4 shots at the lowest difficulty and 8 * 3 + 16 = 40 at the other one tried.
        EXPECT_EQ(static_cast<int>(shots[28].size()), L == 1 ? 4 : 8 * L + 16);
        // Sets a fall and a hit together. The upward speed of 3 replaces the fall outright and
        // does not depend on how fast it was.
        SetEntityValue(F::velY, bit, 7);
        SetEntityValue(F::flash, bit, 1);
        UpdateTheSunBit(bit);
        EXPECT_EQ(Field(F::velY, bit), -3);
    }
}

TEST(TessaTest, GrowsAChainOfThirteenWhoseSegmentsLeaveOffTheField) {
    ResetWorld(0);
    const int head = Spawn(K::Tessa, 240, 100, 0, 0, 32, 0, 0);
    SetEntityValue(F::angle, head, 256);
    for (int f = 0; f < 20; ++f) {
        // The segments grow one another from their own updates, so the whole actor list has to run
        // and not just the head.
        UpdateActors();
        ResetDrawList();
    }
    std::vector<int> chain{head};
    while (GetEnemyPart(chain.back(), 0) > 0) chain.push_back(Part(chain.back(), 0));
    // Segments 60 apart straight down; those past the field's edge are gone.
    EXPECT_EQ(chain.size(), 11u);
    // The head is at y 100, so segment 10 is at 700 and still there, while 11 and 12 would lie at
    // 760 and 820.
    EXPECT_EQ(Field(E::commandE, chain.back()), 10);
    EXPECT_NEAR(Field(F::posY, chain[1]), 160, 1);
    EXPECT_EQ(Field(E::layer, chain[1]), 30);
}

TEST(NonTest, InTheActorUpdateItRunsItsWholeCycleWithItsParts) {
    ResetWorld(3);
    ResetDrawList();
    // Long enough to last the 2400 frames. An invincible doll cannot be captured either, so the
    // beam does not end the run.
    SetPlayerValue(PlayerField::invincible, 1 << 30);
    SetGameValue(GameField::areaState, AreaState::Playing);
    SetGameValue(GameField::scrollSpeed, -2);
    const int boss = Spawn(K::Non, 240, -240, 0, 0, 33, 0, 0);
    std::vector<int> states{0};
    for (int f = 0; f < 2400; ++f) {
        // Stopping after 240 updates at 2 a frame brings NON from y -240 to 240.
        if (f == 240) SetGameValue(GameField::scrollSpeed, 0);
        UpdateActors();
        ResetDrawList();
        TakeBullets();
        if (Field(E::state, boss) != states.back()) states.push_back(Field(E::state, boss));
    }
    EXPECT_EQ(Field(F::posY, boss), -240 + 2 * 240);  // it rode the scroll in
    // The comparison below reads seven entries, so a shorter list has to stop the test here.
    ASSERT_GE(states.size(), 7u);
    // 5 followed by 6 is the same pair of fountains as for the doll at x 100 above.
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 7),
              (std::vector<int>{0, 1, 2, 3, 5, 6, 8}));
    // The four heads alone would give 4, so more than that proves that segments have grown.
    EXPECT_GT(CountLiveEnemies(K::Tessa), 4);  // the tentacles grew their chains
    SetEntityValue(F::hp, boss, 0);
    // The defeat has to come through the actor update, which then moves the area on to BossDown.
    UpdateActors();
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::BossDown);
}

}  // namespace
