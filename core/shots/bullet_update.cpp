// The per-frame life of an enemy bullet: its behaviour, motion, animation,
// the graze and hit test against the player and leaving the field.

#include "core/shots/bullets.h"

#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

constexpr int kSeGraze = 1;
constexpr int kSeReaim = 6;
constexpr int kSeHit = 7;
constexpr int kSeBurst = 13;
// Squared pixels, so a graze reaches about 28 pixels.
constexpr int kGrazeDistSq = 800;
constexpr int kGrazeCooldown = 60;
constexpr int kSlowSpriteShift = 256;

void SetVelocityFromHeading(int slot) {
    int vx = 0, vy = 0;
    PolarToXY(&vx, &vy, ShotCell(ShotColumn::heading, slot), ShotCell(ShotColumn::speed, slot));
    ShotCell(ShotColumn::velX, slot) = vx;
    ShotCell(ShotColumn::velY, slot) = vy;
}

// Heading, velocity and rotation change together, so the sprite points along its path. The
// bullet's spin is still added to the rotation later in the frame.
void Steer(int slot, int newHeading) {
    ShotCell(ShotColumn::heading, slot) = newHeading;
    SetVelocityFromHeading(slot);
    ShotCell(ShotColumn::rotation, slot) = newHeading;
}

// The end age is excluded: a window of 30 to 90 covers 60 frames, ages 30 to 89.
bool InWindow(int slot, int a) {
    return a >= ShotCell(ShotColumn::behaviourStart, slot) && a < ShotCell(ShotColumn::behaviourEnd, slot);
}

// Each behaviour: false when the bullet has been replaced or removed.
bool RunBurst(int slot, int a) {
    if (a < ShotCell(ShotColumn::behaviourStart, slot)) return true;
    // Braking comes before the test, and speed 0 still counts as flying. From speed 320 the bullet
    // stands still on the tenth braking frame and bursts on the eleventh.
    ShotCell(ShotColumn::speed, slot) -= 32;
    if (ShotCell(ShotColumn::speed, slot) >= 0) {
        SetVelocityFromHeading(slot);
        return true;
    }
    PlaySe(kSeBurst);
    const int x = ShotCell(ShotColumn::posX, slot);
    const int y = ShotCell(ShotColumn::posY, slot);
    // A local pattern leaves the shared one as its last user set it.
    BulletPattern ring;
    ResetBulletPattern(&ring);
    ring.ways = 32;
    ring.spread = 32;
    ring.sprite = 1584;
    ring.speed = 480;
    // The extra 16 is half the spacing. With 32 ways the fan starts 496 before its centre, so the
    // sixteenth bullet flies at aim + 16 - 496 + 15 * 32, exactly at the player; without it the
    // player would sit between two bullets.
    ring.direction = AngleToPlayer(x, y) + 16;
    ring.x = x;
    ring.y = y;
    FireBulletPattern(&ring);
    // Freed after the volley, so no new bullet can take this slot while it is in use. The bullet
    // goes even when FireBulletPattern holds its fire.
    FreeShot(slot);
    return false;
}

bool RunSplit(int slot, int a) {
    if (a < ShotCell(ShotColumn::behaviourStart, slot)) return true;
    BulletPattern copies;
    ResetBulletPattern(&copies);
    CopyBulletToPattern(&copies, slot);
    copies.ways = 2;
    copies.spread = 256;  // a quarter turn apart, 128 either side of the heading
    // param counts the generations left: 2 gives two copies that split again, 1 gives two plain
    // ones. Copies start at age 0, so each generation waits the full start age anew.
    copies.param -= 1;
    if (copies.param < 1) copies.behaviour = BulletBehaviour::Plain;
    FireBulletPattern(&copies);
    FreeShot(slot);
    return false;
}

void RunBounce(int slot) {
    const int x = ShotCell(ShotColumn::posX, slot);
    const int vx = ShotCell(ShotColumn::velX, slot);
    // The velocity sign matters as well as the side: a bullet outside but already flying back in
    // is left alone.
    if (!((x < 0 && vx < 0) || (x > kFieldWidth && vx > 0))) return;
    ShotCell(ShotColumn::velX, slot) = -vx;
    // An animation has four cells, so this moves on to the next set; it shows at the next
    // animation step.
    ShotCell(ShotColumn::baseSprite, slot) += 4;
    ShotCell(ShotColumn::behaviour, slot) = BulletBehaviour::Plain;
    // The rotation comes from the new velocity, since the heading column still holds the old
    // course. Plain motion never reads the heading, so it can stay stale.
    ShotCell(ShotColumn::rotation, slot) = AngleBetween(0, 0, -vx, ShotCell(ShotColumn::velY, slot));
}

bool RunVanish(int slot, int a, bool spark) {
    if (a < ShotCell(ShotColumn::behaviourStart, slot)) return true;
    if (spark)
        SpawnSpark(ShotCell(ShotColumn::posX, slot), ShotCell(ShotColumn::posY, slot), 56, 0, 0, 32, 100);
    FreeShot(slot);
    return false;
}

bool RunReaim(int slot, int a) {
    if (a < ShotCell(ShotColumn::behaviourStart, slot)) return true;
    PlaySe(kSeReaim);
    BulletPattern aimed;
    ResetBulletPattern(&aimed);
    CopyBulletToPattern(&aimed, slot);
    aimed.direction = AngleToPlayer(aimed.x, aimed.y);
    // Plain keeps the replacement from aiming again. The copy also takes the old bullet's spin and
    // sprite set.
    aimed.behaviour = BulletBehaviour::Plain;
    aimed.speed *= 2;
    FireBulletPattern(&aimed);
    FreeShot(slot);
    return false;
}

void RunEmitter(int slot, int a) {
    // An emitter uses its columns differently: param is the interval between rings and its sign
    // the curve, behaviourStart is the age at which the ring's bullets vanish, and behaviourEnd is
    // their speed. With param 20 rings leave at ages 0, 20 and 40; -20 keeps that rhythm and
    // curves the other way. Zero is tested first because it cannot divide: it fires every frame
    // and flies straight.
    const int param = ShotCell(ShotColumn::param, slot);
    if (param == 0 || a % param < 1) {
        const int x = ShotCell(ShotColumn::posX, slot);
        BulletPattern ring;
        ResetBulletPattern(&ring);
        ring.ways = 8;
        ring.spread = 128;
        ring.behaviour = BulletBehaviour::Vanish;
        ring.behaviourStart = ShotCell(ShotColumn::behaviourStart, slot);
        ring.sprite = ShotCell(ShotColumn::baseSprite, slot) + 176;
        ring.speed = ShotCell(ShotColumn::behaviourEnd, slot);
        // Each ring is turned further with age, in opposite senses on the two halves of the field.
        ring.direction = x >= kFieldWidth / 2 ? a * -13 : a * 13;
        ring.x = x;
        ring.y = ShotCell(ShotColumn::posY, slot);
        ring.muzzleFlash = 0;
        FireBulletPattern(&ring);
    }
    if (param != 0) Steer(slot, ShotCell(ShotColumn::heading, slot) + (param > 0 ? 1 : -1));
}

void RunTurn(int slot, int a, int sign) {
    if (InWindow(slot, a)) {
        Steer(slot, ShotCell(ShotColumn::heading, slot) + sign * ShotCell(ShotColumn::param, slot));
    }
    // Age passes this value once, so the sprite set changes once, just after the last turning
    // frame.
    if (a == ShotCell(ShotColumn::behaviourEnd, slot)) ShotCell(ShotColumn::baseSprite, slot) += 4;
}

void RunAccelerate(int slot, int a) {
    if (!InWindow(slot, a)) return;
    // The heading is untouched, so the bullet keeps its line while the speed changes.
    ShotCell(ShotColumn::speed, slot) += ShotCell(ShotColumn::param, slot);
    SetVelocityFromHeading(slot);
}

void RunHome(int slot, int a) {
    if (!InWindow(slot, a)) return;
    int heading = ShotCell(ShotColumn::heading, slot);
    TurnTowardPlayerFrom(&heading, ShotCell(ShotColumn::posX, slot), ShotCell(ShotColumn::posY, slot),
                         ShotCell(ShotColumn::param, slot));
    Steer(slot, heading);
}

void RunGravity(int slot, int a) {
    if (a <= ShotCell(ShotColumn::behaviourStart, slot)) return;
    int32_t& vx = ShotCell(ShotColumn::velX, slot);
    int32_t& vy = ShotCell(ShotColumn::velY, slot);
    // For gravity this column is the final falling velocity, not an age.
    const int end = ShotCell(ShotColumn::behaviourEnd, slot);
    bool changed = false;
    if (vx != 0) {
        // The last step snaps to 0 instead of overshooting: 100 goes 68, 36, 4, 0. The fall is
        // capped likewise, so 482 with an end of 500 becomes 500, not 514.
        if (vx <= 32 && vx >= -32) {
            vx = 0;
        } else {
            vx += vx > 0 ? -32 : 32;
        }
        changed = true;
    }
    if (vy < end) {
        vy += 32;
        if (vy > end) vy = end;
        changed = true;
    }
    // Once drift and fall have settled the angle is left alone. Heading and speed are not updated
    // by gravity.
    if (changed) ShotCell(ShotColumn::rotation, slot) = AngleBetween(0, 0, vx, vy);
}

// The bullet's behaviour for this frame; false when it is gone.
bool RunBehaviour(int slot, int a) {
    // False means the slot has been freed, so the caller must not touch it again this frame.
    switch (ShotCell(ShotColumn::behaviour, slot)) {
    case BulletBehaviour::Burst: return RunBurst(slot, a);
    case BulletBehaviour::Split: return RunSplit(slot, a);
    case BulletBehaviour::Bounce: RunBounce(slot); return true;
    case BulletBehaviour::Vanish: return RunVanish(slot, a, true);
    case BulletBehaviour::VanishQuiet: return RunVanish(slot, a, false);
    case BulletBehaviour::Reaim: return RunReaim(slot, a);
    case BulletBehaviour::Emitter: RunEmitter(slot, a); return true;
    case BulletBehaviour::TurnPlus: RunTurn(slot, a, 1); return true;
    case BulletBehaviour::TurnMinus: RunTurn(slot, a, -1); return true;
    case BulletBehaviour::Accelerate: RunAccelerate(slot, a); return true;
    case BulletBehaviour::Home: RunHome(slot, a); return true;
    case BulletBehaviour::Gravity: RunGravity(slot, a); return true;
    default: return true;
    }
}

void Move(int slot) {
    // A timer of 8 gives eight quarter steps. The snapshot's slow flag changes just the sprite
    // here, not the distance moved.
    if (ShotCell(ShotColumn::slowTimer, slot) < 1) {
        ShotCell(ShotColumn::slowSpriteShift, slot) = ShotSnapshot.slowFlag ? kSlowSpriteShift : 0;
        ShotCell(ShotColumn::subX, slot) += ShotCell(ShotColumn::velX, slot);
        ShotCell(ShotColumn::subY, slot) += ShotCell(ShotColumn::velY, slot);
    } else {
        ShotCell(ShotColumn::slowTimer, slot) -= 1;
        ShotCell(ShotColumn::subX, slot) += ShotCell(ShotColumn::velX, slot) / 4;
        ShotCell(ShotColumn::subY, slot) += ShotCell(ShotColumn::velY, slot) / 4;
        ShotCell(ShotColumn::slowSpriteShift, slot) = kSlowSpriteShift;
    }
}

// The hit or graze test; false when the bullet hit the player.
bool TestPlayer(int slot) {
    ShotFrameSnapshot& s = ShotSnapshot;
    // A zero radius turns off grazing as well as hits, and leaves the cooldown standing.
    if (s.playerHitRadiusSq == 0) return true;
    const int x = ShotCell(ShotColumn::posX, slot);
    const int y = ShotCell(ShotColumn::posY, slot);
    const int d = DistSq(s.playerX, s.playerY, x, y);
    if (d < s.playerHitRadiusSq) {
        SpawnSparkBurst(s.playerX, s.playerY, 56, 16, 600, 40);
        LosePlayer();
        PlaySe(kSeHit);
        s.playerHitRadiusSq = 0;  // one doll a frame at most
        FreeShot(slot);
        return false;
    }
    // The cooldown belongs to the bullet: after a graze it counts down for 60 tested frames and
    // can graze again on the 61st. Other bullets graze independently.
    if (ShotCell(ShotColumn::cooldown, slot) >= 1) {
        ShotCell(ShotColumn::cooldown, slot) -= 1;
    } else if (d < kGrazeDistSq) {
        SpawnSpark(x, y, 56, GetRandom(1023), 400, 48, 80);
        ShotCell(ShotColumn::cooldown, slot) = kGrazeCooldown;
        // Written back to the snapshot, which SpawnGem also reads to decide whether a gem homes.
        s.currentDoll = GetPlayerValue(PlayerField::doll);
        if (s.currentDoll == DollKind::Lovers || s.currentDoll == DollKind::Fourtuner) AddMana();
        AddGameValue(GameField::score, 1);
        AddGameValue(GameField::areaGrazes, 1);
        PlaySe(kSeGraze);
    }
    return true;
}

}  // namespace

void UpdateBullet(int slot) {
    if (slot <= 0 || slot >= kShotSlots) return;
    // The age before this frame's increment, so behaviours see 0 on the first moving frame.
    const int a = ShotCell(ShotColumn::age, slot);
    // A negative age is the spawn delay: with delay 10 the bullet spends ten calls here, neither
    // moving nor able to hit.
    if (a < 0) {
        ShotCell(ShotColumn::age, slot) += 1;
        return;
    }
    // A freeze stops age, behaviour and motion, but the player test below still runs, so touching
    // a frozen bullet counts.
    if (ShotSnapshot.freezeFlag) {
        ShotCell(ShotColumn::slowSpriteShift, slot) = kSlowSpriteShift;
    } else {
        ShotCell(ShotColumn::age, slot) += 1;
        if (!RunBehaviour(slot, a)) return;
        Move(slot);
    }
    if (a % 8 == 0) {
        ShotCell(ShotColumn::animFrame, slot) = (ShotCell(ShotColumn::animFrame, slot) + 1) % 4;
        ShotCell(ShotColumn::sprite, slot) =
            ShotCell(ShotColumn::baseSprite, slot) + ShotCell(ShotColumn::animFrame, slot);
    }
    // Motion adds up in 1/256 pixel. The whole pixels must be refreshed before the player and
    // field tests, which read them.
    ShotCell(ShotColumn::posX, slot) = ShotCell(ShotColumn::subX, slot) / 256;
    ShotCell(ShotColumn::posY, slot) = ShotCell(ShotColumn::subY, slot) / 256;
    ShotCell(ShotColumn::rotation, slot) += ShotCell(ShotColumn::spin, slot);

    // A hit has already freed the slot, so nothing below may run.
    if (!TestPlayer(slot)) return;
    const int x = ShotCell(ShotColumn::posX, slot);
    const int y = ShotCell(ShotColumn::posY, slot);
    if (!IsOnField(x, y)) {
        FreeShot(slot);
        return;
    }
    // A burst bullet that is still in play trails a spark every frame.
    if (ShotCell(ShotColumn::behaviour, slot) == BulletBehaviour::Burst) {
        SpawnSpark(x, y, 56, 0, 0, 32, 240);
    }
}
