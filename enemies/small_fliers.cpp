// The small enemies that fly on their own: SPIKEON with its entry variants,
// SHELLION, MISSLE, GALIONE, TABULLET and DIODON. None of them draws random
// numbers.

#include <cstdlib>
#include <initializer_list>

#include "base/entity_table.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "foundation/sound.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

// SPIKEON's flight patterns, chosen by its paramC.
namespace SpikeonFlight {
constexpr int Swoop = 1;
constexpr int Patrol = 2;
constexpr int RiseAndTurn = 3;
constexpr int Hunter = 4;
constexpr int Drifter = 5;
constexpr int GroundLauncher = 6;
constexpr int ClimbingPatrol = 7;
}  // namespace SpikeonFlight

// One frame of SPIKEON: h is its facing less a quarter turn, the angle
// its moves and shots are reckoned from; holdY keeps its height this frame.
struct Spikeon : RoutineFrame {
    // Shots leave along h + 512, the opposite direction, so the TurnAwayFromPlayer calls on h are
    // what bring the guns to bear on the player.
    int h;
    bool holdY;
};

// SPIKEON's twin shot along h + 512 from its two wing tips.
void FireSpikeonTwin(int slot, int x, int y, int h) {
    // Both the muzzle spacing and the offset follow the sprite's scale. At scale 48 the tips lie
    // 12 from the centre and the offset is 6480; at scale 80 they lie 20 out and it is 10800.
    const int scale = GetEntityValue(F::scale, slot);
    BulletPattern* p = BeginVolley(x, y, h + 512, 1200, 1552);
    p->offset = scale * 135;
    for (int side : {-256, 256}) {
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, h + side, scale / 4);
        FireFrom(p, x + dx, y + dy);
    }
    // UpdateSpikeon takes 6 off commandD after the flight routine, on this same frame too, so one
    // shot leaves 24 stored and reaches 0 four frames later.
    SetEntityValue(E::commandD, slot, 30);
    PlaySe(13);
}

// The patrol variants' spread shot from 12 pixels to either side.
void FireSpikeonSpread(int slot, int x, int y, int h, int d) {
    BulletPattern* p = BeginVolley(x, y, h + 512, 1200, 1620);
    p->offset = 6400;
    // Difficulties 0 and 1 keep the ways and spread that BeginVolley set. The two higher ones
    // widen the fan while tightening its gaps, from 3 ways at 96 to 5 ways at 64.
    if (d == 2) {
        p->ways = 3;
        p->spread = 96;
    } else if (d == 3) {
        p->ways = 5;
        p->spread = 64;
    }
    for (int side : {-256, 256}) {
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, h + side, 12);
        FireFrom(p, x + dx, y + dy);
    }
    SetEntityValue(E::commandD, slot, 30);
}

// The swoop variant's twin-shot frames by difficulty.
bool IsSwoopShotFrame(int t, int d) {
    switch (d) {
    case 0: return t == 16 || t == 80;
    case 1: return t == 16 || t == 20 || t == 80 || t == 84;
    // The modulo test gives frames 0, 12, 24, 36, 48 and 60, and four closing shots follow from
    // frame 80. The default case has no upper bound, so the highest difficulty goes on firing
    // every fourth frame while it climbs away.
    case 2: return (t < 64 && t % 12 == 0) || t == 80 || t == 84 || t == 88 || t == 92;
    default: return t % 4 == 0;
    }
}

// The windows are eight frames long and the caller fires on multiples of 3, which gives two
// volleys in the first (138, 141) and three in each of the others.
bool InPatrolWindow(int t) {
    return (t >= 136 && t <= 143) || (t >= 152 && t <= 159) || (t >= 200 && t <= 207);
}

// Comes in at 48 percent, aims at the player until frame 80 with twin
// shots on the frames of its difficulty, and climbs away after frame 135.
void FlySwoop(Spikeon* s) {
    const int t = s->age;
    const int d = s->difficulty;
    const int slot = s->slot;
    if (t == 0) SetEntityValue(F::scale, slot, 48);
    if (t < 32) {
        // Over 32 frames this adds 64 to commandB and takes commandC from the 36 written at age 0
        // down to 4. Frames 96 to 127 take the 64 off commandB again.
        AddEntityValue(E::commandB, slot, 2);
        AddEntityValue(E::commandC, slot, -1);
    }
    if (t >= 32 && t <= 63 && t % 4 == 0) s->vy = StepOne(s->vy, 0);
    if (t >= 96 && t <= 127) AddEntityValue(E::commandB, slot, -2);
    if (t > 135) {
        if (t % 4 == 0) s->vy -= 1;
        s->h = TurnAwayFrom(s->h, 768, 16);
    }
    // Aiming must come before the shot, so that the volley of frame 80 uses this frame's angle.
    // Later shots reuse the angle held from frame 80, until the climb starts turning h after frame
    // 135.
    if (t <= 80) TurnAwayFromPlayer(&s->h, slot, 64);
    if (IsSwoopShotFrame(t, d)) FireSpikeonTwin(slot, s->x, s->y, s->h);
}

// Rises to the play plane drifting by paramB, stops to aim and fire from
// frame 150 to 209, then turns up and away.
void FlyRiseAndTurn(Spikeon* s) {
    const int t = s->age;
    const int d = s->difficulty;
    const int slot = s->slot;
    if (t < 16) AddEntityValue(E::commandC, slot, -1);
    if (t <= 62) {
        s->h = TurnAwayFrom(s->h, 768, 16);
    } else if (t >= 150 && t <= 209) {
        if (t < 176) AddEntityValue(E::commandB, slot, -2);
        DecayToZero(&s->vx, &s->vy, t, 4);
        TurnAwayFromPlayer(&s->h, slot, 16);
        // Difficulty 0 never fires here and difficulty 1 fires once. From difficulty 2 on there
        // are eight volleys, at frames 180, 184 and so on to 208.
        const bool fire = (d == 1 && t == 192) || (d >= 2 && t >= 180 && t % 4 == 0);
        if (fire) FireSpikeonTwin(slot, s->x, s->y, s->h);
    } else {
        if (t < 80) {
            AddEntityValue(E::commandB, slot, 2);
            AddEntityValue(E::commandC, slot, -1);
        }
        if (GetEntityValue(E::layer, slot) < 32) AddEntityValue(E::layer, slot, 1);
        if (t < 72) AddEntityValue(F::scale, slot, 2);
        if (t % 4 == 0) {
            const int b = GetEntityValue(E::paramB, slot);
            // paramB is this variant's vertical acceleration, applied every fourth frame. Its sign
            // is reversed after the firing stop, so the exit undoes the direction of the entry;
            // the clamp keeps vy within 8 either way.
            s->vy += t <= 148 ? b : -b;
            if (s->vy < -8) s->vy = -8;
            if (s->vy > 8) s->vy = 8;
        }
        s->h = TurnAwayFrom(s->h, t < 150 ? 256 : 768, 16);
    }
}

// Stops to fire in each 128 frames, then chases the player, until frame
// 512 sends it away; false once it has fallen out below the field.
bool FlyHunter(Spikeon* s) {
    const int t = s->age;
    const int d = s->difficulty;
    const int slot = s->slot;
    if (t == 0) {
        SetEntityValue(F::scale, slot, 48);
        // This has to replace the 36 that UpdateSpikeon writes to commandC at age 0, which it does
        // before it calls the flight routine.
        SetEntityValue(E::commandC, slot, 0);
    }
    if (t >= 512) {
        s->h = TurnAwayFrom(s->h, 768, 16);
        if (s->vy >= -3) s->vy -= 1;
    } else {
        // Within the cycle, frames 32 to 47 brake and add 4 x 16 = 64 to commandB, and frames 64
        // to 95 take off 2 x 32 = 64. The two must stay equal, or commandB would drift from one
        // cycle to the next.
        const int c = t % 128;
        if (c >= 32 && c <= 47) {
            DecayToZero(&s->vx, &s->vy, t, 4);
            AddEntityValue(E::commandB, slot, 4);
        }
        if ((c == 48 && d >= 1) || ((c == 52 || c == 56) && d >= 2))
            FireSpikeonTwin(slot, s->x, s->y, s->h);
        if (c >= 64 && t % 4 == 0) {
            // With no living player the chase heads for x 240 at the top of the field instead.
            int tx = 240;
            int ty = 0;
            if (IsPlayerAlive()) {
                tx = GetPlayerValue(F::posX);
                ty = GetPlayerValue(F::posY);
            }
            // The speed limit on each axis runs from 2 to 5 with difficulty. On an axis already
            // level with the target the current speed is passed as its own goal, so it is kept and
            // not braked.
            const int cap = d + 2;
            s->vx = StepOne(s->vx, tx > s->x ? cap : (tx < s->x ? -cap : s->vx));
            s->vy = StepOne(s->vy, ty > s->y ? cap : (ty < s->y ? -cap : s->vy));
            if (d == 3) FireSpikeonTwin(slot, s->x, s->y, s->h);
        }
        if (c >= 64 && c <= 95) AddEntityValue(E::commandB, slot, -2);
        TurnAwayFromPlayer(&s->h, slot, 16);
    }
    // The false return makes UpdateSpikeon stop at once, so nothing more is written to the
    // destroyed slot.
    if (s->y > 640) {
        DestroyEnemy(slot);
        return false;
    }
    return true;
}

// Only drifts, at the scale paramB gives it.
void FlyDrifter(Spikeon* s) {
    const int t = s->age;
    const int slot = s->slot;
    if (t == 0) {
        // paramB means something else in each variant: a scale here, a vertical acceleration in
        // the rising and patrol flights, and an x position in the ground launcher.
        SetEntityValue(F::scale, slot, GetEntityValue(E::paramB, slot));
        SetEntityValue(E::commandC, slot, 0);
        s->h = 256;
    }
}

// Sits on the ground, rises from frame 384 to 80 percent, then closes on
// x = paramB as it turns, and there sways and fires.
void FlyGroundLauncher(Spikeon* s) {
    const int t = s->age;
    const int d = s->difficulty;
    const int slot = s->slot;
    if (t == 0) {
        // NoContact stays set through the wait and the growth, and is cleared once the scale has
        // reached 80.
        SetFlag(slot, EnemyFlag::NoContact | EnemyFlag::Ground | EnemyFlag::LeavesWreck);
        SetEntityValue(F::scale, slot, 48);
        s->h = 768;
        SetEntityValue(E::commandC, slot, 0);
        SetEntityValue(E::shadowOffset, slot, 16);
        SetEntityValue(F::hp, slot, 800);
        SetEntityValue(F::maxHp, slot, 800);
    }
    if (GetEntityValue(F::scale, slot) < 80) {
        // Growing from 48 to 80 takes frames 384 to 415, and in that time the radius gains 32 and
        // shadowOffset goes from 16 to 80. The branch below first runs at frame 416.
        if (t >= 384) {
            PlaySe(17);
            AddEntityValue(F::scale, slot, 1);
            AddEntityValue(E::shadowOffset, slot, 2);
            AddEntityValue(F::radius, slot, 1);
            if (GetEntityValue(E::layer, slot) < 40) {
                AddEntityValue(E::layer, slot, 1);
                s->y -= 1;
            }
        }
    } else {
        ClearFlag(slot, EnemyFlag::NoContact);
        if (t >= 768) s->vy = -1;
        // The spin grows with difficulty, 0, 13, 26 or 39 units a frame, so at difficulty 0 the
        // launcher keeps its heading. The side of the field that paramB names decides the
        // direction.
        const int turn = 13 * d;
        s->h += GetEntityValue(E::paramB, slot) >= 240 ? -turn : turn;
        // commandB times the approach. Counted from 0 it lasts 64 frames at two steps a frame,
        // enough to cover 128 pixels; firing begins when the count is full, whether or not x has
        // arrived.
        if (GetEntityValue(E::commandB, slot) < 64) {
            AddEntityValue(E::commandB, slot, 1);
            const int tx = GetEntityValue(E::paramB, slot);
            for (int i = 0; i < 2; ++i) s->x = StepOne(s->x, tx);
        } else {
            // The cosine repeats every 128 frames. Truncation works alike on both signs, so the
            // sideways steps cancel over a full period and the launcher does not wander off.
            s->vx = static_cast<int>(4 * CosPiOver(t, 64));
            if (t % 2 == 0) FireSpikeonTwin(slot, s->x, s->y, s->h);
        }
    }
}

// Grows onto the play plane, holds still to fire its spread in three
// windows, then leaves by paramB; the climbing patrol rises further.
void FlyPatrol(Spikeon* s) {
    const int t = s->age;
    const int d = s->difficulty;
    const int slot = s->slot;
    const bool climbs = GetEntityValue(E::paramC, slot) == SpikeonFlight::ClimbingPatrol;
    if (t >= 32) {
        if (t < 40) AddEntityValue(F::scale, slot, 2);
        if (GetEntityValue(E::layer, slot) < 32) AddEntityValue(E::layer, slot, 1);
    }
    // From frame 208 commandC is brought back up, one a frame, and stops at 16.
    if (t >= 208 && GetEntityValue(E::commandC, slot) < 16) AddEntityValue(E::commandC, slot, 1);
    if (t >= 240) {
        if (t % 8 == 0) s->vy += GetEntityValue(E::paramB, slot);
        s->h = TurnAwayFrom(s->h, 768, 16);
        // The extra climb takes the layer from 32 to 42, and at 2 pixels a layer it lifts the
        // sprite by 20 pixels. The ordinary patrol stays on layer 32.
        if (climbs && GetEntityValue(E::layer, slot) < 42) {
            AddEntityValue(E::layer, slot, 1);
            s->y -= 2;
        }
    }
    if (t >= 60 && t <= 95) {
        DecayToZero(&s->vx, &s->vy, t, 4);
        // These 36 frames take commandC from the 36 written at age 0 to exactly 0, so the start
        // value and the length of this range belong together.
        AddEntityValue(E::commandC, slot, -1);
    }
    if (t >= 96 && t <= 127) AddEntityValue(E::commandB, slot, 2);
    if (t >= 160 && t <= 191) AddEntityValue(E::commandB, slot, -2);
    if (InPatrolWindow(t)) {
        s->holdY = true;
        // At difficulty 0 the first two windows pass without a shot and only the one from frame
        // 200 fires.
        if (d > 0 || t >= 176) {
            if (t == 152 || t == 200) PlaySe(6);
            if (t % 3 == 0) FireSpikeonSpread(slot, s->x, s->y, s->h, d);
        }
    } else if (t < 136 || (t >= 144 && t <= 151) || (t >= 192 && t <= 199)) {
        TurnAwayFromPlayer(&s->h, slot, 16);
    }
}

}  // namespace

// The flight routines change only the frame's copy of position, speed and heading, and this
// function moves and stores them afterwards. A new flight should do the same, because SetMotion
// and the angle write below replace what it puts in those fields directly.
void UpdateSpikeon(int slot) {
    Spikeon s{};
    OpenRoutine(slot, &s);
    // Adding 768 here and 256 when storing makes 1024, one full turn, so a heading that no routine
    // touches comes back unchanged.
    s.h = NormaliseAngle(GetEntityValue(F::angle, slot) + 768);
    if (s.age == 0) SetEntityValue(E::commandC, slot, 36);

    switch (GetEntityValue(E::paramC, slot)) {
    case SpikeonFlight::Swoop: FlySwoop(&s); break;
    case SpikeonFlight::RiseAndTurn: FlyRiseAndTurn(&s); break;
    case SpikeonFlight::Hunter:
        if (!FlyHunter(&s)) return;
        break;
    case SpikeonFlight::Drifter: FlyDrifter(&s); break;
    case SpikeonFlight::GroundLauncher: FlyGroundLauncher(&s); break;
    case SpikeonFlight::Patrol:
    case SpikeonFlight::ClimbingPatrol: FlyPatrol(&s); break;
    default: break;  // it only drifts
    }

    if (GetEntityValue(E::commandD, slot) > 0) AddEntityValue(E::commandD, slot, -6);
    s.x += s.vx;
    // holdY starts false in each call, so FlyPatrol has to set it again on every frame of a
    // window. It skips the move but leaves vy itself alone.
    if (!s.holdY) s.y += s.vy;
    if (DestroyOutside(slot, s.x, s.y, 128)) return;
    SetMotion(s.x, s.y, s.vx, s.vy, slot);
    SetEntityValue(F::angle, slot, NormaliseAngle(s.h + 256));
}

// After 32 frames of growing, the routine brakes, aims and fires on even frames until the age in
// paramA, where it bursts and gives up its own hit points.
void UpdateShellion(int slot) {
    const int t = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    const int d = GetDifficulty();
    const int burstAge = GetEntityValue(E::paramA, slot);

    if (t < 32) {
        AddEntityValue(E::layer, slot, 1);
        AddEntityValue(F::scale, slot, 1);
    }
    if (t >= 32 && t % 2 == 0) {
        if (t < burstAge) {
            vx = StepOne(vx, 0);
            vy = StepOne(vy, 0);
            int h = NormaliseAngle(GetEntityValue(F::angle, slot) + 768);
            if (t >= burstAge - 63) {
                // With paramA at 200 the added turn is 1 at frame 138 and 61 at frame 198. It
                // builds on the stored angle, and aiming at the player has stopped by then.
                h += t - burstAge + 63;  // spins faster toward the burst
            } else {
                TurnAwayFromPlayer(&h, slot, 16);
            }
            SetEntityValue(F::angle, slot, NormaliseAngle(h + 256));
            // Below difficulty 2 it shoots only at a living player in the upper part of the field,
            // above y 320. From difficulty 2 on it fires every 24 frames regardless.
            const bool playerHigh = IsPlayerAlive() && GetPlayerValue(F::posY) < 320;
            if (t % 24 == 0 && (playerHigh || d >= 2)) {
                BulletPattern* p = BeginVolley(x, y, AngleToPlayer(x, y), 800, 1612);
                if (d == 3) {
                    p->ways = 4;
                    p->spread = 64;
                } else {
                    p->perWay = 6;
                }
                FireBulletPattern(p);
                PlaySe(13);
            }
        } else {
            BulletPattern* p = BeginVolley(x, y, AngleToPlayer(x, y), 1200, 1600);
            p->offset = 12000;
            // Ways times spread closes the circle of 1024: 8 x 128, 16 x 64 and 32 x 32. At
            // difficulty 2 the division truncates to 42, and 24 x 42 = 1008 leaves one gap 16
            // units wider.
            p->ways = 8 * (d + 1);
            p->spread = 128 / (d + 1);
            FireBulletPattern(p);
            SetEntityValue(F::hp, slot, 0);
            AddEntityValue(E::forcedKills, slot, 1);
            PlaySe(11);
        }
    }
    // Here stateTime is a countdown, and state goes back to 0 on the frame it runs out.
    if (GetEntityValue(E::stateTime, slot) > 0) {
        AddEntityValue(E::stateTime, slot, -1);
        if (GetEntityValue(E::stateTime, slot) == 0) SetEntityValue(E::state, slot, 0);
    }
    x += vx;
    y += vy;
    if (DestroyOutside(slot, x, y, 128)) return;
    SetMotion(x, y, vx, vy, slot);
}

// Position is kept in 1/256 pixel in subX and subY, so that slow or slanting flight loses no
// fractions. The whole-pixel position is worked out afresh from them each frame.
void UpdateMissle(int slot) {
    const int t = TakeAge(slot);
    const int d = GetDifficulty();
    // The fine position has to be seeded from the spawn point before its first use below.
    if (t == 0) {
        SetEntityValue(F::subX, slot, GetEntityValue(F::posX, slot) * 256);
        SetEntityValue(F::subY, slot, GetEntityValue(F::posY, slot) * 256);
    }
    int angle = GetEntityValue(F::angle, slot);
    // Homing lasts 72 frames with a step of 6 at difficulty 0, and 96 frames with a step of 12 at
    // difficulty 3. After that the missile flies straight on.
    if (t < 72 + 8 * d) TurnTowardPlayer(&angle, slot, 6 + 2 * d);
    SetEntityValue(F::angle, slot, angle);
    int vx = 0;
    int vy = 0;
    // paramB is the speed in 1/256 pixel a frame, so 512 means 2 pixels. The vx and vy handed to
    // SetMotion are in that unit too, unlike those of the other fliers here, and must not be added
    // to x and y.
    PolarToXY(&vx, &vy, angle, GetEntityValue(E::paramB, slot));
    const int sx = GetEntityValue(F::subX, slot) + vx;
    const int sy = GetEntityValue(F::subY, slot) + vy;
    SetEntityValue(F::subX, slot, sx);
    SetEntityValue(F::subY, slot, sy);
    const int x = sx / 256;
    const int y = sy / 256;
    SetMotion(x, y, vx, vy, slot);
    int bx = 0;
    int by = 0;
    PolarToXY(&bx, &by, angle + 512, 32);
    SpawnAnimEffect(x + bx, y + by, 56, 0, 0, 512, 50);
    // Four sprites are shown for four frames each: t = 13 gives 2191 and t = 16 starts again at
    // 2188.
    SetEntityValue(F::sprite, slot, 2188 + (t / 4) % 4);
    if (!IsInField(x, y, 32, 32)) DestroyEnemy(slot);
}

namespace {

// GALIONE's twin guns on either side of its facing.
void FireGalioneGuns(int slot, int x, int y, int angle, int difficulty) {
    const int d = difficulty + 1;
    PlaySe(13);
    BulletPattern* p = BeginVolley(x, y, 0, 600 + 120 * d, 1592);
    if (difficulty >= 2) {
        p->ways = 4;
        p->spread = 56 - 8 * difficulty;
    }
    const int spread = GetEntityValue(E::commandC, slot);
    for (int i : {-1, 1}) {
        // The guns sit at spread + 128 to either side and fire a quarter turn back inwards. With
        // spread 0 their lines cross in front at 128 units, at 128 they run parallel to the
        // facing, and at the cap of 256 they point 128 outwards.
        const int g = angle + i * (spread + 128);
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, g, 60);
        p->direction = g - 256 * i;
        FireFrom(p, x + dx, y + dy);
    }
    SetEntityValue(E::commandE, slot, 8);
}

}  // namespace

// The states run in order: wait, grow onto the plane, fight in cycles of 128 frames, and leave
// while spinning. paramB sets both the wait and, four times over, the length of the fight.
void UpdateGalione(int slot) {
    RoutineFrame f{};
    OpenRoutine(slot, &f);
    const int s = f.stateTime, d = f.difficulty + 1;
    const int wait = GetEntityValue(E::paramB, slot);
    int angle = GetEntityValue(F::angle, slot);

    switch (f.state) {
    case 0:
        if (s > wait) {
            PlaySe(3);
            f.next = 1;
        }
        break;
    case 1: {
        DecayToZero(&f.vx, &f.vy, s, 4);
        const bool grown = GetEntityValue(F::scale, slot) > 55;
        const bool raised = GetEntityValue(E::layer, slot) > 35;
        // The test uses the values from before this frame's increment, so the fight begins one
        // frame after both limits are reached.
        if (grown && raised) {
            PlaySe(15);
            f.next = 2;
        }
        if (!grown) AddEntityValue(F::scale, slot, 1);
        if (!raised) AddEntityValue(E::layer, slot, 1);
        break;
    }
    case 2: {
        const int c = s % 128;
        if (s % 16 == 0) f.y += GetEntityValue(E::paramC, slot);
        DecayToZero(&f.vx, &f.vy, s, 4);
        if (GetEntityValue(E::commandB, slot) < 40) AddEntityValue(E::commandB, slot, 1);
        if (c == 96) {
            const int toward = TurnAwayFrom(angle, AngleToPlayer(f.x, f.y), 12);
            // This is the sweep per frame for the rest of the cycle, and it overwrites paramA. If
            // the difference spans the wrap of the angle it is a whole turn out, which
            // NormaliseAngle takes off below.
            SetEntityValue(E::paramA, slot, angle - toward);
        }
        if (c >= 96) {
            if (f.difficulty >= 1 && s % 5 == 0) {
                PlaySe(13);
                BulletPattern* p = BeginVolley(f.x, f.y, angle, 400 + 200 * d, 1560);
                p->offset = 9600;
                p->ways = 2 * f.difficulty;
                p->spread = 96 - 8 * d;
                FireBulletPattern(p);
                SetEntityValue(E::commandE, slot, 8);
            }
            angle = NormaliseAngle(angle + GetEntityValue(E::paramA, slot));
        }
        if (c < 32 || (c >= 64 && c <= 79)) {
            TurnTowardPlayer(&angle, slot, 16);
        } else if (c >= 80 && c <= 94) {
            TurnAwayFromPlayer(&angle, slot, 16);
        }
        // The guns fire every 6, 5, 4 or 3 frames by difficulty, with the heading held. Frames
        // between shots take the else branch, so at difficulty 0 the spread gains 28 per shot and
        // loses 5 before the next, a net 23.
        if (c >= 32 && c <= 63 && s % (7 - d) == 0) {
            int spread = GetEntityValue(E::commandC, slot) + 32 - 4 * d;
            if (spread > 256) spread = 256;
            SetEntityValue(E::commandC, slot, spread);
            FireGalioneGuns(slot, f.x, f.y, angle, f.difficulty);
        } else {
            // While commandE still runs from a recent shot the guns close by 1 a frame, and
            // otherwise by 4.
            int spread = GetEntityValue(E::commandC, slot) - (GetEntityValue(E::commandE, slot) > 0 ? 1 : 4);
            if (spread < 0) spread = 0;
            SetEntityValue(E::commandC, slot, spread);
        }
        if (s > 4 * wait) {
            // This must follow DecayToZero above, so that the launch speed reaches the leaving
            // state whole.
            f.vy = -6;
            PlaySe(17);
            f.next = 3;
        }
        break;
    }
    case 3:
        if (GetEntityValue(E::commandB, slot) > 0) AddEntityValue(E::commandB, slot, -1);
        if (s % 4 == 0) {
            // paramC now acts as acceleration. With a value of 1, the launch speed of -6 passes
            // zero at the sixth step, which is where the sound plays.
            f.vy += GetEntityValue(E::paramC, slot);
            if (f.vy == 0) PlaySe(3);
            if (f.difficulty >= 1 && s >= 180 && s <= 299) {
                PlaySe(13);
                BulletPattern* p = BeginVolley(f.x, f.y, angle, 640, 1612);
                p->ways = 8 * d;
                p->spread = 128 / d;
                FireBulletPattern(p);
            }
        }
        // A fresh flash during a fast fall throws it back up. The spin below follows the speed in
        // either direction and stops for a moment at the turning point.
        if (GetEntityValue(F::flash, slot) > 19 && f.vy > 6) f.vy = -4;
        angle = NormaliseAngle(angle + 3 * std::abs(f.vy));
        // Of the four states this alone tests the field's edge, and it returns before the slot is
        // written again.
        if (DestroyOutside(slot, f.x, f.y, 128)) return;
        break;
    default: break;
    }

    f.x += f.vx;
    f.y += f.vy;
    SetMotion(f.x, f.y, f.vx, f.vy, slot);
    SetEntityValue(F::angle, slot, angle);
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
    StorePhase(slot, f.state, s, f.next);
}

// From rest the fall reaches its limit of 8 at frame 28. A strong flash stops it dead, though only
// while the radius is under 40, and gravity then starts over.
void UpdateTabullet(int slot) {
    const int t = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (t % 4 == 0 && vy < 8) vy += 1;
    if (GetEntityValue(F::flash, slot) > 19 && GetEntityValue(F::radius, slot) < 40) vy = 0;
    x += vx;
    y += vy;
    if (y > 640) {
        DestroyEnemy(slot);
        return;
    }
    SetMotion(x, y, vx, vy, slot);
}

namespace {

struct DiodonVolley {
    int ways, spread, perWay;
};
// DIODON's spin fire by difficulty.
constexpr DiodonVolley kDiodonVolleys[4] = {{1, 0, 2}, {3, 13, 2}, {3, 13, 3}, {4, 13, 4}};

}  // namespace

// Between the ages in paramB and paramC it climbs, brakes, spins up and fires; after that it turns
// away and leaves upwards. The field's edge is tested only in the leaving phase.
void UpdateDiodon(int slot) {
    const int t = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    const int d = GetDifficulty();
    int angle = GetEntityValue(F::angle, slot);
    if (t == 0) PlaySe(3);
    const int riseAge = GetEntityValue(E::paramB, slot);
    const int leaveAge = GetEntityValue(E::paramC, slot);
    if (t >= riseAge && t < leaveAge) {
        if (GetEntityValue(E::layer, slot) < 40) {
            AddEntityValue(E::layer, slot, 1);
            if (GetEntityValue(F::scale, slot) < 100) AddEntityValue(F::scale, slot, 1);
            y -= 2;
            AddEntityValue(E::shadowOffset, slot, 2);
        }
        DecayToZero(&vx, &vy, t, 4);
        const int spin = GetEntityValue(E::commandA, slot);
        angle = NormaliseAngle(x < 240 ? angle + spin : angle - spin);
        if (t % 2 == 0) {
            // Each even frame adds 1 to the spin until it stands at 39, and volleys start only
            // then. Counted from 0 that takes 39 even frames, so a short span between the two ages
            // means no shots at all.
            if (spin <= 38) {
                AddEntityValue(E::commandA, slot, 1);
            } else {
                // The mask keeps the index inside the four rows. Ways times perWay rises from 2 to
                // 6, 9 and 16.
                const DiodonVolley& v = kDiodonVolleys[d & 3];
                BulletPattern* p = BeginVolley(x, y, angle, 1000 + 200 * d, 1592);
                p->ways = v.ways;
                p->spread = v.spread;
                p->perWay = v.perWay;
                FireBulletPattern(p);
                PlaySe(27);
            }
        }
    }
    if (t >= leaveAge) {
        angle = TurnAwayFrom(angle, 256, 16);
        if (vy >= -7) vy -= 1;
        if (DestroyOutside(slot, x, y, 64)) return;
    }
    x += vx;
    y += vy;
    SetMotion(x, y, vx, vy, slot);
    SetEntityValue(F::angle, slot, angle);
}
