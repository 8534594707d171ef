// WINDOWMODE's attack cycle and fire per difficulty, its split into copies,
// the shuffle and the judgement of the guess, its thresholds and ROSA: her
// last-boss test, her flight and her shield.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/actors.h"
#include "core/world/actor_list.h"
#include "enemies/behaviours.h"
#include "foundation/draw_list.h"
#include "foundation/replay.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Empties the world first, so slots kept from an earlier call must not be used after it. The boss
// starts in the middle of the field, moving up.
int SpawnWindow(int difficulty) {
    ResetWorld(difficulty);
    const int boss = Spawn(EnemyKind::Windowmode, 240, 240, 0, -4, 0, 0, 0);
    SetEntityValue(E::paramA, boss, 0);
    return boss;
}

// Runs every live WINDOWMODE (the real one and its copies) for one frame,
// in slot order as the actor update does, and takes the bullets.
size_t RunWindows(int frames = 1) {
    // Each slot is looked at when its turn comes, so a copy made in a higher slot during the pass
    // already runs in that frame, and one in a lower slot waits for the next. Only the behaviours
    // run here, not the full actor update.
    size_t bullets = 0;
    for (int f = 0; f < frames; ++f) {
        for (int s = 0; s < kEntitySlots; ++s) {
            if (IsEnemyOfKind(s, EnemyKind::Windowmode)) UpdateWindowmode(s);
        }
        bullets += TakeBullets().size();
    }
    return bullets;
}

// Returns the number of updates needed to reach the state, 0 if the boss is already in it. The
// state is read before each update, so one reached on the very last update still gives -1;
// maxFrames has to be larger than the count expected.
int RunUntilState(int boss, int state, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (Field(E::state, boss) == state) return f;
        RunWindows();
    }
    return -1;
}

TEST(WindowmodeTest, EntersThenAlternatesItsThreeAttacks) {
    const int boss = SpawnWindow(1);
    std::vector<int> attacks;
    int last = -1;
    // The limit of 6000 frames ends the loop should the attacks stop coming; the size check below
    // then fails.
    for (int f = 0; f < 6000 && attacks.size() < 8; ++f) {
        RunWindows();
        const int s = Field(E::state, boss);
        if (s >= 2 && s <= 4 && s != last) attacks.push_back(s);
        if (s != 1) last = s;
    }
    ASSERT_EQ(attacks.size(), 8u);
    for (size_t i = 1; i < attacks.size(); ++i) EXPECT_NE(attacks[i], attacks[i - 1]);
    EXPECT_EQ(Field(E::layer, boss), 40);
    // States 2, 3 and 4 must all turn up among the eight attacks.
    EXPECT_EQ(std::set<int>(attacks.begin(), attacks.end()).size(), 3u);
}

// Starts straight in state 2, at rest on layer 40, to skip the entry; the indices of the shots are
// then the frames of the attack.
TEST(WindowmodeTest, TwistingRingFramesPerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int boss = SpawnWindow(difficulty);
        SetEntityValue(E::state, boss, 2);
        SetEntityValue(E::layer, boss, 40);
        SetEntityValue(F::velY, boss, 0);
        const auto shots = RunFrames(UpdateWindowmode, boss, 151);
        const int L = difficulty + 1;
        std::vector<int> expected;
        for (int b = 60; b < 120; ++b) {
            // Fires on the first L + 3 frames of every 12: with L = 1 on 60 to 63, 72 to 75 and so
            // on, 20 frames in all; with L = 4 on 7 of every 12, 35 in all.
            if (b % 12 < L + 3) expected.push_back(b);
        }
        EXPECT_EQ(FireFrames(shots), expected) << difficulty;
        EXPECT_EQ(shots[60].size(), 16u);
        EXPECT_EQ(shots[60][0].speed, 200 * L + 1000);
        EXPECT_EQ(Field(E::state, boss), 1);
    }
}

// With nobody to close in on, state 4 is left on its first update, and paramA already holds the
// next attack, which is one of the other two.
TEST(WindowmodeTest, ClosingCircleWaitsNoTimeWithoutAPlayer) {
    const int boss = SpawnWindow(0);
    SetEntityValue(E::state, boss, 4);
    RemovePlayer();
    UpdateWindowmode(boss);
    EXPECT_EQ(Field(E::state, boss), 1);
    const int attack = Field(E::paramA, boss);
    EXPECT_TRUE(attack == 2 || attack == 3);
}

// WINDOWMODE worn below 80000, run to the end of its split.
int SplitWindow(int difficulty) {
    // The checks in this helper are EXPECT because ASSERT cannot be used in a function that
    // returns a value; a caller carries on even if the split went wrong.
    const int boss = SpawnWindow(difficulty);
    for (int f = 0; f < 80; ++f) RunWindows();
    SetEntityValue(F::hp, boss, 79000);
    RunWindows();
    EXPECT_EQ(Field(E::state, boss), 5);
    EXPECT_EQ(RunUntilState(boss, 6, 100), 65);  // stateTime 0 to 64
    return boss;
}

// The child links of the boss list the three windows by column. The real one starts in column 1
// and is its own child and its own parent, so a loop over the links reaches all three alike.
TEST(WindowmodeTest, SplitsIntoTwoDecoysInColumnOrder) {
    const int boss = SplitWindow(1);
    EXPECT_EQ(Field(E::child + 1, boss), boss);
    EXPECT_EQ(Field(E::parent, boss), boss);
    EXPECT_EQ(Field(E::paramB, boss), 1);
    for (int k : {0, 2}) {
        const int copy = Field(E::child + k, boss);
        ASSERT_TRUE(IsEnemyOfKind(copy, EnemyKind::Windowmode));
        EXPECT_EQ(Field(E::paramB, copy), k);
        EXPECT_EQ(Field(E::paramC, copy), 1);
        EXPECT_EQ(Field(E::state, copy), 6);
        EXPECT_EQ(Field(F::hp, copy), 79000);
        EXPECT_EQ(Field(E::flags, copy) & EnemyFlag::BossBar, 0);
    }
    EXPECT_EQ(Field(F::scale, boss), 85);
}

TEST(WindowmodeTest, ShufflePlaysLPlusFivePassesOffThePlane) {
    for (int difficulty : {0, 2}) {
        const int boss = SplitWindow(difficulty);
        const int L = difficulty + 1;
        int passes = 0;
        int maxLayer = 0;
        for (int f = 0; f < 2000 && Field(E::state, boss) != 8; ++f) {
            // Read before the update, while stateTime is still 0, so that a pass is counted as it
            // begins. Difficulty 0 gives 6 passes and difficulty 2 gives 8.
            if (Field(E::state, boss) == 7 && Field(E::stateTime, boss) == 0) ++passes;
            RunWindows();
            for (int k = 0; k < 3; ++k) maxLayer = std::max(maxLayer, Field(E::layer, Field(E::child + k, boss)));
        }
        EXPECT_EQ(passes, L + 5) << difficulty;
        EXPECT_LT(maxLayer, 32);  // off the play plane: no hits while shuffling
        // The copies stand in column order again; at L = 3 each move is 4 short.
        std::set<int> xs;
        for (int k = 0; k < 3; ++k) xs.insert(Field(F::posX, Field(E::child + k, boss)));
        EXPECT_EQ(xs.size(), 3u);
        int prev = -1000;
        for (int k = 0; k < 3; ++k) {
            const int x = Field(F::posX, Field(E::child + k, boss));
            EXPECT_GT(x, prev);
            prev = x;
            // The columns are centred on 80, 240 and 400. At L = 3 only their order is checked.
            if (L != 3) EXPECT_EQ(x, 160 * k + 80);
        }
    }
}

// Which windows are hit, and what the judging frame must bring: state 9 for a right guess or 10
// for a wrong one, and whether a burst of at least 600 bullets is fired.
struct GuessCase {
    bool hitReal, hitDecoy;
    int nextState;
    bool burst;
};

// Hitting the real one and a decoy together counts as a wrong guess. Both decoys die whichever way
// it goes.
TEST(WindowmodeTest, TheGuessIsJudgedOnTheHitFlash) {
    for (const GuessCase& c : {GuessCase{true, false, 9, false}, GuessCase{false, true, 10, true},
                               GuessCase{true, true, 10, true}}) {
        const int boss = SplitWindow(1);
        ASSERT_GE(RunUntilState(boss, 8, 2000), 0);
        // The shuffle may have moved the real one, so its column is found by looking for the boss
        // among its own links. The decoys are the next two columns, wrapping round: with the real
        // one in 2 they are 0 and 1.
        const int real = Field(E::child + 0, boss) == boss ? 0 : (Field(E::child + 1, boss) == boss ? 1 : 2);
        const int decoy = Field(E::child + (real + 1) % 3, boss);
        const int other = Field(E::child + (real + 2) % 3, boss);
        const int hp = Field(F::hp, boss);
        // Setting the flash by hand stands for a hit, without any shot or loss of hp, so the 8000
        // taken below comes from the judgement alone.
        if (c.hitReal) SetEntityValue(F::flash, boss, 4);
        if (c.hitDecoy) SetEntityValue(F::flash, decoy, 4);
        const size_t bullets = RunWindows();
        EXPECT_EQ(Field(E::state, boss), c.nextState);
        EXPECT_EQ(Field(F::hp, decoy), 0);
        EXPECT_EQ(Field(F::hp, other), 0);
        EXPECT_GE(Field(E::forcedKills, other), 1);
        EXPECT_EQ(bullets >= 600, c.burst);
        if (!c.hitDecoy) EXPECT_EQ(Field(F::hp, boss), hp - 8000);
    }
}

TEST(WindowmodeTest, WaitingThreeHundredFramesIsAMiss) {
    const int boss = SplitWindow(0);
    ASSERT_GE(RunUntilState(boss, 8, 2000), 0);
    // No window flashes, so the wait runs out on the 301st update and leads to the same state 10
    // as a wrong guess.
    EXPECT_EQ(RunUntilState(boss, 10, 400), 301);
}

TEST(WindowmodeTest, BelowFortyThousandItFightsAloneAndBelowTwoThousandBecomesRosa) {
    const int boss = SplitWindow(1);
    // The threshold takes effect on the next update, even though the boss is still in state 6 with
    // its copies out.
    SetEntityValue(F::hp, boss, 39000);
    RunWindows();
    EXPECT_EQ(Field(E::state, boss), 11);
    EXPECT_EQ(RunUntilState(boss, 12, 200), 65);
    SetEntityValue(F::hp, boss, 1900);
    RunWindows();
    EXPECT_EQ(Field(F::hp, boss), 0);
    // Slot 0 stands for not found. ROSA has to appear in the same update that brings the boss to 0
    // hp.
    int rosa = 0;
    for (int s = 0; s < kEntitySlots; ++s) {
        if (IsEnemyOfKind(s, EnemyKind::Rosa)) rosa = s;
    }
    ASSERT_GT(rosa, 0);
    EXPECT_EQ(Field(E::layer, rosa), Field(E::layer, boss));
}

struct RosaCase {
    int flags, difficulty, purchases;
    bool lastBoss;
};

// In a new game at difficulty 1 the limit lies between 111 and 112 purchases. The two solo voyage
// cases differ by difficulty, and 500 purchases do not stop her at difficulty 0.
TEST(RosaTest, DecidesWhetherSheIsTheLastBoss) {
    for (const RosaCase& c : {RosaCase{GameFlag::NewGame, 1, 111, true},
                              RosaCase{GameFlag::NewGame, 1, 112, false},
                              RosaCase{GameFlag::SoloVoyage, 0, 500, true},
                              RosaCase{GameFlag::SoloVoyage, 1, 0, false},
                              RosaCase{GameFlag::Destiny13, 0, 500, true}}) {
        ResetWorld(c.difficulty);
        SetGameValue(GameField::gameFlags, c.flags);
        // Clears all thirteen counts so that the number of the case stands alone.
        for (int d = 0; d < 13; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, 0);
        SetReplayValue(ReplayHeader::dollPurchases, c.purchases);
        const int rosa = SpawnEnemy(240, 200, EnemyKind::Rosa);
        UpdateRosa(rosa);
        EXPECT_EQ((Field(E::flags, rosa) & EnemyFlag::AreaBoss) != 0, c.lastBoss) << c.purchases;
        EXPECT_EQ(GetGameValue(GameField::bossPlate), 117);
    }
    // Leaves no purchases behind for tests that run later in the same process.
    for (int d = 0; d < 13; ++d) SetReplayValue(ReplayHeader::dollPurchases + d, 0);
}

TEST(RosaTest, WaitsThenFliesAtThePlayerAndLosesHerShield) {
    ResetWorld(1, 240, 560);
    const int rosa = SpawnEnemy(240, 200, EnemyKind::Rosa);
    // These updates are ages 0 to 119, during which she neither moves nor loses her shield.
    for (int f = 0; f < 120; ++f) UpdateRosa(rosa);
    TakeBullets();
    EXPECT_EQ(Field(F::posX, rosa), 240);
    EXPECT_EQ(Field(F::posY, rosa), 200);
    EXPECT_TRUE((Field(E::flags, rosa) & EnemyFlag::Shield) != 0);
    UpdateRosa(rosa);  // age 120
    EXPECT_EQ(Field(E::flags, rosa) & EnemyFlag::Shield, 0);
    EXPECT_EQ(Field(F::velX, rosa), 0);
    // She and the player share x = 240, so all the speed is vertical: 32 * 8 + 512 = 768, in 1/256
    // pixel, which is 3 pixels a frame.
    EXPECT_NEAR(Field(F::velY, rosa), 32 * 8 + 512, 1);  // straight down at the player
    EXPECT_EQ(Field(F::posY, rosa), 200 + Field(F::velY, rosa) / 256);
}

TEST(RosaTest, AimedRingsHaveThirtyTwoWaysAtTimeOver) {
    ResetWorld(0);
    const int rosa = SpawnEnemy(240, 200, EnemyKind::Rosa);
    UpdateRosa(rosa);
    // With the update above this makes 24, ages 0 to 23. Their bullets are thrown away and the
    // time is cut just before age 24, so only that volley is counted.
    for (int f = 1; f < 24; ++f) UpdateRosa(rosa);
    TakeBullets();
    SetGameValue(GameField::timeLeft, 1);
    UpdateRosa(rosa);  // age 24: the aimed ring and the two spiral rings
    EXPECT_EQ(TakeBullets().size(), 32u + 2 * 16u);
}

}  // namespace

namespace {

// The whole fight in the world: worn down step by step, guessing right on
// every other split, it passes through all its states and turns into ROSA.
TEST(WindowmodeFightTest, RunsThroughEveryStateInTheWorldAndTurnsIntoRosa) {
    for (int difficulty : {0, 3}) {
        const int boss = SpawnWindow(difficulty);
        SetPlayerValue(PlayerField::invincible, 1 << 30);
        std::set<int> states;
        int guesses = 0;
        int rosa = 0;
        for (int f = 0; f < 30000 && rosa == 0; ++f) {
            UpdateActors();
            ResetDrawList();
            TakeBullets();
            // Once the slot no longer holds a WINDOWMODE the fight is over. The search runs once,
            // and rosa stays 0 if she is not there, which fails the check below.
            if (!IsEnemyOfKind(boss, EnemyKind::Windowmode)) {
                for (int s = 0; s < kEntitySlots; ++s) {
                    if (IsEnemyOfKind(s, EnemyKind::Rosa)) rosa = s;
                }
                break;
            }
            const int state = Field(E::state, boss);
            states.insert(state);
            // Frame 20 of state 8 comes once per wait, well before the 300 frames run out, so each
            // split gets exactly one guess.
            if (state == 8 && Field(E::stateTime, boss) == 20) {
                // Every other guess finds the real one; the others hit a decoy.
                const int pick = guesses++ % 2 == 0 ? boss : Field(E::child + 0, boss) == boss
                                                                ? Field(E::child + 1, boss)
                                                                : Field(E::child + 0, boss);
                SetEntityValue(F::flash, pick, 2);
            }
            // Wears it down slowly so that no threshold is jumped over: going from 80000 to 40000
            // this way takes 400 steps of 8 frames, 3200 frames, less what right guesses take off.
            if (f % 8 == 0) AddEntityValue(F::hp, boss, -100);
        }
        for (int s = 0; s <= 12; ++s) EXPECT_TRUE(states.count(s)) << s << ", difficulty " << difficulty;
        EXPECT_GT(rosa, 0) << difficulty;
        // Two guesses are the least that include both a right and a wrong one.
        EXPECT_GE(guesses, 2);
    }
}

}  // namespace
