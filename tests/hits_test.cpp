/*
 * Checks how enemies are hit, damaged, touched, targeted and removed, on a fresh game state for
 * each test. Most tests spawn enemies, build the actor list and then call one routine with an
 * index into that list. They read the result back from the entity, player and game fields. Hit
 * tests, damage and homing work through the list, so Listed has to run after the spawning and
 * before them, while contact and destruction take the enemy's slot. Spawned enemies, target locks
 * and popups are shared state, which is cleared where a leftover could change a result.
 */
#include "core/enemy/enemy_damage.h"

#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_types.h"
#include "core/world/effects.h"
#include "core/world/world.h"
#include "foundation/replay.h"
#include "foundation/text.h"
#include "tests/enemy_support.h"

namespace {

using EnemyTest::Field;
using EnemyTest::PutPlayer;
using EnemyTest::SpawnOnPlane;

// Several expected scores are multiples of Difficulty::Allemande, so another difficulty in SetUp
// changes them too.
class HitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState(Difficulty::Allemande);
        BeginReplayRecording();   // no lost dolls left from an earlier game
        // Contact and last-hit checks read the player through the current player slot, so it has
        // to be set before any test body runs.
        SetPlayerSlot(kPlayerSlot);
        ClearTargetLocks();
    }
    void TearDown() override { ClearEntities(); }

    // Gives every spawned enemy its place in ActorList and writes that place to its listIndex. An
    // enemy spawned later has no entry until this runs again.
    static int Listed() { return BuildActorList(true); }
    // Replaces the whole flag word instead of adding to it, so flags that came with the enemy's
    // kind are lost.
    static void SetFlags(int slot, int flags) { SetEntityValue(EnemyField::flags, slot, flags); }
};

TEST_F(HitsTest, BodyCircleAndTurnedExtraCircles) {
    const int wing = SpawnOnPlane(100, 100, EnemyKind::Mishwing);  // radius 12, circles at 24 and 48
    Listed();
    // HitTestEnemy wants the index in the list, not the entity slot.
    const int i = Field(EnemyField::listIndex, wing);
    // The radius itself is outside: with radius 12 a point 11 away hits and one 12 away misses.
    EXPECT_TRUE(HitTestEnemy(111, 100, 1, i, 0));
    EXPECT_FALSE(HitTestEnemy(112, 100, 1, i, 0));
    // Facing down (256), the circles lie below the centre, at 23 and 47
    // (the sine falls just short of 1).
    EXPECT_TRUE(HitTestEnemy(100, 123 + 11, 1, i, 0));
    // y 135 is 12 from both circle centres, 123 and 147, and 35 from the body, so it falls just
    // between them.
    EXPECT_FALSE(HitTestEnemy(100, 124 + 11, 1, i, 0));
    EXPECT_TRUE(HitTestEnemy(100, 147 + 11, 1, i, 0));
    EXPECT_FALSE(HitTestEnemy(100, 147 + 12, 1, i, 0));
    // An area attack widens the body only.
    EXPECT_TRUE(HitTestEnemy(130, 100, 1, i, 20));
    // y 163 is 63 from the body, beyond the widened 12 + 20 = 32, and 16 from the outer circle. It
    // would hit if the circles were widened as well.
    EXPECT_FALSE(HitTestEnemy(100, 148 + 15, 1, i, 20));
    // Turned to face right, the circles follow.
    SetEntityValue(EntityField::angle, wing, 0);
    EXPECT_FALSE(HitTestEnemy(100, 135, 1, i, 0));
    // 47 pixels from the centre is far outside the body and the inner circle, so only the outer
    // circle can give this hit.
    EXPECT_TRUE(HitTestEnemy(147, 100, 1, i, 0));
}

TEST_F(HitsTest, NoHitBelowThePlaneWhenDeadRemovedOrTooSmall) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::Mishwing);
    Listed();
    const int i = Field(EnemyField::listIndex, s);
    // Layer 32 is the lowest that can be hit, so 31 and 32 check both sides of the limit.
    SetEntityValue(EnemyField::layer, s, 31);
    EXPECT_FALSE(HitTestEnemy(100, 100, 1, i, 0));
    SetEntityValue(EnemyField::layer, s, 32);
    EXPECT_TRUE(HitTestEnemy(100, 100, 1, i, 0));
    SetEntityValue(EntityField::hp, s, 0);
    EXPECT_FALSE(HitTestEnemy(100, 100, 1, i, 0));
    SetEntityValue(EntityField::hp, s, 10);
    // Radius 4: never hit, not even inside an extra circle.
    SetEntityValue(EntityField::radius, s, 4);
    EXPECT_FALSE(HitTestEnemy(100, 100, 1, i, 0));
    EXPECT_FALSE(HitTestEnemy(100, 124, 1, i, 0));
    SetEntityValue(EntityField::radius, s, 5);
    // Radius 5 is the smallest that can be hit. The point is 24 from the body but 1 from the inner
    // circle, so the limit governs the extra circles too.
    EXPECT_TRUE(HitTestEnemy(100, 124, 1, i, 0));
    // A zero entry means that the enemy was removed after the list was built; callers may still
    // hold its index.
    ActorList[i] = 0;
    EXPECT_FALSE(HitTestEnemy(100, 100, 1, i, 0));
    // Indexes just outside the list, at either end, are answered with no hit.
    EXPECT_FALSE(HitTestEnemy(100, 100, 1, -1, 0));
    EXPECT_FALSE(HitTestEnemy(100, 100, 1, kActorListSize, 0));
}

TEST_F(HitsTest, ShieldsAndHardening) {
    const int shielded = SpawnOnPlane(100, 100, EnemyKind::HeatShell);  // 0x180: shield
    Listed();
    const int i = Field(EnemyField::listIndex, shielded);
    // The shield stops the area attack without any loss of hp, while the direct hit below still
    // takes its 50 points.
    EXPECT_FALSE(HitEnemiesInRadius(100, 100, 1, 50, 50));
    EXPECT_EQ(Field(EntityField::hp, shielded), 8000);
    EXPECT_TRUE(HitEnemies(100, 100, 1, 50));
    EXPECT_EQ(Field(EntityField::hp, shielded), 7950);

    // This also drops the shield flag, so what follows depends on hardening alone.
    SetFlags(shielded, EnemyFlag::Hardened);
    for (int weapon = 0; weapon <= 20; ++weapon) {
        const bool pierces = weapon == 6 || weapon == 7 || weapon == 11 || weapon == 13 ||
                             weapon == 14 || weapon == 16 || weapon == 17 || weapon == 18;
        // Hardening is decided by the weapon number: of 0 to 20, eight get through and the rest
        // count as misses.
        EXPECT_EQ(HitTestEnemy(100, 100, weapon, i, 0), pierces) << weapon;
    }
}

TEST_F(HitsTest, OnePointDamagesEveryEnemyItHits) {
    const int a = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    const int b = SpawnOnPlane(110, 100, EnemyKind::Spikeon);
    const int far = SpawnOnPlane(300, 100, EnemyKind::Spikeon);
    Listed();
    // The point is 5 pixels from both near enemies and 195 from the third. The search does not
    // stop at the first enemy it finds.
    EXPECT_TRUE(HitEnemies(105, 100, 1, 30));
    EXPECT_EQ(Field(EntityField::hp, a), 70);
    EXPECT_EQ(Field(EntityField::hp, b), 70);
    EXPECT_EQ(Field(EntityField::hp, far), 100);
    EXPECT_EQ(Field(EntityField::flash, a), 30);
    // Both enemies were hit by one call, and the later one in the list is the one remembered.
    EXPECT_EQ(GetPlayerValue(PlayerField::lastHitEnemy), b);
    EXPECT_EQ(GetPlayerValue(PlayerField::lastHitTimer), 120);
    // The score is paid per enemy hit, not per call or per point of damage.
    EXPECT_EQ(GetGameValue(GameField::score), 2 * Difficulty::Allemande);
    // A hit with no damage still counts as a hit.
    EXPECT_TRUE(HitEnemies(300, 100, 1, 0));
    EXPECT_EQ(Field(EntityField::hp, far), 100);
    EXPECT_FALSE(HitEnemies(400, 400, 1, 30));
}

TEST_F(HitsTest, LinkedGroupsShareTheDamage) {
    const int source = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    const int member = SpawnOnPlane(300, 300, EnemyKind::Spikeon);
    const int deadMember = SpawnOnPlane(300, 300, EnemyKind::Spikeon);
    const int otherSource = SpawnOnPlane(300, 300, EnemyKind::Spikeon);
    SetFlags(source, EnemyFlag::LinkedSource);
    SetFlags(member, EnemyFlag::LinkedMember);
    SetFlags(deadMember, EnemyFlag::LinkedMember);
    // With hp 0 and layer 0 this member could not be hit itself, yet it must still take its share
    // of the damage.
    SetEntityValue(EntityField::hp, deadMember, 0);
    SetEntityValue(EnemyField::layer, deadMember, 0);
    SetFlags(otherSource, EnemyFlag::LinkedSource);
    // Chosen above the 15 that shared damage sets, to show that a longer flash is not cut short.
    SetEntityValue(EntityField::flash, member, 20);
    Listed();
    DamageEnemy(Field(EnemyField::listIndex, source), 40);
    EXPECT_EQ(Field(EntityField::hp, source), 60);
    EXPECT_EQ(Field(EntityField::hp, member), 60);
    EXPECT_EQ(Field(EntityField::flash, member), 20);
    // The share is subtracted without stopping at zero: 0 - 40 = -40.
    EXPECT_EQ(Field(EntityField::hp, deadMember), -40);
    EXPECT_EQ(Field(EntityField::flash, deadMember), 15);
    EXPECT_EQ(Field(EntityField::hp, otherSource), 100);
    // A member passes the damage on to the other members, not to sources.
    DamageEnemy(Field(EnemyField::listIndex, member), 10);
    // The member struck takes the 10 once, from 60 to 50, and does not get it a second time as
    // part of its own group.
    EXPECT_EQ(Field(EntityField::hp, member), 50);
    EXPECT_EQ(Field(EntityField::hp, deadMember), -50);
    EXPECT_EQ(Field(EntityField::hp, source), 60);
}

TEST_F(HitsTest, UndamageableAndBossHits) {
    const int wall = SpawnOnPlane(100, 100, EnemyKind::Spikeon);
    SetEntityValue(EntityField::hp, wall, kUndamageableHp);
    const int boss = SpawnOnPlane(300, 100, EnemyKind::Avalone);
    const int small = SpawnOnPlane(300, 400, EnemyKind::Spikeon);
    Listed();
    // Hit first, so that lastHitEnemy names an enemy which the wall and the boss must both leave
    // in place.
    DamageEnemy(Field(EnemyField::listIndex, small), 1);
    DamageEnemy(Field(EnemyField::listIndex, wall), 500);
    // The hp value itself marks the enemy as undamageable, so it has to stay exactly the same for
    // the next hit.
    EXPECT_EQ(Field(EntityField::hp, wall), kUndamageableHp);
    EXPECT_EQ(Field(EntityField::flash, wall), 0);
    DamageEnemy(Field(EnemyField::listIndex, boss), 500);
    EXPECT_EQ(Field(EntityField::hp, boss), 240000 - 500);
    EXPECT_EQ(GetPlayerValue(PlayerField::lastHitEnemy), small);
    // All three hits score, even the one on the wall that did no damage.
    EXPECT_EQ(GetGameValue(GameField::score), 3 * Difficulty::Allemande);
}

TEST_F(HitsTest, ContactLosesTheDollOrTurnsItIntoABomb) {
    const int s = SpawnOnPlane(200, 200, EnemyKind::Spikeon);  // radius 40
    // 39 pixels from the centre is the last distance that touches a radius of 40.
    PutPlayer(200, 239, DollKind::Clover);
    SetEntityValue(PlayerField::invincible, kPlayerSlot, 1);
    CheckPlayerContact(s);
    EXPECT_TRUE(IsPlayerAlive());  // invincible
    SetEntityValue(PlayerField::invincible, kPlayerSlot, 0);
    SetEntityValue(PlayerField::posY, kPlayerSlot, 240);
    CheckPlayerContact(s);
    EXPECT_TRUE(IsPlayerAlive());  // 40 pixels away: outside
    SetEntityValue(PlayerField::posY, kPlayerSlot, 239);
    CheckPlayerContact(s);
    EXPECT_FALSE(IsPlayerAlive());  // gauge not full: lost
    EXPECT_EQ(GetGameValue(GameField::areaMisses), 1);

    // Puts a living player back after the loss above, so the same contact can be tried with a full
    // gauge.
    PutPlayer(200, 239, DollKind::Clover);
    SetEntityValue(PlayerField::bombGauge, kPlayerSlot, 600);
    // Any value but 0 would do; it makes the reset of the age visible.
    SetEntityValue(PlayerField::age, kPlayerSlot, 77);
    // The first loss may already have raised the count, so the later checks are relative to it.
    const int spent = GetGameValue(GameField::spentDolls);
    CheckPlayerContact(s);
    ASSERT_TRUE(IsPlayerAlive());
    EXPECT_EQ(GetPlayerValue(PlayerField::doll), DollKind::Bomb);
    EXPECT_EQ(GetPlayerValue(PlayerField::age), 0);
    EXPECT_EQ(GetGameValue(GameField::spentDolls), spent + 1);
    EXPECT_EQ(GetGameValue(GameField::areaBombAttacks), 1);
    // The old count is also the index under which the spent doll is recorded.
    EXPECT_EQ(GetMissDoll(spent), DollKind::Clover);
    // Already a bomb: nothing more.
    CheckPlayerContact(s);
    EXPECT_EQ(GetGameValue(GameField::areaBombAttacks), 1);
    EXPECT_TRUE(IsPlayerAlive());

    // A shield costs the doll even with a full gauge.
    PutPlayer(200, 239, DollKind::Clover);
    SetEntityValue(PlayerField::bombGauge, kPlayerSlot, 600);
    // Only the flag differs from the case before, where the full gauge saved the player.
    SetFlags(s, EnemyFlag::Shield);
    CheckPlayerContact(s);
    EXPECT_FALSE(IsPlayerAlive());
}

TEST_F(HitsTest, ContactNeedsARadiusAndThePlayPlaneAndCountsExtraCircles) {
    const int wing = SpawnOnPlane(200, 200, EnemyKind::Mishwing);
    // 48 from the body's centre, the player is out of reach of the body with its radius of 12 and
    // of the inner circle.
    PutPlayer(200, 248);  // inside circle 1 only
    SetEntityValue(EnemyField::layer, wing, 31);
    CheckPlayerContact(wing);
    EXPECT_TRUE(IsPlayerAlive());
    SetEntityValue(EnemyField::layer, wing, 40);
    CheckPlayerContact(wing);
    EXPECT_FALSE(IsPlayerAlive());
    PutPlayer(200, 200);
    // The player stands on the enemy's very centre, and even there a zero radius rules out
    // contact.
    SetEntityValue(EntityField::radius, wing, 0);
    CheckPlayerContact(wing);
    EXPECT_TRUE(IsPlayerAlive());
}

TEST_F(HitsTest, HomingPicksTheNearestAndLocksCloseOnes) {
    const int nearSlot = SpawnOnPlane(100, 120, EnemyKind::Spikeon);  // 20 away
    const int mid = SpawnOnPlane(100, 160, EnemyKind::Spikeon);       // 60 away
    // At 1 pixel this is the closest enemy of all, so it would win if its layer were ignored.
    const int below = SpawnEnemy(100, 101, EnemyKind::Spikeon);       // layer 0
    // Above the top edge of the field; it must not be offered even when nothing else is left.
    const int offField = SpawnOnPlane(100, -17, EnemyKind::Spikeon);
    (void)below;
    (void)offField;
    EXPECT_EQ(FindHomingTarget(100, 100), 0);  // nothing listed yet
    Listed();
    EXPECT_EQ(FindHomingTarget(100, 100), nearSlot);
    // A close target is locked as it is chosen, so the next search passes it over and picks
    // another enemy.
    EXPECT_EQ(TargetLock[Field(EnemyField::listIndex, nearSlot)], 1);
    EXPECT_EQ(FindHomingTarget(100, 100), mid);  // the near one is locked now
    // 60 pixels is too far for a lock, so this target could be given out again.
    EXPECT_EQ(TargetLock[Field(EnemyField::listIndex, mid)], 0);
    ClearTargetLocks();
    EXPECT_EQ(FindHomingTarget(100, 100), nearSlot);
    // A lock taken on the way stays even when a closer enemy wins the call.
    ClearTargetLocks();
    EXPECT_EQ(FindHomingTarget(100, 150), mid);
    EXPECT_EQ(TargetLock[Field(EnemyField::listIndex, nearSlot)], 1);
    // From (100, 150) the near enemy is 30 away and the other 10. Both are close enough to lock,
    // though only the closer one is returned.
    EXPECT_EQ(TargetLock[Field(EnemyField::listIndex, mid)], 1);
    // Both candidates are now locked and the other two are ruled out, so 0 reports that there is
    // no target.
    EXPECT_EQ(FindHomingTarget(100, 150), 0);
}

TEST_F(HitsTest, KillAllSparesBossesAndControllers) {
    const int small = SpawnEnemy(10, 10, EnemyKind::Spikeon);
    const int boss = SpawnEnemy(10, 10, EnemyKind::Avalone);
    const int controller = SpawnEnemy(10, 10, EnemyKind::Generator);
    const int wreck = SpawnEnemy(10, 10, EnemyKind::Goliathe);
    // Live enemies have a type of 0x4000 plus their kind. The extra 0x800 sets this one apart, yet
    // it must still be marked as killed.
    SetEntityValue(EntityField::type, wreck, 0x4800 + EnemyKind::Goliathe);
    KillAllEnemies();
    EXPECT_EQ(Field(EntityField::hp, small), 0);
    EXPECT_EQ(Field(EnemyField::forcedKills, small), 1);
    EXPECT_EQ(Field(EntityField::hp, boss), 240000);
    EXPECT_EQ(Field(EntityField::hp, controller), kIndestructibleHp);
    EXPECT_EQ(Field(EnemyField::forcedKills, wreck), 1);
    // The sweep runs over entities, and the one that holds the game state must come through with
    // its type intact.
    EXPECT_EQ(GetGameValue(GameField::type), EntityType::GameState);
}

TEST_F(HitsTest, DestroyRemovesTheEnemyWithItsParts) {
    const int parent = SpawnEnemy(100, 100, EnemyKind::Goliathe);
    int parts[4];
    // Fills part slots 0 to 3, so a removal that stopped after the first part would be noticed.
    for (int k = 0; k < 4; ++k) parts[k] = SpawnEnemyPart(0, 0, EnemyKind::Spikeon, parent, k);
    // A part of a part: destruction has to follow the links down more than one level.
    const int grandchild = SpawnEnemyPart(0, 0, EnemyKind::Shellion, parts[2], 0);
    const int stranger = SpawnEnemy(0, 0, EnemyKind::Spikeon);
    SetGameValue(GameField::bossBar, 300);
    Listed();
    // Saved now, because the entity's fields cannot be relied on once it is destroyed.
    const int parentIndex = Field(EnemyField::listIndex, parent);
    DestroyEnemy(parent);
    EXPECT_EQ(Field(EntityField::type, parent), 0);
    for (int p : parts) EXPECT_EQ(Field(EntityField::type, p), 0);
    EXPECT_EQ(Field(EntityField::type, grandchild), 0);
    // 0x4001 is a live SPIKEON, unlinked to the parent and therefore untouched.
    EXPECT_EQ(Field(EntityField::type, stranger), 0x4001);
    EXPECT_EQ(ActorList[parentIndex], 0);
    EXPECT_EQ(GetGameValue(GameField::bossPlate), 0);  // GOLIATHE has a boss bar
    EXPECT_EQ(GetGameValue(GameField::bossBar), 0);
    // Destroying a freed slot or slot 0 must do nothing, so callers need not check first; the game
    // state's type proves that it was left alone.
    DestroyEnemy(parent);  // no longer an enemy: nothing
    DestroyEnemy(0);
    EXPECT_EQ(GetGameValue(GameField::type), EntityType::GameState);
}

TEST_F(HitsTest, DestroyKeepsThePartsOfAKeeperAndSurvivesPartsThatNameEachOther) {
    const int keeper = SpawnEnemy(100, 100, EnemyKind::Endlosschraube);  // keeps parts
    const int part = SpawnEnemyPart(0, 0, EnemyKind::Spikeon, keeper, 0);
    // Some kinds leave their parts alive; the part must keep its type although its parent is gone.
    DestroyEnemy(keeper);
    EXPECT_EQ(Field(EntityField::type, part), 0x4001);

    const int a = SpawnEnemy(0, 0, EnemyKind::Spikeon);
    const int b = SpawnEnemyPart(0, 0, EnemyKind::Spikeon, a, 0);
    // These three writes close a circle: a is the parent of b and also its child. Destruction has
    // to end although each link leads back to the other.
    SetEntityValue(EnemyField::child, b, a);
    SetEntityValue(EnemyField::childType, b, 0x4001);
    SetEntityValue(EnemyField::parent, a, b);
    DestroyEnemy(a);
    EXPECT_EQ(Field(EntityField::type, a), 0);
    EXPECT_EQ(Field(EntityField::type, b), 0);
}

TEST_F(HitsTest, AnEnemyDestroyedOnItsFirstFrameClearsListEntryZero) {
    const int first = SpawnEnemy(0, 0, EnemyKind::Spikeon);
    Listed();
    ASSERT_EQ(ActorList[0], first);
    // Spawned after the list was built, so it has no entry of its own.
    const int fresh = SpawnEnemy(0, 0, EnemyKind::Spikeon);
    DestroyEnemy(fresh);
    EXPECT_EQ(ActorList[0], 0);
    EXPECT_EQ(Field(EntityField::type, first), 0x4001);
}

TEST_F(HitsTest, ExtendTimeOnlyWhileALimitRuns) {
    struct Case {
        int left, frames, expected;
        bool popup;
    };
    // The first case is capped: 5500 + 600 = 6100 becomes 5940. A limit counts as running only
    // from 2 frames up, so 1 and 0 stay as they are and show no popup.
    const Case cases[] = {{5500, 600, 5940, true}, {100, 600, 700, true}, {2, 1, 3, true},
                          {1, 600, 1, false},      {0, 600, 0, false}};
    for (const Case& c : cases) {
        // A popup from the case before would otherwise still be counting down.
        ClearPopups();
        SetGameValue(GameField::timeLeft, c.left);
        ExtendTime(c.frames);
        EXPECT_EQ(GetGameValue(GameField::timeLeft), c.expected) << c.left;
        EXPECT_EQ(GetPopupTimer(PopupMessage::TimeExtend) > 0, c.popup) << c.left;
    }
}

TEST_F(HitsTest, ShatterShieldClearsTheFlagWithAPopup) {
    const int s = SpawnOnPlane(100, 100, EnemyKind::HeatShell);
    ClearPopups();
    ShatterShield(s);
    // The enemy starts with 0x180; only the shield bit 0x80 goes and 0x100 stays.
    EXPECT_EQ(Field(EnemyField::flags, s), 0x100);
    EXPECT_EQ(GetPopupTimer(PopupMessage::EnemyShieldShattered), 60);
}

TEST_F(HitsTest, ExplosionTakesItsEffectsDraws) {
    // An explosion must use as many random draws as its two bursts together, because one draw more
    // or less would shift every random value after it.
    const int draws = EnemyTest::CountRandomDraws([] { SpawnExplosion(100, 100); });
    const int bursts = EnemyTest::CountRandomDraws([] {
        SpawnAnimBurst(100, 100, 56, 16, 800, 512);
        SpawnSparkBurst(100, 100, 56, 32, 800, 32);
    });
    // Rules out an empty agreement, in which neither side draws anything.
    EXPECT_GT(draws, 0);
    EXPECT_EQ(draws, bursts);
}

}  // namespace
