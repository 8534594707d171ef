// RU RU I E, the third area's boss: a ship of eight parts that surfaces
// from far below one tier at a time, is knocked aside by every part it
// loses, and fights on alone once its parts are shed; and LEAPSHOT, the
// deferred aimed volley it rains on the field at time over.

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/boss_rules.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

namespace RuRuIEState {
// Runs the boss as a chain of phases: Assemble spawns the parts and passes on in one update,
// Approach ends in High, and the loss of the weapon bay brings Low. The loss of the head then
// brings Shell, the loss of the last part Turn, and Turn ends in Alone. The values must keep this
// order, because PlaceParts, Surface and UpdateRuRuIE compare phases with < and >; next <= Shell,
// for one, stands for the phases that still have parts. A change is asked for through s->next and
// handed to StorePhase at the end of the update.
constexpr int Assemble = 0;
constexpr int Approach = 1;
constexpr int High = 2;
constexpr int Low = 3;
constexpr int Shell = 4;
constexpr int Turn = 5;
constexpr int Alone = 6;
}  // namespace RuRuIEState

// These numbers index kLayout, kSetup and the ship's E::child fields alike, so moving a row means
// changing its constant and the same row in the other table.
constexpr int kWeaponBayPart = 0;
constexpr int kFirstSideShellPart = 1;
constexpr int kEnginePart = 3;
constexpr int kFrontShellPart = 4;
constexpr int kHeadPart = 7;
constexpr int kPartCount = 8;
constexpr int kRandomKnockBack = 0;  // the row draws a random side when lost

// One row of the ship's part layout.
struct PartRow {
    // The angle is relative to the ship's facing, with 1024 units to a turn. The knockBack becomes
    // the ship's vx when the part is lost, so it both pushes the ship sideways and turns it.
    int kind, angle, distance, layerDelta, knockBack;
};

// The layerDelta decides which tier meets the play plane first as the ship rises: the bay at 5,
// then the horns at 4, the head at 2, the front shell at 1 and the engine at -1.
constexpr PartRow kLayout[kPartCount] = {
    {EnemyKind::WeaponBay, 0, 120, 5, kRandomKnockBack},
    {EnemyKind::RurushellGun, 128, 256, 1, -4},
    {EnemyKind::RurushellGun, 896, 256, 1, 4},
    {EnemyKind::Ruruengine, 0, 288, -1, kRandomKnockBack},
    {EnemyKind::Rurushell, 512, 96, 1, kRandomKnockBack},
    {EnemyKind::Ruruhorn, 416, 240, 4, 4},
    {EnemyKind::Ruruhorn, 608, 240, 4, -4},
    {EnemyKind::Ruruhead, 512, 256, 2, kRandomKnockBack},
};

struct Circle {
    int angle, distance, radius;
};

// The settings each part gets at the ship's assembly.
struct PartSetup {
    int paramA, sprite, addFlags, radius;
    Circle circles[kEnemyHitCircles];  // distance 0: left as the type row made it
};

// Rows run parallel to kLayout. The paramA of the side shells and horns is their side, 0 or 1,
// which their own routines use to mirror their fire. A zero sprite, flag or radius means that
// Assemble leaves that setting alone.
constexpr PartSetup kSetup[kPartCount] = {
    {0, 0, 0, 0, {}},
    {0, 2098, EnemyFlag::TimeBonus, 0, {{0, 0, 0}, {880, 72, 64}, {448, 144, 72}}},
    {1, 2098, EnemyFlag::TimeBonus, 0, {{0, 0, 0}, {144, 72, 64}, {576, 144, 72}}},
    {0, 2095, 0, 0, {}},
    {0, 2097, EnemyFlag::NoContact, 80, {{128, 80, 48}, {896, 80, 48}, {512, 80, 48}}},
    {0, 2108, 0, 0, {{96, 56, 24}, {96, 88, 16}, {576, 64, 48}}},
    {1, 2108, 0, 0, {{928, 56, 24}, {928, 88, 16}, {448, 64, 48}}},
    {0, 0, 0, 0, {{192, 80, 48}, {832, 80, 48}, {512, 120, 80}}},
};

// One frame's working copy of the ship.
struct Ship : RoutineFrame {
    int angle;
    // Must lie in 1 to 4, since kSpiral and kSpiralWindow hold four entries and are read at L - 1.
    int L;  // difficulty + 1
};

void Assemble(Ship* s) {
    for (int k = 0; k < kPartCount; ++k) {
        const int part = SpawnEnemyPart(s->x, s->y, kLayout[k].kind, s->slot, k);
        if (part < 1) continue;  // missing from the layout
        const PartSetup& set = kSetup[k];
        SetEntityValue(E::paramA, part, set.paramA);
        if (set.sprite > 0) SetEntityValue(F::sprite, part, set.sprite);
        if (set.addFlags != 0) SetFlag(part, set.addFlags);
        if (set.radius > 0) SetEntityValue(F::radius, part, set.radius);
        for (int c = 0; c < kEnemyHitCircles; ++c) {
            const Circle& h = set.circles[c];
            if (h.distance > 0) SetHitCircle(part, c, h.angle, h.distance, h.radius);
        }
    }
    // Set even if some parts were refused; PlaceParts skips a row whose child field is not
    // positive.
    s->next = RuRuIEState::Approach;
}

void RunApproach(Ship* s) {
    if (s->stateTime % 64 == 0) PlaySe(23);
    if (s->vy < 0 && s->stateTime % 4 == 0 && s->y < 40) s->vy += 1;  // brakes near the top
    // Both conditions must hold: the ship has stopped rising and at least 480 frames have gone by,
    // so a ship that brakes early still waits.
    if (s->vy >= 0 && s->stateTime >= 480) {
        s->y += 1;
        // The height that DriveEngine compares the ship with, the same 160 that High steers for.
        // RunAlone later reuses this field as the spiral's base angle, which does not clash
        // because parts are no longer placed by then.
        SetEntityValue(E::commandC, s->slot, 160);
        PlaySe(3);
        s->next = RuRuIEState::High;
    }
}

int Layer(const Ship& s) { return GetEntityValue(E::layer, s.slot); }

void RunLow(Ship* s) {
    if (s->stateTime == 0) PlaySe(3);
    // The goal moves by 4 pixels for each layer, so the ship shifts a little on the field with
    // every tier it rises.
    StepToward(&s->x, &s->y, 240, 600 - 4 * Layer(*s), 4);
    // The head may already be gone when Low begins, in which case this phase lasts a single
    // update.
    if (GetEnemyPart(s->slot, kHeadPart) > 0) return;
    s->next = RuRuIEState::Shell;
    for (int k = kFirstSideShellPart; k <= kFirstSideShellPart + 1; ++k) {
        const int shell = GetEnemyPart(s->slot, k);
        // Happens once, as this update also leaves Low. The gun's own routine counts the field on
        // from 1.
        if (shell > 0) AddEntityValue(E::commandD, shell, 1);  // starts its sweep
    }
}

// The point r pixels from the ship at the angle.
void ShipPoint(const Ship& s, int angle, int r, int* px, int* py) {
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, angle, r);
    *px = s.x + dx;
    *py = s.y + dy;
}

// The front shell's cannon: a long charge, then rings from the muzzle and
// splitting crosses from either side.
void FireThroughFrontShell(const Ship& s, int shell) {
    const int t = s.stateTime;
    const int L = s.L;
    // For the first 119 frames of the phase the shell's lost hit points are put back every frame,
    // so damage starts to last only shortly after the charge ends at frame 96.
    if (t < 119 && GetEntityValue(F::hp, shell) < GetEntityValue(F::maxHp, shell))
        SetEntityValue(F::hp, shell, GetEntityValue(F::maxHp, shell));
    int mx = 0;
    int my = 0;
    ShipPoint(s, s.angle + 512, 96, &mx, &my);
    if (t <= 95) {
        if (t == 0) PlaySe(5);
        SpawnSparkBurst(mx, my, 56, 8, 600, 40);
        return;
    }
    // Fires in the first 2L + 4 frames of every 20, which is 6 at L 1 and 12 at L 4. The direction
    // follows t and changes sign with each block of 20, so successive bursts turn opposite ways.
    if (t % 20 < 2 * L + 4) {
        const int direction = (t / 20) % 2 == 0 ? t : -t;
        FireBulletRing(mx, my, direction, 80 * L + 640, 1592, 4800, 4 * L + 4, 0);
    }
    // At L 1 this is 4 frames in 16; at L 4 it holds on every frame, so the crosses do not pause
    // and only change sides every 16 frames.
    if (t % 16 < 4 * L) {
        PlaySe(13);
        const int side = (t / 16) % 2 == 0 ? -1 : 1;
        int px = 0;
        int py = 0;
        ShipPoint(s, s.angle + 512 + 192 * side, 160, &px, &py);
        if (IsOnField(px, py)) FireBulletRing(px, py, 3 * t * side, 80 * L + 480, 1620, 0, 4, 2);
    }
}

// With the front shell gone, the guns either side of the bare bow alternate.
void FireFromTheBow(const Ship& s) {
    const int t = s.stateTime;
    const int L = s.L;
    const int side = (t / 32) % 2 == 0 ? -1 : 1;
    int gx = 0;
    int gy = 0;
    ShipPoint(s, s.angle + 512 + 192 * side, 160, &gx, &gy);
    // Only for L 3 and 4, on top of the bursts below. It uses the same muzzle but does not wait
    // for that to be on the field.
    if (L >= 3 && t % 7 == 0) FireBulletRing(gx, gy, 13 * t * side, 80 * L + 480, 1716, 0, 4 * L + 8, 0);
    if (t % 32 < 2 * L + 1) {
        PlaySe(13);
        if (IsOnField(gx, gy)) {
            // Each volley in a burst is 16 faster than the one before, so the later shots gain on
            // the earlier ones.
            BulletPattern* p = BeginVolley(gx, gy, 2 * t * side, 80 * L + 16 * (t % 32) + 240, 1540);
            p->behaviour = side < 0 ? 7 : 8;
            p->behaviourStart = 32;
            p->behaviourEnd = 64;
            p->param = 32;
            p->ways = 6 * L;
            // Together with 6L ways this closes a full turn of 1024: 6 ways of 171 make 1026 at L
            // 1, and 24 ways of 42 make 1008 at L 4.
            p->spread = 171 / L;
            FireBulletPattern(p);
        }
    }
}

// The phase clock keeps running when the front shell falls, so the bow guns pick up wherever t
// happens to be in their cycle.
void RunShell(Ship* s) {
    StepToward(&s->x, &s->y, 240, 320 - 4 * Layer(*s), 4);
    const int shell = GetEnemyPart(s->slot, kFrontShellPart);
    if (shell > 0) {
        FireThroughFrontShell(*s, shell);
    } else {
        FireFromTheBow(*s);
    }
    // Enough damage to the ship itself sheds whatever parts are left. PlaceParts then finds none
    // alive, and Surface moves on to Turn.
    if (GetEntityValue(F::hp, s->slot) < 60000) {
        for (int k = 0; k < kPartCount; ++k) KillEnemyPartOfKind(s->slot, k, kLayout[k].kind);
    }
}

void RunTurn(Ship* s) {
    // Stepping by one and stopping at 768 makes the angle land exactly, as the equality test below
    // needs. That test has to come here, before SwayAndRight turns the angle back and the wobble
    // shifts x in the same update.
    for (int i = 0; i < 16 && s->angle < 768; ++i) s->angle += 1;
    StepToward(&s->x, &s->y, 240, 240, 8);
    if (s->x == 240 && s->y == 240 && s->angle == 768) {
        PlaySe(17);
        s->next = RuRuIEState::Alone;
    }
}

// The state-6 spiral's volley by difficulty.
struct SpiralVolley {
    int speed, param, behaviourEnd, ways, spread;
};
constexpr SpiralVolley kSpiral[4] = {
    {512, 2, 200, 3, 64}, {536, 2, 200, 2, 32}, {800, 3, 120, 2, 64}, {800, 4, 80, 3, 128}};
// Firing frames in each 64-frame cycle. With a volley every fourth frame this gives 12, 15, 6 and
// 6 volleys for L 1 to 4.
constexpr int kSpiralWindow[4] = {48, 60, 24, 24};

void FireSpiral(const Ship& s, int side) {
    PlaySe(13);
    const SpiralVolley& v = kSpiral[s.L - 1];
    BulletPattern* p = BeginVolley(s.x, s.y, 0, v.speed, 1620);
    p->param = v.param;
    p->behaviourEnd = v.behaviourEnd;
    p->ways = v.ways;
    p->spread = v.spread;
    p->offset = 3000;
    p->behaviour = side > 0 ? 8 : 7;
    const int n = s.L > 1 ? 8 : 4;
    // Rounded down to a multiple of 64, a sixteenth of a turn, so a base of 65 fires from 64 and
    // the muzzles hold still through a whole window.
    int f = (GetEntityValue(E::commandC, s.slot) / 64) * 64;
    for (int i = 0; i < n; ++i) {
        int px = 0;
        int py = 0;
        ShipPoint(s, f, 64, &px, &py);
        // As 832 is 192 short of a full turn, the shots lean 192 units off the muzzle's bearing,
        // to one side or the other by the sign of side. One pattern is reused, with only its
        // direction changed between muzzles.
        p->direction = f + 832 * side;
        FireFrom(p, px, py);
        f += 1024 / n;
    }
}

// State 6 alone: spirals whose base turns a sixteenth a cycle, and rings
// aimed to either side of the doll. t is held at 0 while no doll lives.
void RunAlone(Ship* s) {
    if (!IsPlayerAlive()) s->stateTime = 0;
    const int t = s->stateTime;
    const int L = s->L;
    if (t < 1) SetEntityValue(E::commandC, s->slot, 0);
    if (GetEntityValue(E::commandB, s->slot) < 64) AddEntityValue(E::commandB, s->slot, 1);
    StepToward(&s->x, &s->y, 240, 240, 8);
    // Brings a ship that lost its parts early down to the 60000 at which RunShell would have shed
    // them. From 70000 this takes 250 frames.
    if (GetEntityValue(F::hp, s->slot) > 60000) AddEntityValue(F::hp, s->slot, -40);
    if (GetEntityValue(F::hp, s->slot) < 56000 && HasFlag(s->slot, EnemyFlag::Shield)) ShatterShield(s->slot);
    const int u = t % 64;
    const int window = kSpiralWindow[L - 1];
    // The first 64 frames hold no fire, which gives the player a pause after the turn and after
    // each time the clock was held at 0.
    if (t > 63 && u < window) {
        if (t % 4 == 0) FireSpiral(*s, (t / 64) % 2 == 1 ? 1 : -1);
    } else {
        if (u == window) PlaySe(17);
        int base = GetEntityValue(E::commandC, s->slot);
        // The base moves up to 8 units a frame, only outside the window, toward 64 times the cycle
        // number plus 1; FireSpiral's rounding drops the 1. At L 1 the 16 free frames are ample
        // for a step of 64. At L 2 only 4 are left, so the base gains 32 a cycle and the muzzles
        // shift every second cycle.
        for (int i = 0; i < 8; ++i) base = StepOne(base, (t / 64) * 64 + 1);
        SetEntityValue(E::commandC, s->slot, base);
    }
    if (t > 63 && u == 0 && L > 1) {
        PlaySe(6);
        const int direction = AngleToPlayer(s->x, s->y) + 64;
        for (int i = 0; i < L + 2; ++i)
            FireBulletRing(s->x, s->y, direction, 480 + 32 * i, 1616, 0, 4 * L, 0);
    }
}

void RunState(Ship* s) {
    switch (s->state) {
    case RuRuIEState::Assemble: Assemble(s); break;
    case RuRuIEState::Approach: RunApproach(s); break;
    case RuRuIEState::High: StepToward(&s->x, &s->y, 240, 160 - 4 * Layer(*s), 4); break;
    case RuRuIEState::Low: RunLow(s); break;
    case RuRuIEState::Shell: RunShell(s); break;
    case RuRuIEState::Turn: RunTurn(s); break;
    case RuRuIEState::Alone: RunAlone(s); break;
    default: break;
    }
}

// A lost part's knock-back tilts the facing; else it rights itself.
void SwayAndRight(Ship* s) {
    // The knock-back fades by one every fourth frame, so 4 is used up after about 16 frames once
    // PlaceParts has stopped renewing it.
    if (s->vx != 0) {
        s->angle = NormaliseAngle(s->angle + s->vx);
        if (s->age % 4 == 0) s->vx = StepOne(s->vx, 0);
    } else {
        // Only now can PlaceParts count a fresh loss from 0; until the sway has died down, the
        // count of the last loss stands.
        SetEntityValue(E::commandD, s->slot, 0);
        s->angle = TurnAwayFrom(s->angle, 768, 3);  // toward 256
    }
}

// The part counts of one frame's placement.
struct PartCounts {
    // Includes the side shells, so Surface does not start the turn while one of them is still
    // alive.
    int live = 0;
    int placed = 0;  // parts other than the side shells
    int onPlane = 0;
};

int PartDistance(const Ship& s, int k) {
    if (k == 1 || k == 2) return 256 + static_cast<int>(8 * SinPiOver(s.age, 96));  // they breathe
    return kLayout[k].distance;
}

// The engine's commands: fire on the side of each lost side shell, and its
// flame below the ship while it runs low.
void DriveEngine(const Ship& s, int engine) {
    SetEntityValue(E::commandA, engine, 0);
    // Bit 1 stands for the left-out shell 1 and bit 2 for shell 2; UpdateRuruengine reads them as
    // orders for its pods 0 and 1. Clearing the field first limits the fire to L + 2 frames in
    // every 16.
    if (s.stateTime % 16 < s.L + 2) {
        if (GetEnemyPart(s.slot, 1) == 0) AddEntityValue(E::commandA, engine, 1);
        if (GetEnemyPart(s.slot, 2) == 0) AddEntityValue(E::commandA, engine, 2);
    }
    const int flameY = s.y + 400;
    if (s.y > GetEntityValue(E::commandC, s.slot) - 4 * Layer(s) && IsOnField(s.x, flameY))
        SpawnSpark(s.x, flameY, 56, 256, 4800, 32, 640);
}

PartCounts PlaceParts(Ship* s) {
    PartCounts n;
    for (int k = 0; k < kPartCount; ++k) {
        // A lost part keeps a positive child field until its knock-back has been played out, which
        // is how a fresh loss is told from an empty place.
        if (GetEntityValue(E::child + k, s->slot) <= 0) continue;
        const PartRow& row = kLayout[k];
        // Drawn anew each frame, so a random row can shake the ship both ways during one loss,
        // while a fixed row pushes steadily to one side.
        const int knockBack = row.knockBack == kRandomKnockBack ? RandomSign() * 4 : row.knockBack;
        const int part = GetEnemyPart(s->slot, k);
        if (part > 0) {
            PlaceEnemyPart(s->slot, part, s->angle + row.angle, PartDistance(*s, k), row.layerDelta);
            // The bay is left out because it sets its own facing when it builds its parts.
            if (k != kWeaponBayPart) SetEntityValue(F::angle, part, s->angle);
            if (k != 1 && k != 2) {
                n.placed += 1;
                if (GetEntityValue(E::layer, part) >= kPlayPlaneLayer) n.onPlane += 1;
            }
            if (k == kEnginePart && s->next > RuRuIEState::Approach) DriveEngine(*s, part);
            n.live += 1;
            continue;
        }
        // The test against Low keeps a bay still being counted out from pulling the ship back from
        // Shell.
        if (k == kWeaponBayPart && s->next < RuRuIEState::Low) s->next = RuRuIEState::Low;
        s->vx = knockBack;
        const int lost = GetEntityValue(E::commandD, s->slot);
        // The count goes from 0 to 9 over nine frames and the tenth clears the field, so one loss
        // renews the push for ten frames. A part lost while the count still stands at 9 is cleared
        // at once, after a single push.
        if (lost > 8) {
            SetEntityValue(E::child + k, s->slot, 0);
        } else {
            SetEntityValue(E::commandD, s->slot, lost + 1);
        }
    }
    return n;
}

// Bouncing fans from each bare side where a side shell is gone.
void FireSideFans(const Ship& s) {
    const int L = s.L;
    for (int k = 0; k < 2; ++k) {
        if (GetEnemyPart(s.slot, kFirstSideShellPart + k) > 0) continue;
        // Gives 128 and 896 units from the facing, the angles of the two side shells in kLayout.
        const int f = s.angle + 768 * k + 128;
        int px = 0;
        int py = 0;
        ShipPoint(s, f, 184, &px, &py);
        if (!IsOnField(px, py)) continue;
        PlaySe(18);
        BulletPattern* p = BeginVolley(px, py, f, 120 * L + 480, 1544);
        p->behaviour = 3;
        p->offset = 12000;
        p->perWay = L + 1;
        // Alternates between an odd and an even number of ways on successive volleys, 3 and 4 at L
        // 1, so the gaps of one volley are not repeated by the next.
        p->ways = (s.stateTime / 32) % 2 + 2 * L + 1;
        p->spread = 128 - 16 * L;
        FireBulletPattern(p);
    }
}

// While no part stands on the play plane the ship rises a layer; once no
// part is left at all it turns to fight alone.
void Surface(Ship* s, const PartCounts& n) {
    if (n.onPlane > 0) return;
    if (n.placed > 0) {
        if (s->next > RuRuIEState::Approach && !IsPlayerBombForm()) {
            // Only a request: the next update adds the layer before the parts are placed. With no
            // part on the plane this repeats, one layer a frame, until the next tier arrives.
            AddEntityValue(E::commandA, s->slot, 1);
            PlaySe(17);
        }
    } else if (s->next == RuRuIEState::Shell && n.live == 0) {
        s->next = RuRuIEState::Turn;
    }
}

void RainLeapshots(const Ship& s) {
    if (s.age % 8 != 4 || !IsTimeOver()) return;
    const int y = GetRandom(520) + 40;
    const int x = GetRandom(400) + 40;
    // The number of ways is kept odd: 1, 3, 3 and 5 for L 1 to 4.
    SpawnLeapshot(x, y, 60, 1600, 1612, 0, (s.L / 2) * 2 + 1, s.L + 2, 6);
}

}  // namespace

void UpdateRuRuIE(int slot) {
    Ship s{};
    OpenRoutine(slot, &s);
    s.L = s.difficulty + 1;
    s.angle = GetEntityValue(F::angle, slot);

    // Done before RunState and PlaceParts, so the ship's goal height and the layers of its parts
    // both follow the new layer in this update.
    if (GetEntityValue(E::commandA, slot) > 0) {  // a pending rise
        AddEntityValue(E::layer, slot, 1);
        AddEntityValue(E::commandA, slot, -1);
    }
    RunState(&s);
    SwayAndRight(&s);
    // Tests next rather than state, so placing stops in the very update that asks for Turn, and
    // already runs in the one that spawns the parts.
    if (s.next <= RuRuIEState::Shell) {
        const PartCounts n = PlaceParts(&s);
        if (s.stateTime % 32 == 0) FireSideFans(s);
        Surface(&s, n);
    }
    RainLeapshots(s);
    ApplyOvertimeDrain(slot);

    s.x += s.vx;
    s.y += s.vy;
    // Added after the phase has moved the ship, and stored with the position; StepToward works
    // against it in the next update.
    if (s.next > RuRuIEState::Approach) s.x += Wobble(s.age / 8);
    SetMotion(s.x, s.y, s.vx, s.vy, slot);
    SetEntityValue(F::angle, slot, NormaliseAngle(s.angle));
    StorePhase(slot, s.state, s.stateTime, s.next);
}

// Packs the volley into the new enemy's parameter and command fields, which UpdateLeapshot must
// read back in the same arrangement. If no slot is free, the volley is dropped.
void SpawnLeapshot(int x, int y, int delay, int speed, int sprite, int randomCount, int ways,
                   int perWay, int spread) {
    const int slot = SpawnEnemy(x, y, EnemyKind::Leapshot);
    if (slot < 1) return;
    SetEntityValue(E::paramA, slot, delay);
    SetEntityValue(E::paramB, slot, speed);
    SetEntityValue(E::paramC, slot, sprite);
    SetEntityValue(E::commandA, slot, randomCount);
    SetEntityValue(E::commandB, slot, ways);
    SetEntityValue(E::commandC, slot, perWay);
    SetEntityValue(E::commandD, slot, spread);
}

void UpdateLeapshot(int slot) {
    const int a = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    const int delay = GetEntityValue(E::paramA, slot);
    if (a < delay) {
        SetMotion(x + vx, y + vy, vx, vy, slot);
        return;
    }
    if (a == delay) {
        PlaySe(6);
        // The aim is taken now and not at the spawn, so with a delay of 60 the doll's place 60
        // frames later counts.
        BulletPattern* p = BeginVolley(x, y, AngleToPlayer(x, y), GetEntityValue(E::paramB, slot),
                                       GetEntityValue(E::paramC, slot));
        p->randomCount = GetEntityValue(E::commandA, slot);
        p->ways = GetEntityValue(E::commandB, slot);
        p->perWay = GetEntityValue(E::commandC, slot);
        p->spread = GetEntityValue(E::commandD, slot);
        FireBulletPattern(p);
    }
    // Reached on the firing frame and at any age beyond the delay, so a leapshot fires at most
    // once.
    DestroyEnemy(slot);
}
