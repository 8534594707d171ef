// The parts other enemies carry. They never move by themselves: the parent
// places them each frame and writes commands into their command cells,
// which the part carries out and counts down.

#include <initializer_list>

#include "base/entity_table.h"
#include "base/maths.h"
#include "core/enemy/enemy_spawn.h"
#include "core/shots/bullet_pattern.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

// One difficulty's shape in the tables below; a row with a single way has spread 0, having nothing
// to fan out.
struct Volley {
    int ways, spread, perWay;
};

// CANNON POD volleys by d = difficulty + 1 (index d - 1).
constexpr Volley kPodAimed[4] = {{1, 0, 3}, {1, 0, 4}, {3, 96, 3}, {5, 64, 5}};   // commands 1, 5
// Command 2 fires its row twice, once from each side of the pod.
constexpr Volley kPodTwin[4] = {{1, 0, 2}, {1, 0, 3}, {3, 64, 3}, {5, 64, 3}};    // command 2
constexpr int kPodUpwardPerWay[4] = {1, 2, 4, 8};                                 // command 3

// Writes these three fields and leaves the rest of the pattern alone, so it may come before or
// after the other assignments but must follow BeginVolley, which resets them.
void SetVolley(BulletPattern* p, const Volley& v) {
    p->ways = v.ways;
    p->spread = v.spread;
    p->perWay = v.perWay;
}

// Fires the pattern twice, from the points `side` pixels to either side.
void FireSideBySide(BulletPattern* p, int x, int y, int angle, int side) {
    // A full turn is 1024 units, so these are quarter turns to either side of the aim. Only the
    // firing point changes, not the pattern's direction, so both volleys head the same way.
    for (int turn : {-256, 256}) {
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, angle + turn, side);
        FireFrom(p, x + dx, y + dy);
    }
}

// Expects d from 1 to 4, as the tables are indexed by d - 1. An unknown command fires nothing and
// makes no sound.
void FireCannonPodCommand(int slot, int command, int d) {
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    const int angle = GetEntityValue(F::angle, slot);
    const int offset = GetEntityValue(F::scale, slot) * 80;
    // Runs from 720 at d = 1 to 960 at d = 4. Commands 1 to 3 keep it, command 4 halves it, and
    // commands 5 to 7 set their own.
    const int speed = 640 + 80 * d;
    const bool audible = IsOnField(x, y);
    // Stays 0 for command 7, which plays its own sound, so the test at the end doesn't play a
    // second one.
    int se = 0;
    BulletPattern* p = BeginVolley(x, y, angle, speed, 0);
    switch (command) {
    case 1:
        se = 6;
        p->offset = offset;
        p->sprite = 1572;
        SetVolley(p, kPodAimed[d - 1]);
        FireBulletPattern(p);
        break;
    case 2:
        se = 13;
        p->offset = offset;
        p->sprite = 1620;
        SetVolley(p, kPodTwin[d - 1]);
        FireSideBySide(p, x, y, angle, 12);
        break;
    case 3:
        se = 18;
        p->offset = 1200;
        p->sprite = 1680;
        p->y = y - 16;
        // A fixed direction, three quarters of a turn, so this volley ignores the pod's angle.
        p->direction = 768;
        p->behaviour = 1;
        p->perWay = kPodUpwardPerWay[d - 1];
        FireBulletPattern(p);
        break;
    case 4:
        se = 6;
        p->speed = speed / 2;
        p->offset = offset;
        p->sprite = 1680;
        // The two lower difficulties set a count per way; the two higher ones use a random count
        // with a spread instead.
        if (d == 1) p->perWay = 4;
        if (d == 2) p->perWay = 12;
        if (d == 3) {
            p->randomCount = 16;
            p->spread = 32;
        }
        if (d == 4) {
            p->randomCount = 32;
            p->spread = 48;
        }
        FireBulletPattern(p);
        break;
    case 5:
        se = 6;
        p->speed = 640 + 120 * d;
        p->offset = offset;
        p->sprite = 1576;
        SetVolley(p, kPodAimed[d - 1]);
        FireBulletPattern(p);
        break;
    case 6:
        se = 13;
        p->offset = offset;
        p->sprite = 1624;
        p->behaviour = 2;
        p->behaviourStart = 30;
        p->param = d + 2;
        p->speed = 600;
        FireSideBySide(p, x, y, angle, 20);
        break;
    case 7:
        PlaySe(13);  // heard even off the field
        p->offset = offset;
        p->sprite = 1536;
        p->speed = 480 + 80 * d;
        p->ways = d;
        // Shares the full turn among the ways. Integer division rounds down: d = 3 gives 341,
        // which leaves one unit over.
        p->spread = 1024 / d;
        FireBulletPattern(p);
        break;
    default: break;
    }
    // Being off the field silences the shot but doesn't stop it; the bullets have already been
    // fired by now.
    if (se > 0 && audible) PlaySe(se);
}

}  // namespace

// commandA holds a command number and is cleared after one shot, while commandC counts the turning
// steps still owed. The order matters: firing sets commandE to 16 before the turn is tested, so
// the pod holds its angle in the firing frame and the 15 after it. Steps in commandC are kept
// during that hold, not lost.
void UpdateCannonPod(int slot) {
    TakeAge(slot);
    const int d = GetDifficulty() + 1;
    if (GetEntityValue(F::radius, slot) < 32) AddEntityValue(F::radius, slot, 1);
    const int command = GetEntityValue(E::commandA, slot);
    if (command > 0) {
        FireCannonPodCommand(slot, command, d);
        SetEntityValue(E::commandE, slot, 16);
        SetEntityValue(E::commandA, slot, 0);
    }
    if (GetEntityValue(E::commandC, slot) > 0 && GetEntityValue(E::commandE, slot) <= 0) {
        int angle = GetEntityValue(F::angle, slot);
        // The turn argument grows from 12 at d = 1 to 24 at d = 4.
        TurnTowardPlayer(&angle, slot, 8 + 4 * d);
        SetEntityValue(F::angle, slot, angle);
        AddEntityValue(E::commandC, slot, -1);
    }
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
}

namespace {

// GUN POD burst spreads by difficulty.
constexpr Volley kGunPodBurst[4] = {{1, 0, 1}, {3, 48, 1}, {5, 24, 1}, {5, 48, 1}};

}  // namespace

// commandB asks for one burst, commandD and commandA count shots that swing the pod one way or the
// other, and commandC counts steps of turning away from the player. Firing waits for age 96, but
// earlier commands stay in their cells until then and also block the turning.
void UpdateGunPod(int slot) {
    const int t = TakeAge(slot);
    const int difficulty = GetDifficulty();
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    if (GetEntityValue(F::radius, slot) < 32) AddEntityValue(F::radius, slot, 1);
    if (t >= 64 && GetEntityValue(E::layer, slot) < 33) AddEntityValue(E::layer, slot, 1);
    if (t >= 96) {
        const int v = 800 + 200 * difficulty;
        const int burst = GetEntityValue(E::commandB, slot);
        if (burst > 0) {
            PlaySe(6);
            // Each pass begins the shared pattern afresh. A burst of 4 uses sprites 1720, 1720,
            // 1704, 1704 with delays 8, 6, 4, 2, so the last one begun has the shortest wait.
            for (int i = 0; i < burst; ++i) {
                BulletPattern* p =
                    BeginVolley(x, y, GetEntityValue(F::angle, slot) + 512, v, 1720 - 16 * (i / 2));
                // The mask keeps the index inside the four rows.
                SetVolley(p, kGunPodBurst[difficulty & 3]);
                p->offset = 12800;
                p->delay = 2 * (burst - i);
                FireBulletPattern(p);
            }
            SetEntityValue(E::commandB, slot, 0);
            SetEntityValue(E::commandE, slot, 16);
        }
        // On the highest difficulty this runs every eighth frame without a command. It fires along
        // the angle itself, opposite to the other volleys, which add half a turn.
        if (difficulty == 3 && t % 8 == 0) {
            PlaySe(13);
            BulletPattern* p = BeginVolley(x, y, GetEntityValue(F::angle, slot), v, 1652);
            p->ways = 6;
            p->spread = 64;
            p->offset = 8000;
            p->spin = 39;
            FireBulletPattern(p);
        }
        const int right = GetEntityValue(E::commandD, slot);
        const int left = GetEntityValue(E::commandA, slot);
        if (right > 0 || left > 0) {
            // Sound 13 plays while more than one shot is owed, and 6 for the last.
            PlaySe(right + left > 1 ? 13 : 6);
            // The speed uses the counts before they drop, so a run gets faster as it empties: at
            // difficulty 0, five shots to one side go out at 1360, 1408, 1456, 1504 and 1552.
            BulletPattern* p = BeginVolley(x, y, GetEntityValue(F::angle, slot) + 512,
                                           1600 + 400 * difficulty - 48 * (right + left), 1592);
            if (difficulty >= 2) {
                p->ways = 3;
                p->spread = 96;
            }
            p->offset = 6400;
            FireBulletPattern(p);
            // The angle moves after the shot, so the first one leaves at the angle the pod already
            // had. With both counts set, one shot uses up one of each and the two turns cancel
            // out.
            if (right > 0) {
                AddEntityValue(E::commandD, slot, -1);
                AddEntityValue(F::angle, slot, 3);
            }
            if (left > 0) {
                AddEntityValue(E::commandA, slot, -1);
                AddEntityValue(F::angle, slot, -3);
            }
            SetEntityValue(E::commandE, slot, 16);
        }
    }
    // Read again after firing, so turning can start in the very frame that spends the last
    // command. Unlike the cannon pod, commandE doesn't hold it back.
    const int busy = GetEntityValue(E::commandA, slot) + GetEntityValue(E::commandB, slot) +
                     GetEntityValue(E::commandD, slot);
    if (GetEntityValue(E::commandC, slot) > 0 && busy <= 0) {
        int angle = GetEntityValue(F::angle, slot);
        TurnAwayFromPlayer(&angle, slot, 32);
        SetEntityValue(F::angle, slot, angle);
        AddEntityValue(E::commandC, slot, -1);
    }
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
}

void UpdateGuardshell(int slot) {
    const int t = TakeAge(slot);
    // Ages 0 to 32 do nothing, but commands given then stay in their cells and are carried out
    // later.
    if (t < 33) return;
    const int d = GetDifficulty() + 1;
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    // The count is the number of volleys, fired one a frame.
    if (GetEntityValue(E::commandB, slot) > 0) {
        BulletPattern* p = BeginVolley(x, y, AngleToPlayer(x, y), 640 + 120 * d, 0);
        p->delay = 30;
        p->ways = 3 + 2 * d;
        // Spreads the ways around the full turn: d = 1 gives 5 ways 204 apart, d = 4 gives 11 ways
        // 93 apart.
        p->spread = 1024 / p->ways;
        p->offset = 4000;
        p->sprite = 1684 + 16 * GetRandom(2);
        FireBulletPattern(p);
        AddEntityValue(E::commandB, slot, -1);
    }
    if (GetEntityValue(E::commandC, slot) > 0) {
        // Begun anew because the shared pattern may still hold the ring's settings. This shot
        // follows the part's own angle, not the player.
        BulletPattern* p = BeginVolley(x, y, GetEntityValue(F::angle, slot), 480 + 80 * d, 1664);
        FireBulletPattern(p);
        AddEntityValue(E::commandC, slot, -1);
    }
}

void UpdateMishwing(int slot) {
    const int t = TakeAge(slot);
    const int d = GetDifficulty() + 1;
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    const int angle = GetEntityValue(F::angle, slot);
    // commandA counts single shots, released only at ages divisible by 4: a count of 3 set before
    // age 8 is spent at 8, 12 and 16 if age 4 has passed.
    if (GetEntityValue(E::commandA, slot) > 0 && t % 4 == 0) {
        BulletPattern* p = BeginVolley(x, y, angle, 600 + 120 * d, 1592);
        p->offset = 20000;
        FireBulletPattern(p);
        AddEntityValue(E::commandA, slot, -1);
    }
    if (GetEntityValue(E::commandC, slot) > 0) {
        BulletPattern* p = BeginVolley(x, y, angle, 600, 1588);
        p->ways = d;
        p->spread = 128;
        FireBulletPattern(p);
        // Cleared, not counted down, so any positive value gives one volley.
        SetEntityValue(E::commandC, slot, 0);
    }
}

void UpdatePolopella(int slot) {
    TakeAge(slot);
    const int d = GetDifficulty() + 1;
    const int command = GetEntityValue(E::commandA, slot);
    if (command == 1) {
        BulletPattern* p = BeginVolley(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot),
                                       GetEntityValue(F::angle, slot) + 128, 640 + 160 * d, 1536);
        // Four ways a quarter turn apart make a cross, and the 128 added to the angle sets it an
        // eighth of a turn off the part's facing.
        p->ways = 4;
        p->spread = 256;
        // At d = 1 the value from the reset stands; above that it is 6, 9 or 12.
        if (d > 1) p->perWay = 3 * d;
        p->offset = 20000;
        FireBulletPattern(p);
    }
    // Commands other than 1 fire nothing but are cleared too, so they don't linger in the cell.
    if (command > 0) SetEntityValue(E::commandA, slot, 0);
}

void UpdateGunarm(int slot) {
    TakeAge(slot);
    const int difficulty = GetDifficulty();
    const int command = GetEntityValue(E::commandB, slot);
    if (command > 0) {
        if (command == 1 || command == 2) {
            // The zero speed and sprite are filled in by the branch for the command.
            BulletPattern* p = BeginVolley(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot),
                                           GetEntityValue(F::angle, slot), 0, 0);
            if (command == 1) {
                p->speed = 560 + 80 * difficulty;
                p->sprite = 1568;
            } else {
                p->speed = 760 + 120 * difficulty;
                p->sprite = 1584;
                if (difficulty >= 2) {
                    p->ways = 3;
                    p->spread = 96;
                }
            }
            p->offset = GetEntityValue(F::scale, slot) * 500;
            FireBulletPattern(p);
            // A commandD of 8 or more drops the sound and the commandE timer, but the shot has
            // already gone out.
            if (GetEntityValue(E::commandD, slot) < 8) {
                SetEntityValue(E::commandE, slot, 16);
                PlaySe(6);
            }
        }
        SetEntityValue(E::commandB, slot, 0);
    }
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
}

void UpdateArm(int slot) {
    TakeAge(slot);
    // commandE serves as a latch: once it is 1 the sound doesn't repeat, and nothing in this
    // routine lowers it again.
    if (GetEntityValue(E::commandE, slot) <= 0 && GetEntityValue(E::layer, slot) >= kPlayPlaneLayer) {
        AddEntityValue(E::commandE, slot, 1);
        PlaySe(14);  // the arm locks onto the play plane
    }
    // Here stateTime runs down, the reverse of StorePhase. The state falls back to 0 in the frame
    // the timer reaches 0; a timer already at 0 leaves the state alone.
    if (GetEntityValue(E::stateTime, slot) > 0) {
        AddEntityValue(E::stateTime, slot, -1);
        if (GetEntityValue(E::stateTime, slot) == 0) SetEntityValue(E::state, slot, 0);
    }
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    // Moves the arm by its stored velocity, which is written back unchanged.
    SetMotion(x + vx, y + vy, vx, vy, slot);
}

// Unlike the idle parts below, this one doesn't even count its age.
void UpdateHeatShell(int) {}

void UpdateIdlePart(int slot) { TakeAge(slot); }
