// AVALONE's states, its branches when an arm is lost, its fire per
// difficulty and the time-over cross; REDALERT's warning panels.

#include <gtest/gtest.h>

#include <vector>

#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/actors.h"
#include "core/stage/game_rules.h"
#include "core/stage/stage_script.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "enemies/behaviours.h"
#include "foundation/draw_list.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Slot of arm k, 0 for the right and 1 for the left. The tests free this slot to stand for an arm
// shot off.
int Arm(int boss, int k) { return Field(E::child + k, boss); }

// AVALONE spawned as the script spawns it, run to the end of its entry.
int SettledAvalone(int difficulty) {
    // The 671 updates are exact: the last one enters state 1 with its time at 0, and the tests
    // count their frames from there.
    ResetWorld(difficulty);
    const int boss = Spawn(EnemyKind::Avalone, 240, 760, 0, -1, 0, 0, 0);
    for (int f = 0; f < 671; ++f) UpdateAvalone(boss);
    return boss;
}

// The states the boss passes through in `frames` frames, in order.
std::vector<int> StatesOver(int boss, int frames, const std::vector<int>& stopAt = {}) {
    // The list opens with the state at the call and grows only on a change, so a state held for
    // many frames appears once. Bullets are taken and dropped on the way.
    std::vector<int> states{Field(E::state, boss)};
    for (int f = 0; f < frames; ++f) {
        UpdateAvalone(boss);
        TakeBullets();
        const int s = Field(E::state, boss);
        if (s != states.back()) states.push_back(s);
        for (int stop : stopAt) {
            // A stop counts only after a first change, so a boss that already stands in a stop
            // state is still run on. From state 13 with a stop at 14 the result is 13, 14.
            if (s == stop && states.size() > 1) return states;
        }
    }
    return states;
}

// The state is looked at before the update, so a boss already there gives 0 and is not moved. The
// result is the number of updates made, or -1 when the limit runs out.
int RunToState(int boss, int state, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (Field(E::state, boss) == state) return f;
        UpdateAvalone(boss);
        TakeBullets();
    }
    return -1;
}

TEST(AvaloneTest, EntersFromBelowAndSettlesWithItsArms) {
    const int boss = SettledAvalone(1);
    EXPECT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(Field(E::stateTime, boss), 0);
    EXPECT_EQ(Field(F::posX, boss), 240);
    EXPECT_EQ(Field(F::posY, boss), 120);
    EXPECT_EQ(Field(F::angle, boss), 0);
    EXPECT_EQ(Field(E::layer, boss), 32);
    EXPECT_EQ(Field(E::commandE, boss), 768);  // the aim, straight down
    for (int k = 0; k < 2; ++k) {
        const int arm = Arm(boss, k);
        ASSERT_GT(arm, 0);
        // Adding k works because the left arm's kind directly follows the right arm's.
        EXPECT_EQ(Field(F::type, arm), EntityType::Enemy + EnemyKind::ArmRight + k);
        EXPECT_EQ(Field(E::parent, arm), boss);
        EXPECT_EQ(Field(E::paramA, arm), k);
        EXPECT_EQ(Field(E::hitCircles + 6, arm), 64);  // circle 2's radius
        EXPECT_EQ(Field(E::layer, arm), 32);
        // Each arm sits on a circle round the boss at 240, 120. With commandB at 0 and a scale of
        // 100 the radius would be 320.
        const int r = (320 - Field(E::commandB, boss)) * Field(F::scale, boss) / 100;
        const int dx = Field(F::posX, arm) - 240;
        const int dy = Field(F::posY, arm) - 120;
        // Squares are compared to avoid a root. Being one unit off in r changes its square by 2r +
        // 1, so this tolerance allows about one unit of rounding.
        EXPECT_NEAR(dx * dx + dy * dy, r * r, 2 * r + 2) << k;
    }
}

TEST(AvaloneTest, AlternatesSweepAndWallsWhileBothArmsLive) {
    const int boss = SettledAvalone(0);
    // The sweep lasts 241 frames and the walls 421. Two rounds make 1324 frames, which end just as
    // the third sweep begins, and the shield checks below start from that frame.
    EXPECT_EQ(StatesOver(boss, 241 + 421 + 241 + 421), (std::vector<int>{1, 2, 1, 2, 1}));
    EXPECT_GT(Arm(boss, 0), 0);
    // The arms are shielded during the sweep's first 128 frames only.
    StatesOver(boss, 10);
    EXPECT_NE(Field(E::flags, Arm(boss, 0)) & EnemyFlag::Shield, 0);
    // 10 + 130 = 140 frames into the sweep: past the 128 shielded ones, yet short of its end at
    // 241.
    StatesOver(boss, 130);
    EXPECT_EQ(Field(E::flags, Arm(boss, 0)) & EnemyFlag::Shield, 0);
}

TEST(AvaloneTest, LosingTheRightArmLeadsThroughTheShatterToTheFinalState) {
    const int boss = SettledAvalone(1);
    const int left = Arm(boss, 1);
    // Freeing the slot is enough: the boss notices on its next update that the arm is gone.
    FreeEntity(Arm(boss, 0));
    UpdateAvalone(boss);
    EXPECT_EQ(Field(E::state, boss), 13);
    EXPECT_EQ(Field(F::velX, boss), 10);
    UpdateAvalone(boss);  // state 13's first frame shatters the body's shield
    EXPECT_EQ(Field(E::flags, boss) & EnemyFlag::Shield, 0);
    const int leftX = Field(F::posX, left);
    EXPECT_EQ(StatesOver(boss, 400, {14}), (std::vector<int>{13, 14}));
    EXPECT_NE(Field(F::posX, left), leftX);  // the left arm is still placed
    // StatesOver returned right after the update that entered state 14, so this update is the
    // first one spent in it.
    UpdateAvalone(boss);  // the final state escalates on its first frame
    EXPECT_EQ(Field(E::counter, boss), 1);
}

TEST(AvaloneTest, LosingTheLeftArmLeadsThroughState12IntoTheDashCycle) {
    const int boss = SettledAvalone(2);
    // The arm is lost during the walls here, while the test above loses one during the sweep.
    RunToState(boss, 2, 400);
    FreeEntity(Arm(boss, 1));
    UpdateAvalone(boss);
    EXPECT_EQ(Field(E::state, boss), 12);
    EXPECT_EQ(Field(F::velX, boss), -10);
    UpdateAvalone(boss);
    EXPECT_EQ(Field(E::flags, Arm(boss, 0)) & EnemyFlag::Shield, 0);
    EXPECT_EQ(StatesOver(boss, 3000, {4}), (std::vector<int>{12, 3, 4}));
    const std::vector<int> cycle = StatesOver(boss, 4000);
    ASSERT_GE(cycle.size(), 10u);
    // States 3 to 11 form a loop. The list starts at 4, so ten entries cover one full round and
    // the step back into 4; later rounds are not compared.
    EXPECT_EQ(std::vector<int>(cycle.begin(), cycle.begin() + 10),
              (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 3, 4}));
    // The right arm lost in the cycle still ends in states 13 and 14.
    RunToState(boss, 6, 2000);
    FreeEntity(Arm(boss, 0));
    EXPECT_EQ(StatesOver(boss, 600, {14}), (std::vector<int>{6, 13, 14}));
}

TEST(AvaloneTest, WallsComeEvery4FramesAtDifficulty0AndEvery2AtDifficulty3) {
    const struct {
        int difficulty, speed;
        std::vector<int> frames;
    } cases[] = {{0, 480, {192, 196, 200}}, {3, 240, {192, 194, 196, 198, 200, 202}}};
    for (const auto& c : cases) {
        const int boss = SettledAvalone(c.difficulty);
        RunToState(boss, 2, 400);
        const auto shots = RunFrames(UpdateAvalone, boss, 210);
        std::vector<int> walls;
        // Starting at 160 leaves out whatever state 2 fires earlier; from here on, any frame with
        // bullets must be a wall of 16.
        for (int t = 160; t < 210; ++t) {
            if (shots[t].empty()) continue;
            walls.push_back(t);
            EXPECT_EQ(shots[t].size(), 16u);
            EXPECT_EQ(shots[t][0].sprite, 1624);
            EXPECT_EQ(shots[t][0].speed, c.speed);
        }
        EXPECT_EQ(walls, c.frames) << "difficulty " << c.difficulty;
    }
}

TEST(AvaloneTest, FinalStateFiresItsTwinGunAndCrossesOnlyAboveDifficulty0) {
    const struct {
        int difficulty;
        bool crosses;
    } cases[] = {{0, false}, {1, true}, {3, true}};
    for (const auto& c : cases) {
        const int boss = SettledAvalone(c.difficulty);
        FreeEntity(Arm(boss, 0));
        RunToState(boss, 14, 400);
        const auto shots = RunFrames(UpdateAvalone, boss, 200);
        const int D = c.difficulty + 1;
        ASSERT_EQ(shots[12].size(), 8u);  // two streams of 4
        EXPECT_EQ(shots[12][0].sprite, 1624);
        // Difficulty 0 gives D = 1 and a speed of 160 + 32 + 320 = 512; difficulty 3 gives D = 4
        // and 992.
        EXPECT_EQ(shots[12][0].speed, 160 * D + 32 * 1 + 320);
        int crosses = 0;
        for (const auto& frame : shots) {
            for (const Bullet& b : frame) crosses += b.sprite == 1584;
        }
        EXPECT_EQ(crosses > 0, c.crosses) << "difficulty " << c.difficulty;
        // The number of volleys is left open, but their bullets have to come in whole groups of
        // eight.
        if (c.crosses) EXPECT_EQ(crosses % 8, 0);
    }
}

TEST(AvaloneTest, TimeOverAddsItsCrossEveryFrameAndOvertimeDrains) {
    const int boss = SettledAvalone(0);
    SetGameValue(GameField::timeLeft, 1);
    const auto shots = RunFrames(UpdateAvalone, boss, 20);
    for (int f = 0; f < 20; ++f) {
        // Exactly four means that the cross is all that is fired in these first frames of the
        // sweep.
        ASSERT_EQ(shots[f].size(), 4u) << f;
        EXPECT_EQ(shots[f][0].sprite, 1680);
        EXPECT_EQ(shots[f][0].speed, 2400);
    }
    const int hp = Field(F::hp, boss);
    SetGameValue(GameField::overtime, 1800);
    RunFrames(UpdateAvalone, boss, 3);
    // Three frames cost 300 hit points, 100 a frame. With the player removed the same three frames
    // cost nothing.
    EXPECT_EQ(Field(F::hp, boss), hp - 300);
    RemovePlayer();
    RunFrames(UpdateAvalone, boss, 3);
    EXPECT_EQ(Field(F::hp, boss), hp - 300);
}

TEST(AvaloneTest, ItsDeathEndsTheAreaThroughBossDownAndCleared) {
    ResetWorld(1);
    ResetDrawList();
    SetGameValue(GameField::areaState, AreaState::Playing);
    // The area scripts lie one behind another, so the word before area 1's start is the last of
    // area 0.
    const int end = GetAreaScriptStart(1) - 1;  // area 0's End
    ASSERT_EQ(StageScript[end], ScriptOp::End);
    // With the script parked on End nothing more is spawned, and the area's end depends on the
    // boss alone.
    SetGameValue(GameField::scriptPc, end);
    const int boss = Spawn(EnemyKind::Avalone, 240, 760, 0, -1, 0, 0, 0);
    const int arm = Arm(boss, 0);
    // Actors run before the stage, so the stage sees a boss's death in the same frame. The draw
    // list is emptied each time because nothing here draws it.
    auto frame = [] {
        UpdateActors();
        UpdateStage();
        ResetDrawList();
    };
    for (int f = 0; f < 700; ++f) frame();
    EXPECT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Playing);
    SetEntityValue(F::hp, boss, 0);
    frame();
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::BossDown);
    EXPECT_GT(GetGameValue(GameField::score), 0);
    int frames = 1;
    // The limit of 1000 keeps a stage that never clears from hanging the test.
    while (GetGameValue(GameField::areaState) == AreaState::BossDown && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Cleared);
    EXPECT_EQ(frames, 480);  // the death frame counts as the first
    EXPECT_NE(Field(F::type, arm), EntityType::Enemy + EnemyKind::ArmRight);  // died with it
}

// The pool is indexed by field first and slot second. Only effects still in the pool are counted,
// so a faded-out panel would be missed.
int CountFadeEffects(int sprite) {
    int n = 0;
    for (int i = 0; i < kEffectSlots; ++i) {
        n += EffectPool[EffectField::effectType][i] == EffectType::Fade &&
             EffectPool[EffectField::sprite][i] == sprite;
    }
    return n;
}

TEST(RedalertTest, OnePanelAFrameUntilItsTimeIsUp) {
    ResetWorld(0);
    const int slot = Spawn(EnemyKind::Redalert, 0, 0, 0, 0, 128, 0, 0);
    int frames = 0;
    while (!IsGone(slot) && frames < 400) {
        UpdateRedalert(slot);
        ++frames;
    }
    EXPECT_EQ(frames, 130);  // removed once the age read passes 128
    // As many panels as frames, so the frame that removes the warning adds its panel too.
    EXPECT_EQ(CountFadeEffects(108), 130);
}

}  // namespace
