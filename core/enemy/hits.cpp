/*
 * Decides what touches an enemy and what follows from it: weapon hits, damage, contact with the
 * player, homing targets and removal. Weapon hits work on positions in ActorList, which must be
 * freshly built, while contact and removal take entity slots. Damage only lowers hp and starts the
 * flash; the death itself happens when the enemy's status update finds hp below 1. DestroyEnemy,
 * by contrast, frees the slot at once, without explosion or reward.
 */
#include "core/enemy/enemy_damage.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/effects.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "foundation/text.h"

// Runs parallel to ActorList: the index is a list position, not a slot, so a lock is meaningful
// only while the list keeps its order.
int32_t TargetLock[kActorListSize];

namespace {

constexpr int kTimeLimitCap = 5940;

// With several bits in flag, one of them being set is enough.
bool HasFlag(int slot, int flag) { return (GetEntityValue(EnemyField::flags, slot) & flag) != 0; }

// Gives 0, meaning no enemy, for an index out of range and for an entry that DestroyEnemy has
// blanked.
int ListedSlot(int listIndex) {
    if (listIndex < 0 || listIndex >= kActorListSize) return 0;
    return ActorList[listIndex];
}

// The weapons that get through a hardened enemy.
bool PiercesHardened(int weapon) {
    switch (weapon) {
    case 6: case 7: case 11: case 13: case 14: case 16: case 17: case 18:
        return true;
    default:
        return false;
    }
}

// True when (x, y) lies inside one of the enemy's extra hit circles, which
// turn with its facing.
bool IsInsideExtraCircle(int slot, int x, int y) {
    const int ex = GetEntityValue(EntityField::posX, slot);
    const int ey = GetEntityValue(EntityField::posY, slot);
    const int facing = GetEntityValue(EntityField::angle, slot);
    for (int k = 0; k < kEnemyHitCircles; ++k) {
        // Each circle takes three fields: radius, angle and distance from the enemy's centre.
        // Circle 1 therefore starts at hitCircles + 3. A radius of 0 marks an unused circle.
        const int base = EnemyField::hitCircles + 3 * k;
        const int r = GetEntityValue(base, slot);
        if (r <= 0) continue;
        int dx = 0;
        int dy = 0;
        // Adding the facing makes the circle swing around the centre as the enemy turns.
        PolarToXY(&dx, &dy, GetEntityValue(base + 1, slot) + facing, GetEntityValue(base + 2, slot));
        if (DistSq(x, y, ex + dx, ey + dy) < r * r) return true;
    }
    return false;
}

bool IsInsideBody(int slot, int x, int y, int radius) {
    return DistSq(x, y, GetEntityValue(EntityField::posX, slot), GetEntityValue(EntityField::posY, slot)) <
           radius * radius;
}

// Does not stop at the first hit, so one shot can damage several overlapping enemies. A damage of
// 0 only tests for a hit.
bool HitListed(int x, int y, int weapon, int damage, int extraRadius) {
    const int n = BuildActorList(false);
    bool hit = false;
    for (int i = 0; i < n; ++i) {
        if (!HitTestEnemy(x, y, weapon, i, extraRadius)) continue;
        hit = true;
        if (damage > 0) DamageEnemy(i, damage);
    }
    return hit;
}

}  // namespace

bool HitTestEnemy(int x, int y, int weapon, int listIndex, int extraRadius) {
    const int s = ListedSlot(listIndex);
    // A shield stops only hits with an extra radius; a direct hit, where it is 0, goes on to the
    // tests below.
    if (extraRadius > 0 && HasFlag(s, EnemyFlag::Shield)) return false;
    if (s == 0 || GetEntityValue(EnemyField::layer, s) < kPlayPlaneLayer ||
        GetEntityValue(EntityField::hp, s) < 1)
        return false;
    if (HasFlag(s, EnemyFlag::Hardened) && !PiercesHardened(weapon)) return false;
    const int radius = GetEntityValue(EntityField::radius, s);
    // A body radius below 5 rules out hits altogether, even through the extra circles.
    if (radius < 5) return false;
    // The extra radius widens the body only: a body of 20 with 30 extra is hit inside 50, while
    // the extra circles keep their size.
    return IsInsideBody(s, x, y, radius + extraRadius) || IsInsideExtraCircle(s, x, y);
}

bool HitEnemies(int x, int y, int weapon, int damage) {
    return HitListed(x, y, weapon, damage, 0);
}

bool HitEnemiesInRadius(int x, int y, int weapon, int damage, int radius) {
    return HitListed(x, y, weapon, damage, radius);
}

// Takes a list position, not a slot. hp may fall below 0, as it is not clamped here.
void DamageEnemy(int listIndex, int damage) {
    const int s = ListedSlot(listIndex);
    if (s > 0 && GetEntityValue(EntityField::hp, s) < kUndamageableHp) {
        AddEntityValue(EntityField::hp, s, -damage);
        SetEntityValue(EntityField::flash, s, 30);
        // Enemies with a boss bar are not recorded as the last one hit.
        if (!HasFlag(s, EnemyFlag::BossBar)) {
            SetPlayerValue(PlayerField::lastHitEnemy, s);
            SetPlayerValue(PlayerField::lastHitTimer, 120);
        }
        // Damage to a linked enemy is passed on in full to every other listed LinkedMember. A
        // blast of 10 that hits two members directly can thus cost each of them 20. An enemy that
        // is only a LinkedSource passes damage on but receives none this way.
        if (HasFlag(s, EnemyFlag::LinkedMember | EnemyFlag::LinkedSource)) {
            const int n = BuildActorList(false);
            for (int i = 0; i < n; ++i) {
                const int m = ActorList[i];
                if (i == listIndex || !HasFlag(m, EnemyFlag::LinkedMember)) continue;
                AddEntityValue(EntityField::hp, m, -damage);
                // Members get a shorter flash than the enemy struck, and a longer one already
                // running is not cut back.
                if (GetEntityValue(EntityField::flash, m) < 15) SetEntityValue(EntityField::flash, m, 15);
            }
        }
    }
    // Scored on every call, even when the enemy's hp is too high to be damaged.
    AddGameValue(GameField::score, GetGameValue(GameField::difficulty));
}

// Ends in one of three ways: nothing happens, the player is lost, or the doll becomes a bomb. A
// player who is already a bomb passes through unharmed.
void CheckPlayerContact(int slot) {
    const int radius = GetEntityValue(EntityField::radius, slot);
    if (radius <= 0 || !IsPlayerAlive() || GetEntityValue(EnemyField::layer, slot) < kPlayPlaneLayer ||
        GetPlayerValue(PlayerField::invincible) > 0)
        return;
    const int px = GetPlayerValue(PlayerField::posX);
    const int py = GetPlayerValue(PlayerField::posY);
    if (!IsInsideBody(slot, px, py, radius) && !IsInsideExtraCircle(slot, px, py)) return;
    const int doll = GetPlayerValue(PlayerField::doll);
    if (doll == DollKind::Bomb) return;

    SpawnSparkBurst(px, py, 56, 64, 600, 40);
    // A shielded enemy costs the player even with a full gauge.
    if (GetPlayerValue(PlayerField::bombGauge) < GetPlayerValue(PlayerField::bombGaugeMax) ||
        HasFlag(slot, EnemyFlag::Shield)) {
        PlaySe(7);
        LosePlayer();
        return;
    }
    // A full bomb gauge turns the doll into a bomb instead.
    PlayVoiceOverlap(GetDollValue(DollColumn::voiceBase, doll) + 2);
    // The count before the increment is the index for this doll, so these two lines must stay in
    // this order.
    SetMissDoll(GetGameValue(GameField::spentDolls), doll);
    AddGameValue(GameField::spentDolls, 1);
    AddGameValue(GameField::areaBombAttacks, 1);
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    SetPlayerValue(PlayerField::age, 0);
}

void ClearTargetLocks() {
    for (int32_t& lock : TargetLock) lock = 0;
}

// Returns the slot of the nearest unlocked enemy on the field, or 0 if there is none. At equal
// distance the earlier list entry wins.
int FindHomingTarget(int x, int y) {
    const int n = BuildActorList(false);
    if (n == 0) return 0;
    int best = 0;
    int bestDistance = kFarAway;
    for (int i = 0; i < n; ++i) {
        const int s = ActorList[i];
        // The radius test also drops wrecks, whose radius is set to 0 at death.
        if (TargetLock[i] >= 1 || (GetEntityValue(EntityField::type, s) & EntityType::Enemy) == 0 ||
            GetEntityValue(EntityField::radius, s) <= 0 ||
            GetEntityValue(EnemyField::layer, s) < kPlayPlaneLayer)
            continue;
        const int ex = GetEntityValue(EntityField::posX, s);
        const int ey = GetEntityValue(EntityField::posY, s);
        if (!IsOnField(ex, ey)) continue;
        const int d = DistSq(x, y, ex, ey);
        if (d >= bestDistance) continue;
        bestDistance = d;
        best = s;
        // Distances are squared, so 1024 means within 32. The lock makes later searches skip this
        // entry until ClearTargetLocks.
        if (d < 1024) TargetLock[i] += 1;
    }
    return best;
}

// Scans all entity slots instead of ActorList, so enemies not listed are reached too. Those with
// indestructible hp and area bosses are left out.
void KillAllEnemies() {
    for (int s = 0; s < kEntitySlots; ++s) {
        if ((GetEntityValue(EntityField::type, s) & EntityType::Enemy) == 0) continue;
        if (GetEntityValue(EntityField::hp, s) >= kIndestructibleHp || HasFlag(s, EnemyFlag::AreaBoss))
            continue;
        ForceKillEnemy(s);
    }
}

void DestroyEnemy(int slot) {
    if ((GetEntityValue(EntityField::type, slot) & EntityType::Enemy) == 0) return;
    const int listIndex = GetEntityValue(EnemyField::listIndex, slot);
    // Blanks the list entry so that a loop still walking the list finds slot 0 there instead of a
    // freed one.
    if (listIndex >= 0 && listIndex < kActorListSize) ActorList[listIndex] = 0;
    if (HasFlag(slot, EnemyFlag::BossBar)) {
        SetGameValue(GameField::bossPlate, 0);
        SetGameValue(GameField::bossBar, 0);
    }
    // The parts are gathered before the slot goes, so that parts that name
    // each other cannot bring the removal back to a slot already on its way.
    int parts[kEnemyChildSlots] = {};
    if (!HasFlag(slot, EnemyFlag::KeepParts)) {
        // With KeepParts the array stays all 0 and the parts outlive their owner.
        for (int k = 0; k < kEnemyChildSlots; ++k) parts[k] = GetEnemyPart(slot, k);
    }
    FreeEntity(slot);
    for (int part : parts) {
        if (part > 0) DestroyEnemy(part);
    }
}

void ShatterShield(int slot) {
    const int x = GetEntityValue(EntityField::posX, slot);
    const int y = GetEntityValue(EntityField::posY, slot);
    BulletPattern& p = SharedBulletPattern;
    ResetBulletPattern(&p);
    p.spin = 7;
    p.offset = GetEntityValue(EnemyField::aura, slot) * 256;  // the ring starts on the aura
    // Faster with difficulty: at 2 the speed is 1000.
    p.speed = 600 + 200 * GetGameValue(GameField::difficulty);
    p.sprite = 1616;
    p.ways = 32;
    p.spread = 32;
    p.x = x;
    p.y = y;
    p.direction = AngleToPlayer(x, y);
    FireBulletPattern(&p);
    // Without this bit the enemy can be locked onto again and takes hits with an extra radius.
    SetEntityValue(EnemyField::flags, slot, GetEntityValue(EnemyField::flags, slot) & ~EnemyFlag::Shield);
    ShowPopup(120, 200, PopupMessage::EnemyShieldShattered, 60);
    PlaySe(22);
    PlayVoice(5);
}

void SpawnExplosion(int x, int y) {
    SpawnAnimBurst(x, y, 56, 16, 800, 512);
    SpawnSparkBurst(x, y, 56, 32, 800, 32);
}

void ExtendTime(int frames) {
    const int left = GetGameValue(GameField::timeLeft);
    // Time that has run out, or is down to its last frame, is not extended and shows no popup.
    if (left < 2) return;
    const int extended = left + frames;
    // With 5700 left, a bonus of 600 gives 5940 rather than 6300.
    SetGameValue(GameField::timeLeft, extended > kTimeLimitCap ? kTimeLimitCap : extended);
    ShowPopup(327, 61, PopupMessage::TimeExtend, 120);
}
