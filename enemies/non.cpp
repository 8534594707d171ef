// NON, the fourth area's boss: a fortress on the ground with two DUMP
// CORE guns, four TESSA tentacles and, each cycle, a SUPER CATCH BEAM that
// can take the doll away; once its tentacles are gone, it is worn down or
// time runs out it transforms, lifts off and fights on in the air with
// THE SUN BIT shells. A doll shot free of the beam falls as a CAPTURED
// PLAYER until it is caught again.

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/doll_panel.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_cancel.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/boss_rules.h"
#include "foundation/sound.h"
#include "foundation/text.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

namespace NonState {
// The numbers matter: UpdateNon treats a value below Transform as the ground phase, which can be
// cut short. On the ground the states run 1, 2, 3, then 4 and 7 or 5 and 6, then 8 and back to 1.
constexpr int Arrive = 0;
constexpr int BeamAndCross = 1;
constexpr int Spiral = 2;
constexpr int Choose = 3;
constexpr int FountainRight = 4;  // the doll was on the right
constexpr int FountainLeft = 5;
constexpr int FountainLeftAgain = 6;
constexpr int FountainRightAgain = 7;
constexpr int Rest = 8;
constexpr int Transform = 9;
constexpr int Airborne = 10;
}  // namespace NonState

// PlaceParts tells the parts apart by child cell and nothing else: 0 is the beam, 1 and 2 the
// cores, and a live part in cell 3 or above is taken for a tentacle. A further kind of part would
// need its own test there.
constexpr int kBeamPart = 0;
constexpr int kFirstCorePart = 1;
constexpr int kFirstTessaPart = 3;
constexpr int kTessaHeads = 4;
constexpr int kGroundHpFloor = 80000;  // below it on the ground: transform
constexpr int kAirCoreKillHp = 40000;  // below it in the air: the cores die
constexpr int kCoreHp = 20000;

// One frame's working copy of the boss.
struct Non : RoutineFrame {
    int angle;
    int L;      // difficulty + 1
    bool fire;  // state 10: the cores fire this frame
};

void Point(int x, int y, int angle, int r, int* px, int* py) {
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, angle, r);
    *px = x + dx;
    *py = y + dy;
}

void MakeCore(const Non& n, int j, int x, int y) {
    SpawnEnemyPart(x, y, EnemyKind::DumpCore, n.slot, j);
}

void RunArrive(Non* n) {
    // RunState comes before PlaceParts in a frame, so the heads made here are found there at once.
    // Without them UpdateNon would take the tentacles for lost and go straight to Transform.
    if (n->stateTime == 0) {
        for (int j = kFirstCorePart; j < kFirstCorePart + 2; ++j) MakeCore(*n, j, n->x, n->y);
        for (int j = kFirstTessaPart; j < kFirstTessaPart + kTessaHeads; ++j)
            SpawnEnemyPart(n->x, n->y, EnemyKind::Tessa, n->slot, j);
        PlaySe(15);
    }
    if (GetGameValue(GameField::scrollSpeed) == 0) n->next = NonState::BeamAndCross;
}

void SendSpikeonPair(int y) {
    SpawnEnemyEx(-120, y, EnemyKind::Spikeon, 3, 0, 36, -1, 2);
    SpawnEnemyEx(600, y, EnemyKind::Spikeon, -3, 0, 36, -1, 2);
}

// State 1: the beam comes out while a bundle of four streams opens into a
// cross that turns toward the doll's side of the field.
void RunBeamAndCross(Non* n) {
    const int t = n->stateTime;
    const int slot = n->slot;
    if (t == 0) {
        // The bundle starts out pointing away from the player, with its spread set to 4. The
        // spread grows by 4 a frame and stands at 256, a quarter turn, after 63 frames; not until
        // then does the cross begin to turn.
        SetEntityValue(E::paramA, slot, AngleToPlayer(n->x, n->y - 32) + 512);
        SetEntityValue(E::paramB, slot, 4);
        const int beam = SpawnEnemyPart(n->x, n->y, EnemyKind::SuperCatchBeam, slot, kBeamPart);
        if (beam > 0) SetEntityValue(E::paramA, beam, 0);
        PlaySe(17);
    }
    if (GetEntityValue(E::paramB, slot) < 256) AddEntityValue(E::paramB, slot, 4);
    if (GetEntityValue(E::paramB, slot) >= 256 && t % 2 == 0)
        AddEntityValue(E::paramA, slot, GetPlayerValue(F::posX) >= 240 ? n->L : -n->L);
    if (t == 30) SendSpikeonPair(n->y - 32);
    if (t == 60 && n->L > 1) SendSpikeonPair(n->y + 96);
    if (t % 2 == 0) {
        BulletPattern* p =
            BeginVolley(n->x, n->y - 32, GetEntityValue(E::paramA, slot), 1200, t % 4 == 0 ? 1624 : 1736);
        p->offset = 16000;
        p->ways = 4;
        p->spread = GetEntityValue(E::paramB, slot);
        FireBulletPattern(p);
        PlaySe(13);
    }
    if (t > 399) n->next = NonState::Spiral;
}

// State 2: 32 small fans from a ring about the turret, every 16 frames.
void RunSpiral(Non* n) {
    const int t = n->stateTime;
    const int L = n->L;
    if (t % 16 == 0) {
        const int ways = 2 * L + 2;
        const int direction = (t / 16) % 2 == 0 ? -(t * L) : t * L;
        BulletPattern* p = BeginVolley(n->x, n->y - 32, direction, 120 * L + 480, 1648);
        p->ways = ways;
        p->spread = 1024 / ways;
        for (int i = 0; i < 32; ++i) {
            int px = 0;
            int py = 0;
            Point(n->x, n->y - 32, 32 * i + 7 * t, 4 * L + 32, &px, &py);
            // Neighbours on the ring curl opposite ways. One pattern serves for the whole ring,
            // with the spin rewritten before each shot and FireFrom supplying the new origin.
            p->spin = i % 2 == 0 ? -13 : 13;
            FireFrom(p, px, py);
        }
        PlaySe(6);
    }
    if (t > 299) n->next = NonState::Choose;
}

void RunChoose(Non* n) {
    if (n->stateTime < 30) return;
    const bool right = GetPlayerValue(F::posX) > 240;
    n->next = right ? NonState::FountainRight : NonState::FountainLeft;
    SetEntityValue(E::paramA, n->slot, right ? 640 : 896);
    PlaySe(15);
    PlaySe(3);
}

// States 4 to 7: missiles, then fountains of falling shot from an
// eight-point ring that wanders about the turret's top.
void RunFountain(Non* n) {
    const int t = n->stateTime;
    const int L = n->L;
    if (t == 0) {
        for (int i = 0; i < 4; ++i) {
            const int angle = 576 + 128 * i;
            int px = 0;
            int py = 0;
            Point(n->x, n->y, angle, 80, &px, &py);
            const int m = SpawnEnemyEx(px, py, EnemyKind::Missle, 0, 0, 40, 200 * L + 1000, 0);
            if (m > 0) SetEntityValue(F::angle, m, angle);
        }
        PlaySe(18);
    }
    // This also holds at t = 64, before the state is left, so one fountain is 17 volleys. As t
    // grows, the fourth BeginVolley argument gains 16 a frame and behaviourEnd loses 6, from 1080
    // down to 696 at L = 1.
    if (t % 4 == 0) {
        PlaySe(6);
        int ox = 0;
        int oy = 0;
        Point(n->x, n->y - 32, n->angle + GetRandom(512) - 256, 40, &ox, &oy);
        const bool first = n->state == NonState::FountainRight || n->state == NonState::FountainLeft;
        BulletPattern* p = BeginVolley(ox, oy, n->angle + 512, 80 * L + 16 * t + 640,
                                       first ? 1720 : 1712);
        p->ways = L + 2;
        p->spread = 384 / (L + 2);
        p->behaviour = 12;
        p->behaviourStart = 30;
        p->behaviourEnd = 120 * L + 960 - 6 * t;
        const int ring = GetEntityValue(E::paramA, n->slot);
        for (int i = 0; i < 8; ++i) {
            int px = 0;
            int py = 0;
            Point(ox, oy, 128 * i + ring, 4 * L + 4, &px, &py);
            FireFrom(p, px, py);
        }
        p->sprite -= 32;
        FireFrom(p, ox, oy);
    }
    if (t < 64) return;
    // The first fountain of a cycle leads to the second, and the second to Rest. Each state starts
    // again at t = 0, so the missiles come twice a cycle.
    switch (n->state) {
    case NonState::FountainRight: n->next = NonState::FountainRightAgain; break;
    case NonState::FountainLeft: n->next = NonState::FountainLeftAgain; break;
    default: n->next = NonState::Rest; break;
    }
    PlaySe(15);
    PlaySe(3);
}

void RunRest(Non* n) {
    // Besides the 180 frames it waits for the beam's cell to be empty, because RunBeamAndCross
    // puts a new beam there. A beam that holds a doll lasts longer and can stretch this pause.
    if (n->stateTime >= 180 && GetEntityValue(E::child + kBeamPart, n->slot) == 0)
        n->next = NonState::BeamAndCross;
}

// State 9: it heals, sheds its tentacles and lifts off the ground.
void RunTransform(Non* n) {
    const int t = n->stateTime;
    const int slot = n->slot;
    const int hp = GetEntityValue(F::hp, slot);
    // Healing stops at kGroundHpFloor and leaves a higher total alone; from 50000 it takes 30
    // frames.
    if (hp < kGroundHpFloor)
        SetEntityValue(F::hp, slot, hp + 1000 < kGroundHpFloor ? hp + 1000 : kGroundHpFloor);
    const int layer = GetEntityValue(E::layer, slot);
    for (int i = 0; i < 4; ++i) {
        const int r = 128 + 256 * i;
        int px = 0;
        int py = 0;
        Point(n->x, n->y, r, i < 2 ? 160 : 80, &px, &py);
        SpawnSpark(px, py, layer - 1, r, 2400, 32, 400);
    }
    for (int i = 0; i < 8; ++i) {
        const int r = GetRandom(1024);
        const int d = GetRandom(80);
        const int s = GetRandom(480);
        int px = 0;
        int py = 0;
        Point(n->x, n->y, r, d + 80, &px, &py);
        SpawnAnimEffect(px, py, 32, r, s, 512, 200);
    }
    if (t < 199) {
        n->angle += RandomSpread(1);
    } else {
        n->angle = TurnAwayFrom(n->angle, 768, 8);  // toward 256
    }
    PlaySe(18);
    if (t == 120) {
        for (int j = kFirstTessaPart; j < kFirstTessaPart + kTessaHeads; ++j) KillEnemyPart(slot, j);
    }
    if (t >= 120) {
        n->y -= 1;
        AddEntityValue(E::shadowOffset, slot, 1);
    }
    if (t >= 240) {
        PlaySe(15);
        SetGameValue(GameField::scrollSpeed, -4);  // the scroll resumes
        ClearFlag(slot, EnemyFlag::Ground);
        n->next = NonState::Airborne;
    }
}

// State 10: it sways in the air, its cores swing apart and it launches
// shells; the cores die below 40000 hit points or at time over.
void RunAirborne(Non* n) {
    const int t = n->stateTime;
    const int L = n->L;
    const int slot = n->slot;
    if (GetEntityValue(E::commandB, slot) < 128) AddEntityValue(E::commandB, slot, 1);
    // The period is 13 frames at L = 1 and 4 at L = 4, and the last 4 frames out of 32 stay quiet.
    // PlaceCore passes the flag on to the cores in the same frame.
    n->fire = t % (16 - 3 * L) == 0 && t % 32 < 28;
    n->vx = static_cast<int>(4 * CosPiOver(t, 56));
    n->angle += n->vx;
    // Counted from the cells, which PlaceParts clears, so a core killed in this loop counts from a
    // later frame. With both gone the shells come faster: every 21 frames instead of 40 at L = 1.
    int gone = 0;
    for (int j = kFirstCorePart; j < kFirstCorePart + 2; ++j) {
        if (GetEntityValue(E::child + j, slot) == 0) ++gone;
        if ((GetEntityValue(F::hp, slot) < kAirCoreKillHp || IsTimeOver()) && GetEnemyPart(slot, j) > 0)
            KillEnemyPart(slot, j);
    }
    const int m = gone == 2 ? 24 - 3 * L : 48 - 8 * L;
    if (t % m == 0 && GetEntityValue(E::child + kBeamPart, slot) == 0) {
        PlaySe(15);
        int vx = 0;
        int vy = 0;
        PolarToXY(&vx, &vy, n->angle + 512, 8);
        SpawnEnemyEx(n->x, n->y, EnemyKind::TheSunBit, vx, vy, 36, 0, 0);
    }
}

void RunState(Non* n) {
    switch (n->state) {
    case NonState::Arrive: RunArrive(n); break;
    case NonState::BeamAndCross: RunBeamAndCross(n); break;
    case NonState::Spiral: RunSpiral(n); break;
    case NonState::Choose: RunChoose(n); break;
    case NonState::FountainRight:
    case NonState::FountainLeft:
    case NonState::FountainLeftAgain:
    case NonState::FountainRightAgain: RunFountain(n); break;
    case NonState::Rest: RunRest(n); break;
    case NonState::Transform: RunTransform(n); break;
    case NonState::Airborne: RunAirborne(n); break;
    default: break;
    }
}

void PlaceBeam(const Non& n, int beam) {
    const int reach = GetEntityValue(E::paramB, beam) + 64;
    PlaceEnemyPart(n.slot, beam, n.angle + 512, reach < 96 ? reach : 96, 1);
    SetEntityValue(F::angle, beam, NormaliseAngle(n.angle));
    int length = GetEntityValue(E::commandB, beam);
    // The beam lengthens by 8 a frame, 24 frames to its full 192, once paramB has reached 32 and
    // while it holds no doll. A capture sets commandE, and from then on it shortens by 32 a frame.
    if (GetEntityValue(E::paramB, beam) > 31 && GetEntityValue(E::commandE, beam) == 0) {
        length = length + 8 < 192 ? length + 8 : 192;
    } else {
        length = length - 32 > 0 ? length - 32 : 0;
    }
    SetEntityValue(E::commandB, beam, length);
}

// Extra angle of a core in the air. At its full 128, commandB takes the first core from 896 to 768
// and the second from 128 to 256, measured from the facing, so they end up a quarter turn to
// either side.
int CoreSwing(const Non& n, int j) {
    if (n.next != NonState::Airborne) return 0;
    const int b = GetEntityValue(E::commandB, n.slot);
    return j == kFirstCorePart ? -b : b;
}

void PlaceCore(const Non& n, int j, int core) {
    PlaceEnemyPart(n.slot, core, n.angle + 256 * j + 640 + CoreSwing(n, j), 144, 1);
    SetEntityValue(F::angle, core, NormaliseAngle(n.angle));
    if (n.fire) SetEntityValue(E::commandA, core, 1);
    if (n.next == NonState::Transform) {
        const int hp = GetEntityValue(F::hp, core) + 400;
        SetEntityValue(F::hp, core, hp < kCoreHp ? hp : kCoreHp);
    }
}

// An empty core mount: a new core during the transformation, emitters in
// the air, rings on the ground.
void FireFromMount(const Non& n, int j) {
    const int L = n.L;
    int mx = 0;
    int my = 0;
    Point(n.x, n.y, n.angle + 224 * j + 688 + CoreSwing(n, j), 152, &mx, &my);
    if (n.next == NonState::Transform) {
        int px = 0;
        int py = 0;
        Point(n.x, n.y, 256 * j + 640, 144, &px, &py);
        MakeCore(n, j, px, py);
    } else if (n.next == NonState::Airborne) {
        if (n.age % (32 - 4 * L) != 0) return;
        PlaySe(18);
        const int direction = IsTimeOver() ? AngleToPlayer(mx, my) : n.angle;
        BulletPattern* p = BeginVolley(mx, my, direction, 2400, 1536);
        p->behaviour = 6;
        p->behaviourStart = 32;
        p->behaviourEnd = 80 * L + 480;
        FireBulletPattern(p);
    } else if (n.age % 64 < 4 * L + 4) {
        // For 4 * L + 4 frames out of 64 a ring leaves in each frame, 8 rings at L = 1 and 20 at L
        // = 4. From one ring to the next the third argument turns by 3 and the fourth grows by 32.
        FireBulletRing(mx, my, 3 * n.age, 40 * L + 32 * (n.age % 64) + 480, 1712, 0, 8, 0);
        PlaySe(13);
    }
}

// Places every part; true when a TESSA head was found.
bool PlaceParts(const Non& n) {
    bool tessa = false;
    for (int j = 0; j < kEnemyChildSlots; ++j) {
        const int part = GetEnemyPart(n.slot, j);
        if (part == 0) {
            // Cleared before FireFromMount, which may spawn a new core into this very cell during
            // the transformation; clearing afterwards would cut that core loose. RunRest and
            // RunAirborne read the raw cell and depend on this zero.
            SetEntityValue(E::child + j, n.slot, 0);
            if (j == kFirstCorePart || j == kFirstCorePart + 1) FireFromMount(n, j);
            continue;
        }
        if (j == kBeamPart) {
            PlaceBeam(n, part);
        } else if (j < kFirstTessaPart) {
            PlaceCore(n, j, part);
        } else {
            // For j = 3 to 6 this gives 832, 960, 64 and 192 after wrapping, which is 64 and 192
            // to either side of the facing.
            const int angle = 128 * j + 448;
            PlaceEnemyPart(n.slot, part, n.angle + angle, 200, -1);
            SetEntityValue(F::angle, part, NormaliseAngle(n.angle + angle));
            tessa = true;
        }
    }
    return tessa;
}

}  // namespace

void UpdateNon(int slot) {
    Non n{};
    OpenRoutine(slot, &n);
    n.L = n.difficulty + 1;
    n.angle = GetEntityValue(F::angle, slot);

    // The order counts: RunState picks next, PlaceParts places and fires by it and reports the
    // tentacles, and then the test below may overrule it. The parts therefore see a transformation
    // begun here one frame later.
    RunState(&n);
    const bool tessa = PlaceParts(n);
    if (n.next < NonState::Transform &&
        (!tessa || GetEntityValue(F::hp, slot) < kGroundHpFloor || IsTimeOver())) {
        CancelAllBullets(false);
        PlaySe(17);
        n.next = NonState::Transform;
    }
    ApplyOvertimeDrain(slot);

    SetMotion(n.x + n.vx, n.y + n.vy, n.vx, n.vy, slot);
    SetEntityValue(F::angle, slot, NormaliseAngle(n.angle));
    StorePhase(slot, n.state, n.stateTime, n.next);
}

namespace {

constexpr int kTessaSegments = 13;

}  // namespace

// A tentacle is a chain of 13 enemies. Each spawns the next on its first update, with commandE one
// higher, up to 12, and from then on places it 60 along its own angle. The boss's PlaceParts moves
// just the first.
void UpdateTessa(int slot) {
    const int a = TakeAge(slot);
    int facing = GetEntityValue(F::angle, slot);
    if (a == 0 && GetEntityValue(E::commandE, slot) < kTessaSegments - 1) {
        const int next = SpawnEnemyPart(GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot),
                                        EnemyKind::Tessa, slot, 0);
        if (next > 0) {
            SetEntityValue(E::commandD, next, GetEntityValue(E::commandD, slot));
            SetEntityValue(E::commandE, next, GetEntityValue(E::commandE, slot) + 1);
            SetEntityValue(F::angle, next, facing);
        }
    }
    const bool flashing = GetEntityValue(F::flash, slot) > 0;
    if (flashing) {
        facing = NormaliseAngle(facing + RandomSpread(8));
        SetEntityValue(F::angle, slot, facing);
    }
    const int next = GetEnemyPart(slot, 0);
    if (next > 0) {
        PlaceEnemyPart(slot, next, facing, 60, -2);
        // A flashing segment passes on the flash at even ages and its shaken angle at odd ones. A
        // calm one copies its angle at each update, which straightens the chain again.
        if (flashing && a % 2 == 0) {
            SetEntityValue(F::flash, next, 2);  // the flash runs down the chain
        } else {
            SetEntityValue(F::angle, next, facing);
        }
    }
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    // The test on y spares segments at or above the top edge, so a tentacle can reach in from
    // there; those beyond the sides or the bottom are destroyed.
    if (y > 0 && !IsInField(x, y, 64, 64)) DestroyEnemy(slot);
}

namespace {

constexpr int kBeamFadeAfter = 384;   // frames an empty beam lasts
constexpr int kBeamHoldFor = 960;     // frames it holds a captured doll
constexpr int kCaptureLength = 159;   // the beam captures beyond this length

// The player must be alive, vulnerable and out of the Bomb form, less than 64 to either side of
// the beam and below its origin. Growing by 8 a frame, the beam passes kCaptureLength after 20
// frames, at 160.
bool CanCapture(int beam) {
    if (!IsPlayerAlive() || GetPlayerValue(PlayerField::invincible) > 0) return false;
    if (GetEntityValue(E::commandB, beam) <= kCaptureLength || IsPlayerBombForm()) return false;
    const int dx = GetPlayerValue(F::posX) - GetEntityValue(F::posX, beam);
    return dx > -64 && dx < 64 && GetPlayerValue(F::posY) > GetEntityValue(F::posY, beam);
}

void Capture(int beam) {
    const int px = GetPlayerValue(F::posX);
    const int py = GetPlayerValue(F::posY);
    SetEntityValue(E::commandC, beam, px);
    SetEntityValue(E::commandD, beam, py);
    // Stored one higher than the doll number, so that doll 0 becomes 1 and 0 can mean an empty
    // beam. The player's values are read before FreeEntity gives up the slot they come from.
    SetEntityValue(E::commandE, beam, GetPlayerValue(PlayerField::doll) + 1);
    SpawnSparkRing(px, py, 56, 32, 800, 800, 32, 120);
    PlaySe(21);
    PlaySe(4);
    ShowPopup(160, 120, PopupMessage::PlayerCaptured, 180);
    // The doll is taken, not lost: no miss, no loss; the next one respawns.
    FreeEntity(GetPlayerSlot());
}

}  // namespace

void UpdateSuperCatchBeam(int slot) {
    const int a = TakeAge(slot);
    if (a == 64) PlaySe(17);
    const bool holding = GetEntityValue(E::commandE, slot) > 0;
    if (a % 2 == 0) {
        // Growth comes before the test for 0 below: a beam that starts with paramB at 0 is at 1 by
        // then and survives its first frame. It reaches 32 at age 62, and the fade takes 64 frames
        // to undo that.
        if (a < 64) AddEntityValue(E::paramB, slot, 1);
        if (GetEntityValue(E::paramA, slot) >= kBeamHoldFor || (!holding && a >= kBeamFadeAfter))
            AddEntityValue(E::paramB, slot, -1);
        if (GetEntityValue(E::paramB, slot) <= 0) {
            DestroyEnemy(slot);
            return;
        }
    }
    if (GetEntityValue(E::commandB, slot) > 0 && a < 256) {
        if (a % 32 == 0) PlaySe(23);
        if (CanCapture(slot)) Capture(slot);
    }
    // Read afresh instead of using holding, so the frame of the capture counts. For 60 frames the
    // doll hangs where it was caught; then it is drawn to a point 64 above the beam, by a step
    // that grows from 0 to 8 over 64 frames.
    if (GetEntityValue(E::commandE, slot) > 0) {
        AddEntityValue(E::paramA, slot, 1);
        AddEntityValue(E::commandA, slot, 23);
        const int since = GetEntityValue(E::paramA, slot);
        if (since >= 60) {
            int hx = GetEntityValue(E::commandC, slot);
            int hy = GetEntityValue(E::commandD, slot);
            const int steps = (since - 60) / 8 < 8 ? (since - 60) / 8 : 8;
            StepToward(&hx, &hy, GetEntityValue(F::posX, slot), GetEntityValue(F::posY, slot) - 64, steps);
            SetEntityValue(E::commandC, slot, hx);
            SetEntityValue(E::commandD, slot, hy);
        }
    }
}

void UpdateCapturedPlayer(int slot) {
    const int a = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (a % 4 == 0 && vy < 6) vy += 1;
    // After a knock vy has to climb from -2 to 4 before another hit counts. The speeds -2 to 3, at
    // four frames each, add up to 12, so the doll still sinks a little between two knocks.
    if (GetEntityValue(F::flash, slot) > 0 && vy > 3) vy = -2;  // a hit knocks it up
    if (a == 0) vy = -2;
    SetEntityValue(F::angle, slot, NormaliseAngle(GetEntityValue(F::angle, slot) + 23));
    if (IsPlayerAlive() && DistSqToPlayer(x, y) < 1600) {
        SpawnSparkRing(x, y, 56, 32, 800, 800, 32, 120);
        const int doll = GetEntityValue(E::commandE, slot) - 1;
        // commandE carries the doll number plus 1, so an unset 0 gives -1 here; the range test
        // keeps that from writing outside the dollStock cells.
        if (doll >= 0 && doll < kDollCount) AddGameValue(GameField::dollStock + doll, 1);
        RequestDollPanelRedraw();
        PlaySe(2);
        DestroyEnemy(slot);
        return;
    }
    y += vy;
    if (y > kFieldHeight) {
        DestroyEnemy(slot);  // the doll is lost
        return;
    }
    SetMotion(x, y, vx, vy, slot);
}

void UpdateDumpCore(int slot) {
    TakeAge(slot);
    const int L = GetDifficulty() + 1;
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    // PlaceCore sets the core's position anew in each frame and this offset goes on top; without
    // that reset it would pile up. At rest it is 32, and in the frame after a shot 32 - 15 = 17.
    y += 32 - GetEntityValue(E::commandE, slot);  // recoils up after a shot, then settles
    if (GetEntityValue(E::commandA, slot) > 0) {
        PlaySe(13);
        BulletPattern* p = BeginVolley(x, y + 48, 256, 80 * L + 320, 1560);
        p->ways = 4;
        p->spread = 128;
        FireBulletPattern(p);
        SetEntityValue(E::commandA, slot, 0);
        SetEntityValue(E::commandE, slot, 16);
    }
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
    SetMotion(x, y, vx, vy, slot);
}

void UpdateTheSunBit(int slot) {
    const int a = TakeAge(slot);
    const int L = GetDifficulty() + 1;
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    SetEntityValue(F::angle, slot, NormaliseAngle(GetEntityValue(F::angle, slot) + 13));
    if (a % 4 == 0 && vy < 2 * L + 8) {
        // Read before the increment: the ring goes off as vy passes from -1 to 0. A hit further
        // down can throw the shell back to -3, so it passes this point again and fires another
        // ring.
        const bool top = vy == -1;
        vy += 1;
        if (top) {  // the top of its arc
            PlaySe(6);
            FireBulletRing(x, y, 13 * a, 80 * L + 480, 1544, 16000, L == 1 ? 4 : 8 * L + 16, 0);
        }
    }
    if (GetEntityValue(F::flash, slot) > 0 && vy > 5) vy = -3;  // thrown up again by a hit
    x += vx;
    y += vy;
    // A shell that has fallen below the field is gone for good.
    if (vy > 0 && DestroyOutside(slot, x, y, 64)) return;
    SetMotion(x, y, vx, vy, slot);
}
