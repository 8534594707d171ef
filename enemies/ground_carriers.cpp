// The kinds that stand on or roll over the scrolling ground: the tracked
// carriers WAFFLIO and GIGAFFLIO, their generators, the turrets FORT CANNON
// and HEAVY GUNSYSTEM with the RUKE marker that re-creates them, TENOCHIA
// with its ring of pods, the remains of ground units, the burning HIMHOUSE
// and the COW.

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_kind.h"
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

// The low four bits of paramC choose the motion in MoveCarrier, so the pod bits start above them:
// 0x13 is a cross-shot pod on a carrier with motion 3.
constexpr int kPodBit = 0x10;     // WAFFLIO: a cannon pod that fires cross shots
constexpr int kHighPodBit = 0x20; // WAFFLIO: a fixed pod firing straight down
// The square of 120 pixels, to be compared with DistSq without a root.
constexpr int kCrushDistSq = 14400;

int Abs(int v) { return v < 0 ? -v : v; }

// The speed a carrier settles to: a scroll of -3 gives -3, while 0 or more gives 0.
int ScrollTarget() {
    const int scroll = GetGameValue(GameField::scrollSpeed);
    return scroll < 0 ? scroll : 0;
}

// A puff of dust or smoke at the polar offset from (x, y).
void Puff(int x, int y, int angle, int r, int layer, int direction, int speed, int scale) {
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, angle, r);
    SpawnAnimEffect(x + dx, y + dy, layer, direction, speed, 512, scale);
}

// The pod goes into child slot 0, where UpdateWafflio looks for it. If it can't be made, the
// carrier runs as podless from its next frame. The carrier must have its layer and scale before
// this, as the pod copies them.
void MakeCarrierPod(int slot, int x, int y, bool giga, int variant) {
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, 768, 16);
    const int pod = SpawnEnemyPart(x + dx, y + dy, EnemyKind::CannonPod, slot, 0);
    if (pod < 1) return;
    SetEntityValue(E::layer, pod, GetEntityValue(E::layer, slot) + 1);
    SetEntityValue(F::scale, pod, GetEntityValue(F::scale, slot));
    SetFlag(pod, EnemyFlag::NoContact);
    // The big carrier's pod is a target of its own: ten times the health, a radius of 24 and
    // contact switched back on.
    if (giga) {
        SetEntityValue(F::hp, pod, GetEntityValue(F::hp, pod) * 10);
        ClearFlag(pod, EnemyFlag::NoContact);
        SetEntityValue(F::radius, pod, 24);
    }
    if (variant & kPodBit) {
        SetEntityValue(F::sprite, pod, 2085);
    } else if (variant & kHighPodBit) {
        SetEntityValue(F::sprite, pod, 2068);
        ClearFlag(pod, EnemyFlag::NoContact);
    } else {
        SetEntityValue(F::sprite, pod, 2080);
    }
}

// A GIGAFFLIO rolls over the WAFFLIO close to it; a crushed one dies without
// reward and, from difficulty 1, bursts into three fans.
void CrushWafflios(int slot, int x, int y, int age, int d) {
    const int count = BuildActorList(false);
    // The count is checked against the list's size as well, so the loop can't read past the end of
    // ActorList.
    for (int k = 0; k < count && k < kActorListSize; ++k) {
        const int other = ActorList[k];
        if (other == slot || !IsEnemyOfKind(other, EnemyKind::Wafflio)) continue;
        // Skipping those already at zero keeps one victim from bursting again on later frames.
        if (GetEntityValue(F::hp, other) < 1) continue;
        const int ox = GetEntityValue(F::posX, other);
        const int oy = GetEntityValue(F::posY, other);
        if (DistSq(x, y, ox, oy) >= kCrushDistSq) continue;
        // Damage is 10 per frame spent within 120 pixels, so a victim with 50 health lasts five
        // frames.
        AddEntityValue(F::hp, other, -10);
        SetEntityValue(F::flash, other, 30);
        PlaySe(9);
        SpawnSparkBurst(ox, oy, GetEntityValue(E::layer, other) + 1, 4, 800, 32);
        if (GetEntityValue(F::hp, other) >= 1) continue;
        AddEntityValue(E::forcedKills, other, 1);
        if (d < 1) continue;
        for (int j = 0; j < 3; ++j) {
            BulletPattern* p =
                BeginVolley(ox, oy, 13 * age, 120 * (d + 1) + 60 * j + 240, 1720 - 16 * j);
            // Ways times spread covers about a full turn on each difficulty: at d 1 it is 8 times
            // 128, which makes 1024. The three fans differ in speed, so they separate as they fly.
            p->ways = 4 * (d + 1);
            p->spread = 256 / (d + 1);
            FireBulletPattern(p);
        }
    }
}

void CommandCarrierPod(int slot, int pod, int x, int y, int age, int d, bool giga,
                       int variant) {
    const int angle = GetEntityValue(F::angle, slot);
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, angle + 512, 16);
    SetEntityValue(F::posX, pod, x + dx);
    SetEntityValue(F::posY, pod, y + dy);
    // A fixed pod keeps angle 768 whatever the hull does and sits 24 pixels higher; the others
    // count up commandC.
    if (variant & kHighPodBit) {
        SetEntityValue(F::angle, pod, 768);
        SetEntityValue(F::posY, pod, y + dy - 24);
    } else {
        AddEntityValue(E::commandC, pod, 1);
    }
    // commandA carries a different order for each pod: 1 for the plain pod, 2 for cross shots, 3
    // for the fixed pod and 4 for the big carrier's. Apart from the fixed pod, they hold fire
    // below y 320 at d 0, a limit 80 pixels lower per difficulty step.
    const int period = d >= 1 ? 64 : 128;
    const bool inReach = y < 240 + 80 * (d + 1);
    if (giga) {
        if (age % period == 0 && inReach) SetEntityValue(E::commandA, pod, 4);
    } else if (variant & kHighPodBit) {
        // Four orders, on frames 0, 4, 8 and 12 of each 32, then a pause for the rest. The pattern
        // starts at age 128.
        if (age >= 128 && age % 4 == 0 && age % 32 < 16) SetEntityValue(E::commandA, pod, 3);
    } else if (age % period == 30 && inReach) {
        if ((variant & kPodBit) == 0) {
            SetEntityValue(E::commandA, pod, 1);
        } else if (d >= 1) {
            SetEntityValue(E::commandA, pod, 2);
        }
    }
}

// After the pod is lost: smoke, the hull turning hittable, and the
// carrier's own last-ditch fire.
void RunPodlessCarrier(int slot, int x, int y, int age, int d, bool giga, int variant) {
    const int angle = GetEntityValue(F::angle, slot);
    if (age % 2 == 0) {
        // The random draws stand in statements of their own because C++ doesn't fix the order in
        // which call arguments are evaluated; that keeps speed as the first draw.
        const int speed = 800 + GetRandom(400);
        const int direction = 768 + RandomSpread(64);
        Puff(x, y, angle + 512, 16, 56, direction, speed, 80);
    }
    // paramA counts frames since the pod was lost. For the first 15 the radius is left alone; then
    // it follows the scale at four fifths, 80 for a scale of 100.
    AddEntityValue(E::paramA, slot, 1);
    const int lost = GetEntityValue(E::paramA, slot);
    if (lost > 15) SetEntityValue(F::radius, slot, GetEntityValue(F::scale, slot) * 4 / 5);
    if (giga) {
        if (age % 24 == 0 && d >= 1) {
            PlaySe(6);
            BulletPattern* p = BeginVolley(x, y, 13 * age, 120 * (d + 1) + 320, 1684);
            p->ways = 2 * (d + 1);
            p->spread = 512 / (d + 1);
            FireBulletPattern(p);
        }
    } else if ((variant & kPodBit) && age % 4 == 0 && lost >= 60 && lost <= 179 &&
               HasFlag(slot, EnemyFlag::Locked) && d >= 1) {
        PlaySe(6);
        FireBulletRing(x, y, 56 * age, 240, 1724, 0, 8, 4);
    }
}

// Spins on the spot while it slows; dust flies off the tracks.
void SpinToHalt(int slot, int* angle, int* vx, int* vy, int age) {
    DecayToZero(vx, vy, age, 4);
    // Once stopped it neither turns nor throws dust, so the hull keeps the angle at which it came
    // to rest. That angle isn't wrapped here.
    if (*vx == 0 && *vy == 0) return;
    *angle += 13;
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    const int scale = GetEntityValue(F::scale, slot);
    Puff(x, y, *angle - 256, scale, GetEntityValue(E::layer, slot) - 1, *angle - 256, 64, 100);
}

// The carrier's own motion by its variant; true when it moves by its
// velocity this frame.
bool MoveCarrier(int slot, int* angle, int* x, int* vx, int* vy, int age, bool giga) {
    // paramB means something different per motion: a starting age in most, a step in motion 2. A
    // false result skips the velocity for this frame but doesn't clear it.
    const int variant = GetEntityValue(E::paramC, slot) & 15;
    const int from = GetEntityValue(E::paramB, slot);
    switch (variant) {
    case 1:
        if (age % 4 == 0 && age > from) *vy = StepOne(*vy, ScrollTarget());
        return true;
    case 2: {
        // Gives speeds below a pixel per frame: with paramB 3 and a velocity of 1 it moves one
        // pixel every three frames. The minimum of 1 avoids a modulo by 0.
        const int step = from > 1 ? from : 1;
        return age % step == 0 && age < 1024;
    }
    case 3:
        if (age > from) SpinToHalt(slot, angle, vx, vy, age);
        return true;
    case 4:
    case 5:
        if (age <= from) return true;
        // It first turns to 768 at 7 steps a frame, losing its sideways speed, and only then
        // drives at the ground's speed, one slower or faster. The half turns added on both sides
        // make TurnAwayFrom head for 768. The equality test needs the turn to land exactly there.
        if (*angle == 768) {
            int f = ScrollTarget();
            // For the big carrier the extra speed goes into the target on even frames alone, so it
            // gains on the ground at a gentler rate.
            if (!giga || age % 2 == 0) f += variant == 4 ? -1 : 1;
            *vy = StepOne(*vy, f);
        } else {
            *angle = NormaliseAngle(TurnAwayFrom(*angle + 512, 768, 7) + 512);
            if (age % 4 == 0) *vx = StepOne(*vx, 0);
            *vy = 0;
        }
        return true;
    case 6:
        if (age < 360) {
            if (age > from) SpinToHalt(slot, angle, vx, vy, age);
            return true;
        }
        if (age == 600) PlaySe(17);
        if (*angle != 512) {
            *angle %= kAngleSteps;
            // Thirteen single steps rather than one jump of 13, so the angle can't pass 512 and
            // miss the equality test: from 505 it takes seven steps and then stays.
            for (int i = 0; i < 13; ++i) *angle = StepOne(*angle, 512);
        } else if (age % 4 == 0) {
            // Leaves by the nearer side, gaining one unit of speed every fourth frame up to 4.
            if (*x > 239) {
                if (*vx < 4) *vx += 1;
            } else if (*vx > -4) {
                *vx -= 1;
            }
        }
        return true;
    default: return false;
    }
}

}  // namespace

void UpdateWafflio(int slot) {
    const int age = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    const int d = GetDifficulty();
    const bool giga = IsEnemyOfKind(slot, EnemyKind::Gigafflio);
    const int variant = GetEntityValue(E::paramC, slot);
    // The first frame takes the heading from the velocity, so a spawner has to set the velocity
    // before this first update, as UpdateGenerator does.
    if (age == 0) {
        SetEntityValue(E::paramA, slot, 0);
        SetEntityValue(F::angle, slot, AngleBetween(0, 0, vx, vy));
        MakeCarrierPod(slot, x, y, giga, variant);
    } else {
        if (giga) CrushWafflios(slot, x, y, age, d);
        const int pod = GetEnemyPart(slot, 0);
        if (pod > 0) {
            CommandCarrierPod(slot, pod, x, y, age, d, giga, variant);
        } else {
            RunPodlessCarrier(slot, x, y, age, d, giga, variant);
        }
    }
    int angle = GetEntityValue(F::angle, slot);
    if (MoveCarrier(slot, &angle, &x, &vx, &vy, age, giga)) {
        x += vx;
        y += vy;
    }
    SetEntityValue(F::angle, slot, angle);
    // commandD remembers that the carrier has been in the field. One spawned outside is thus kept
    // until it has come in, and removed when it leaves again.
    if (IsInField(x, y, 64, 64)) {
        AddEntityValue(E::commandD, slot, 1);
    } else if (GetEntityValue(E::commandD, slot) > 0) {
        DestroyEnemy(slot);
        return;
    }
    // The distance moved, capped at 4, feeds commandE. Above 2 it also raises dust, alternating by
    // age between the two rear corners, at 64 steps either side of straight back.
    const int g = Abs(vx) + Abs(vy) < 4 ? Abs(vx) + Abs(vy) : 4;
    if (g > 0) {
        AddEntityValue(E::commandE, slot, g);
        if (g > 2) {
            Puff(x, y, angle + 448 + 128 * (age & 1), GetEntityValue(F::scale, slot),
                 GetEntityValue(E::layer, slot) - 1, angle, 0, 100);
        }
    }
    SetMotion(x, y, vx, vy, slot);
}

// Makes a carrier at each multiple of the interval, age 0 included, scattered 3 pixels around
// itself. The carrier inherits its velocity and paramC, so the generator's own settings decide how
// its offspring drive and shoot.
void UpdateGenerator(int slot) {
    const int age = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    const int interval = GetEntityValue(E::paramA, slot);
    if (interval > 0 && age % interval == 0) {
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, 173 * (age / interval) + 13 * y, 3);
        const int made = SpawnEnemy(x + dx, y + dy, EnemyKind::Wafflio);
        if (made > 0) {
            SetEntityValue(E::layer, made, 32);
            SetEntityValue(E::paramB, made, 1);
            SetEntityValue(F::velX, made, vx);
            SetEntityValue(F::velY, made, vy);
            SetEntityValue(E::paramC, made, GetEntityValue(E::paramC, slot));
            AddEntityValue(E::commandA, slot, 1);
        }
    }
    // A limit of 0 means no limit. Only successful spawns are counted, so a failed one doesn't use
    // up the quota.
    const int limit = GetEntityValue(E::paramB, slot);
    if ((limit > 0 && GetEntityValue(E::commandA, slot) == limit) || !IsInField(x, y, 128, 128))
        DestroyEnemy(slot);
}

void UpdateFortCannon(int slot) {
    const int age = TakeAge(slot);
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    const int d = GetDifficulty();
    int angle = GetEntityValue(F::angle, slot);
    // A cannon created at scale 0 takes 100 frames to grow. Until then it neither fires nor checks
    // whether it has left the field.
    if (GetEntityValue(F::scale, slot) < 100) {
        // A replacement rises out of the ground, turning as it grows.
        SetEntityValue(F::angle, slot, NormaliseAngle(angle + (x < 240 ? 39 : -39)));
        AddEntityValue(F::scale, slot, 1);
        if (GetEntityValue(F::scale, slot) == 100) PlaySe(15);
        return;
    }
    // A shot every 48 frames at d 0, down to every 24 at d 3. The cannon stops turning for 16
    // frames after each, so its aim freezes while the volley leaves.
    if (age % (56 - 8 * (d + 1)) == 0 && y < 240 + 80 * (d + 1)) {
        BulletPattern* p = BeginVolley(x, y, angle, 480 + 120 * (d + 1), 1568);
        p->perWay = 4 * (d + 1);
        p->offset = GetEntityValue(F::scale, slot) * 120;
        FireBulletPattern(p);
        PlaySe(6);
        SetEntityValue(E::commandE, slot, 16);
    }
    if (GetEntityValue(E::commandE, slot) > 0) {
        AddEntityValue(E::commandE, slot, -1);
    } else {
        TurnTowardPlayer(&angle, slot, 8 + 4 * (d + 1));
    }
    SetEntityValue(F::angle, slot, angle);
    DestroyOutside(slot, x, y, 80);
}

// paramB is the number of turrets it may build, the first included: with 2 it builds one at once
// and one replacement. Each loss is followed by 300 frames of waiting.
void UpdateRuke(int slot) {
    const int age = TakeAge(slot);
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    const int kind = GetEntityValue(E::paramC, slot);
    const int layer = GetEntityValue(E::layer, slot);
    if (age == 0) {
        if (kind > 0) {
            const int made = SpawnEnemyPart(x, y, kind, slot, 0);
            if (made > 0) {
                if (kind == EnemyKind::HeavyGunsystem) SetEntityValue(F::scale, made, 50);
                SetEntityValue(E::layer, made, layer + 1);
            }
        }
        SetEntityValue(E::commandA, slot, 300);
        AddEntityValue(E::paramB, slot, -1);
        SetEntityValue(F::angle, slot, 0);
    }
    // The raw child slot is read so that a lost turret, whose old number no longer has the right
    // kind, can be told from none at all.
    const int current = GetEntityValue(E::child, slot);
    if (current >= 1 && current < kEntitySlots && !IsEnemyOfKind(current, kind) &&
        GetEntityValue(E::paramB, slot) > 0) {
        AddEntityValue(E::commandA, slot, -1);
        if (GetEntityValue(E::commandA, slot) <= 0) {
            const int made = SpawnEnemyPart(x, y, kind, slot, 0);
            if (made > 0) {
                // Scale 0 is what makes UpdateFortCannon let the replacement grow out of the
                // ground before it fights.
                SetEntityValue(F::scale, made, 0);
                SetEntityValue(E::layer, made, layer + 1);
            }
            SetEntityValue(E::commandA, slot, 300);
            AddEntityValue(E::paramB, slot, -1);
            PlaySe(17);
        }
    }
    DestroyOutside(slot, x, y, 128);
}

// The aim is kept in commandD rather than in the entity's angle. It starts at 256 and is held
// between 128 and 384, an eighth of a turn either side.
void UpdateHeavyGunsystem(int slot) {
    const int age = TakeAge(slot);
    const int d = GetDifficulty();
    const int x = GetEntityValue(F::posX, slot);
    int y = GetEntityValue(F::posY, slot);
    if (age == 0) {
        SetEntityValue(E::commandD, slot, 256);
        y -= 8;
        SetEntityValue(F::posY, slot, y);
    }
    int aim = GetEntityValue(E::commandD, slot);
    // Fires every fourth frame in the second half of each 128, so 16 volleys and then a rest. The
    // shot uses last frame's aim, as turning comes afterwards.
    if (age % 128 >= 64 && age % 4 == 0 && y > 32 && y < 240 + 80 * (d + 1)) {
        PlaySe(6);
        const int b = (7 * age) % 1024;
        BulletPattern* p = BeginVolley(x, y, aim, 1600 + 400 * (d + 1), 1568);
        // Six muzzles 171 steps apart, nearly a sixth of a turn, lie on a 16-pixel circle that
        // rotates with age. The shots fly parallel, since they share one aim.
        for (int i = 0; i < 6; ++i) {
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, b + 171 * i, 16);
            FireFrom(p, x + dx, y + dy - 32);
        }
        SetEntityValue(E::commandE, slot, 20);
    }
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
    TurnTowardPlayer(&aim, slot, 2 * (d + 1));
    if (aim < 128) aim = 128;
    if (aim > 384) aim = 384;
    SetEntityValue(E::commandD, slot, aim);
    DestroyOutside(slot, x, y, 128);
}

namespace {
// The slot number fixes the pod's place at 128 * i + 64, so slot 3 sits at 448. Slots 5 and 6 stay
// empty, which leaves a gap in the ring between 576 and 960.
constexpr int kTenochiaPodSlots[6] = {0, 1, 2, 3, 4, 7};
}  // namespace

void UpdateTenochia(int slot) {
    const int age = TakeAge(slot);
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    const int d = GetDifficulty();
    if (age == 0) {
        for (int i : kTenochiaPodSlots) {
            const int pod = SpawnEnemyPart(x, y, EnemyKind::CannonPod, slot, i);
            if (pod < 1) continue;
            SetEntityValue(F::sprite, pod, 2080);
            SetEntityValue(F::hp, pod, 2400);
            SetEntityValue(F::radius, pod, 48);
            SetEntityValue(F::angle, pod, 128 * i + 64);
        }
    }
    // 64 frames at d 0 and 16 at d 3; from d 4 the divisor would no longer be positive.
    const int period = 80 - 16 * (d + 1);
    const bool inReach = y > -96 && y < 240 + 40 * (d + 1);
    // Going through the whole child range lets one loop place living pods and clear the slots of
    // lost ones. Pods 0 and 1 spin against the rest.
    for (int i = 0; i < kEnemyChildSlots; ++i) {
        const int pod = GetEnemyPart(slot, i);
        if (pod == 0) {
            SetEntityValue(E::child + i, slot, 0);
            continue;
        }
        PlaceEnemyPart(slot, pod, 128 * i + 64, 200, 1);
        SetEntityValue(F::angle, pod, NormaliseAngle(GetEntityValue(F::angle, pod) + (i < 2 ? 2 : -2)));
        if (inReach && age % period == 0) SetEntityValue(E::commandA, pod, 1);
    }
    if (y > 960) DestroyEnemy(slot);
}

void UpdateGroundRemains(int slot) {
    const int age = TakeAge(slot);
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    if (IsEnemyOfKind(slot, EnemyKind::Menumode) && age < 16) {
        // The burst thins out: 16 puffs on the first frame, one fewer on each that follows, 136
        // altogether.
        for (int i = 0; i < 16 - age; ++i) {
            const int r = GetRandom(80);
            const int p = GetRandom(1023);
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, p, r);
            SpawnAnimEffect(x + dx, y + dy, 56, 752 + GetRandom(32), 800, 512, 200 - age);
        }
    }
    // Age alone removes the remains just when the scroll has stopped; on moving ground they stay
    // until carried out of the field.
    if ((age > 599 && GetGameValue(GameField::scrollSpeed) == 0) || !IsInField(x, y, 64, 64))
        DestroyEnemy(slot);
}

namespace {
// A random point of the building's ellipse: ry, rx, then the angle.
void EllipsePoint(int* dx, int* dy) {
    const int ry = GetRandom(32);
    const int rx = GetRandom(80);
    const int p = GetRandom(1024);
    PolarToXYEllipse(dx, dy, p, rx, ry);
}
}  // namespace

void UpdateHimhouse(int slot) {
    TakeAge(slot);
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    // Eight sparks and eight puffs of smoke a frame, each at a point of its own. Keeping the draws
    // in separate statements fixes their order.
    for (int i = 0; i < 8; ++i) {
        int dx = 0;
        int dy = 0;
        EllipsePoint(&dx, &dy);
        const int scale = 100 + GetRandom(100);
        const int speed = 800 + GetRandom(200);
        const int angle = 752 + GetRandom(32);
        SpawnSpark(x + dx, y + dy, 24, angle, speed, 32, scale);
        EllipsePoint(&dx, &dy);
        const int smokeSpeed = 400 + GetRandom(200);
        const int smokeAngle = 752 + GetRandom(32);
        SpawnAnimEffect(x + dx, y + dy - 16, 16, smokeAngle, smokeSpeed, 512, 100);
    }
}

void UpdateCow(int slot) {
    const int age = TakeAge(slot);
    if (age == 0) SetEntityValue(F::sprite, slot, GetEntityValue(E::paramB, slot));
    const int fright = GetEntityValue(E::commandA, slot);
    // Something else starts the fright by setting commandA above 0. It then counts on by itself,
    // and the picture changes on the single frame it reads 59, so the sprite moves up just once.
    if (fright > 0) {
        SetEntityValue(E::commandA, slot, fright + 1);
        if (fright == 59) AddEntityValue(F::sprite, slot, 1);  // the startled picture
    }
}
