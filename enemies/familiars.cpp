// KREUTZER's familiars, named and drawn after the player's dolls: the parts
// she places and commands (LEAF with its stems, CLOVER, ROOTY with its
// GUNPOD, ASSAM, EARL, SIKKIM, PECO), the free-flying DIMBULA, and the
// falling bomb of her finale.

#include <algorithm>
#include <cstdlib>

#include "base/entity_table.h"
#include "base/maths.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/shots/bullet_pattern.h"
#include "core/shots/bullets.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "foundation/sound.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

constexpr int kFireFrom = 64;     // most familiars hold their fire until this age
constexpr int kHittableFrom = 90;
constexpr int kHittableRadius = 48;
constexpr int kDimbulaLife = 1800;

// The steps every familiar shares; its age before this frame's count.
int BeginFamiliar(int slot, int sprite) {
    const int a = TakeAge(slot);
    if (a == 0) PlaySe(4);
    // Written on this one frame, so this helper doesn't overwrite a later change to the radius.
    if (a == kHittableFrom) SetEntityValue(F::radius, slot, kHittableRadius);
    SetEntityValue(F::sprite, slot, sprite);
    return a;
}

int Level() { return GetDifficulty() + 1; }

void MoveByVelocity(int slot) {
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    SetMotion(x + vx, y + vy, vx, vy, slot);
}

void Offset(int slot, int angle, int r, int* x, int* y) {
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, angle, r);
    *x = GetEntityValue(F::posX, slot) + dx;
    *y = GetEntityValue(F::posY, slot) + dy;
}

}  // namespace

void UpdateLeaf(int slot) {
    const int a = BeginFamiliar(slot, 2176);
    const int L = Level();
    const int angle = GetEntityValue(F::angle, slot);
    // An order in commandD waits for the next beat and is then cleared, so it yields one volley.
    // The beat is 56 frames at L 1 and 32 at L 4; L must stay below 8, or the divisor reaches 0.
    if (a >= kFireFrom && a % (64 - 8 * L) == 0 && a % 4 == 0 && GetEntityValue(E::commandD, slot) > 0) {
        SetEntityValue(E::commandD, slot, 0);
        PlaySe(13);
        BulletPattern* p = BeginVolley(0, 0, angle, 120 * L + 480, 1592);
        p->offset = 3200;
        p->ways = 3;
        p->spread = 128;
        // There are 2L-1 muzzles, 96 steps apart and centred on the angle: at L 2 they sit at -96,
        // 0 and 96. They share one direction; FireFrom supplies the origin, hence the zeros given
        // to BeginVolley.
        for (int i = 0; i < 2 * L - 1; ++i) {
            int x = 0;
            int y = 0;
            Offset(slot, angle - 96 * (L - 1) + 96 * i, 16, &x, &y);
            FireFrom(p, x, y);
        }
    }
    if (a == kFireFrom) {
        for (int k = 0; k < 4; ++k) {
            SpawnEnemyPart(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot), EnemyKind::Jointpole,
                           slot, k);
        }
    }
    // The stems: two reach back toward KREUTZER, two stand out to the sides.
    const int base = GetEntityValue(E::commandB, slot);
    // commandB and commandC give the direction and distance for the stems. A reach of 40 puts the
    // first two 24 and 56 pixels out. Before age 64 no stems exist and the loop skips them.
    const int reach = GetEntityValue(E::commandC, slot);
    const int stems[4][2] = {
        {base + 512, reach / 2 + 4}, {base + 512, reach + 16}, {base + 320, 24}, {base + 704, 24}};
    for (int k = 0; k < 4; ++k) {
        const int stem = GetEnemyPart(slot, k);
        if (stem < 1) continue;
        PlaceEnemyPart(slot, stem, stems[k][0], stems[k][1], -1);
        SetEntityValue(F::angle, stem, stems[k][0]);
    }
    MoveByVelocity(slot);
}

void UpdateClover(int slot) {
    BeginFamiliar(slot, 2178);
    const int L = Level();
    // The order's value is also the direction, in eighths of a turn: 2 fires along 256. As 0 means
    // no order, direction 0 has to be asked for as 8.
    const int command = GetEntityValue(E::commandD, slot);
    if (command > 0) {
        SetEntityValue(E::commandD, slot, 0);
        PlaySe(6);
        int x = 0;
        int y = 0;
        Offset(slot, GetEntityValue(F::angle, slot) + 512, 24, &x, &y);
        BulletPattern* p = BeginVolley(x, y, 128 * command, 80 * L + 640, 1592);
        p->perWay = L + 2;
        p->ways = 4;
        p->spread = 256;
        FireBulletPattern(p);
    }
    MoveByVelocity(slot);
}

void UpdateRootyGunpod(int slot) {
    // BeginFamiliar writes the sprite on each call, so the pod passes its current one back to keep
    // it.
    BeginFamiliar(slot, GetEntityValue(F::sprite, slot));
    const int L = Level();
    if (GetEntityValue(E::commandD, slot) > 0) {
        SetEntityValue(E::commandD, slot, 0);
        PlaySe(6);
        BulletPattern* p = BeginVolley(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot),
                                       GetEntityValue(F::angle, slot), 120 * L + 640, 1576);
        p->perWay = L + 2;
        FireBulletPattern(p);
    }
}

// The pod circles 9 steps a frame, its sense set by the parity of paramB. It is made at age 64 at
// distance 0 and slides out to 64 pixels by age 128, so the distance isn't negative while a pod
// exists.
void UpdateRooty(int slot) {
    const int a = BeginFamiliar(slot, 2179);
    const int L = Level();
    if (a == kFireFrom) {
        SpawnEnemyPart(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot), EnemyKind::RootyGunpod,
                       slot, 0);
    }
    const int turn = GetEntityValue(E::paramB, slot) % 2 == 0 ? 9 : -9;
    AddEntityValue(E::commandA, slot, turn);
    const int pod = GetEnemyPart(slot, 0);
    if (pod > 0) {
        const int at = GetEntityValue(E::commandA, slot);
        PlaceEnemyPart(slot, pod, at, std::min(a - kFireFrom, 64), -1);
        SetEntityValue(F::angle, pod, at);
        // While commandB is set, the pod gets a fresh order every 8 - L frames: 7 at L 1, 4 at L
        // 4. It clears that order as it fires.
        if (a % (8 - L) == 0 && GetEntityValue(E::commandB, slot) > 0) SetEntityValue(E::commandD, pod, 1);
    }
}

void UpdateAssam(int slot) {
    const int a = BeginFamiliar(slot, 2192);
    const int L = Level();
    const int orders = GetEntityValue(E::commandB, slot);
    if (a < kFireFrom || orders <= 0) return;
    // More orders shorten the wait, up to a factor of 4. At L 1 one order gives 60 frames, three
    // give 20 and four or more give 15. The test for 0 protects the modulo below.
    int period = 64 - 4 * L;
    if (orders > 1) period /= std::min(orders, 4);
    if (period == 0) period = 1;
    // paramB shifts the beat by 4 frames per unit, so familiars of the same age with different
    // numbers don't fire together.
    if ((a + 4 * GetEntityValue(E::paramB, slot)) % period != 0) return;
    PlaySe(6);
    for (int g : {672, 864}) {
        int x = 0;
        int y = 0;
        Offset(slot, g, 32, &x, &y);
        const int missle = SpawnEnemyEx(x, y, EnemyKind::Missle, 0, 0, 40, 200 * L + 1000, 0);
        if (missle > 0) SetEntityValue(F::angle, missle, g);
    }
}

void UpdateEarl(int slot) {
    // Read ahead of BeginFamiliar because the sprite passed to that call already depends on the
    // age.
    const int t = GetEntityValue(F::age, slot);
    const int a = BeginFamiliar(slot, 2193 + (t / 8) % 4);
    const int L = Level();
    // The order isn't cleared here: a volley leaves on every frame while commandB stays positive,
    // each turned 13 steps from the last. Whoever sets it must also end it.
    if (a < kFireFrom || GetEntityValue(E::commandB, slot) <= 0) return;
    PlaySe(27);
    BulletPattern* p = BeginVolley(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot), 13 * a,
                                   120 * L + 480, 1564);
    p->behaviour = BulletBehaviour::Home;
    p->behaviourStart = 32;
    p->behaviourEnd = 96;
    p->param = 12 - L;
    p->offset = 3200;
    p->ways = 4;
    p->spread = 256;
    FireBulletPattern(p);
}

void UpdateDimbula(int slot) {
    const int a = BeginFamiliar(slot, 2197);
    const int L = Level();
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    // Gravity adds one to the fall every 12 - L frames, up to L + 2, so harder levels fall both
    // sooner and faster.
    if (a >= kFireFrom && a % (12 - L) == 0 && vy < L + 2) ++vy;
    int angle = GetEntityValue(F::angle, slot);
    if (vx > 0) angle += 13;
    if (vx < 0) angle -= 13;
    angle = NormaliseAngle(angle);
    SetEntityValue(F::angle, slot, angle);
    if (a >= kFireFrom && a % (64 - 4 * L) == 0) {
        // Close directions can differ by nearly a full turn across the wrap: 1020 and 5 are 1015
        // apart, which still counts as facing.
        const int off = std::abs(angle - AngleToPlayer(x, y));
        const bool facingPlayer = off <= 32 || off >= 998;
        if (!facingPlayer) {
            PlaySe(13);
            BulletPattern* p = BeginVolley(x, y, angle + 512, 40 * L + 320, 1720);
            p->offset = 3200;
            p->randomCount = 4 * L + 8;
            p->spread = 48;
            FireBulletPattern(p);
            // Shots leave opposite the angle, so at these angles they go downward: 768 fires along
            // 256. The recoil takes one off the fall.
            if (angle >= 576 && angle <= 959) --vy;
        }
    }
    if (GetEntityValue(F::flash, slot) > 0 && vy > 0) vy = -3;  // a hit knocks it up
    x += vx;
    y += vy;
    if (x < -16) x += 512;
    if (x > 496) x -= 512;
    // Falling out at the bottom brings it back above the top with its sideways drift reversed; 617
    // becomes -23. It goes on like this until its life runs out.
    if (y > 616) {
        y -= 640;
        vx = -vx;
    }
    SetMotion(x, y, vx, vy, slot);
    if (a >= kDimbulaLife) ForceKillEnemy(slot);
}

void UpdateSikkim(int slot) {
    const int a = BeginFamiliar(slot, 2198);
    const int L = Level();
    // Each counter is a number of volleys for one side, spent at one per four frames, so a count
    // of 5 on one side lasts about 20 frames.
    const int left = GetEntityValue(E::commandB, slot);
    const int right = GetEntityValue(E::commandC, slot);
    if (a < kFireFrom || a % 4 != 0 || (left <= 0 && right <= 0)) return;
    PlaySe(13);
    const int side = right > 0 ? 16 : -16;
    const int x = GetEntityValue(F::posX, slot) + side;
    const int y = GetEntityValue(F::posY, slot);
    BulletPattern* p = BeginVolley(x, y, AngleToPlayer(x, y), 120 * L + 640, 1788);
    p->offset = 3200;
    p->perWay = 4 * L + 4;
    FireBulletPattern(p);
    if (left > 0) SetEntityValue(E::commandB, slot, left - 1);
    if (right > 0) SetEntityValue(E::commandC, slot, right - 1);
}

void UpdatePeco(int slot) {
    const int t = GetEntityValue(F::age, slot);
    const int L = Level();
    const int spinStep = GetEntityValue(E::paramB, slot) % 2 == 0 ? L + 4 : -(L + 4);
    const int spin = NormaliseAngle(GetEntityValue(E::commandE, slot) + spinStep);
    // The picture uses the spin from before this frame's step. Adding 320 puts the changes of the
    // eight views halfway between the main directions: 703 gives view 7 and 704 gives view 0.
    const int a = BeginFamiliar(
        slot, 2200 + 8 * PingPongFrame(t, 2) + ((GetEntityValue(E::commandE, slot) + 320) % 1024) / 128);
    SetEntityValue(E::commandE, slot, spin);
    const int count = GetEntityValue(E::commandB, slot);
    if (a < kFireFrom || count <= 0) return;
    SetEntityValue(E::commandB, slot, 0);
    PlaySe(13);
    BulletPattern* p =
        BeginVolley(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot), spin, 0, 1576);
    p->behaviour = BulletBehaviour::Vanish;
    p->behaviourStart = 30;
    // The order's value is the number of volleys fired at once. With speed 0 and offsets of 4800,
    // 9600 and so on they stand still in a growing row along the spin.
    for (int i = 1; i <= count; ++i) {
        p->offset = 4800 * i;
        FireBulletPattern(p);
    }
}

void UpdateFallingBomb(int slot) {
    TakeAge(slot);
    const int L = Level();
    SetEntityValue(F::angle, slot, NormaliseAngle(GetEntityValue(F::angle, slot) + 13));
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    y += L;  // it sinks at its own pace; its velocity is not used
    SetMotion(x, y, vx, vy, slot);
    if (y < 600) return;
    // Both volleys reuse one pattern with just the sprite changed, so a later change to count or
    // spread affects both. They must be fired before the bomb is killed.
    BulletPattern* p = BeginVolley(x, y, 768, 40 * L + 240, 1772);
    p->randomCount = 8;
    p->spread = 512;
    FireBulletPattern(p);
    p->sprite = 1756;
    FireBulletPattern(p);
    ForceKillEnemy(slot);  // it bursts without reward
}
