// AZTECA, the second area's boss: an entry that crushes the carriers below
// it, four re-grown GUN POD, a ring of eight GUARDSHELL, two GUARDSHELL arms
// that draw in the bullets around the player, and the change into its
// second form AZTECA120 with its ring of eight MISHWING.

#include <initializer_list>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_cancel.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/boss_rules.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

namespace AztecaState {
// UpdateAzteca tests a range, Arms to Absorb, for the arm work and leaves both shake phases to its
// default branch, so the order of these numbers matters.
constexpr int Entry = 0;
constexpr int Pods = 1;
constexpr int Mouth = 2;
constexpr int Ring = 3;
constexpr int Arms = 4;
constexpr int Rings = 5;
constexpr int Absorb = 6;
constexpr int ShakeLeft = 7;
constexpr int ShakeRight = 8;
}  // namespace AztecaState

constexpr int kGunPods = 4;
constexpr int kRingShells = 8;
constexpr int kArmShells = 2;
constexpr int kPodHpThreshold = 80000;
constexpr int kRingHpThreshold = 48000;
// Compared with a running count of pods made, not of live ones; the phase ends once the count
// passes 12.
constexpr int kMaxGunPods = 12;

// One frame's working copy of the boss.
struct Azteca : RoutineFrame {
    int aim;  // commandA
    int D;    // difficulty + 1
};

// Turns a toward the heading `to` by up to n.
int TurnToward(int a, int to, int n) { return TurnAwayFrom(a, NormaliseAngle(to + 512), n); }

void TurnAimTowardPlayer(Azteca* b, int n) {
    // TurnTowardPlayer is given the slot and no coordinates, so the working position is stored
    // first.
    SetEntityValue(F::posX, b->slot, b->x);
    SetEntityValue(F::posY, b->slot, b->y);
    TurnTowardPlayer(&b->aim, b->slot, n);
}

// The ground carriers beneath the boss's way in are crushed.
void CrushCarriers(const Azteca& b) {
    const int count = BuildActorList(false);
    for (int k = 0; k < count && k < kActorListSize; ++k) {
        const int other = ActorList[k];
        if (!IsEnemyOfKind(other, EnemyKind::Wafflio) &&
            !IsEnemyOfKind(other, EnemyKind::Gigafflio))
            continue;
        // A carrier already at 0 hp is passed over, so one that was crushed in an earlier frame
        // does not burst again. The reach begins 200 units above the boss.
        if (GetEntityValue(F::hp, other) < 1 || GetEntityValue(F::posY, other) <= b.y - 200) continue;
        const int ox = GetEntityValue(F::posX, other);
        const int oy = GetEntityValue(F::posY, other);
        const int layer = GetEntityValue(E::layer, other);
        PlaySe(11);
        SpawnAnimBurst(ox, oy, layer, 64, 1600, 512);
        SpawnSparkBurst(ox, oy, layer, 64, 1600, 32);
        SetEntityValue(F::hp, other, 0);
        AddEntityValue(E::forcedKills, other, 1);
    }
}

void RunEntry(Azteca* b) {
    if (b->stateTime == 0) {
        b->aim = 256;
        SetEntityValue(E::paramB, b->slot, 0);
    }
    CrushCarriers(*b);
    // UpdateAzteca has already decayed the speed this frame. Contact stays off until the approach
    // has come to a full stop.
    if (b->vx == 0 && b->vy == 0) {
        ClearFlag(b->slot, EnemyFlag::NoContact);
        b->next = AztecaState::Pods;
    }
}

void CommandGunPods(const Azteca& b) {
    struct Order {
        int pod, field, value;
        bool fromD2;
    };
    // Per quarter of the 64-frame cycle: two orders, the second from D 2.
    static const Order kOrders[4][2] = {
        {{1, E::commandC, 12, false}, {3, E::commandB, 5, true}},
        {{1, E::commandB, 5, false}, {0, E::commandC, 12, true}},
        {{2, E::commandC, 12, false}, {0, E::commandB, 5, true}},
        {{2, E::commandB, 5, false}, {3, E::commandC, 12, true}},
    };
    const int phase = b.age % 64;
    if (phase % 16 != 0) return;
    // A pod gets commandC in one quarter and commandB in the next: pod 1 at phases 0 and 16, pod 2
    // at 32 and 48. From D 2, pod 0 joins at 16 and 32 and pod 3 at 48 and 0. A missing pod is
    // skipped.
    for (const Order& o : kOrders[phase / 16]) {
        if (o.fromD2 && b.D <= 1) continue;
        const int pod = GetEnemyPart(b.slot, o.pod);
        if (pod > 0) SetEntityValue(o.field, pod, o.value);
    }
}

void RunPods(Azteca* b) {
    // RunGunPodWork does not end the pod phases until y has reached 120, so this slow descent also
    // holds back the ring.
    if (b->y < 120) b->y += 1;
    b->aim = TurnAwayFrom(b->aim, 768, 16);
    const int scroll = GetGameValue(GameField::scrollSpeed);
    // Takes one off the scroll speed every 4 frames until it stands at -8.
    if (b->stateTime % 4 == 0 && scroll >= -7) SetGameValue(GameField::scrollSpeed, scroll - 1);
    if (b->y > 63) {
        const int sway = static_cast<int>(64 * SinPiOver(b->stateTime, 23));
        BulletPattern* p = BeginVolley(b->x, b->y, sway, 1280 - 96 * b->D, 1556);
        p->behaviour = 12;
        p->behaviourStart = 16;
        p->behaviourEnd = 200 * b->D + 800;
        p->randomCount = 2 * b->D;
        p->spread = 64;
        p->offset = 12000;
        FireBulletPattern(p);
        // The same pattern goes out again half a turn round, so the two streams sway together.
        p->direction = 512 + sway;
        FireBulletPattern(p);
    }
    CommandGunPods(*b);
    if (b->stateTime == 512) b->next = AztecaState::Mouth;
}

void RunMouth(Azteca* b) {
    const int t = b->stateTime;
    if (t == 0) PlaySe(5);
    if (t <= 383) {
        // Six cycles of 64 frames. In the first half the aim follows the player by up to 2 * D a
        // frame; in the second it is held while rings of 8 are laid along it, 16 units out at u 32
        // and 512 units out at u 63.
        const int u = t % 64;
        if (u == 0) PlaySe(3);
        if (u == 32) {
            PlaySe(6);
            SetEntityValue(E::commandE, b->slot, 24);
        }
        if (u >= 32) {
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, b->aim, 16 * u - 496);
            BulletPattern* p = BeginVolley(b->x + dx, b->y + dy, 7 * t, -64, 1640);
            p->ways = 8;
            p->behaviour = 4;
            p->behaviourStart = 30;
            p->spread = 128;
            p->offset = 800 * b->D + 1600;
            p->spin = -13;
            FireBulletPattern(p);
        } else {
            TurnAimTowardPlayer(b, 2 * b->D);
        }
        if (u < 48) {
            // The two fans start together opposite the aim and close round it. With D 1, k grows
            // to 10 * 32 = 320, which leaves each fan 512 - 320 = 192 from the aim, and there they
            // stay from u 32 to 47.
            const int k = (b->D + 9) * (u < 32 ? u : 32);
            BulletPattern* p = BeginVolley(b->x, b->y, b->aim + 512 - k, 40 * u + 1200, 1652);
            p->ways = 5;
            p->spread = 32;
            p->offset = 20000;
            p->spin = -13;
            FireBulletPattern(p);
            p->direction = b->aim + 512 + k;
            p->spin = 13;
            FireBulletPattern(p);
        }
    }
    if (t == 384) PlaySe(17);
    // 64 frames of 16 are enough for any turn, so the aim stands at 768 by frame 448. The 8 a
    // frame added from then on bring it half a turn round to 256 in 64 frames.
    if (t >= 384 && t <= 447) b->aim = TurnToward(b->aim, 768, 16);
    if (t == 448) {
        PlaySe(15);
        const int layer = GetEntityValue(E::layer, b->slot) + 1;
        const int tab = SpawnEnemyEx(b->x, b->y + 120, EnemyKind::Tabullet, 0, -3, layer, 0, 0);
        if (tab > 0) {
            SetEntityValue(F::sprite, tab, 2069);
            SetEntityValue(F::radius, tab, 80);
            SetEntityValue(F::hp, tab, 1000);
        }
        SetEntityValue(E::paramB, b->slot, 256);
    }
    if (t >= 448) {
        b->aim += 8;
        AddEntityValue(E::paramB, b->slot, -4);
    }
    if (t == 512) b->next = AztecaState::Pods;
}

void EndRing(Azteca* b) {
    b->vy = -4;
    PlaySe(17);
    // The shells have to go before RunArms, which puts its own two into part slots 0 and 1.
    for (int i = 0; i < kRingShells; ++i) KillEnemyPartOfKind(b->slot, i, EnemyKind::Guardshell);
    CancelAllBullets(IsPlayerBombForm());
    b->next = AztecaState::Arms;
}

void RunRing(Azteca* b) {
    const int slot = b->slot;
    const int t = b->stateTime;
    if (b->aim != 256) b->aim = TurnAwayFrom(b->aim, 768, 16);
    if (t < 80) AddEntityValue(E::commandD, slot, 1);
    if (t == 32) PlaySe(15);
    // commandB is the ring's turning speed, as set at the end of the previous frame.
    AddEntityValue(E::commandD, slot, GetEntityValue(E::commandB, slot));
    const int turn = GetEntityValue(E::commandD, slot);
    // The turn also serves as the ring's growth: at 0 the reach is 120 * 4 / 5 = 96, and from 80
    // on it is 160. The layer offset climbs from -6 to -2, which it reaches on frame 48.
    const int reach = (turn + 120 < 200 ? turn + 120 : 200) * 4 / 5;
    const int layerDelta = t / 12 - 6 < -2 ? t / 12 - 6 : -2;
    for (int i = 0; i < kRingShells; ++i) {
        const int shell = GetEnemyPart(slot, i);
        if (shell == 0) continue;
        const int a = 128 * i + turn - 192;
        PlaceEnemyPart(slot, shell, a, reach, layerDelta);
        SetEntityValue(F::angle, shell, NormaliseAngle(a));
        SetEntityValue(E::commandC, shell, 0);
    }
    // Parts 3 and 7 lie half a turn apart and govern the ring. While both live, its direction
    // flips every 64 frames; with one lost, the speed climbs by 1 a frame to 39; with both lost
    // the ring ends, whichever other shells remain.
    const int left = GetEnemyPart(slot, 3);
    const int right = GetEnemyPart(slot, 7);
    for (int shell : {left, right}) {
        if (shell > 0 && turn > 199) {
            SetEntityValue(E::commandB, shell, 1);
            PlaySe(13);
        }
    }
    if (left > 0 && right > 0) {
        SetEntityValue(E::commandB, slot, t % 128 < 64 ? 3 * b->D + 3 : -3 * b->D - 3);
    } else if (GetEntityValue(E::commandB, slot) < 39) {
        AddEntityValue(E::commandB, slot, 1);
    }
    if (GetEntityValue(F::hp, slot) < kRingHpThreshold || (left == 0 && right == 0)) EndRing(b);
}

void RunArms(Azteca* b) {
    const int slot = b->slot;
    if (b->stateTime == 0) {
        for (int i = 0; i < kArmShells; ++i) {
            const int arm = SpawnEnemyPart(b->x, b->y, EnemyKind::Guardshell, slot, i);
            if (arm < 1) continue;
            SetFlag(arm, EnemyFlag::TimeBonus | EnemyFlag::LinkedMember);
            // Gives 176 and 336, the same headings that RunArmWork works out from aim 256 and
            // opening 80.
            SetEntityValue(F::angle, arm, 160 * i + 176);
            SetEntityValue(F::hp, arm, 40000);
        }
        SetEntityValue(E::commandD, slot, 0);
        b->aim = 256;
        SetEntityValue(E::paramA, slot, 80);
    }
    if (IsPlayerBombForm()) {
        SetEntityValue(E::layer, slot, 31);  // below the play plane until the form ends
        // Leaving here keeps next as it was, so the phase waits. The arms are not made twice,
        // because that is tied to frame 0.
        return;
    }
    // The upward speed from EndRing has to fade first.
    if (b->vy == 0) {
        PlaySe(17);
        b->next = AztecaState::Rings;
    }
}

int StepUpTo(int slot, int field, int step, int limit) {
    int v = GetEntityValue(field, slot);
    // The last step is cut to land on the limit, so 119 with step 3 becomes 120. A value already
    // above the limit is left as it is.
    if (v < limit) v = v + step < limit ? v + step : limit;
    SetEntityValue(field, slot, v);
    return v;
}

void RunRings(Azteca* b) {
    const int slot = b->slot;
    const int t = b->stateTime;
    const int D = b->D;
    StepUpTo(slot, E::paramA, 1, 80);
    StepUpTo(slot, E::layer, 1, 36);
    StepUpTo(slot, E::commandD, 3, 120);
    // D must stay below 5, since 5 - D is a divisor here and in the bullet speed. With D 1 the
    // ring has 8 ways 128 apart, and every 24 frames it shifts by 64, so shots fill the former
    // gaps.
    if (t % 24 < 6 * D && b->age % (5 - D) == 0) {
        PlaySe(6);
        BulletPattern* p =
            BeginVolley(b->x, b->y, (64 / D) * ((t / 24) % 2), 3200 / (5 - D), 1644);
        p->ways = 8 * D;
        p->spread = 2 * (64 / D);
        p->offset = 20000;
        FireBulletPattern(p);
    }
    if (t % 32 == 0) {
        const int first = 16 * D * ((t / 32) % 2) + 2;
        BulletPattern* p = BeginVolley(b->x, b->y, first, 40 * GetEntityValue(E::counter, slot) + 480, 1616);
        p->ways = 32 / D;
        p->spread = 32 * D;
        p->offset = 20000;
        // With D 1 the offsets 0, 3 and so on to 15 fill half of each 32-wide gap and leave the
        // other half open. The volley 32 frames later is shifted by 16, which swaps the open and
        // filled halves.
        for (int o = 0; o < 16 * D; o += 3) {
            p->direction = first + o;
            FireBulletPattern(p);
        }
    }
    if (t == 256) {
        PlaySe(5);
        b->next = AztecaState::Absorb;
    }
}

// The sway the arms follow in the absorbing phase.
int ArmSway(const Azteca& b) {
    // Used both for the shots in RunAbsorb and for the shells in RunArmWork, so that they sway
    // together. With D 1 the sway reaches 20 to either side.
    return static_cast<int>((4 * b.D + 16) * SinPiOver(b.stateTime, 24));
}

void RunAbsorb(Azteca* b) {
    const int slot = b->slot;
    const int t = b->stateTime;
    const int D = b->D;
    if (t <= 255) {
        if (t % 12 == 0) SetEntityValue(E::commandE, slot, 30);
        const int from = (39 * b->age) % 1024;
        for (int i = 0; i < 4; ++i) SpawnSpark(b->x, b->y + 16, 56, from + 256 * i, 1200, 40, 240);
        // The third argument grows from 0 to 31 over the phase. Bullets still on the field at
        // frame 255 are cancelled right before the boss begins to fire back.
        AttractBullets(b->x, b->y + 16, t / 8, 1200);
        if (t == 255) CancelAllBullets(false);
        // Starting from 80, the arms are fully opened after 48 frames; the second half closes them
        // again at the same rate.
        StepUpTo(slot, E::paramA, 1, 128);
    } else {
        if (GetEntityValue(E::paramA, slot) > 80) AddEntityValue(E::paramA, slot, -1);
        if (t == 256) PlaySe(3);
        // In each 16 frames the first 2 * D + 5 fire, 7 of them with D 1. Even and odd groups turn
        // opposite ways and take different behaviours, and the ways are spaced to go once round:
        // 12 ways of 85 make 1020.
        if (t < 384 && t % 16 < 2 * D + 5) {
            PlaySe(6);
            const int ways = 4 * D + 8;
            const int spread = 1024 / ways;
            const bool odd = (t / 16) % 2 == 1;
            BulletPattern* p = BeginVolley(b->x, b->y + 16, odd ? 3 * t + spread : -3 * t,
                                           200 * D + 800, odd ? 1560 : 1552);
            p->ways = ways;
            p->spread = spread;
            p->behaviour = odd ? 8 : 7;
            p->behaviourStart = 32;
            p->behaviourEnd = 96;
            p->param = 48;
            FireBulletPattern(p);
        }
        const int opening = GetEntityValue(E::paramA, slot);
        // The shots start 32 units beyond the distance at which RunArmWork holds the shells.
        const int reach = GetEntityValue(E::commandD, slot) + 32;
        for (int side : {-1, 1}) {
            const int a = b->aim + side * opening + ArmSway(*b);
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, a, reach);
            BulletPattern* p = BeginVolley(b->x + dx, b->y + dy, a, 200 * D + 800, 1588);
            p->ways = 3;
            p->spread = 48;
            FireBulletPattern(p);
        }
    }
    if (t == 512) b->next = AztecaState::Rings;
}

void Shake(const Azteca& b) {
    PlaySe(11);
    SpawnAnimBurst(b.x + 120, b.y, 56, 64, 1200, 512);
    SpawnSparkBurst(b.x + 120, b.y, 57, 64, 1200, 32);
}

// True when the boss has turned into its second form and is gone.
bool RunChange(Azteca* b) {
    const int slot = b->slot;
    // The first shake lasts until frame 30 and hands over to the second, which pushes the other
    // way and harder and ends in the change at frame 40.
    if (b->state == AztecaState::ShakeLeft) {
        if (b->stateTime == 0) {
            SetEntityValue(E::layer, slot, 31);
            b->vx = -8;
            Shake(*b);
        }
        AddEntityValue(F::angle, slot, 7);
        if (b->stateTime == 30) b->next = AztecaState::ShakeRight;
        return false;
    }
    if (b->stateTime == 0) {
        b->vx = 12;
        Shake(*b);
    }
    AddEntityValue(F::angle, slot, 9);
    if (b->stateTime < 40) return false;
    const int second = SpawnEnemy(b->x, b->y, EnemyKind::Azteca120);
    if (second > 0) {
        SetEntityValue(E::layer, second, 36);
        SetEntityValue(F::angle, second, 768);
    }
    PlaySe(17);
    // The slot is given up here, so a caller that gets true must store nothing more in it.
    DestroyEnemy(slot);
    return true;
}

void RunGunPodWork(Azteca* b) {
    const int slot = b->slot;
    // The clock reads 0 at frames 0 and 512 of a phase, and only then are empty places filled. On
    // the other frames an empty place just gives off effects.
    const int u = b->stateTime % 512;
    const int bodyScale = GetEntityValue(F::scale, slot);
    int missing = 0;
    for (int j = 0; j < kGunPods; ++j) {
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, 128 * j + 64, 160);
        const int px = b->x + dx;
        const int py = b->y + dy;
        const int pod = GetEnemyPart(slot, j);
        if (pod == 0) {
            if (u > 0) {
                const int speed = 1200 + GetRandom(400);
                const int spread = RandomSpread(64);
                const int ry = RandomSpread(16);
                const int rx = RandomSpread(16);
                SpawnAnimEffect(px + rx, py + ry, 56, 256 + spread, speed, 512, 120);
                // Empty places count only in the second half, so losing all four pods early does
                // not end the phase before frame 257.
                if (b->stateTime > 256) ++missing;
            } else {
                const int made = SpawnEnemyPart(px, py, EnemyKind::GunPod, slot, j);
                if (made > 0) {
                    SetEntityValue(F::angle, made, 768);
                    SetEntityValue(F::sprite, made, 2073);
                    SetEntityValue(E::layer, made, 36);
                    SetEntityValue(E::paramA, made, 0);
                    AddEntityValue(E::commandC, slot, 1);
                    PlaySe(15);
                }
            }
            continue;
        }
        const int podAge = GetEntityValue(F::age, pod);
        int reach = GetEntityValue(E::paramA, pod);
        // podAge + 30 is also the pod's scale, so it grows by 1 a frame until it matches the body.
        // Meanwhile the reach goes out by 2 a frame to 40; once grown, the pod draws back by 1 a
        // frame to 24 and moves from a layer below the body's to one above.
        if (podAge + 30 <= bodyScale) {
            SetEntityValue(F::angle, pod, 128 * j + 64);
            reach = reach + 2 < 40 ? reach + 2 : 40;
            SetEntityValue(E::paramA, pod, reach);
            PlaceEnemyPart(slot, pod, 128 * j + 64, reach + 160, -1);
            SetEntityValue(F::scale, pod, podAge + 30);
        } else {
            if (reach > 24) --reach;
            SetEntityValue(E::paramA, pod, reach);
            PlaceEnemyPart(slot, pod, 128 * j + 64, reach + 160, 1);
        }
    }
    if (u == 452) {
        PlaySe(17);
        Escalate(slot);
    }
    // Once the boss is at y 120, any one of three things ends the pod phases: four empty places in
    // the second half, too many pods made, or hp below the threshold.
    if (b->y > 119 && (missing == kGunPods || GetEntityValue(E::commandC, slot) > kMaxGunPods ||
                       GetEntityValue(F::hp, slot) < kPodHpThreshold)) {
        // The pods go first because the eight shells take over part slots 0 to 3 as well.
        for (int j = 0; j < kGunPods; ++j) KillEnemyPartOfKind(slot, j, EnemyKind::GunPod);
        for (int i = 0; i < kRingShells; ++i) {
            const int shell = SpawnEnemyPart(b->x, b->y, EnemyKind::Guardshell, slot, i);
            if (shell > 0) SetEntityValue(E::layer, shell, 30);
        }
        PlaySe(17);
        b->vy = 4;
        // Replaces whatever RunPods or RunMouth chose earlier in this frame.
        b->next = AztecaState::Ring;
    }
}

void RunArmWork(Azteca* b) {
    const int slot = b->slot;
    TurnAimTowardPlayer(b, 2 * b->D);
    const int opening = GetEntityValue(E::paramA, slot);
    const int reach = GetEntityValue(E::commandD, slot);
    const int sway = b->state == AztecaState::Absorb ? ArmSway(*b) : 0;
    bool any = false;
    for (int j = 0; j < kArmShells; ++j) {
        const int arm = GetEnemyPart(slot, j);
        if (arm == 0) continue;
        any = true;
        // 2 * j - 1 is -1 for arm 0 and 1 for arm 1, which sets the arms evenly to either side of
        // the aim.
        const int a = b->aim + (2 * j - 1) * opening + sway;
        PlaceEnemyPart(slot, arm, a, reach, -2);
        SetEntityValue(F::angle, arm, NormaliseAngle(a));
    }
    // Arms is left out of this test: it is chosen on the ring's last frame, before RunArms has
    // made the two shells, and would otherwise lead straight to the change.
    if ((b->next == AztecaState::Rings || b->next == AztecaState::Absorb) && !any)
        b->next = AztecaState::ShakeLeft;
}

}  // namespace

void UpdateAzteca(int slot) {
    Azteca b{};
    OpenRoutine(slot, &b);
    b.D = b.difficulty + 1;
    b.aim = GetEntityValue(E::commandA, slot);
    // Runs ahead of the state because RunEntry and RunArms wait for the speed to be 0. A speed
    // that a state sets is thus used in full on the same frame.
    DecayToZero(&b.vx, &b.vy, b.age, 8);
    switch (b.state) {
    case AztecaState::Entry: RunEntry(&b); break;
    case AztecaState::Pods: RunPods(&b); break;
    case AztecaState::Mouth: RunMouth(&b); break;
    case AztecaState::Ring: RunRing(&b); break;
    case AztecaState::Arms: RunArms(&b); break;
    case AztecaState::Rings: RunRings(&b); break;
    case AztecaState::Absorb: RunAbsorb(&b); break;
    default:
        // After the change the slot no longer belongs to this boss, so the stores below are
        // skipped.
        if (RunChange(&b)) return;
        break;
    }
    // Both helpers go by next and not by state, so they already work on the frame a phase is
    // chosen and can still replace that choice.
    if (b.next == AztecaState::Pods || b.next == AztecaState::Mouth) RunGunPodWork(&b);
    if (b.next >= AztecaState::Arms && b.next <= AztecaState::Absorb) RunArmWork(&b);
    if (IsTimeOver() && b.age % 3 == 0)
        FireBulletRing(b.x, b.y, 7 * b.age, 200 * b.D + 1200, 1720, 0, 8, 2);
    ApplyOvertimeDrain(slot);
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
    SetEntityValue(E::commandA, slot, NormaliseAngle(b.aim));
    SetMotion(b.x + b.vx, b.y + b.vy, b.vx, b.vy, slot);
    StorePhase(slot, b.state, b.stateTime, b.next);
}

namespace {

constexpr int kWings = 8;
// Turn per frame for each difficulty. The values divide 128 evenly, giving turns of 8, 16, 32 and
// 64 frames.
constexpr int kWingStep[4] = {16, 8, 4, 2};

void MakeWing(int slot, int k, int x, int y, int layer) {
    const int wing = SpawnEnemyPart(x, y, EnemyKind::Mishwing, slot, k);
    if (wing < 1) return;
    // A layer of 0 keeps the one the wing was spawned with.
    if (layer > 0) SetEntityValue(E::layer, wing, layer);
    SetEntityValue(F::hp, wing, 800);
    // The wing's distance from the body. DriveWings lets it out by 1 a frame to 150.
    SetEntityValue(E::paramA, wing, 0);
    SetFlag(wing, EnemyFlag::NoContact);
}

// Places the ring; a lost wing knocks the body aside. The live wings' count.
int DriveWings(int slot, int state, int t, int angle, int* vx) {
    const int turn = GetEntityValue(E::commandD, slot);
    int live = 0;
    for (int i = 0; i < kWings; ++i) {
        const int f = turn + angle + 128 * i;
        const int wing = GetEnemyPart(slot, i);
        if (wing == 0) {
            // An entry still set with no wing behind it is a new loss. Clearing it makes the knock
            // happen once and marks the place as free for a new wing. The knock's sign depends on
            // the half the wing was in: f 0 gives -4 and f 512 gives 4.
            if (GetEntityValue(E::child + i, slot) == 0) continue;
            SetEntityValue(E::child + i, slot, 0);
            // A count below 0 is the longer wait after a broken shield; a further loss leaves it
            // running.
            if (GetEntityValue(E::paramA, slot) > 0) SetEntityValue(E::paramA, slot, 0);
            *vx = NormaliseAngle(f + 256) < 512 ? -4 : 4;
            continue;
        }
        ++live;
        int reach = GetEntityValue(E::paramA, wing);
        if (reach < 150) ++reach;
        SetEntityValue(E::paramA, wing, reach);
        PlaceEnemyPart(slot, wing, f, reach, -1);
        SetEntityValue(F::angle, wing, NormaliseAngle(f));
        if ((state == 1 || state == 2) && t % 8 == 0) AddEntityValue(E::commandC, wing, 1);
    }
    return live;
}

}  // namespace

// Three stored values tie this form together: commandD turns the wing ring, paramA counts frames
// since the last loss or refill and decides when wings and shield return, and vx carries the knock
// from a lost wing. The states alternate between firing (1) and turning the ring (2) after an
// opening state 0.
void UpdateAzteca120(int slot) {
    RoutineFrame f{};
    OpenRoutine(slot, &f);
    const int t = f.stateTime, d = f.difficulty;
    int angle = GetEntityValue(F::angle, slot);
    // While a knock lasts, the body drifts and tips by 4 times its speed. Only when the speed is 0
    // does it turn back to 768 and return to its place.
    if (f.vx != 0) {
        DecayToZero(&f.vx, &f.vy, f.age, 8);
        angle += 4 * f.vx;
    } else {
        angle = TurnToward(angle, 768, 16);
        StepToward(&f.x, &f.y, 240, 120, 8);
    }
    angle = NormaliseAngle(angle);
    switch (f.state) {
    case 0:
        if (t == 0) {
            SetEntityValue(E::layer, slot, 31);
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, -64, 80);
            for (int k = 0; k < kWings; ++k) MakeWing(slot, k, f.x + dx, f.y + dy, 0);
            SetGameValue(GameField::bossPlate, 62);
        }
        if (GetEntityValue(E::commandD, slot) < 64) AddEntityValue(E::commandD, slot, 1);
        // Waits for the exact place and the full opening turn; the frame count starts afresh as
        // the fight proper begins.
        if (f.x == 240 && f.y == 120 && GetEntityValue(E::commandD, slot) == 64) {
            f.next = 1;
            SetEntityValue(E::paramA, slot, 0);
            PlaySe(15);
        }
        break;
    case 1:
        if (GetEntityValue(E::layer, slot) < 36) AddEntityValue(E::layer, slot, 1);
        // At difficulty 0 the gun needs the body back at exactly 768, so a knock silences it for a
        // while. Higher difficulties fire through the knock.
        if (t % 8 == 0 && (d >= 1 || angle == 768)) {
            PlaySe(6);
            const int b = (7 * f.age) % 1024;
            BulletPattern* p = BeginVolley(f.x, f.y, angle + 512, 400 * d + 2000, 1568);
            // Six muzzles 171 apart go once round, 1026 against 1024, and the whole set turns by 7
            // a frame.
            for (int i = 0; i < 6; ++i) {
                int dx = 0;
                int dy = 0;
                PolarToXY(&dx, &dy, b + 171 * i, 32);
                FireFrom(p, f.x + dx, f.y + dy - 32);
            }
        }
        if (t % 32 == 0) SetEntityValue(E::commandE, slot, 32);
        if (t == 64) {
            f.next = 2;
            PlaySe(17);
        }
        break;
    default: {
        // The step is added on frames 0 through 128 / k, a little more than one wing place: 9 * 16
        // = 144 at difficulty 0. The mask keeps the index within the four entries.
        const int k = kWingStep[d & 3];
        AddEntityValue(E::commandD, slot, k);
        if (t == 128 / k) {
            // New wings come only at the end of a turn, once 256 frames have passed without a
            // loss, and only in places DriveWings has cleared. After a broken shield the count
            // starts at -128, so the wait is at least 384 frames.
            if (GetEntityValue(E::paramA, slot) >= 256) {
                for (int w = 0; w < kWings; ++w) {
                    if (GetEntityValue(E::child + w, slot) == 0) MakeWing(slot, w, f.x, f.y, 35);
                }
                SetEntityValue(E::paramA, slot, 0);
            }
            f.next = 1;
            PlaySe(15);
        }
        break;
    }
    }
    const int since = GetEntityValue(E::paramA, slot) + 1;
    SetEntityValue(E::paramA, slot, since);
    if (since == 128) PlaySe(5);
    // Stored before DriveWings, which places the wings from the slot and is given no coordinates.
    SetEntityValue(F::posX, slot, f.x);
    SetEntityValue(F::posY, slot, f.y);
    SetEntityValue(F::angle, slot, angle);
    const int live = DriveWings(slot, f.state, t, angle, &f.vx);
    if (IsTimeOver()) {
        AddEntityValue(E::commandD, slot, 9);
        if (f.age % 32 == 0)
            FireBulletRing(f.x, f.y, AngleToPlayer(f.x, f.y), 200 * d + 1400, 1544, 4800, 7, 0);
    }
    ApplyOvertimeDrain(slot);
    if (HasFlag(slot, EnemyFlag::Shield)) {
        // The shield holds down to three live wings. It returns only with all eight alive and 64
        // or more on the count, so a refill, which sets the count to 0, is followed by an open
        // spell.
        if (live < 3) {
            ShatterShield(slot);
            SetEntityValue(E::paramA, slot, -128);
        }
    } else {
        // The ring fires also on the frame the shield returns.
        if (live == kWings && GetEntityValue(E::paramA, slot) >= 64) {
            SetShield(slot, true);
            PlaySe(8);
        }
        // These rings come only from an unshielded body, so breaking the shield also starts this
        // fire.
        if (f.age % 16 == 0) {
            PlaySe(13);
            FireBulletRing(f.x, f.y, AngleToPlayer(f.x, f.y), 120 * d + 760, 1596, 2000, 2 * d + 7, 0);
            if (d >= 2) FireBulletRing(f.x, f.y, 39 * f.age, 1200, 1592, 2000, 16, 0);
        }
    }
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
    // DriveWings may have set vx just above, so a knock moves the body on the same frame.
    SetMotion(f.x + f.vx, f.y + f.vy, f.vx, f.vy, slot);
    StorePhase(slot, f.state, t, f.next);
}
