// The flying carriers of turret parts: MISHALIA with its wings and gun
// pod, SIPHONE, XIONEA, and the bubble cloud BUKUBUKU a SIPHONE leaves.

#include <initializer_list>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

constexpr int kWings = 6;
// The pod takes the child index right after the six wings, 0 to 5.
constexpr int kMishaliaPodSlot = 6;
// Indices 0 to 2 are one side and 3 to 5 the other, with 1024 units to a turn; the j < 3 tests
// below rely on this order.
constexpr int kWingAngles[kWings] = {0, 64, 128, 384, 448, 512};
// Multiplied by the beat width in DriveMishaliaParts; the opposite signs make the two sides swing
// as mirror images.
constexpr int kWingBeatSteps[kWings] = {-4, -3, -2, 2, 3, 4};

void MakeMishaliaParts(int slot, int x, int y) {
    for (int j = 0; j < kWings; ++j) {
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, kWingAngles[j], 80);
        const int wing = SpawnEnemyPart(x + dx, y + dy, EnemyKind::Mishwing, slot, j);
        // A part that could not be spawned is skipped and the others are still tried.
        if (wing < 1) continue;
        SetEntityValue(F::angle, wing, kWingAngles[j]);
        SetEntityValue(E::layer, wing, 35);
        if (j < 3) SetEntityValue(E::commandD, wing, 1);  // drawn mirrored
    }
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, 768, 40);
    const int pod = SpawnEnemyPart(x + dx, y + dy, EnemyKind::GunPod, slot, kMishaliaPodSlot);
    if (pod > 0) {
        SetEntityValue(F::sprite, pod, 2051);
        SetEntityValue(E::layer, pod, 37);
        SetEntityValue(F::scale, pod, 50);
    }
    // Remembers the x where the parts were made; state 2 of UpdateMishalia steps back to it after
    // a knock.
    SetEntityValue(E::paramA, slot, x);
}

// Places and commands the wings and the pod; the body dies without reward
// once either side has lost all its wings.
void DriveMishaliaParts(int slot, int stateTime, int d) {
    const int beat = static_cast<int>(32 * SinPiOver(stateTime, 96));
    // The sine term moves w between 48 and 112. At its middle value of 80 the wings stand at -320,
    // -240, -160, 160, 240 and 320 from the body's angle, the outer ones sweeping furthest.
    const int w = 80 - beat;
    const int angle = GetEntityValue(F::angle, slot);
    bool sideAlive[2] = {false, false};
    for (int j = 0; j < kWings; ++j) {
        const int wing = GetEnemyPart(slot, j);
        if (wing == 0) {
            // The child entry is still set only in the first frame after the wing is gone.
            // Clearing it makes the sideways knock happen once for each lost wing.
            if (GetEntityValue(E::child + j, slot) != 0) {
                SetEntityValue(E::child + j, slot, 0);
                SetEntityValue(F::velX, slot, j < 3 ? -6 : 6);  // knocked aside
            }
            continue;
        }
        sideAlive[j < 3 ? 0 : 1] = true;
        const int a = angle + kWingBeatSteps[j] * w;
        PlaceEnemyPart(slot, wing, a, 160, -1);
        SetEntityValue(F::angle, wing, NormaliseAngle(a));
        // Every 32 frames the wings get a command that grows with difficulty, 4 at d = 1 and 6 at
        // d = 2; at d = 0 they get none.
        if (stateTime % 32 == 0 && d >= 1) SetEntityValue(E::commandA, wing, 2 * (d + 1));
    }
    // One wing left on each side is enough to keep the body alive.
    if (!sideAlive[0] || !sideAlive[1]) {
        SetEntityValue(F::hp, slot, 0);
        AddEntityValue(E::forcedKills, slot, 1);
    }
    const int pod = GetEnemyPart(slot, kMishaliaPodSlot);
    if (pod == 0) {
        SetEntityValue(E::child + kMishaliaPodSlot, slot, 0);
        // Without a pod there is nothing to place or command, so the firing cycle is skipped.
        return;
    }
    PlaceEnemyPart(slot, pod, angle + 512, 80, 1);
    // A cycle of 64 frames: commandC goes out at 0 and 32, and 18 frames after each the pod is
    // turned and commanded, first through commandD and then through commandA.
    switch (stateTime % 64) {
    case 0:
    case 32: SetEntityValue(E::commandC, pod, 16); break;
    case 18:
        AddEntityValue(F::angle, pod, -18);
        SetEntityValue(E::commandD, pod, 3 * (d + 1));
        break;
    case 50:
        AddEntityValue(F::angle, pod, 18);
        SetEntityValue(E::commandA, pod, 3 * (d + 1));
        break;
    default: break;
    }
}

}  // namespace

// Runs four states: 0 flies in until paramB frames have passed, 1 brakes and grows to full size, 2
// hovers and fights with its parts, 3 shrinks and climbs away. A state asks for its successor
// through f.next, which StorePhase records at the end.
void UpdateMishalia(int slot) {
    RoutineFrame f{};
    OpenRoutine(slot, &f);
    const int st = f.stateTime, d = f.difficulty;
    switch (f.state) {
    case 0:
        // A body that already starts at layer 36 or above gets its full scale at once and has
        // nothing left to grow in state 1.
        if (GetEntityValue(E::layer, slot) >= 36) SetEntityValue(F::scale, slot, 50);
        if (st > GetEntityValue(E::paramB, slot)) {
            PlaySe(3);
            f.next = 1;
        }
        break;
    case 1:
        DecayToZero(&f.vx, &f.vy, st, 4);
        if (GetEntityValue(F::scale, slot) < 50) AddEntityValue(F::scale, slot, 1);
        if (GetEntityValue(E::layer, slot) < 36) AddEntityValue(E::layer, slot, 1);
        // The parts are made only when both scale and layer have reached their goals, and leaving
        // the state in the same frame keeps them from being made twice.
        if (GetEntityValue(F::scale, slot) >= 50 && GetEntityValue(E::layer, slot) >= 36) {
            PlaySe(15);
            MakeMishaliaParts(slot, f.x, f.y);
            f.next = 2;
        }
        break;
    case 2: {
        DecayToZero(&f.vx, &f.vy, st, 3);
        // Drifts back by one pixel a frame to the x stored by MakeMishaliaParts.
        f.x = StepOne(f.x, GetEntityValue(E::paramA, slot));
        int angle = GetEntityValue(F::angle, slot);
        if (f.vx != 0) {
            // A knock from a lost wing tips the body: vx = 6 turns it by 18 units in that frame,
            // less as the speed decays.
            angle += 3 * f.vx;
        } else {
            angle = TurnAwayFrom(angle, 768, 8);
        }
        SetEntityValue(F::angle, slot, NormaliseAngle(angle));
        // The slow descent takes one pixel every 5 - d frames: every 5 at d = 0, every 2 at d = 3.
        // The difficulty has to stay below 5, where the modulus would be 0.
        if (st % (5 - d) == 0) f.y += 1;
        if (st > 800 || f.y > 480) {
            PlaySe(3);
            f.next = 3;
        }
        break;
    }
    case 3:
        if (GetEntityValue(E::layer, slot) > 4) AddEntityValue(E::layer, slot, -1);
        if (GetEntityValue(F::scale, slot) > 30) AddEntityValue(F::scale, slot, -1);
        // Climbs away ever faster, one more pixel a frame on every fourth frame, up to 12.
        if (f.age % 4 == 0 && f.vy > -12) f.vy -= 1;
        // Returning here keeps the motion, part and phase writes below off a destroyed body.
        if (DestroyOutside(slot, f.x, f.y, 128)) return;
        break;
    default: break;
    }
    f.x += f.vx;
    f.y += f.vy;
    SetMotion(f.x, f.y, f.vx, f.vy, slot);
    // Tests f.next rather than f.state, so new parts are driven in the frame they are made. It
    // runs after SetMotion because a lost wing writes velX, which SetMotion would overwrite.
    if (f.next >= 2) DriveMishaliaParts(slot, st, d);
    StorePhase(slot, f.state, st, f.next);
}

namespace {

constexpr int kSiphoneFireInterval[4] = {64, 32, 48, 64};
// A squared distance, about 96 pixels.
constexpr int kSiphoneRepelDistSq = 9200;

// Pushes apart from every other SIPHONE too close; a SIPHONE without its pod
// answers a push with a ring on the higher difficulties.
void RepelSiphones(int slot, int* x, int* y, int age, int d) {
    // Asks only for the length of the present list, without building it again.
    const int count = BuildActorList(false);
    // The second bound keeps the index inside the array even if SetActorListCounts has put back a
    // larger length.
    for (int k = 0; k < count && k < kActorListSize; ++k) {
        const int other = ActorList[k];
        if (other == slot || !IsEnemyOfKind(other, EnemyKind::Siphone)) continue;
        int ox = GetEntityValue(F::posX, other);
        int oy = GetEntityValue(F::posY, other);
        if (DistSq(*x, *y, ox, oy) >= kSiphoneRepelDistSq) continue;
        SetEntityValue(F::flash, slot, 30);
        // Each of the two gives way by one pixel, so the gap widens by two; on an axis where they
        // are level there is no push.
        if (ox != *x) {
            const int away = ox > *x ? 1 : -1;
            ox += away;
            *x -= away;
        }
        if (oy != *y) {
            const int away = oy > *y ? 1 : -1;
            oy += away;
            *y -= away;
        }
        // The other's new position goes straight into the table, while this one's goes back
        // through the pointers for the caller to store.
        SetEntityValue(F::posX, other, ox);
        SetEntityValue(F::posY, other, oy);
        if (d >= 1 && GetEnemyPart(slot, 0) == 0) {
            PlaySe(6);
            FireBulletRing(*x, *y, 13 * age, 240, 1724, 0, 8, 4);
        }
    }
}

}  // namespace

void UpdateSiphone(int slot) {
    const int age = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    const int d = GetDifficulty();
    int angle = GetEntityValue(F::angle, slot);
    if (age == 0) {
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, 768, 16);
        const int pod = SpawnEnemyPart(x + dx, y + dy, EnemyKind::CannonPod, slot, 0);
        if (pod > 0) {
            SetEntityValue(E::layer, pod, GetEntityValue(E::layer, slot) + 1);
            SetEntityValue(F::scale, pod, GetEntityValue(F::scale, slot));
            SetFlag(pod, EnemyFlag::NoContact);
            SetEntityValue(F::sprite, pod, 2080);
        }
        SetEntityValue(E::paramA, slot, 0);
        angle = AngleBetween(0, 0, vx, vy);
    }
    int pod = 0;
    if (age >= 1) {
        RepelSiphones(slot, &x, &y, age, d);
        pod = GetEnemyPart(slot, 0);
        if (pod > 0) {
            // PlaceEnemyPart is given the carrier only as a slot, so the position changed by
            // RepelSiphones is stored before the pod is placed.
            SetEntityValue(F::posX, slot, x);
            SetEntityValue(F::posY, slot, y);
            PlaceEnemyPart(slot, pod, angle + 512, 16, 1);
            AddEntityValue(E::commandC, pod, 1);
            // At d = 0 the pod is commanded at ages 15, 79, 143 and so on, and only above y = 320;
            // each step of difficulty lowers that line by 80. The mask keeps the table index
            // within 0 to 3.
            if (age % kSiphoneFireInterval[d & 3] == 15 && y < 240 + 80 * (d + 1))
                SetEntityValue(E::commandA, pod, 5);
        } else {
            SetEntityValue(E::child, slot, 0);
            if (age % 2 == 0) {
                int dx = 0;
                int dy = 0;
                PolarToXY(&dx, &dy, angle + 512, 16);
                const int speed = 800 + GetRandom(400);
                const int puff = 768 + RandomSpread(64);
                SpawnAnimEffect(x + dx, y + dy, 56, puff, speed, 512, 80);
            }
            // Counts the frames since the pod was lost. From the 16th on, the radius becomes four
            // fifths of the scale, for example 80 for a scale of 100.
            AddEntityValue(E::paramA, slot, 1);
            if (GetEntityValue(E::paramA, slot) > 15)
                SetEntityValue(F::radius, slot, GetEntityValue(F::scale, slot) * 4 / 5);
        }
    } else {
        pod = GetEnemyPart(slot, 0);
    }
    // The low four bits choose the flight path: 1 weaves, 2 flies without weaving, 3 is flagged as
    // a ground object, and other values destroy the carrier at once.
    const int variant = GetEntityValue(E::paramC, slot) & 15;
    switch (variant) {
    case 1:
    case 2:
        if (variant == 1) {
            // Weaves between -4 and 4 pixels a frame while the pod is there; once it is lost, vx
            // keeps its last value. The angle leans with it, from 228 to 284.
            if (pod > 0) vx = static_cast<int>(4 * CosPiOver(age, 64));
            angle = 7 * vx + 256;
        } else {
            angle = 256;
        }
        if (age % 4 == 0) {
            // Speed changes on every fourth frame only. Up to age 300, and once past paramB, vy is
            // stepped towards -1; after that the carrier speeds up to 8 pixels a frame upward.
            if (age < 300) {
                if (age > GetEntityValue(E::paramB, slot)) vy = StepOne(vy, -1);
            } else if (vy > -8) {
                vy -= 1;
            }
        }
        break;
    case 3:
        angle = 768;
        SetFlag(slot, EnemyFlag::Ground);
        break;
    default:
        DestroyEnemy(slot);
        return;
    }
    x += vx;
    y += vy;
    // The exhaust, faster while the ground scrolls fast.
    const int scroll = GetGameValue(GameField::scrollSpeed);
    // Only a negative scroll speed strengthens the exhaust: -3 gives sparks of speed 384, while
    // zero or a positive value gives the plain 128.
    const int s = scroll < 0 ? -scroll : 1;
    int ex = 0;
    int ey = 0;
    PolarToXY(&ex, &ey, angle + 512, 8);
    for (int i = 0; i < 8; ++i) {
        int dx = 0;
        int dy = 0;
        // Eight sparks 64 units apart span nearly half a circle. The age term shifts them by 0 to
        // 62, just short of one gap, so the arc fills in over the frames.
        PolarToXY(&dx, &dy, 64 * i + angle + 2 * ((7 * age) % 32) + 256, 48);
        const int scale = 80 + GetRandom(80);
        SpawnSpark(x + ex + dx, y + ey + dy, 16, angle, 128 * s, 48, scale);
    }
    // commandD counts the frames spent inside the field. A carrier that starts outside is
    // therefore kept until it has been in once, and destroyed when it leaves again.
    if (IsInField(x, y, 64, 64)) {
        AddEntityValue(E::commandD, slot, 1);
    } else if (GetEntityValue(E::commandD, slot) > 0) {
        DestroyEnemy(slot);
        return;
    }
    SetMotion(x, y, vx, vy, slot);
    SetEntityValue(F::angle, slot, NormaliseAngle(angle));
}

// Sinks in while swaying, carries a cannon pod, then turns and climbs off the top. paramA is 0
// during the descent and 1 after the turn; paramB is the height down to which it may start
// sinking, paramC the height at which it turns.
void UpdateXionea(int slot) {
    const int age = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    const int d = GetDifficulty();
    if (age == 0) {
        const int pod = SpawnEnemyPart(x, y, EnemyKind::CannonPod, slot, 0);
        if (pod > 0) {
            SetEntityValue(F::radius, pod, 0);
            SetEntityValue(F::sprite, pod, 2080);
            SetEntityValue(F::hp, pod, 8000);
        }
        SetEntityValue(E::paramA, slot, 0);
        PlaySe(3);
    }
    if (age % 4 == 0) {
        // Downward speed grows by one on every fourth frame until it reaches 1, and the same step
        // sets the body's radius and two hit circles on opposite sides.
        if (GetEntityValue(E::paramA, slot) < 1 && y < GetEntityValue(E::paramB, slot) && vy < 1) {
            vy += 1;
            SetEntityValue(F::radius, slot, 64);
            SetHitCircle(slot, 0, 256, 80, 32);
            SetHitCircle(slot, 1, 768, 80, 32);
        }
        if (y > GetEntityValue(E::paramC, slot) && vy > -4) {
            // Setting vy to -4 makes the condition above false, so the turn and its sound happen
            // once; paramA then blocks the descent branch.
            vy = -4;
            PlaySe(3);
            AddEntityValue(E::paramA, slot, 1);
        }
    }
    // Uses the vx of the frame before, as the new one is computed two lines down; with vx from -6
    // to 6 the angle runs from 225 to 285.
    const int angle = 5 * vx + 255;
    SetEntityValue(F::angle, slot, angle);
    vx = static_cast<int>(6 * CosPiOver(age, 64));
    // Stores the new velocity with the old position; the step itself is stored by the last
    // SetMotion, after the pod and the volleys have used the old place.
    SetMotion(x, y, vx, vy, slot);
    const int pod = GetEnemyPart(slot, 0);
    if (pod > 0) {
        PlaceEnemyPart(slot, pod, angle + 512, 32, 1);
        if (age >= 33) {
            AddEntityValue(E::commandC, pod, 1);
            // With d >= 1 the first command comes at age 48, otherwise at 96.
            if (age % (d >= 1 ? 48 : 96) == 0) SetEntityValue(E::commandA, pod, 4);
        }
    }
    if (d >= 1) {
        const int phase = age % 96;
        if (phase == 48) PlaySe(15);
        // After the warning sound at phase 48, eight volleys follow at phases 64, 68 and so on to
        // 92.
        if (phase >= 64 && age % 4 == 0) {
            PlaySe(6);
            const int b = (7 * age) % 1024;
            // The fourth argument grows by 128 with each volley: at d = 1 it is 1048 at phase 64
            // and 1944 at phase 92.
            BulletPattern* p = BeginVolley(x, y, angle, 200 * (d + 1) + 32 * phase - 1400, 1568);
            p->offset = 28000;
            for (int i = 0; i < 6; ++i) {
                int dx = 0;
                int dy = 0;
                // Six muzzles 171 units apart make almost an even ring of 1024, centred 32 pixels
                // above the body and turning 7 units a frame through b.
                PolarToXY(&dx, &dy, b + 171 * i, 32);
                FireFrom(p, x + dx, y + dy - 32);
            }
            // Lowered to 20 further down in this same frame. Volleys come every 4 frames and
            // refill it, so it reaches 0 only 20 frames after the last one.
            SetEntityValue(E::commandE, slot, 21);
        }
    }
    // True during the climb, when two sparks a frame leave from either side and commandB is
    // stepped to 16; otherwise commandB rises by one a frame to 32.
    if (vy < -3) {
        for (int side : {-240, 240}) {
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, angle + side, 96);
            SpawnSpark(x + dx, y + dy, 56, 256, 2400, 32, 200);
        }
        SetEntityValue(E::commandB, slot, StepOne(GetEntityValue(E::commandB, slot), 16));
    } else if (GetEntityValue(E::commandB, slot) < 32) {
        AddEntityValue(E::commandB, slot, 1);
    }
    if (y < -200) {
        DestroyEnemy(slot);
        // The return keeps the final writes off the destroyed carrier.
        return;
    }
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
    SetMotion(x + vx, y + vy, vx, vy, slot);
}

void UpdateBukubuku(int slot) {
    const int age = TakeAge(slot);
    const int x = GetEntityValue(F::posX, slot);
    int y = GetEntityValue(F::posY, slot);
    const int layer = GetEntityValue(E::layer, slot);
    for (int i = 0; i < 4; ++i) {
        const int p = GetRandom(1024);
        int dx = 0;
        int dy = 0;
        // The radius is age + 24, so the ring of bubbles widens by one pixel a frame.
        PolarToXY(&dx, &dy, p, age + 24);
        const int direction = GetRandom(1024);
        SpawnSpark(x + dx, y + dy, layer + 1, direction, 64, 40, 100);
    }
    // The turning direction is drawn once and kept in paramA, so the cloud does not reverse; the
    // size of the turn is drawn anew each frame.
    if (age == 0) SetEntityValue(E::paramA, slot, RandomSign());
    const int turn = 2 + GetRandom(1);
    SetEntityValue(F::angle, slot,
                   NormaliseAngle(GetEntityValue(F::angle, slot) + turn * GetEntityValue(E::paramA, slot)));
    if (age % 16 == 0) AddEntityValue(F::scale, slot, -1);
    y += 2;
    SetEntityValue(F::posY, slot, y);
    // The layer serves as the lifetime: it falls by one a frame, so a cloud that starts at layer
    // 40 is destroyed in its 40th update.
    SetEntityValue(E::layer, slot, layer - 1);
    if (layer - 1 < 1) DestroyEnemy(slot);
}
