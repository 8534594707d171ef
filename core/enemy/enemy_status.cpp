/*
 * Runs the shared end of an enemy's frame and decides whether its slot survives. UpdateEnemyStatus
 * takes a snapshot of the enemy, grows its aura, settles the lock, and only then reads hp to
 * choose between UpdateLiving and Die. The aura step has to come first because a death in the same
 * frame needs its cancel radius. Die goes through explosion, parts, boss ending, reward and death
 * spawn while the slot is still intact, then frees it or turns it into a wreck. The boolean result
 * travels back unchanged to tell the caller whether to draw.
 */
#include "core/enemy/enemy_status.h"

#include <cstdint>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_cancel.h"
#include "core/shots/gems.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

constexpr int kMaxGems = 256;
// Length of a full boss bar, in the units of GameField::bossBar; hp is scaled to it.
constexpr int kBossBarFull = 400;

// The fields read once at the start of the update.
struct EnemyStart {
    int slot;
    int kind;
    int x;
    int y;
    int age;
    // Tests on this copy miss bits changed during the update, so a lock set this frame takes
    // effect next frame.
    int flags;
    // The aura before this frame's growth; Reward reads the field again to get the grown value.
    int aura;
};

// Adds up to 4 per frame without passing the kind's maximum: with a maximum of 42, an aura of 40
// becomes 42. Below the play plane, or for a kind without an aura, the stored value is returned
// untouched.
int GrowAura(const EnemyStart& e) {
    int r = e.aura;
    const int auraMax = GetEnemyTypeWord(e.kind, EnemyTypeWord::auraMax);
    if (auraMax > 0 && GetEntityValue(EnemyField::layer, e.slot) >= kPlayPlaneLayer) {
        for (int i = 0; i < 4; ++i) {
            if (r < auraMax) ++r;
        }
        SetEntityValue(EnemyField::aura, e.slot, r);
    }
    return r;
}

void SetFlags(int slot, int flags) { SetEntityValue(EnemyField::flags, slot, flags); }

// Locks onto a player inside the aura and slows the bullets near a locked
// enemy; the cancel radius of a death this frame.
int UpdateAuraLock(const EnemyStart& e, int r) {
    const int slot = e.slot;
    if ((e.flags & EnemyFlag::Locked) == 0) {
        // Area bosses and shielded enemies never lock. With an aura of 40 the lock starts inside
        // 64 (40 + 24); both sides are squared, so no root is needed.
        if ((e.flags & (EnemyFlag::AreaBoss | EnemyFlag::Shield)) == 0 && r >= 1 &&
            GetPlayerValue(PlayerField::invincible) <= 0 &&
            DistSqToPlayer(e.x, e.y) < (r + 24) * (r + 24)) {
            // The flags are read afresh before writing, so the snapshot cannot overwrite bits
            // changed since it was taken.
            SetFlags(slot, GetEntityValue(EnemyField::flags, slot) | EnemyFlag::Locked);
            PlaySe(14);
        }
        return r;
    }
    if (!IsPlayerAlive()) {
        SetFlags(slot, GetEntityValue(EnemyField::flags, slot) & ~EnemyFlag::Locked);
        return r;
    }
    SlowBulletsNear(e.x, e.y, r + 32);
    // Release lies farther out than locking, so a player at the edge does not flip the state each
    // frame: an aura of 40 locks inside 64 and lets go at 96. Without LockRelease the lock holds
    // until the player is no longer alive.
    if ((e.flags & EnemyFlag::LockRelease) != 0 &&
        DistSqToPlayer(e.x, e.y) >= (r + 56) * (r + 56))
        SetFlags(slot, GetEntityValue(EnemyField::flags, slot) & ~EnemyFlag::Locked);
    // A locked enemy cancels bullets over the same widened radius in which it slows them.
    return r + 32;
}

// Moves the shown bar towards hp by one step a frame instead of jumping. Needs maxHp above 0,
// which UpdateLiving ensures by first raising maxHp to at least hp.
void MoveBossBar(int hp, int maxHp) {
    // The product needs 64 bits: 9999998 * 400 is beyond the int range. With 150 of 600 hp the
    // target is 100.
    int target = static_cast<int>(static_cast<int64_t>(hp) * kBossBarFull / maxHp);
    // A living boss keeps at least one unit of bar, however little hp is left.
    if (target < 1) target = 1;
    const int bar = GetGameValue(GameField::bossBar);
    const int gap = target - bar;
    // Steps of 8 are taken only while the gap is 16 or more, so the bar cannot overshoot; the rest
    // closes by 1. From 0 to 400 it takes 49 steps of 8 and then 8 steps of 1.
    const int step = (gap >= 16 || gap <= -16) ? 8 : 1;
    if (gap > 0) SetGameValue(GameField::bossBar, bar + step);
    if (gap < 0) SetGameValue(GameField::bossBar, bar - step);
}

// A negative speed is units per frame, a positive one is frames per unit: -3 moves the enemy 3
// each frame, 3 moves it 1 on every third area frame. At 0 it stays put, and the s > 0 test also
// guards the modulo.
void RideGroundScroll(int slot) {
    const int s = GetGameValue(GameField::scrollSpeed);
    if (s < 0) AddEntityValue(EntityField::posY, slot, -s);
    if (s > 0 && GetGameValue(GameField::areaFrame) % s == 0)
        AddEntityValue(EntityField::posY, slot, 1);
}

bool UpdateLiving(const EnemyStart& e) {
    const int slot = e.slot;
    const int hp = GetEntityValue(EntityField::hp, slot);
    // hp can be set above maxHp, so the maximum follows it up before the bar is scaled.
    if (GetEntityValue(EntityField::maxHp, slot) < hp) SetEntityValue(EntityField::maxHp, slot, hp);
    if ((e.flags & EnemyFlag::BossBar) != 0) MoveBossBar(hp, GetEntityValue(EntityField::maxHp, slot));
    if ((e.flags & EnemyFlag::Ground) != 0) RideGroundScroll(slot);
    if (GetEntityValue(EntityField::radius, slot) > 0 && (e.flags & EnemyFlag::NoContact) == 0)
        CheckPlayerContact(slot);
    if (GetEntityValue(EntityField::flash, slot) > 0) AddEntityValue(EntityField::flash, slot, -1);
    return true;
}

// A COW within 80 pixels of a death is startled.
void StartleCows(int x, int y) {
    const int n = BuildActorList(false);
    for (int i = 0; i < n; ++i) {
        const int s = ActorList[i];
        // A wreck has an extra bit in its type, so a wrecked cow fails this comparison.
        if (GetEntityValue(EntityField::type, s) != EntityType::Enemy + EnemyKind::Cow) continue;
        if (DistSq(GetEntityValue(EntityField::posX, s), GetEntityValue(EntityField::posY, s), x, y) < 6400)
            AddEntityValue(EnemyField::commandA, s, 1);
    }
}

void EndAreaForBoss() {
    // Spares enemies flagged AreaBoss, so the boss whose death is running is not killed again from
    // here.
    KillAllEnemies();
    SetGameValue(GameField::areaState, AreaState::BossDown);
    SetGameValue(GameField::tallyTimer, 0);
    // Reward runs later, and ExtendTime ignores a time below 2, so a time bonus cannot restart the
    // clock.
    if (GetGameValue(GameField::timeLeft) == 1) SetGameValue(GameField::timeLeft, 0);
    PlayBgm(-1);
}

// Rings of big gems: 8, 12, 16 ... at speeds 600, 800, 1000 ...
void ThrowGems(const EnemyStart& e) {
    int n = GetEnemyTypeWord(e.kind, EnemyTypeWord::gemCount);
    if (n > kMaxGems) n = kMaxGems;
    int g = 8;
    int v = 600;
    while (n > 0) {
        if (g > n) g = n;
        // 1024 angle units make a full turn, so a ring of 8 is spaced 128 apart. The age term
        // turns all rings alike. With 30 gems the rings hold 8, 12 and the remaining 10.
        for (int j = 0; j < g; ++j)
            SpawnGem(e.x, e.y, j * 1024 / g + e.age * 39, v, kGemBigSprite);
        n -= g;
        g += 4;
        v += 200;
    }
}

// Score times the multiplier, time, shoot-down counts and gems.
void Reward(const EnemyStart& e, int cancelRadius) {
    int m0 = 0;
    if ((e.flags & EnemyFlag::CancelOnDeath) != 0)
        m0 = CancelAllBullets(GetPlayerValue(PlayerField::doll) == DollKind::Bomb);
    if ((e.flags & EnemyFlag::TimeBonus) != 0)
        ExtendTime(GetGameValue(GameField::area) == 5 ? 180 : 600);
    AddGameValue(GameField::areaShootDowns, 1);
    int h = 1;
    // h is 1 plus what the nearby cancel returns, held to 1..100; m0 is added afterwards and is
    // not capped. If 6 comes back and m0 is 0, a scoreValue of 50 adds 350 to the score and the
    // popup shows 3500.
    if (GetEntityValue(EnemyField::aura, e.slot) >= 1) h = 1 + CancelBulletsNear(e.x, e.y, cancelRadius);
    if (h < 1) h = 1;
    if (h > 100) h = 100;
    const int m = m0 + h;
    const int scoreValue = GetEnemyTypeWord(e.kind, EnemyTypeWord::scoreValue);
    AddGameValue(GameField::score, m * scoreValue);
    IncReplayValue(ReplayHeader::shootDowns);
    if (scoreValue > 1) SpawnScorePopupEx(e.x, e.y, m * scoreValue * 10, 60);
    ThrowGems(e);
}

// Reads its data from the dead enemy's slot, so it must run before that slot is freed or cleared.
void SpawnOnDeath(const EnemyStart& e, bool rewarded) {
    const int dead = e.slot;
    const int k = GetEntityValue(EnemyField::deathSpawn, dead);
    // A death without reward still leaves these two kinds behind; other death spawns need a
    // rewarded kill.
    if (k <= 0 || !(rewarded || k == EnemyKind::Oui || k == EnemyKind::Menumode)) return;
    const int n = SpawnEnemy(e.x, e.y, k);
    if (n < 1) return;
    const int layer = GetEntityValue(EnemyField::layer, dead);
    SetEntityValue(EnemyField::layer, n, layer);
    switch (k) {
    case EnemyKind::Oui:  // ground remains
        SetEntityValue(EntityField::angle, n, 0);
        // Remains go one layer below the dead enemy, or to -1 for a NoContact enemy; a layer of 0
        // or less is kept.
        if ((e.flags & EnemyFlag::NoContact) != 0)
            SetEntityValue(EnemyField::layer, n, -1);
        else if (layer > 0)
            SetEntityValue(EnemyField::layer, n, layer - 1);
        break;
    case EnemyKind::Bukubuku:  // bubble cloud
        SetEntityValue(EntityField::angle, n, GetEntityValue(EntityField::angle, dead));
        break;
    case EnemyKind::CapturedPlayer:  // the captured doll it returns
        if (GetEntityValue(EnemyField::commandE, dead) >= 1) {
            SetEntityValue(EntityField::posX, n, GetEntityValue(EnemyField::commandC, dead));
            SetEntityValue(EntityField::posY, n, GetEntityValue(EnemyField::commandD, dead));
            SetEntityValue(EntityField::angle, n, GetEntityValue(EnemyField::commandA, dead));
            SetEntityValue(EnemyField::commandE, n, GetEntityValue(EnemyField::commandE, dead));
        } else {
            // Nothing was captured, so the enemy spawned a moment ago is removed again.
            DestroyEnemy(n);
        }
        break;
    case EnemyKind::Menumode:  // crash site, where the shadow was
        SetEntityValue(EntityField::angle, n, 0);
        SetEntityValue(EnemyField::layer, n, -1);
        AddEntityValue(EntityField::posY, n, 2 * GetEntityValue(EnemyField::shadowOffset, dead));
        break;
    default:
        break;
    }
}

// The Wreck bit makes UpdateEnemyStatus return early from now on, so the death runs only once.
// Radius 0 keeps the wreck out of hit tests and homing.
void TurnIntoWreck(int slot) {
    SetEntityValue(EntityField::type, slot, GetEntityValue(EntityField::type, slot) | EntityType::Wreck);
    SetEntityValue(EnemyField::paramA, slot, 0);
    SetEntityValue(EntityField::radius, slot, 0);
    SetEntityValue(EnemyField::aura, slot, 0);
    // Clears by field number: a field placed between child and counter is wiped as well.
    for (int f = EnemyField::child; f <= EnemyField::counter; ++f) SetEntityValue(f, slot, 0);
    SetEntityValue(EnemyField::stateTime, slot, 6 * GetRandom(1) - 3);
    const int flags = GetEntityValue(EnemyField::flags, slot);
    if ((flags & EnemyFlag::BossBar) != 0) {
        // DestroyEnemy clears the bar for a freed slot; a wreck keeps its slot, so the bar has to
        // be cleared here.
        SetFlags(slot, flags & ~EnemyFlag::BossBar);
        SetGameValue(GameField::bossPlate, 0);
        SetGameValue(GameField::bossBar, 0);
    }
}

bool Die(const EnemyStart& e, int cancelRadius) {
    const int slot = e.slot;
    SpawnExplosion(e.x, e.y);
    StartleCows(e.x, e.y);
    if ((e.flags & EnemyFlag::Hardened) == 0)
        SpawnFadeEffect(e.x, e.y, 56, GetEntityValue(EntityField::radius, slot) / 8, 0, 0, 0x4075, 0, 5);
    if ((e.flags & EnemyFlag::KeepParts) == 0) {
        for (int k = 0; k < kEnemyChildSlots; ++k) {
            const int part = GetEnemyPart(slot, k);
            if (part > 0) ForceKillEnemy(part);
        }
    }
    if (IsOnField(e.x, e.y)) PlaySe(GetEntityValue(EntityField::maxHp, slot) >= 400 ? 11 : 10);
    if ((e.flags & EnemyFlag::AreaBoss) != 0) EndAreaForBoss();
    // Forced kills give no score, gems or time.
    const bool rewarded = GetEntityValue(EnemyField::forcedKills, slot) < 1;
    if (rewarded) Reward(e, cancelRadius);
    SpawnOnDeath(e, rewarded);
    if ((e.flags & EnemyFlag::LeavesWreck) == 0) {
        DestroyEnemy(slot);
        return false;
    }
    TurnIntoWreck(slot);
    return true;
}

}  // namespace

bool UpdateEnemyStatus(int slot) {
    const int type = GetEntityValue(EntityField::type, slot);
    if ((type & EntityType::Wreck) != 0) return true;
    const int kind = type - EntityType::Enemy;
    // Kinds 87..257 pass here, but their type words read as 0, so they have no aura growth, gems
    // or score.
    if (kind < 1 || kind > 257) {
        DestroyEnemy(slot);
        return false;
    }
    const EnemyStart e = {slot,
                          kind,
                          GetEntityValue(EntityField::posX, slot),
                          GetEntityValue(EntityField::posY, slot),
                          GetEntityValue(EntityField::age, slot),
                          GetEntityValue(EnemyField::flags, slot),
                          GetEntityValue(EnemyField::aura, slot)};
    const int r = GrowAura(e);
    const int cancelRadius = UpdateAuraLock(e, r);
    // hp is read after this call, so an enemy brought to 0 by it dies in this same update.
    if (GetGameValue(GameField::areaState) == AreaState::BossDown) ForceKillEnemy(slot);
    if (GetEntityValue(EntityField::hp, slot) >= 1) return UpdateLiving(e);
    return Die(e, cancelRadius);
}
