// The active parts of RU RU I E, each placed by the ship every frame:
// the WEAPON BAY with its doors and pods, the RURUHORN behind its shield,
// the RURUENGINE with two pods on arms that regrow, the side RURUSHELL
// that sweeps fans once the head has fallen, and the RURUHEAD with its
// spinning centre pod and two pods on arms.

#include "base/entity_table.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

// One hit circle, given by its centre's angle and distance from the part and by its own radius.
struct Circle {
    int angle, distance, radius;
};

bool IsOnPlayPlane(int slot) { return GetEntityValue(E::layer, slot) >= kPlayPlaneLayer; }

// A part with its sprite, hit points and flags; 0 when refused.
int MakePart(int parent, int k, int kind, int sprite, int hp, int addFlags) {
    // The part starts at its parent's position; the parent's routine moves it to its place with
    // PlaceEnemyPart. Callers must check for 0 before they write to the result.
    const int part =
        SpawnEnemyPart(GetEntityValue(F::posX, parent), GetEntityValue(F::posY, parent), kind, parent, k);
    if (part < 1) return 0;
    // The hit points and their maximum are set together, so the part starts at full strength
    // whatever its kind would give it.
    SetEntityValue(F::sprite, part, sprite);
    SetEntityValue(F::hp, part, hp);
    SetEntityValue(F::maxHp, part, hp);
    if (addFlags != 0) SetFlag(part, addFlags);
    return part;
}

// Overwrites the full set, so a table passed in must fill in every circle.
void SetCircles(int part, const Circle (&circles)[kEnemyHitCircles]) {
    for (int c = 0; c < kEnemyHitCircles; ++c)
        SetHitCircle(part, c, circles[c].angle, circles[c].distance, circles[c].radius);
}

// The point r pixels from the slot at the angle.
void PointFrom(int slot, int angle, int r, int* px, int* py) {
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, angle, r);
    *px = GetEntityValue(F::posX, slot) + dx;
    *py = GetEntityValue(F::posY, slot) + dy;
}

// ---- WEAPON BAY -----------------------------------------------------------

constexpr int kBayParts = 5;
constexpr int kBayDoorHp = 12000;
constexpr int kBayPodHp = 1200;
constexpr Circle kBayDoorCircles[2][kEnemyHitCircles] = {
    {{160, 64, 48}, {612, 80, 48}, {136, 130, 20}},
    {{412, 80, 48}, {864, 64, 48}, {888, 130, 20}}};

void MakeBayParts(int slot) {
    SetEntityValue(F::radius, slot, 48);
    // The bay's two circles lie at opposite angles, half a turn apart.
    SetHitCircle(slot, 0, 256, 64, 48);
    SetHitCircle(slot, 1, 768, 64, 48);
    // The ship sets the facing of its other parts each frame but not the bay's, so this value
    // stays and the doors and pods are placed around it.
    SetEntityValue(F::angle, slot, 256);
    // Children 0 and 1 are the doors and 2 to 4 the pods. UpdateWeaponBay relies on this
    // numbering.
    for (int j = 0; j < 2; ++j) {
        const int door = MakePart(slot, j, EnemyKind::Rurushell, 2099, kBayDoorHp,
                                  EnemyFlag::LinkedSource | EnemyFlag::TimeBonus);
        if (door == 0) continue;
        SetEntityValue(E::paramA, door, j);
        SetCircles(door, kBayDoorCircles[j]);
    }
    for (int j = 2; j < kBayParts; ++j)
        MakePart(slot, j, EnemyKind::CannonPod, 2224, kBayPodHp,
                 EnemyFlag::CancelOnDeath | EnemyFlag::TimeBonus);
}

// The centre pod's fire: scatter shots, faster and with double rings from
// the bay once it stands alone.
void DriveBayCentrePod(int slot, int pod, int a, int L, int foundBefore) {
    SetEntityValue(E::commandC, pod, 1);
    // The count comes from the previous frame and includes this pod, so more than 1 means that a
    // door or another pod was still there. The pod is then ordered to fire every 29 frames at L 1
    // and every 20 at L 4, against every 8 once alone.
    if (foundBefore > 1) {
        if (a % (32 - 3 * L) == 0) SetEntityValue(E::commandA, pod, 4);
    } else {
        if (a % 8 == 0) SetEntityValue(E::commandA, pod, 4);
        if (a % 4 == 0 && L > 1) {
            const int x = GetEntityValue(F::posX, slot);
            const int y = GetEntityValue(F::posY, slot);
            // Two rings with opposite turning directions, which cross each other as a grows.
            FireBulletRing(x, y, 3 * a, 80 * L + 480, 1720, 6400, 2 * L + 4, 0);
            FireBulletRing(x, y, -3 * a, 80 * L + 480, 1716, 6400, 2 * L + 4, 0);
        }
    }
    // Aims from the bay's centre rather than the pod's own position, with a random error that
    // widens with L.
    SetEntityValue(F::angle, pod,
                   AngleToPlayer(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot)) +
                       7 * RandomSpread(L + 3));
}

}  // namespace

// Builds its parts at age 0, opens the doors once the bay is on the play plane, then places each
// surviving child and gives the pods their orders. Lost parts are not replaced.
void UpdateWeaponBay(int slot) {
    const int a = TakeAge(slot);
    const int L = GetDifficulty() + 1;
    const bool onPlane = IsOnPlayPlane(slot);
    if (a == 0) MakeBayParts(slot);
    if (onPlane) {
        int opening = GetEntityValue(E::commandD, slot);
        // Opens by 8 units a frame, so the full 192 takes 24 frames. The loop stops at 192, which
        // makes the sound play only once.
        for (int i = 0; i < 8 && opening < 192; ++i) {
            opening += 1;
            if (opening == 192) PlaySe(15);
        }
        SetEntityValue(E::commandD, slot, opening);
    }
    const int opening = GetEntityValue(E::commandD, slot);
    const int foundBefore = GetEntityValue(E::commandE, slot);
    // With all five parts present the side pods turn 2L units a frame; with two left they turn 5L.
    const int k = 7 - foundBefore;  // the side pods turn faster as parts are lost
    const int facing = GetEntityValue(F::angle, slot);
    int found = 0;
    int pods = 0;
    for (int j = 0; j < kBayParts; ++j) {
        const int part = GetEnemyPart(slot, j);
        if (part == 0) {
            SetEntityValue(E::child + j, slot, 0);
            continue;
        }
        found += 1;
        int angle = 0;
        int distance = 160;
        int delta = 1;
        switch (j) {
        case 0:
        case 1:
            // The doors swing apart from 384 and 640 to 192 and 832 units from the facing.
            angle = j == 0 ? 384 - opening : 640 + opening;
            delta = 2;
            SetEntityValue(F::angle, part, NormaliseAngle(facing + angle + 512));
            break;
        case 2:
            angle = 512;
            distance = 40;
            if (onPlane) DriveBayCentrePod(slot, part, a, L, foundBefore);
            break;
        default:
            angle = j == 3 ? 320 : 704;
            if (onPlane) {
                AddEntityValue(F::angle, part, j == 3 ? L * k : -L * k);
                SetEntityValue(F::angle, part, NormaliseAngle(GetEntityValue(F::angle, part)));
                // An order goes out on 6 frames of every 16 at L 1, and on 12 at L 4.
                if (a % 16 < 2 * L + 4) SetEntityValue(E::commandA, part, 7);
            }
            break;
        }
        // Doors do not count, so the spiral below starts when the last pod falls even if both
        // doors still stand.
        if (j >= 2) pods += 1;
        PlaceEnemyPart(slot, part, facing + angle, distance, delta);
    }
    if (pods == 0) {  // a slow spiral from the bare bay, on or off the plane
        PlaySe(13);
        FireBulletRing(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot), 7 * a, 240, 1684, 0,
                       4 * L + 8, 0);
    }
    // Stored after the loop, so the next frame's firing and turning rates use a finished count.
    SetEntityValue(E::commandE, slot, found);
}

namespace {

// ---- RURUHORN -------------------------------------------------------------

constexpr int kHornShieldHp = 6000;

// The widening fan stream from behind the shield, with its rings.
void FireHornStream(int slot, int a, int L) {
    int mx = 0;
    int my = 0;
    PointFrom(slot, GetEntityValue(F::angle, slot) + 512, 80, &mx, &my);
    if (!IsOnField(mx, my)) {
        // A horn that comes back onto the field counts up from -30 before it aims again.
        SetEntityValue(E::commandD, slot, -30);
        return;
    }
    // One field serves as clock and width: below 0 it is a pause, at 0 the aim is fixed, and above
    // 0 it is the angle between the ways, growing by one each frame.
    int stream = GetEntityValue(E::commandD, slot);
    if (stream == 0) {
        // The fan's centre points directly away from the doll, so as it widens the outer ways
        // close in on the doll's bearing from both sides.
        SetEntityValue(E::commandC, slot, AngleToPlayer(mx, my) + 512);
        PlaySe(3);
    }
    // The height stored by the last update must match, so no fan is fired while the horn moves up
    // or down. The width keeps growing meanwhile.
    if (stream > 0 && GetEntityValue(F::posY, slot) == GetEntityValue(E::commandE, slot)) {
        PlaySe(13);
        BulletPattern* p = BeginVolley(mx, my, GetEntityValue(E::commandC, slot), 2400, 1584);
        p->ways = 2 * L + 1;
        p->spread = stream;
        FireBulletPattern(p);
        if (a % 8 == 0 && L > 2) {
            const int direction = mx >= 240 ? -13 * a : 13 * a;
            FireBulletRing(mx, my, direction, 80 * L + 480, 1712, 0, 16, 0);
        }
    }
    // L times the width is how far the outermost way lies from the centre. At L 2 the last fan has
    // a width of 230, which puts its edges at 460, 52 short of the half turn that would reach the
    // bearing fixed at the start.
    if (L * stream > 4 * L + 450) {  // swept: pause, then re-aim
        // The pause shortens with L: the field is stored as -71 at L 1 and -47 at L 4.
        stream = 8 * L - 80;
        if (L > 1) {
            const int direction = AngleToPlayer(mx, my);
            for (int i = 0; i < L + 2; ++i)
                FireBulletRing(mx, my, direction, 80 * L + 64 * i + 640, 1540, 4800, 31, 0);
        }
    }
    SetEntityValue(E::commandD, slot, stream + 1);
}

// With the shield gone, bouncing rings from the bared side.
void FireBareHorn(int slot, int a, int L) {
    const int c = 64 - 8 * L;
    // The cycle is 56 frames at L 1 and 32 at L 4. Its length is a multiple of 4, so each cycle
    // gives four rings, at frames 0, 4, 8 and 12.
    if (a % c >= 16 || a % 4 != 0) return;
    const int side = GetEntityValue(E::paramA, slot);
    int px = 0;
    int py = 0;
    PointFrom(slot, GetEntityValue(F::angle, slot) + 576 - 128 * side, 80, &px, &py);
    if (!IsOnField(px, py)) return;
    PlaySe(6);
    // Depends on the cycle number alone, so the four rings of a burst share one direction and the
    // next burst is turned by 39.
    const int turn = 39 * (a / c);
    FireBulletRing(px, py, side == 0 ? -turn : turn, 80 * L + 480, 1536, 1200, 4 * L + 2, 3);
}

}  // namespace

void UpdateRuruhorn(int slot) {
    const int a = TakeAge(slot);
    const int L = GetDifficulty() + 1;
    if (a == 0) {
        const int shield = MakePart(slot, 0, EnemyKind::Rurushell, 2100, kHornShieldHp,
                                    EnemyFlag::TimeBonus);
        if (shield > 0) SetEntityValue(E::paramA, shield, GetEntityValue(E::paramA, slot));
    }
    if (IsOnPlayPlane(slot)) SetFlag(slot, EnemyFlag::LinkedMember);
    // Renewed every frame without a living doll, so the stream holds its fire for about 90 frames
    // after the doll returns.
    if (!IsPlayerAlive()) SetEntityValue(E::commandD, slot, -90);
    // The child field is not cleared when the shield falls. It stays positive, and that is what
    // keeps the bare horn firing.
    if (GetEntityValue(E::child, slot) > 0) {
        const int shield = GetEnemyPart(slot, 0);
        if (shield > 0) {
            const int facing = GetEntityValue(F::angle, slot);
            PlaceEnemyPart(slot, shield, facing + 64 * GetEntityValue(E::paramA, slot) + 480, 120, 1);
            SetEntityValue(F::angle, shield, facing);
            FireHornStream(slot, a, L);
        } else {
            FireBareHorn(slot, a, L);
        }
    }
    // Must come after the firing, which compares this value with the current height to see whether
    // the horn has moved.
    SetEntityValue(E::commandE, slot, GetEntityValue(F::posY, slot));
}

namespace {

// ---- RURUENGINE and RURUHEAD ------------------------------------------------

constexpr int kEngineArmReach = 160;
constexpr int kEnginePodHp = 1200;
constexpr int kHeadArmReach = 120;
constexpr int kHeadPodHp = 2000;

}  // namespace

// Each arm goes through a loop: a pod is made at length 0, pushed out to 160 in 40 frames, and
// after its loss the empty arm draws back in another 40 before a new pod is made. A refused pod is
// tried again on the next update.
void UpdateRuruengine(int slot) {
    TakeAge(slot);
    const int facing = GetEntityValue(F::angle, slot);
    const bool onPlane = IsOnPlayPlane(slot);
    const int bits = GetEntityValue(E::commandA, slot);
    for (int i = 0; i < 2; ++i) {
        const int reachField = i == 0 ? E::commandB : E::commandC;
        int e = GetEntityValue(reachField, slot);
        const int pod = GetEnemyPart(slot, i);
        // If both places yield the same slot, the second arm counts as empty, so one pod is not
        // moved by two arms.
        if (pod > 0 && !(i == 1 && pod == GetEnemyPart(slot, 0))) {
            int delta = 0;
            if (e < kEngineArmReach) {
                e += 4;
                if (e == kEngineArmReach) PlaySe(15);
                delta = -1;
            }
            PlaceEnemyPart(slot, pod, facing + 384 * i + 320, e, delta);
            if (onPlane) {
                SetEntityValue(F::angle, pod,
                               NormaliseAngle(GetEntityValue(F::angle, pod) + (i == 0 ? 7 : -7)));
                // For i 0 and 1 the tested bits are 1 and 2, as the ship's DriveEngine sets them
                // for its lost side shells.
                if ((bits & (i + 1)) != 0) SetEntityValue(E::commandA, pod, 7);
                SetEntityValue(F::radius, pod, 40);
            } else {
                SetEntityValue(F::radius, pod, 0);  // out of reach below the plane
            }
        } else if (e > 0) {
            e -= 4;  // the empty arm retracts
            PlaySe(17);
        } else {
            MakePart(slot, i, EnemyKind::CannonPod, 2224, kEnginePodHp, 0);
        }
        SetEntityValue(reachField, slot, e);
    }
}

// Idle until RunLow adds 1 to commandD; from then on the field is the sweep's own clock and counts
// up every frame.
void UpdateRurushellGun(int slot) {
    TakeAge(slot);
    const int L = GetDifficulty() + 1;
    const int side = GetEntityValue(E::paramA, slot);
    const int facing = GetEntityValue(F::angle, slot);
    int mx = 0;
    int my = 0;
    PointFrom(slot, facing + 128 * side - 64, 128, &mx, &my);
    const int sweep = GetEntityValue(E::commandD, slot);
    if (sweep <= 0) return;  // waits for the ship to start it
    if (L > 1 && sweep % 5 == 4 && my < 600) {
        PlaySe(6);
        // The cosine swings this between 320 and 448 units, and the other side's gun uses it
        // negated, so the two sweeps mirror each other.
        const int s = static_cast<int>(64 * CosPiOver(sweep, 72)) + 384;
        BulletPattern* p = BeginVolley(mx, my, facing + 512 + (side == 0 ? s : -s), 1200, 1540);
        p->offset = 8000;
        p->perWay = 4;
        p->spread = 24;
        p->ways = 2 * L + 1;
        FireBulletPattern(p);
    }
    SetEntityValue(E::commandD, slot, sweep + 1);
}

namespace {

void GrowTo(int slot, int field, int step, int reach) {
    const int v = GetEntityValue(field, slot);
    // An arm already at full reach returns here, so the sound is not repeated. Growth from a
    // shorter length, even one below zero, simply resumes.
    if (v >= reach) return;
    SetEntityValue(field, slot, v + step);
    if (v + step == reach) PlaySe(15);
}

}  // namespace

void UpdateRuruhead(int slot) {
    const int a = TakeAge(slot);
    const int L = GetDifficulty() + 1;
    // Below the play plane nothing grows, spawns or fires, though the age has already been
    // counted.
    if (!IsOnPlayPlane(slot)) return;
    GrowTo(slot, E::commandD, 4, 80);
    GrowTo(slot, E::commandB, 2, kHeadArmReach);
    GrowTo(slot, E::commandC, 2, kHeadArmReach);
    const int facing = GetEntityValue(F::angle, slot);
    for (int i = 0; i < 3; ++i) {
        // The centre pod has no arm; for i 0 this field is picked but not used.
        const int reachField = i == 1 ? E::commandB : E::commandC;
        // Covers both the first pods and the regrown ones. If the spawn is refused, the next frame
        // tries again.
        if (GetEntityValue(E::child + i, slot) <= 0) {
            const int pod = MakePart(slot, i, EnemyKind::CannonPod, 2080, kHeadPodHp, 0);
            if (pod > 0) SetEntityValue(F::angle, pod, 768);
            continue;
        }
        const int pod = GetEnemyPart(slot, i);
        if (pod > 0) {
            if (i == 0) {
                PlaceEnemyPart(slot, pod, facing + 512, 32, 1);
                SetEntityValue(F::angle, pod, NormaliseAngle(GetEntityValue(F::angle, pod) + 26));
                // Every 7 frames at L 1 and every 4 at L 4; the arm pods below run from every 44
                // to every 32.
                if (a % (8 - L) == 0) SetEntityValue(E::commandA, pod, 4);
            } else {
                const int e = GetEntityValue(reachField, slot);
                // The pod rides 32 units beyond the arm's length, one layer below the head while
                // the arm grows and one above it at full reach.
                PlaceEnemyPart(slot, pod, facing + (i == 1 ? 320 : 704), e + 32,
                               e < kHeadArmReach ? -1 : 1);
                AddEntityValue(E::commandC, pod, 1);  // keeps turning toward the doll
                if (a % (48 - 4 * L) == 0) SetEntityValue(E::commandA, pod, 5);
            }
            continue;
        }
        if (i == 0) {
            SetEntityValue(E::child, slot, 0);  // a new centre pod grows next frame
            continue;
        }
        const int e = GetEntityValue(reachField, slot);
        if (e > 0) {
            // GrowTo adds 2 at the top of the same update, so the arm shrinks by 2 a frame net
            // after the first. From 120 it goes to 116, 114 and so on to 0, then to -2, which
            // GrowTo lifts back to 0 so that the branch below is reached.
            SetEntityValue(reachField, slot, e - 4);
        } else {
            PlaySe(17);
            // Marks the place as empty, so the next update puts a new pod on the arm.
            SetEntityValue(E::child + i, slot, 0);
        }
    }
}
