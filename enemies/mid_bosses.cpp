// The mid-bosses: GOLIATHE on its four propellers, DEEP ONE with its six
// jointed arms and its second form, and RANDOM SELECT with its pod and two
// gun arms.

#include <initializer_list>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/boss_rules.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

constexpr int kPropellers = 4;
constexpr int kGoliatheLowHp = 4000;
// Age in frames since the spawn, not time in a state. From here state 2 climbs away, and the
// walking state is no longer held to a climb of 1 near the top.
constexpr int kClimbFrom = 1920;

// The sway of the walkers: out for the first and last quarter of 128 frames.
bool SwaysOut(int t) { return t % 128 < 32 || t % 128 >= 96; }

// The slot a child cell names, when it names one.
bool NamesSlot(int slot, int k) {
    const int part = GetEntityValue(E::child + k, slot);
    return part >= 1 && part < kEntitySlots;
}

// The walking attack, on a cycle of 64 frames counted by h. The spray fires on each fourth frame
// while h is below 8 * L + 24: 8 volleys at L = 1 (h 0 to 28), 14 at L = 4 (h 0 to 52). Above L =
// 1 an aimed volley follows in the gap, at h = 60.
void FireGoliatheWalkSpray(int x, int y, int t, int L) {
    const int h = t % 64;
    if (t % 4 == 0 && h < 8 * L + 24) {
        PlaySe(13);
        const int direction = (t / 64) % 2 == 0 ? 3 * t : -7 * t;
        BulletPattern* p = BeginVolley(x, y + 40, direction, (4 * h + 40) * L + 320, 1712);
        p->offset = 8000;
        p->ways = 4 * L;
        // Ways times spread closes the circle: 4 * 256 = 1024 at L = 1, and 12 * 85 = 1020 at L =
        // 3, where integer division leaves the ring 4 units short.
        p->spread = 256 / L;
        FireBulletPattern(p);
    }
    if (h == 60 && L > 1) {
        PlaySe(6);
        BulletPattern* p = BeginVolley(x, y + 40, AngleToPlayer(x, y + 40), 120 * L + 480, 1540);
        p->offset = 8000;
        p->ways = 4 * L;
        p->perWay = L + 3;
        p->spread = 256 / L;
        FireBulletPattern(p);
    }
}

// Places and spins the propellers, hands out their fire orders and answers a loss with a sideways
// push through vx. UpdateGoliathe passes the next state and calls it after storing the boss's
// angle and position, because the angle is read back from the entity, and before SetMotion, so
// that the push counts in the same frame.
void DrivePropellers(int slot, int state, int t, int L, int* vx) {
    const int facing = GetEntityValue(F::angle, slot);
    const int reach = GetEntityValue(E::commandB, slot) / 2 + 48;
    for (int i = 0; i < kPropellers; ++i) {
        const int prop = GetEnemyPart(slot, i);
        if (prop == 0) {
            // A cell still set while GetEnemyPart finds no part marks a fresh loss. Clearing it
            // makes the push a single event, and the zero is what the sideGone test in
            // UpdateGoliathe looks for on the next frame.
            if (GetEntityValue(E::child + i, slot) != 0) {
                *vx = i < 2 ? 6 : -6;  // knocked away from the lost side
                SetEntityValue(E::child + i, slot, 0);
            }
            continue;
        }
        PlaceEnemyPart(slot, prop, facing + 128 + 256 * i, reach, -1);
        if (state >= 1) {
            const int spin = GetEntityValue(E::commandD, prop) * 3 * L;
            SetEntityValue(F::angle, prop, NormaliseAngle(GetEntityValue(F::angle, prop) + spin));
        }
        // The period falls from 14 frames at L = 1 to 8 at L = 4. At L = 8 it would be zero and
        // the remainder undefined, so the formula depends on the difficulty range.
        if (state == 2 && t % (16 - 2 * L) == 0) {
            PlaySe(13);
            SetEntityValue(E::commandA, prop, 1);
        }
    }
}

}  // namespace

void UpdateGoliathe(int slot) {
    RoutineFrame f{};
    OpenRoutine(slot, &f);
    const int a = f.age, t = f.stateTime, L = f.difficulty + 1;
    int facing = GetEntityValue(F::angle, slot);
    switch (f.state) {
    case 0:
        if (a == 0) {
            for (int i = 0; i < kPropellers; ++i) {
                const int prop = SpawnEnemyPart(f.x, f.y, EnemyKind::Polopella, slot, i);
                if (prop < 1) continue;
                SetEntityValue(F::angle, prop, NormaliseAngle(facing + 128 + 256 * i));
                SetEntityValue(E::layer, prop, 15);
                SetEntityValue(E::commandD, prop, i < 2 ? -1 : 1);  // its spin
            }
        }
        if (f.y > 200) {
            PlaySe(17);
            f.next = 1;
        }
        break;
    case 1:
        // Scale and layer climb separately, so this waits for the slower of the two.
        // SetEntityValue then replaces the whole flag set, and flags not named here are dropped.
        if (GetEntityValue(F::scale, slot) >= 100 && GetEntityValue(E::layer, slot) >= 36) {
            SetEntityValue(E::flags, slot,
                           EnemyFlag::BossBar | EnemyFlag::CancelOnDeath | EnemyFlag::LeavesWreck);
            SetEntityValue(F::radius, slot, 80);
            PlaySe(15);
            SetEntityValue(E::paramA, slot, 240);
            f.next = 2;
            break;
        }
        if (GetEntityValue(F::scale, slot) < 100) AddEntityValue(F::scale, slot, 1);
        if (GetEntityValue(E::layer, slot) < 36) {
            AddEntityValue(E::layer, slot, 1);
            f.y -= 2;
            AddEntityValue(E::shadowOffset, slot, 4);
        }
        break;
    case 2: {
        DecayToZero(&f.vx, &f.vy, t, 3);
        f.x = StepOne(f.x, GetEntityValue(E::paramA, slot));
        // A push from a lost propeller also turns the hull, by 12 a frame at vx = 6. Once the push
        // has decayed, the hull swings back toward 256.
        if (f.vx != 0) {
            facing += 2 * f.vx;
        } else {
            facing = TurnAwayFrom(facing, 768, 8);
        }
        if (GetEntityValue(E::commandB, slot) < 128) AddEntityValue(E::commandB, slot, 4);
        if (a >= kClimbFrom && f.vy >= -1) f.vy -= 1;
        if (!IsInField(f.x, f.y, 128, 128)) {
            DestroyEnemy(slot);
            return;
        }
        // Cells 0 and 1 are one side, 2 and 3 the other. Losing one propeller from each side
        // leaves it flying; losing both of one side, or falling below kGoliatheLowHp, brings it
        // down.
        const bool sideGone =
            (GetEntityValue(E::child + 0, slot) == 0 && GetEntityValue(E::child + 1, slot) == 0) ||
            (GetEntityValue(E::child + 2, slot) == 0 && GetEntityValue(E::child + 3, slot) == 0);
        if (sideGone || GetEntityValue(F::hp, slot) < kGoliatheLowHp) {
            for (int i = 0; i < kPropellers; ++i) KillEnemyPartOfKind(slot, i, EnemyKind::Polopella);
            f.next = 3;
        }
        break;
    }
    case 3:
        // The fall runs on state time: 20 frames of shaking, then five steps of 4 that take layer
        // 36 to 16 and scale 100 to 80. From 64 to 95 it straightens, draws commandB in by 32 * 4
        // = 128 and climbs back to layer 36, while the scale stays reduced.
        if (t <= 19) {
            f.vx = 0;
            facing += RandomSpread(7);
        } else if (t <= 24) {
            AddEntityValue(E::layer, slot, -4);
            AddEntityValue(F::scale, slot, -4);
            AddEntityValue(E::shadowOffset, slot, -16);
        }
        if (t == 25) {
            PlaySe(10);
            SetFlag(slot, EnemyFlag::Ground | EnemyFlag::NoContact);
        }
        if (t == 64) PlaySe(17);
        if (t >= 64 && t <= 95) {
            facing = TurnAwayFrom(facing, 768, 8);
            AddEntityValue(E::commandB, slot, -4);
            if (GetEntityValue(E::layer, slot) < 36) {
                AddEntityValue(E::layer, slot, 1);
                f.y -= 1;
                AddEntityValue(E::shadowOffset, slot, 2);
            }
        }
        if (t == 96) {
            PlaySe(15);
            f.next = 4;
        }
        break;
    default:
        f.x += SwaysOut(t) ? L : -L;
        // The climb builds by 1 on ages that divide by 16, as far as -2. Above y = 120 the next
        // line pulls it back to -1 until kClimbFrom, so it lingers near the top and then leaves
        // faster.
        if (t > 32 && a % 16 == 0 && f.vy >= -1) f.vy -= 1;
        if (f.y < 120 && a < kClimbFrom && f.vy < -1) f.vy = -1;
        FireGoliatheWalkSpray(f.x, f.y, t, L);
        if (!IsInField(f.x, f.y, 128, 128)) {
            DestroyEnemy(slot);
            return;
        }
        break;
    }
    SetEntityValue(F::angle, slot, NormaliseAngle(facing));
    SetEntityValue(F::posX, slot, f.x);
    SetEntityValue(F::posY, slot, f.y);
    DrivePropellers(slot, f.next, t, L, &f.vx);
    SetMotion(f.x + f.vx, f.y + f.vy, f.vx, f.vy, slot);
    StorePhase(slot, f.state, t, f.next);
}

namespace {

constexpr int kArms = 6;
constexpr int kArmSegments = 4;
constexpr int kSecondFormHp = 11999;
constexpr int kRegrowDelay = 120;
// Charged for each empty mount in each frame. One lost arm costs 120 waiting frames and the frame
// that respawns it, 121 * 64 = 7744 hit points, if no other arm is lost meanwhile.
constexpr int kRegrowCost = 64;
constexpr int kShells = 4;
constexpr int kDeepOneLeaves = 3000;

// Holds, regrows and sways the six arms, and fires at a player above it.
void RunDeepOneArms(int slot, int* x, int y, int a, int t, int L) {
    const int facing = GetEntityValue(F::angle, slot);
    const int reach = 3 * GetEntityValue(E::commandC, slot);
    for (int i = 0; i < kArms; ++i) {
        const int arm = GetEnemyPart(slot, i);
        if (arm > 0) {
            // Arms 3 to 5 skip one step of 80, so the offsets from the facing are -240, -160, -80,
            // 80, 160 and 240: three arms a side and nothing straight ahead.
            const int g = 80 * (i > 2 ? i + 1 : i) + facing - 240;
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, g, reach);
            SetEntityValue(F::posX, arm, *x + dx);
            SetEntityValue(F::posY, arm, y + dy);
            SetEntityValue(F::angle, arm, NormaliseAngle(g));
            if (GetEntityValue(E::commandC, arm) < 24) AddEntityValue(E::commandC, arm, 1);
            if (a % 16 == 0) PlaySe(13);
            continue;
        }
        if (GetEntityValue(E::child + i, slot) != 0) {
            SetEntityValue(E::child + i, slot, 0);
            SetEntityValue(E::commandA, slot, kRegrowDelay);
            continue;
        }
        // The countdown is shared and each empty mount takes 1 off it, so two empty mounts wait 60
        // frames rather than 120, and a further loss sets it back to 120.
        if (GetEntityValue(E::commandA, slot) >= 1) {
            AddEntityValue(E::commandA, slot, -1);
        } else {
            const int made = SpawnEnemyPart(*x, y, EnemyKind::DeepOneArm, slot, i);
            if (made > 0) {
                SetEntityValue(E::commandD, made, i);
                SetEntityValue(E::shadowOffset, made, 72);
                SetEntityValue(E::layer, made, GetEntityValue(E::layer, slot) - 1);
            }
            PlaySe(15);
        }
        AddEntityValue(F::hp, slot, -kRegrowCost);
        if (GetEntityValue(F::flash, slot) < 15) SetEntityValue(F::flash, slot, 15);
    }
    if (GetEntityValue(E::commandC, slot) < 24) AddEntityValue(E::commandC, slot, 1);
    const bool out = SwaysOut(t);
    SetEntityValue(F::angle, slot, NormaliseAngle(facing + (out ? 2 : -2)));
    *x += out ? L : -L;
    if (IsPlayerAlive() && GetPlayerValue(F::posY) < y && a % 8 == 0) {
        PlaySe(6);
        BulletPattern* p = BeginVolley(*x, y, AngleToPlayer(*x, y), 1200, 1612);
        p->offset = 8000;
        p->ways = 7;
        p->spread = 32;
        FireBulletPattern(p);
    }
}

void BecomeSecondForm(int slot, int x, int y) {
    // The arms have to go first, because the pod takes child cell 0 and the shells cells 1 to 4,
    // which the arms were using.
    for (int i = 0; i < kArms; ++i) KillEnemyPartOfKind(slot, i, EnemyKind::DeepOneArm);
    PlaySe(17);
    const int pod = SpawnEnemyPart(x, y, EnemyKind::CannonPod, slot, 0);
    if (pod > 0) {
        SetEntityValue(F::hp, pod, 10 * GetEntityValue(F::hp, slot));
        SetEntityValue(F::sprite, pod, 2085);
        SetFlag(pod, EnemyFlag::LinkedMember);
        SetFlag(slot, EnemyFlag::LinkedMember);
    }
    for (int i = 1; i <= kShells; ++i) {
        const int shell = SpawnEnemyPart(x, y, EnemyKind::HeatShell, slot, i);
        if (shell > 0) SetEntityValue(F::sprite, shell, 2081);
    }
}

// The live part of that kind in child slot k, or 0.
int PartOfKind(int slot, int k, int kind) {
    const int part = GetEnemyPart(slot, k);
    return part > 0 && IsEnemyOfKind(part, kind) ? part : 0;
}

void RunDeepOneSecondForm(int slot, int* x, int* y, int a, int t, int L) {
    const int layer = GetEntityValue(E::layer, slot);
    // The Bomb form sends it below the play plane, for 180 frames at most.
    if (IsPlayerBombForm() && t < 180) {
        if (layer > 24) SetEntityValue(E::layer, slot, layer - 1);
    } else if (layer <= 32) {
        SetEntityValue(E::layer, slot, layer + 1);
    }
    StepToward(x, y, 240, 120, 4);
    SetEntityValue(F::posX, slot, *x);
    SetEntityValue(F::posY, slot, *y);
    const int facing = TurnAwayFlipped(GetEntityValue(F::angle, slot), 768, 8) + 512;
    SetEntityValue(F::angle, slot, facing);
    const int pod = PartOfKind(slot, 0, EnemyKind::CannonPod);
    if (pod > 0) {
        PlaceEnemyPart(slot, pod, facing + 512, 48, 1);
        const int u = t % 256;
        if (u % 64 >= 32 && t >= 32 && u % 6 == 0) SetEntityValue(E::commandA, pod, 6);
        if (u % 64 < 32 || L > 3) {
            // The pod turns by 2 a frame at first and by 1 more with each 256 frames, up to 5 from
            // t = 768. In a 256-frame round it turns one way for a quarter, the other way for two
            // and back for the last, so it ends where it began.
            const int s = t / 256 + 2 < 5 ? t / 256 + 2 : 5;
            const bool up = u < 64 || u >= 192;
            SetEntityValue(F::angle, pod, NormaliseAngle(GetEntityValue(F::angle, pod) + (up ? s : -s)));
        }
    }
    for (int i = 1; i <= kShells; ++i) {
        const int shell = PartOfKind(slot, i, EnemyKind::HeatShell);
        if (shell == 0) continue;
        // The shells ride a ring of radius 160, a quarter turn apart, and go round in about 79
        // frames (1024 / 13). The extra 256 on the next line sets them at right angles to their
        // own radius.
        PlaceEnemyPart(slot, shell, 13 * a + 256 * i, 160, 1);
        SetEntityValue(F::angle, shell, NormaliseAngle(13 * a + 256 * i + 256));
    }
}

}  // namespace

void UpdateDeepOne(int slot) {
    RoutineFrame f{};
    OpenRoutine(slot, &f);
    const int a = f.age, t = f.stateTime, L = f.difficulty + 1;
    switch (f.state) {
    case 0:
        if (f.y < 120) {
            f.vy = 0;
            PlaySe(17);
            f.next = 1;
        }
        break;
    case 1:
        AddEntityValue(F::scale, slot, 1);
        AddEntityValue(E::layer, slot, 2);
        AddEntityValue(E::shadowOffset, slot, 4);
        if (GetEntityValue(E::layer, slot) > 32) f.next = 2;
        break;
    case 2:
        RunDeepOneArms(slot, &f.x, f.y, a, t, L);
        // Tested after RunDeepOneArms, so the regrowth charge of this same frame can bring on the
        // second form.
        if (GetEntityValue(F::hp, slot) <= kSecondFormHp) {
            BecomeSecondForm(slot, f.x, f.y);
            f.next = 3;
        }
        break;
    default: RunDeepOneSecondForm(slot, &f.x, &f.y, a, t, L); break;
    }
    if (a == kDeepOneLeaves) {
        PlaySe(3);
        f.vy = -4;
    }
    if (a > kDeepOneLeaves && f.y < -200) {
        DestroyEnemy(slot);
        return;
    }
    SetMotion(f.x + f.vx, f.y + f.vy, f.vx, f.vy, slot);
    StorePhase(slot, f.state, t, f.next);
}

namespace {
// The tip's volley by difficulty: spread and extra ways.
constexpr int kTipSpread[4] = {128, 96, 64, 48};
constexpr int kTipExtraWays[4] = {0, 0, 2, 4};
}  // namespace

// One segment of an arm. On its first update a segment spawns the next as its own child, with
// commandE one higher, until commandE reaches 3. An arm is thus a chain of four in which each
// segment places the one after it; the boss places segment 0.
void UpdateDeepOneArm(int slot) {
    const int a = TakeAge(slot);
    const int L = GetDifficulty() + 1;
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    const int segment = GetEntityValue(E::commandE, slot);
    if (a == 0 && segment < kArmSegments - 1) {
        const int made = SpawnEnemyPart(x, y, EnemyKind::DeepOneArm, slot, 0);
        if (made > 0) {
            SetEntityValue(E::commandD, made, GetEntityValue(E::commandD, slot));
            SetEntityValue(E::commandE, made, segment + 1);
            SetEntityValue(F::angle, made, GetEntityValue(F::angle, slot));
            SetEntityValue(E::shadowOffset, made, 72);
        }
    }
    // The bend is multiplied by the segment number: the root adds no swing of its own, while
    // segment 3 swings by 12 a frame. SwaysOut gives 64 frames each way out of 128, so the swing
    // evens out.
    int angle = GetEntityValue(F::angle, slot) + (SwaysOut(a) ? 4 : -4) * segment;
    angle = NormaliseAngle(angle);
    SetEntityValue(F::angle, slot, angle);
    const int spacing = GetEntityValue(E::commandC, slot);
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, angle, 2 * spacing);
    const int nextSegment = GetEnemyPart(slot, 0);
    // A segment with a live follower hands on position and spacing and returns, so the firing
    // below is left to the last one alive. If segment 3 is lost, segment 2 becomes the tip, with 5
    // - 2 = 3 ways instead of 2 before the extras.
    if (nextSegment > 0) {
        SetEntityValue(F::posX, nextSegment, x + dx);
        SetEntityValue(F::posY, nextSegment, y + dy);
        SetEntityValue(E::commandC, nextSegment, spacing);
        return;
    }
    SetEntityValue(E::aura, slot, 48);  // the tip
    if (a >= 25 && a % (L == 1 ? 48 : 24) == 0) {
        BulletPattern* p = BeginVolley(x + dx, y + dy, angle, 80 * L + 640, 1552);
        p->ways = 5 - segment + kTipExtraWays[L - 1];
        p->spread = kTipSpread[L - 1];
        FireBulletPattern(p);
    }
}

namespace {

constexpr int kGunarms = 2;

// One row per child cell: cell 0 is the pod, 1 and 2 the arms. DriveSelectParts indexes the table
// by cell number, so the rows must keep the order in which MakeSelectParts fills the cells.
struct SelectPart {
    int kind, scale, distance, layerDelta;
};
constexpr SelectPart kSelectParts[3] = {
    {EnemyKind::CannonPod, 70, 0, 1},
    {EnemyKind::Gunarm, 80, 160, -1},
    {EnemyKind::Gunarm, 80, 160, -1},
};

void MakeSelectParts(int slot, int x, int y) {
    const int pod = SpawnEnemyPart(x, y, EnemyKind::CannonPod, slot, 0);
    if (pod > 0) {
        SetEntityValue(F::hp, pod, 32000);
        SetEntityValue(F::sprite, pod, 2085);
    }
    for (int k = 0; k < kGunarms; ++k) {
        const int arm = SpawnEnemyPart(x, y, EnemyKind::Gunarm, slot, k + 1);
        if (arm < 1) continue;
        SetEntityValue(E::paramA, arm, k);
        for (int c = 0; c < kEnemyHitCircles; ++c) SetHitCircle(arm, c, 0, 48 + 32 * c, 16);
    }
}

// Places the pod and the arms and hands them this frame's commands; a lost
// first arm moves the boss on. The state after the parts' step.
int DriveSelectParts(int slot, int state, int armCommand, int podCommand) {
    const int facing = GetEntityValue(F::angle, slot);
    const int opening = GetEntityValue(E::commandA, slot);
    for (int s = 0; s < 3; ++s) {
        if (!NamesSlot(slot, s)) continue;
        const int part = GetEntityValue(E::child + s, slot);
        const SelectPart& layout = kSelectParts[s];
        // The number in the cell may by now belong to some other enemy, so kind and parent must
        // both match. Otherwise the cell is cleared, which makes the loss of the first arm count
        // once.
        if (!IsEnemyOfKind(part, layout.kind) || GetEntityValue(E::parent, part) != slot) {
            SetEntityValue(E::child + s, slot, 0);
            if (s == 1 && state < 3) {
                PlaySe(17);
                ++state;
            }
            continue;
        }
        int angle = facing;
        int partAngle = 0;
        if (s == 0) {
            int aim = GetEntityValue(E::commandE, slot);
            TurnAwayFromPlayer(&aim, slot, 4);
            if (state < 4) {
                // The pod points at aim + 512. Holding aim to 640..896 therefore keeps the pod
                // between 128 and 384, a quarter turn centred on 256; from state 4 on it may turn
                // freely.
                if (aim < 640) aim = 640;
                if (aim > 896) aim = 896;
            }
            SetEntityValue(E::commandE, slot, aim);
            partAngle = aim + 512;
        } else if (s == 1) {
            // The arms open as mirror images: with facing 0 and opening 128 they stand at 640 and
            // 896, either side of 768. At opening 0 they lie opposite each other.
            angle = facing + opening + 512;
            partAngle = facing + opening + 256;
        } else {
            angle = facing - opening;
            partAngle = facing - opening + 256;
        }
        PlaceEnemyPart(slot, part, angle, layout.distance, layout.layerDelta);
        SetEntityValue(F::scale, part, layout.scale);
        SetEntityValue(F::angle, part, NormaliseAngle(partAngle));
        if (state == 1) AddEntityValue(E::shadowOffset, part, 2);
        // A command of 0 is not written, so an order the part still holds is not wiped.
        if (s == 0 && podCommand > 0) SetEntityValue(E::commandA, part, podCommand);
        if (s > 0 && armCommand > 0) SetEntityValue(E::commandB, part, armCommand);
    }
    return state;
}

}  // namespace

void UpdateRandomSelect(int slot) {
    RoutineFrame f{};
    OpenRoutine(slot, &f);
    const int a = f.age, t = f.stateTime, L = f.difficulty + 1;
    if (a == 0) {
        SetEntityValue(F::angle, slot, 0);
        MakeSelectParts(slot, f.x, f.y);
    }
    int armCommand = 0;
    int podCommand = 0;
    int facing = GetEntityValue(F::angle, slot);
    switch (f.state) {
    case 0:
        if (f.y >= 120) {
            PlaySe(17);
            PlaySe(3);
            AddEntityValue(E::layer, slot, 8);
            ClearFlag(slot, EnemyFlag::Ground);
            f.next = 1;
        }
        break;
    case 1:
        if (t % 2 == 0) f.y -= 1;
        AddEntityValue(E::shadowOffset, slot, 2);
        AddEntityValue(E::commandA, slot, 4);
        if (GetEntityValue(E::commandA, slot) >= 128) {
            PlaySe(15);
            f.next = 2;
        }
        break;
    case 2: {
        DecayToZero(&f.vx, &f.vy, t, 8);
        const int u = t % 256;
        // The sideways kicks go with the arms: from u = 0 and u = 128 the opening falls by 32 * 4
        // = 128, from 64 and 192 it rises by the same, so the arms close and open twice a round.
        if (u == 0 || u == 192) f.vx = -6;
        if (u == 64 || u == 128) f.vx = 6;
        if (u < 32 || (u >= 128 && u < 160)) AddEntityValue(E::commandA, slot, -4);
        if ((u >= 64 && u < 96) || (u >= 192 && u < 224)) AddEntityValue(E::commandA, slot, 4);
        if (L > 1 || t % 8 == 0) armCommand = 1;
        if (t % 32 == 0) podCommand = 2;
        facing = f.vx != 0 ? facing + f.vx : TurnAwayFlipped(facing + 512, 0, 3);
        break;
    }
    case 3: {
        f.vx = 0;
        StepToward(&f.x, &f.y, 240, 200, 3);
        AddEntityValue(E::commandD, slot, 1);
        SetEntityValue(F::posX, slot, f.x);
        SetEntityValue(F::posY, slot, f.y);
        // Turns the boss so that facing + 256 comes round to the player, the direction state 4
        // fires in before it starts to sweep. The position is stored first because
        // TurnAwayFromPlayer is given the slot and not f.
        int back = facing - 256;
        TurnAwayFromPlayer(&back, slot, 8);
        facing = back + 256;
        if (t >= 60) {
            PlaySe(15);
            f.next = 4;
        }
        break;
    }
    case 4:
        if (HasFlag(slot, EnemyFlag::Shield) && !IsPlayerBombForm()) ShatterShield(slot);
        if (t % 4 == 0) podCommand = 2;
        facing += 2 * L;
        if (t % 8 == 0) {
            PlaySe(6);
            BulletPattern* p = BeginVolley(f.x, f.y, facing + 256, 120 * L + 480, 1680);
            p->offset = 12800;
            p->randomCount = 16;
            p->spread = 16 * L + 48;
            for (int k = 0; k < 3; ++k) {
                p->sprite = 1680 + 16 * k;
                FireBulletPattern(p);
            }
        }
        if (L >= 3 && t % 32 == 0) FireBulletRing(f.x, f.y, 0, 800, 1588, 12800, 8, 0);
        break;
    default:
        facing += t / 8 + 1;
        f.vy = -(t / 8 + 1);
        if (f.y < -320) {
            DestroyEnemy(slot);
            return;
        }
        break;
    }
    SetEntityValue(F::angle, slot, NormaliseAngle(facing));
    SetEntityValue(F::posX, slot, f.x);
    SetEntityValue(F::posY, slot, f.y);
    f.next = DriveSelectParts(slot, f.next, armCommand, podCommand);
    // Comes after DriveSelectParts so that the age limit overrules a state change made there; the
    // test for next below 5 keeps the departure from starting again.
    if (a >= 2800 && f.next < 5) {
        f.next = 5;
        PlaySe(3);
    }
    SetMotion(f.x + f.vx, f.y + f.vy, f.vx, f.vy, slot);
    StorePhase(slot, f.state, t, f.next);
}
