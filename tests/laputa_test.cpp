// LAPUTA's grid of blocks and its cycle, the blocks' bounces, sinking and
// fire; BABYRONE's entry, sweeps and finale; BOSSRUSHMODE's ring and its
// charged shot.

#include <gtest/gtest.h>

#include <vector>

#include "base/maths.h"
#include "core/dolls/dolls.h"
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

// One frame of the whole world; the enemy bullets it fired.
std::vector<Bullet> StepWorld() {
    UpdateActors();
    // Nothing is drawn here, so the list is emptied on each step to keep long runs from filling
    // it.
    ResetDrawList();
    return TakeBullets();
}

// Searches the dynamic slots alone and returns the matches in ascending slot order.
std::vector<int> SlotsOfKind(int kind) {
    std::vector<int> out;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (IsEnemyOfKind(s, kind)) out.push_back(s);
    }
    return out;
}

// The player is made invincible for 1 << 30 frames, far longer than the runs here, so that a hit
// cannot disturb them.
void StartWorld(int difficulty) {
    ResetWorld(difficulty);
    ResetDrawList();
    SetPlayerValue(PlayerField::invincible, 1 << 30);
}

// Steps the whole world until the entry state ends, for at most 200 frames. It does not report a
// failure, so a test has to check for itself that state 1 was reached.
int SettledLaputa(int difficulty) {
    StartWorld(difficulty);
    const int boss = Spawn(EnemyKind::Laputa, 240, -80, 0, 4, 0, 0, 0);
    for (int f = 0; f < 200 && Field(E::state, boss) == 0; ++f) StepWorld();
    return boss;
}

TEST(LaputaTest, SettlesThenFillsTheGridWithoutOverlapAndArmsSomeBlocks) {
    const int boss = SettledLaputa(1);
    ASSERT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(Field(E::layer, boss), 20);
    EXPECT_EQ(Field(F::scale, boss), 100);
    for (int f = 0; f < 64; ++f) StepWorld();
    const std::vector<int> blocks = SlotsOfKind(EnemyKind::Aerostone);
    EXPECT_GT(blocks.size(), 8u);
    // At difficulty 1 the upper limit is 4 * 2 + 12 = 20 blocks.
    EXPECT_LE(blocks.size(), 4u * 2 + 12);
    int armed = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int a = blocks[i];
        EXPECT_EQ(Field(E::parent, a), boss);
        // Columns lie at 16, 80, 144 and so on, 64 apart. Rows keep the same spacing, with 80 as
        // one of them.
        EXPECT_EQ((Field(F::posX, a) - 16) % 64, 0);
        EXPECT_EQ((Field(F::posY, a) - 80) % 64, 0);
        // Starts after i, so each pair is compared once and no block is compared with itself.
        for (size_t j = i + 1; j < blocks.size(); ++j) {
            const int b = blocks[j];
            const bool same = Field(F::posX, a) == Field(F::posX, b) &&
                              Field(F::posY, a) == Field(F::posY, b);
            EXPECT_FALSE(same) << "two blocks on one cell";
        }
        // LinkedSource marks an armed block. The hit points may already be below 4000, so they are
        // checked against an upper limit.
        if ((Field(E::flags, a) & EnemyFlag::LinkedSource) != 0) {
            ++armed;
            EXPECT_EQ(Field(F::maxHp, a), 4000);
            EXPECT_LE(Field(F::hp, a), 4000);
        }
    }
    EXPECT_GT(armed, 0);
    EXPECT_LE(armed, 2 + 4);
    // Every try counts, placed or not; each armed block takes one back.
    EXPECT_GE(Field(E::counter, boss) + armed, static_cast<int>(blocks.size()));
}

TEST(LaputaTest, CyclesThroughRowsAndColumnsAndLeavesAtAge6000) {
    const int boss = SettledLaputa(2);
    std::vector<int> states{Field(E::state, boss)};
    // The four terms are the lengths of the timed phases, and 2 more frames let the cycle return
    // to state 1. That makes 646 frames in all.
    for (int f = 0; f < 65 + 257 + 65 + 257 + 2; ++f) {
        StepWorld();
        // A state is added when it differs from the last one noted, so the list holds the order of
        // phases and not their lengths.
        if (Field(E::state, boss) != states.back()) states.push_back(Field(E::state, boss));
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5, 1}));
    // Writing the age directly avoids thousands of steps. The next update must then go to state 6
    // from whichever phase is running.
    SetEntityValue(F::age, boss, 6000);
    StepWorld();
    EXPECT_EQ(Field(E::state, boss), 6);
    for (int f = 0; f < 400 && !IsGone(boss); ++f) StepWorld();
    EXPECT_TRUE(IsGone(boss));
}

// The blocks a state-2 or state-4 phase sends, with the player at (px, py).
std::vector<int> SentBlocks(int difficulty, int state, int px, int py, int seed = 4357) {
    ResetWorld(difficulty, px, py);
    // The seed is set after the reset and before the update, so a given seed sends the same blocks
    // every time.
    SeedRandom(seed);
    const int boss = Spawn(EnemyKind::Laputa, 240, 160, 0, 0, 20, 0, 0);
    SetEntityValue(E::state, boss, state);
    // UpdateLaputa is called directly here and not through StepWorld, so the actor list is built
    // by hand first.
    BuildActorList(true);
    UpdateLaputa(boss);
    return SlotsOfKind(EnemyKind::Aerostone);
}

TEST(LaputaTest, RowsFollowThePlayerToTheEdgesAndColumnsComeFromTheTopAtDifficulty0) {
    // State 2 sends along a row near the player's y, and state 4 along a column near the player's
    // x. The edge lanes are 16 and 464, that is 16 + 7 * 64. A player at y = 600 is beyond the
    // last row and still gets 464.
    const struct {
        int state, px, py, wantX, wantY;  // -1: any
    } cases[] = {{2, 240, 20, -1, 16}, {2, 240, 600, -1, 464}, {4, 20, 300, 16, -1},
                 {4, 460, 300, 464, -1}};
    for (const auto& c : cases) {
        const std::vector<int> sent = SentBlocks(1, c.state, c.px, c.py);
        ASSERT_EQ(sent.size(), 1u);
        if (c.wantX >= 0) {
            EXPECT_EQ(Field(F::posX, sent[0]), c.wantX) << c.state;
        }
        if (c.wantY >= 0) {
            EXPECT_EQ(Field(F::posY, sent[0]), c.wantY) << c.state;
        }
        EXPECT_GT(Field(E::parent, sent[0]), 0);
    }
    // Twenty seeds show that the start at the top does not depend on chance at difficulty 0.
    for (int seed = 0; seed < 20; ++seed) {
        const std::vector<int> sent = SentBlocks(0, 4, 240, 300, seed);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Field(F::posY, sent[0]), 16);
        EXPECT_EQ(Field(F::velY, sent[0]), 2);
    }
}

int Block(int laputa, int x, int y, int vx, int vy) {
    const int b = Spawn(EnemyKind::Aerostone, x, y, vx, vy, 40, 0, 0);
    // The link has to be set by hand, because a block without a living Laputa sinks and vanishes.
    SetEntityValue(E::parent, b, laputa);
    SetEntityValue(E::layer, b, 40);
    return b;
}

TEST(AerostoneTest, TwoMovingBlocksExchangeVelocitiesOnceAndSparkAtDifficulty2) {
    StartWorld(2);
    const int boss = Spawn(EnemyKind::Laputa, 240, -400, 0, 0, 20, 0, 0);
    // The boss is there as the blocks' parent, far above the screen. Its own update is never
    // called, so it stays in this state.
    SetEntityValue(E::state, boss, 5);
    // The blocks close in at 6 pixels a frame from 100 apart. Over 40 frames that is 240 pixels,
    // so without a bounce they would pass right through each other.
    const int a = Block(boss, 100, 300, 3, 0);
    const int b = Block(boss, 200, 300, -3, 0);
    std::vector<Bullet> sparks;
    int bounces = 0;
    // Drops sounds left from the setup, so that frame 0 is judged by its own.
    TakeSounds();
    for (int f = 0; f < 40; ++f) {
        BuildActorList(true);
        const int before = Field(F::velX, a);
        UpdateAerostone(a);
        UpdateAerostone(b);
        // A change in the first block's speed marks the bounce. Sound 25 must play on that very
        // frame and on no other.
        const bool bounced = Field(F::velX, a) != before;
        bounces += bounced;
        EXPECT_EQ(Played(TakeSounds(), 25), bounced) << f;
        const auto shots = TakeBullets();
        sparks.insert(sparks.end(), shots.begin(), shots.end());
    }
    EXPECT_EQ(bounces, 1);
    EXPECT_EQ(Field(F::velX, a), -3);
    EXPECT_EQ(Field(F::velX, b), 3);
    // Each block keeps the other's slot in commandB, which tells the partner of the last bounce.
    EXPECT_EQ(Field(E::commandB, a), b);
    EXPECT_EQ(Field(E::commandB, b), a);
    ASSERT_EQ(sparks.size(), 4u);
    EXPECT_EQ(sparks[0].sprite, 1724);
    EXPECT_EQ(sparks[0].speed, 120);
}

TEST(AerostoneTest, StillBlockAtAnEdgeSinksAndVanishesAndOrphansSinkToo) {
    StartWorld(0);
    const int boss = Spawn(EnemyKind::Laputa, 240, -400, 0, 0, 20, 0, 0);
    // x = 16 is the outermost column, so this block stands at an edge, while the other at 240 is
    // well inside. Both are still, which leaves position as the difference that decides.
    const int edge = Block(boss, 16, 300, 0, 0);
    const int inner = Block(boss, 240, 300, 0, 0);
    for (int f = 0; f < 60; ++f) {
        UpdateAerostone(edge);
        UpdateAerostone(inner);
    }
    EXPECT_TRUE(IsGone(edge));
    EXPECT_FALSE(IsGone(inner));
    // With the boss gone the inner block loses its parent and sinks within the same 60 frames that
    // it survived before.
    FreeEntity(boss);
    for (int f = 0; f < 60; ++f) UpdateAerostone(inner);
    EXPECT_TRUE(IsGone(inner));
}

TEST(AerostoneTest, ArmedBlockIsShieldedWhileMovingAndRingsEvery96StillFrames) {
    for (int difficulty : {0, 3}) {
        StartWorld(difficulty);
        const int boss = Spawn(EnemyKind::Laputa, 240, -400, 0, 0, 20, 0, 0);
        const int a = Block(boss, 240, 300, 0, 0);
        SetEntityValue(E::flags, a, Field(E::flags, a) | EnemyFlag::LinkedSource);
        // The counter goes into both the size and the speed of the ring checked below.
        SetEntityValue(E::counter, a, 20);
        std::vector<std::vector<int>> sounds;
        const auto shots = RunFrames(UpdateAerostone, a, 200, &sounds);
        EXPECT_EQ(Field(E::flags, a) & EnemyFlag::Shield, 0);
        // The first ring comes on the 96th still frame, index 95, and the next one 96 frames later
        // at 191.
        EXPECT_EQ(FireFrames(shots), (std::vector<int>{95, 191}));
        for (int f = 0; f < 200; ++f) EXPECT_EQ(Played(sounds[f], 13), f == 95 || f == 191) << f;
        const int D = difficulty + 1;
        // The division drops the remainder, so 20 / 16 is 1. That gives 2 + 4 = 6 bullets at
        // difficulty 0 and 2 + 16 = 18 at difficulty 3, with speeds of 320 and 440.
        ASSERT_EQ(static_cast<int>(shots[95].size()), 2 * (20 / 16) + 4 * D);
        EXPECT_EQ(shots[95][0].speed, 40 * D + 4 * 20 + 200);
        EXPECT_EQ(shots[95][0].sprite, 1720);
        // The slightest movement brings the shield back and sets the count of still frames to 0,
        // so a block that stops again has to wait the full 96.
        SetEntityValue(F::velY, a, 1);
        UpdateAerostone(a);
        EXPECT_NE(Field(E::flags, a) & EnemyFlag::Shield, 0);
        EXPECT_EQ(Field(E::commandC, a), 0);
    }
}

// Returns the slot kept at position k of the child list. It serves for Babyrone's two arms and
// also for the eight shells of Bossrushmode.
int Arm(int boss, int k) { return Field(E::child + k, boss); }

TEST(BabyroneTest, EntersWithTwoArmsSharingItsHitPointsAndPausesAtRest) {
    ResetWorld(1);
    const int boss = Spawn(EnemyKind::Babyrone, 240, 660, 0, -8, 0, 0, 0);
    // The update is called directly, so neither the player nor the rest of the world takes part in
    // the entry.
    for (int f = 0; f < 121; ++f) UpdateBabyrone(boss);
    EXPECT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(Field(E::layer, boss), 32);
    EXPECT_EQ(Field(F::scale, boss), 68);
    EXPECT_EQ(Field(F::angle, boss), 0);
    EXPECT_EQ(Field(F::velY, boss), 0);
    for (int k = 0; k < 2; ++k) {
        const int arm = Arm(boss, k);
        ASSERT_GT(arm, 0);
        // The two arm kinds follow each other in number, so k picks the right kind for each side.
        EXPECT_EQ(Field(F::type, arm), EntityType::Enemy + EnemyKind::ArmRight + k);
        EXPECT_EQ(Field(F::hp, arm), 32000);
        EXPECT_EQ(Field(E::hitCircles + 6, arm), 64);
        EXPECT_EQ(Field(E::layer, arm), 33);
    }
}

TEST(BabyroneTest, ArmsStandAroundTheMovedBodyOnEveryFrame) {
    ResetWorld(1);
    const int boss = Spawn(EnemyKind::Babyrone, 240, 660, 0, -8, 0, 0, 0);
    int movingFrames = 0;
    for (int f = 0; f < 700; ++f) {
        // Taken before the update, while the fields below are read after it. The arms must fit the
        // position the body has already moved to, or they would trail it by a frame.
        const int oldX = Field(F::posX, boss);
        const int oldY = Field(F::posY, boss);
        UpdateBabyrone(boss);
        TakeBullets();
        const int x = Field(F::posX, boss);
        const int y = Field(F::posY, boss);
        movingFrames += x != oldX || y != oldY;
        const int s = Field(E::commandB, boss);
        const int w = Field(E::commandC, boss);
        const int angle = Field(F::angle, boss);
        // s draws the arms in. At scale 68 the reach is 320 * 68 / 100 = 217 for s = 0 and 300 *
        // 68 / 100 = 204 for s = 20.
        const int reach = (320 - s) * Field(F::scale, boss) / 100;
        for (int k = 0; k < 2; ++k) {
            // s turns the two arms in opposite directions around the body. With w and angle at 0,
            // they stand at 448 and 64 for s = 0, and at 468 and 44 for s = 20.
            const int at = k == 0 ? w + angle + s + 448 : w + angle - s + 64;
            int dx, dy;
            PolarToXY(&dx, &dy, at, reach);
            const int arm = Arm(boss, k);
            ASSERT_EQ(Field(F::posX, arm), x + dx) << "frame " << f << " arm " << k;
            ASSERT_EQ(Field(F::posY, arm), y + dy) << "frame " << f << " arm " << k;
            EXPECT_EQ(Field(F::angle, arm), k == 0 ? angle - 3 * s : angle + 3 * s);
        }
    }
    // Guards against an empty success: the checks above would also pass for a body that never
    // moved.
    EXPECT_GT(movingFrames, 200);  // the entry, the pauses and the sweeps' drift
}

TEST(BabyroneTest, SweepsComeInMirroredPairsWithRingsFromBelow) {
    ResetWorld(2);
    const int boss = Spawn(EnemyKind::Babyrone, 240, 660, 0, -8, 0, 0, 0);
    std::vector<int> states{0};
    std::vector<int> ringFrames;
    for (int f = 0; f < 900; ++f) {
        UpdateBabyrone(boss);
        const auto shots = TakeBullets();
        const int s = Field(E::state, boss);
        if (s != states.back()) states.push_back(s);
        // A ring of 16, and on the sweep's last frame an aimed ring of 8 D.
        if (!shots.empty() && shots[0].sprite == 1620) {
            EXPECT_TRUE(shots.size() == 16u || shots.size() == 16u + 24u) << shots.size();
        }
    }
    // With six states the loop below is certain to check at least one whole pair.
    ASSERT_GE(states.size(), 6u);
    // Positions 0 and 1 are the entry and the first pause. From there the pattern repeats every
    // four entries: a sweep, a pause, its mirror image and a pause. Sweep 2 is answered by 5, and
    // sweep 3 by 4.
    for (size_t i = 2; i + 2 < states.size(); i += 4) {
        EXPECT_TRUE(states[i] == 2 || states[i] == 3);
        EXPECT_EQ(states[i + 1], 1);
        EXPECT_EQ(states[i + 2], states[i] == 2 ? 5 : 4);
    }
}

TEST(BabyroneTest, Below8000ItDrawsInAndItsFinaleStaysBelowThePlaneForABomb) {
    ResetWorld(0);
    const int boss = Spawn(EnemyKind::Babyrone, 240, 660, 0, -8, 0, 0, 0);
    for (int f = 0; f < 200; ++f) UpdateBabyrone(boss);
    // One point below the mark, so the next update has to leave the normal cycle for state 6.
    SetEntityValue(F::hp, boss, 7999);
    UpdateBabyrone(boss);
    EXPECT_EQ(Field(E::state, boss), 6);
    for (int f = 0; f < 200 && Field(E::state, boss) == 6; ++f) UpdateBabyrone(boss);
    EXPECT_EQ(Field(E::state, boss), 7);
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    // Given 40 frames and not one, as the test does not demand that the layer changes at once.
    for (int f = 0; f < 40; ++f) UpdateBabyrone(boss);
    EXPECT_LT(Field(E::layer, boss), 32);
    SetPlayerValue(PlayerField::doll, 0);
    for (int f = 0; f < 40; ++f) UpdateBabyrone(boss);
    EXPECT_EQ(Field(E::layer, boss), 32);
    // From t 65 the finale fires 8-way rings on 22 of every m = 56 frames.
    TakeBullets();
    int rings = 0;
    // The window is exactly one period long, so it holds 22 firing frames wherever in the period
    // it begins.
    for (int f = 0; f < 56; ++f) {
        UpdateBabyrone(boss);
        const auto shots = TakeBullets();
        if (!shots.empty()) {
            ++rings;
            EXPECT_EQ(shots.size(), 8u);
        }
    }
    EXPECT_EQ(rings, 22);
}

// Runs the boss's own update alone, so its shells are placed by it but never act for themselves.
// The tests have to check or undo what the boss writes into them.
int SettledBossrushmode(int difficulty) {
    ResetWorld(difficulty);
    const int boss = Spawn(EnemyKind::Bossrushmode, 240, 660, 0, -8, 0, 0, 0);
    for (int f = 0; f < 300 && Field(E::state, boss) == 0; ++f) UpdateBossrushmode(boss);
    return boss;
}

TEST(BossrushmodeTest, RisesBrakesAndSpinsItsRingOfEightShells) {
    const int boss = SettledBossrushmode(1);
    ASSERT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(Field(E::layer, boss), 36);
    EXPECT_EQ(Field(F::scale, boss), 80);
    EXPECT_EQ(Field(F::velY, boss), 0);
    EXPECT_LT(Field(F::posY, boss), 320);
    for (int j = 0; j < 8; ++j) {
        const int shell = Arm(boss, j);
        ASSERT_GT(shell, 0);
        EXPECT_EQ(Field(F::type, shell), EntityType::Enemy + EnemyKind::Guardshell);
        const int dx = Field(F::posX, shell) - Field(F::posX, boss);
        const int dy = Field(F::posY, shell) - Field(F::posY, boss);
        // The target is 96 * 96 = 9216. One pixel more or less changes the square by a little over
        // 190, so a tolerance of 200 allows for rounding to whole pixels.
        EXPECT_NEAR(dx * dx + dy * dy, 96 * 96, 200);
    }
}

TEST(BossrushmodeTest, ShellsFireOnTheirPeriodAndAnAimedChargeFiresTheEmitter) {
    for (int difficulty : {0, 3}) {
        const int boss = SettledBossrushmode(difficulty);
        const int D = difficulty + 1;
        const int shell = Arm(boss, 0);
        std::vector<int> told;
        int charged = -1;
        for (int f = 0; f < 120; ++f) {
            const int before = Field(E::commandC, shell);
            UpdateBossrushmode(boss);
            // The boss tells a shell to fire by raising its commandC, so a rise during the update
            // marks an order.
            if (Field(E::commandC, shell) > before) told.push_back(f);
            for (const Bullet& b : TakeBullets()) {
                // Keeps the first frame on which the charged shot appears. Later ones are counted
                // through the Tabullets.
                if (b.sprite == 1540 && charged < 0) charged = f;
            }
            // The shell's own update does not run here, so the order is cleared by hand. Otherwise
            // the next one might not show as a rise.
            SetEntityValue(E::commandC, shell, 0);
        }
        ASSERT_GE(told.size(), 2u);
        EXPECT_EQ(told[0], 0);
        // The period is 22 frames at difficulty 0 and 16 at difficulty 3.
        EXPECT_EQ(told[1], 24 - 2 * D) << "difficulty " << difficulty;
        // The player stands straight below, where the body turns to at once.
        EXPECT_EQ(charged, 64 - 8 * D) << "difficulty " << difficulty;
        // Each charged shot drops a TABULLET; the charge then builds anew.
        EXPECT_EQ(static_cast<int>(SlotsOfKind(EnemyKind::Tabullet).size()),
                  120 / (64 - 8 * D + 1));
    }
}

TEST(BossrushmodeTest, WithEveryShellLostItSinksAwayWithoutReward) {
    const int boss = SettledBossrushmode(0);
    // Freeing the shells directly leaves their slots in the boss's child list, so it has to notice
    // for itself that they are gone.
    for (int j = 0; j < 8; ++j) FreeEntity(Arm(boss, j));
    for (int f = 0; f < 60 && !IsGone(boss); ++f) UpdateBossrushmode(boss);
    EXPECT_TRUE(IsGone(boss));
}

}  // namespace
