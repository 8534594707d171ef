// The rules the bosses share: time over, the overtime drain, shields, the
// escalation counter, the Bomb form and hit-point floors.

#include <gtest/gtest.h>

#include "core/dolls/dolls.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "enemies/boss_rules.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;

TEST(BossRulesTest, TimeOverIsExactlyOneFrameLeft) {
    ResetWorld(0);
    // Zero must read as not over: a check written as "at most 1" would fail the first case.
    const struct {
        int timeLeft;
        bool over;
    } cases[] = {{0, false}, {1, true}, {2, false}, {5940, false}};
    for (const auto& c : cases) {
        SetGameValue(GameField::timeLeft, c.timeLeft);
        EXPECT_EQ(IsTimeOver(), c.over) << c.timeLeft;
    }
}

// The cases straddle the limit: 1799 leaves the 5000 hit points alone, 1800 takes 100. At 4000 the
// loss is still 100, so one call drains a flat amount however long the overtime has run.
TEST(BossRulesTest, OvertimeDrainNeedsALivePlayerAnd1800Frames) {
    const struct {
        bool player;
        int overtime, hpAfter;
    } cases[] = {{true, 1799, 5000}, {true, 1800, 4900}, {true, 4000, 4900}, {false, 4000, 5000}};
    for (const auto& c : cases) {
        // Rebuilding the world puts back the player that a case may have removed.
        ResetWorld(0);
        if (!c.player) RemovePlayer();
        const int boss = Spawn(EnemyKind::Avalone, 240, 120, 0, 0, 40, 0, 0);
        SetEntityValue(F::hp, boss, 5000);
        SetGameValue(GameField::overtime, c.overtime);
        ApplyOvertimeDrain(boss);
        EXPECT_EQ(Field(F::hp, boss), c.hpAfter) << c.player << " " << c.overtime;
        EXPECT_EQ(Field(F::flash, boss), 0);  // direct: no flash
        EXPECT_EQ(GetGameValue(GameField::score), 0);
    }
}

TEST(BossRulesTest, ShieldsEscalationBombFormAndFloors) {
    ResetWorld(0);
    const int boss = Spawn(EnemyKind::Azteca, 240, 120, 0, 0, 40, 0, 0);
    // Cleared before it is set, so both directions are checked whatever flags the spawn gave.
    SetShield(boss, false);
    EXPECT_EQ(Field(EnemyField::flags, boss) & EnemyFlag::Shield, 0);
    SetShield(boss, true);
    EXPECT_NE(Field(EnemyField::flags, boss) & EnemyFlag::Shield, 0);

    // The return value is the count after the step, so a fresh boss gives 1 first.
    EXPECT_EQ(Escalate(boss), 1);
    EXPECT_EQ(Escalate(boss), 2);
    EXPECT_EQ(Field(EnemyField::counter, boss), 2);

    EXPECT_FALSE(IsPlayerBombForm());
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    EXPECT_TRUE(IsPlayerBombForm());
    // The doll was Bomb a moment ago; without a player the answer must still be no.
    RemovePlayer();
    EXPECT_FALSE(IsPlayerBombForm());

    // One point under the floor is lifted to 60000, while 70000 stays as it is.
    SetEntityValue(F::hp, boss, 59999);
    HoldHpFloor(boss, 60000);
    EXPECT_EQ(Field(F::hp, boss), 60000);
    SetEntityValue(F::hp, boss, 70000);
    HoldHpFloor(boss, 60000);
    EXPECT_EQ(Field(F::hp, boss), 70000);
}

}  // namespace
