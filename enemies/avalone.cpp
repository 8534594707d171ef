// AVALONE, the first area's boss: a body with two arms and a twin gun,
// fifteen states and two branches for a lost arm; and REDALERT, the
// warning display before each area boss.

#include <initializer_list>

#include "base/entity_table.h"
#include "base/maths.h"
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

constexpr int kRightArmSlot = 0;
constexpr int kLeftArmSlot = 1;

// The phases of the fight.
namespace AvaloneState {
// The numbers are compared as well as matched: a lost left arm is acted on below Creep, a lost
// right arm below LostRight, and the dash and spray phases move on with state + 1. A renumbered or
// inserted phase changes those branches.
constexpr int Entry = 0;
constexpr int Sweep = 1;
constexpr int Walls = 2;
constexpr int Creep = 3;
constexpr int Bursts = 4;
constexpr int DashRight = 5;
constexpr int Spray = 6;
constexpr int DashLeft = 7;
constexpr int DashLeftAgain = 8;
constexpr int SprayAgain = 9;
constexpr int DashRightAgain = 10;
constexpr int Gather = 11;
constexpr int LostLeft = 12;
constexpr int LostRight = 13;
constexpr int Final = 14;
}  // namespace AvaloneState

// One frame's working copy of the boss.
struct Avalone : RoutineFrame {
    // Angles run 1024 to the turn, so 256 is a quarter and 512 a half.
    int angle;
    int spread;        // commandB: how far the arms are drawn in
    int swing;         // commandC
    // Points away from the player; FireTwinGun adds 512 to shoot the opposite way. The middle
    // position is 768, which fires along heading 256.
    int aim;           // commandE
    // The aim as loaded, before the state touches it. The gun uses this one, so a new aim shows in
    // the next frame's shots.
    int aimAtStart;
    int d;             // difficulty + 1
    // Cleared by a state that holds or drives the aim itself; UpdateAvalone then skips the turn
    // and the clamp.
    bool aimFollows;
};

// The arm in child slot k while it is still that arm.
int GetArm(int slot, int k) {
    // The child entry can outlast the arm, so the entity's type is checked against the kind that
    // belongs in this slot. The result 0 means a lost arm, and both loss branches in UpdateAvalone
    // rest on it.
    const int arm = GetEntityValue(E::child + k, slot);
    const int kind = k == kRightArmSlot ? EnemyKind::ArmRight : EnemyKind::ArmLeft;
    if (arm < 1 || GetEntityValue(F::type, arm) != EntityType::Enemy + kind) return 0;
    return arm;
}

void MakeArm(Avalone* b, int k) {
    const int kind = k == kRightArmSlot ? EnemyKind::ArmRight : EnemyKind::ArmLeft;
    const int arm = SpawnEnemy(b->x, b->y, kind);
    if (arm < 1) return;
    // Without the child entry GetArm would report this arm as lost.
    SetEntityValue(E::child + k, b->slot, arm);
    SetEntityValue(E::parent, arm, b->slot);
    SetEntityValue(E::paramA, arm, k);
    SetHitCircle(arm, 2, k == kRightArmSlot ? 304 : 208, 80, 64);
}

void SetArmShields(Avalone* b, bool on) {
    for (int k : {kRightArmSlot, kLeftArmSlot}) {
        const int arm = GetArm(b->slot, k);
        if (arm > 0) SetShield(arm, on);
    }
}

// The twin gun: two streams along the aim, from either side of the muzzle.
void FireTwinGun(const Avalone& b, int speed, int perWay) {
    BulletPattern* p = BeginVolley(b.x, b.y, b.aimAtStart + 512, speed, 1624);
    p->offset = 6400;
    p->perWay = perWay;
    // A quarter turn to either side puts the two muzzles 16 units off the aim line. Both shots use
    // one pattern and so one heading, which keeps the streams parallel.
    for (int side : {-256, 256}) {
        int dx = 0;
        int dy = 0;
        PolarToXYEllipse(&dx, &dy, b.aimAtStart + side, 16, 16);
        FireFrom(p, b.x + dx, b.y + dy);
    }
}

void SpawnSparkFan(int x, int y, int t) {
    for (int i = 0; i < 4; ++i) SpawnSpark(x, y, 56, 39 * t + 256 * i, 1200, 40, 200);
}

int SpawnMinion(int x, int y, int kind, int vx, int vy) {
    const int m = SpawnEnemy(x, y, kind);
    // Callers set further fields only on a result above 0, so a failed spawn must come back as 0.
    if (m < 1) return 0;
    SetEntityValue(F::velX, m, vx);
    SetEntityValue(F::velY, m, vy);
    return m;
}

int StepAngleTowardZero(int a) {
    // Takes the shorter way round: 3 goes to 2, while 1022 goes to 1023 and then wraps to 0.
    a = NormaliseAngle(a);
    if (a == 0) return 0;
    return NormaliseAngle(a < 512 ? a - 1 : a + 1);
}

void RunEntry(Avalone* b) {
    const int t = b->stateTime;
    if (t == 0) {
        // The arms have to exist on the first frame, because UpdateAvalone looks for them at the
        // end of each frame and would otherwise branch to LostRight at once.
        b->spread = 64;
        b->aim = 768;
        PlaySe(3);
        b->angle = 512;
        MakeArm(b, kRightArmSlot);
        MakeArm(b, kLeftArmSlot);
    }
    if (t >= 590 && t <= 653) {
        if (t % 2 == 0) {
            AddEntityValue(E::layer, b->slot, 1);
            AddEntityValue(F::scale, b->slot, 1);
        }
        // 64 frames of 24 make 1536, one and a half turns, which brings the angle from 512 round
        // to 0. Layer and scale gain 32 over the same frames.
        b->angle -= 24;
        StepToward(&b->x, &b->y, 240, 120, 8);
        // The approach moves the position directly, so vy is cleared to keep the later velocity
        // step from adding to it.
        b->vy = 0;
    }
    if (t >= 646) {
        // The step shrinks by one a frame: +8 at 646, 0 at 654, then negative. The spread rises
        // from 64 to 100, falls again and meets the clamp at 0 on frame 668, just before the state
        // ends.
        b->spread += 654 - t;
        if (b->spread < 0) b->spread = 0;
    }
    if (t == 670) b->next = AvaloneState::Sweep;
}

void RunSweep(Avalone* b) {
    const int t = b->stateTime;
    const int D = b->d;
    if (t == 0) {
        PlaySe(15);
        for (int side : {0, 1}) {
            const int m = SpawnMinion(side == 0 ? -80 : 560, 240, EnemyKind::Spikeon,
                                      side == 0 ? 4 : -4, 0);
            if (m > 0) {
                SetEntityValue(E::paramB, m, -1);
                SetEntityValue(E::paramC, m, 2);
            }
        }
        // The shields last until frame 128, which covers the four kicks below.
        SetArmShields(b, true);
    }
    // Decay comes before the kicks, so a new kick runs at full speed first. With D 1 a kick of 4
    // covers 4 * (4 + 3 + 2 + 1) = 40 units; the signs go +, -, -, +, so the boss ends where it
    // began.
    if (t % 4 == 0) {
        b->vx = StepOne(b->vx, 0);
        b->vy = StepOne(b->vy, 0);
    }
    if (t == 32 || t == 104) {
        b->vy = t == 32 ? D : -D;
        b->vx = D + 3;
        PlaySe(3);
    }
    if (t == 56 || t == 80) {
        b->vx = -(D + 3);
        PlaySe(3);
    }
    if (t == 128) SetArmShields(b, false);
    // The angle turns by -128, +256 and -128, back to its start. The swing gets the same pushes
    // but also loses one a frame toward 0 in UpdateAvalone.
    if ((t >= 32 && t <= 47) || (t >= 112 && t <= 127)) {
        b->angle -= 8;
        b->swing -= 8;
    }
    if (t >= 64 && t <= 95) {
        b->angle += 8;
        b->swing += 8;
    }
    if (t == 240) b->next = AvaloneState::Walls;
}

void FireWall(const Avalone& b, int x, int y, int direction) {
    BulletPattern* p = BeginVolley(x, y, direction, 480 - 80 * b.difficulty, 1624);
    // 16 ways 64 apart close a full turn of 1024.
    p->ways = 16;
    p->spread = 64;
    FireBulletPattern(p);
    PlaySe(13);
}

void RunWalls(Avalone* b) {
    const int t = b->stateTime;
    const int D = b->d;
    // With D 1 the period is 28: four shots on frames 0 to 3, then 24 quiet frames. Holding the
    // aim on the firing frames keeps the four pairs on one line.
    const int period = 32 - 4 * D;
    if (t <= 159 && t % period <= 3) {
        if (t % period == 0) PlaySe(13);
        FireTwinGun(*b, 800 * D, 1);
        b->aimFollows = false;
    }
    if (t == 40) {
        for (int side : {-1, 1}) {
            const int m = SpawnMinion(b->x + 160 * side, b->y + 240, EnemyKind::Shellion, -side, 2);
            if (m > 0) SetEntityValue(E::paramA, m, 440 - 40 * D);
        }
        PlaySe(6);
    }
    // The pushes cancel, +20 against -20 and +16 against -16, so the spread goes back to Sweep
    // unchanged.
    if (t >= 30 && t <= 34) b->spread += 4;
    if (t >= 70 && t <= 74) b->spread -= 4;
    if (t >= 144 && t <= 159) b->spread += 1;
    if (t >= 256 && t <= 271) b->spread -= 1;
    if ((t >= 144 && t <= 159) || (t >= 256 && t <= 271)) b->swing -= 8;
    if (t >= 192 && t <= 223) b->swing += 8;
    if (t == 160 || t == 224) PlaySe(5);
    const int leftX = b->x - 144;
    const int rightX = b->x + 144;
    const int lowY = b->y + 296;
    // Sparks gather for 32 frames at the very point the rings then leave from.
    if (t >= 160 && t <= 191) SpawnSparkFan(leftX, lowY, t);
    if (t >= 224 && t <= 255) SpawnSparkFan(rightX, lowY, t);
    // Step 4 fires rings on frames 192, 196 and 200; step 2 fires six. Each ring is turned a
    // little from the last, and the two sides turn opposite ways.
    const int wallStep = b->difficulty == 0 ? 4 : 2;
    if (t % wallStep == 0) {
        if (t >= 192 && t <= 203) FireWall(*b, leftX, lowY, -4 * t);
        if (t >= 256 && t <= 267) FireWall(*b, rightX, lowY, 4 * t);
    }
    if (t == 420) b->next = AvaloneState::Sweep;
}

void RunCreep(Avalone* b) {
    const int t = b->stateTime;
    // Turns in the positive direction only, up to 16 a frame, so even a nearly full turn is undone
    // in 64 frames, within the length of this state.
    for (int i = 0; i < 16 && NormaliseAngle(b->angle) != 0; ++i)
        b->angle = NormaliseAngle(b->angle + 1);
    if (t % 16 == 0) {
        PlaySe(6);
        const int n = t / 16;
        // Between spawns age gains 16 and 7 * n gains 7, together 23, so k moves on by 3 modulo 5.
        // The five spawns, n 0 to 4, therefore use each of the five columns once.
        const int k = (b->age + 7 * n) % 5;
        const int m = SpawnMinion(b->x + 80 * k - 160, b->y, EnemyKind::Shellion, 0, n + 4);
        if (m > 0) SetEntityValue(E::paramA, m, 80 * n + 240);
    }
    if (t == 65) b->next = AvaloneState::Bursts;
}

void RunBursts(Avalone* b) {
    const int g = b->stateTime / 12;
    const int l = b->stateTime % 12;
    const bool burstGroup = (g >= 2 && g <= 4) || (g >= 7 && g <= 9) || (g >= 12 && g <= 18);
    // A firing group shoots from its frame 6 through D + 7, so D 1 gives three pairs of shots.
    if (burstGroup && l >= 6 && l < b->d + 8) {
        if (l == 6) PlaySe(6);
        FireTwinGun(*b, 800 * b->d, 1);
        b->aimFollows = false;
    }
    if (b->stateTime == 256) b->next = AvaloneState::DashRight;
}

void RunDashRight(Avalone* b) {
    if (b->stateTime == 0) {
        b->vx = 12;
        PlaySe(3);
    }
    // This already applies on frame 0, so vx runs 11, 11, 10, 10 and so on to 0 on frame 22, a
    // dash of 2 * 66 = 132 units.
    if (b->stateTime % 2 == 0 && b->vx > 0) b->vx -= 1;
    const bool second = b->state == AvaloneState::DashRightAgain;
    // Over 23 frames the first dash adds 46 to the spread and the second takes it back. Above D 1
    // the second dash turns by 253 instead of 46, and Creep unwinds what remains.
    b->angle += second && b->d > 1 ? 11 : 2;
    b->spread += second ? -2 : 2;
    if (b->swing <= 31) b->swing += 3;
    if (b->vx == 0) b->next = b->state + 1;
}

void RunDashLeft(Avalone* b) {
    if (b->stateTime == 0) {
        b->vx = -12;
        PlaySe(3);
    }
    if (b->stateTime % 2 == 0 && b->vx < 0) b->vx += 1;
    b->angle -= 2;
    if (b->swing >= -31) b->swing -= 3;
    // The two left dashes follow each other, 264 units in all, and undo the two right dashes of
    // 132 that stand around them.
    if (b->vx == 0) b->next = b->state + 1;
}

void RunSpray(Avalone* b) {
    const int t = b->stateTime;
    const int D = b->d;
    if (t == 0) PlaySe(5);
    if (t <= 31) {
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, b->angle + 256, 128);
        SpawnSparkFan(b->x + dx, b->y + dy, t);
    }
    if (t == 30) {
        PlaySe(6);
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, b->angle + 256, 96);
        // With D 1 this puts out 64 single bullets in one frame; the differing speeds pull them
        // apart into a cloud.
        for (int i = 0; i < 32 * D + 32; ++i) {
            const int direction = b->angle + 256 + RandomSpread(16 * D + 48);
            const int speed = 600 + GetRandom(600);
            const int sprite = 1688 + 16 * GetRandom(2);
            FireBulletPattern(BeginVolley(b->x + dx, b->y + dy, direction, speed, sprite));
        }
    }
    if (t == 64) b->next = b->state + 1;
}

// States 12 and 13: the boss reels from the lost arm, then gathers itself
// at the top of the field. side is -1 for the left arm, +1 for the right.
void RunArmLost(Avalone* b, int side, int then) {
    const int t = b->stateTime;
    if (t == 0) {
        // The loss can cut into Sweep before its frame 128 lowers the shields, so the remaining
        // right arm is opened here.
        if (side < 0) {
            const int right = GetArm(b->slot, kRightArmSlot);
            if (right > 0) SetShield(right, false);
        } else {
            ShatterShield(b->slot);
        }
        b->vy = 0;
        b->spread = 0;
        b->swing = 0;
    }
    // UpdateAvalone sets vx to 10 or -10 when it sees the loss. The speed is 9 on frame 0 and 0 on
    // frame 36, a slide of 4 * 45 = 180 units, while the bursts start 80 units out and move 4
    // further each frame.
    if (b->vx != 0) {
        if (t % 4 == 0) b->vx = StepOne(b->vx, 0);
        b->angle = NormaliseAngle(b->angle + 2 * b->vx);
        if (t % 4 == 0) {
            const int layer = GetEntityValue(E::layer, b->slot) + 1;
            const int ex = b->x + side * (4 * t + 80);
            SpawnAnimBurst(ex, b->y, layer, 32, 800, 512);
            SpawnSparkBurst(ex, b->y, layer, 32, 800, 32);
        }
    } else {
        StepToward(&b->x, &b->y, 240, 120, 8);
        // Single steps let angle and aim land exactly on their targets, and the test below needs
        // an exact 0.
        for (int i = 0; i < 8; ++i) {
            b->angle = StepAngleTowardZero(b->angle);
            b->aim = StepOne(b->aim, 768);
        }
        if (b->x == 240 && NormaliseAngle(b->angle) == 0) b->next = then;
    }
}

void RunFinal(Avalone* b) {
    const int t = b->stateTime;
    const int D = b->d;
    const int counter = GetEntityValue(E::counter, b->slot);
    b->aimFollows = false;
    if (t % 12 == 0) {
        PlaySe(6);
        FireTwinGun(*b, 160 * D + 32 * counter + 320, 4);
    } else {
        // The sine carries the aim 128 to either side of 768, the same 640 to 896 that
        // UpdateAvalone clamps to in other states.
        b->aim = static_cast<int>(128 * SinPiOver(t * D, 123)) + 768;
    }
    if (t < 64) b->spread += 1;
    // By now the spread has grown to 64, which puts the muzzles at radius 88 and, before swing, at
    // headings 1024 and 512, opposite each other. Each 6 on the counter adds one firing frame in
    // 16.
    if (t >= 64 && D > 1 && t % 16 < b->difficulty + counter / 6) {
        const int r = 120 - b->spread / 2;
        const int angles[2] = {b->swing / 2 + b->spread + 960, b->swing / 2 + 576 - b->spread};
        const int directions[2] = {-5 * t, 5 * t};
        for (int i = 0; i < 2; ++i) {
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, angles[i], r);
            BulletPattern* p =
                BeginVolley(b->x + dx, b->y + dy, directions[i], 80 * D + 16 * counter + 400, 1584);
            p->ways = 4;
            p->spread = 256;
            p->offset = 16000;
            FireBulletPattern(p);
        }
        PlaySe(13);
    }
    if (t % 4 == 0) b->vx = StepOne(b->vx, 0);
    // A kick of 8 fades over 32 frames and covers 144 units. The signs go +, -, -, + in each 512
    // frames, so from x 240 the boss ranges from 96 to 384 and returns.
    const int phase = t % 512;
    if (phase == 0) Escalate(b->slot);
    if (phase == 0 || phase == 384) {
        b->vx = 8;
        PlaySe(3);
    } else if (phase == 128 || phase == 256) {
        b->vx = -8;
        PlaySe(3);
    }
}

void RunState(Avalone* b) {
    switch (b->state) {
    case AvaloneState::Entry: RunEntry(b); break;
    case AvaloneState::Sweep: RunSweep(b); break;
    case AvaloneState::Walls: RunWalls(b); break;
    case AvaloneState::Creep: RunCreep(b); break;
    case AvaloneState::Bursts: RunBursts(b); break;
    case AvaloneState::DashRight:
    case AvaloneState::DashRightAgain: RunDashRight(b); break;
    case AvaloneState::Spray:
    case AvaloneState::SprayAgain: RunSpray(b); break;
    case AvaloneState::DashLeft:
    case AvaloneState::DashLeftAgain: RunDashLeft(b); break;
    case AvaloneState::Gather:
        // Creep to Gather then repeats until the right arm is lost.
        b->spread = 0;
        b->next = AvaloneState::Creep;
        break;
    case AvaloneState::LostLeft: RunArmLost(b, -1, AvaloneState::Creep); break;
    case AvaloneState::LostRight: RunArmLost(b, 1, AvaloneState::Final); break;
    case AvaloneState::Final: RunFinal(b); break;
    default: break;  // nothing past the final state
    }
}

// The boss's cross at time over, turning with its age.
void FireTimeOverCross(const Avalone& b) {
    const int direction = b.age % 2 == 0 ? 39 * b.age : -39 * b.age;
    BulletPattern* p = BeginVolley(b.x, b.y, direction, 2400, 1680);
    p->ways = 4;
    p->spread = 256;
    p->offset = 12000;
    p->muzzleFlash = 0;
    FireBulletPattern(p);
}

void PlaceArms(const Avalone& b) {
    // With spread and swing at 0 the arms sit at headings 448 and 64, mirrored about 256. More
    // spread shortens the radius and parts them: at 64 they stand at 512 and 0. The swing moves
    // both the same way by half its value.
    const int r = (320 - b.spread) * GetEntityValue(F::scale, b.slot) / 100;
    const int layer = GetEntityValue(E::layer, b.slot);
    const int scale = GetEntityValue(F::scale, b.slot);
    const int right = GetArm(b.slot, kRightArmSlot);
    const int left = GetArm(b.slot, kLeftArmSlot);
    const struct {
        int arm, at, facing;
    } arms[2] = {{right, b.swing / 2 + b.angle + b.spread + 448, b.angle - 3 * b.spread},
                 {left, b.swing / 2 + b.angle - b.spread + 64, b.angle + 3 * b.spread}};
    for (const auto& a : arms) {
        if (a.arm == 0) continue;
        int dx = 0;
        int dy = 0;
        PolarToXYEllipse(&dx, &dy, a.at, r, r);
        SetEntityValue(F::posX, a.arm, b.x + dx);
        SetEntityValue(F::posY, a.arm, b.y + dy);
        SetEntityValue(F::angle, a.arm, NormaliseAngle(a.facing));
        SetEntityValue(E::layer, a.arm, layer);
        SetEntityValue(F::scale, a.arm, scale);
    }
}

}  // namespace

// Loads the working copy, lets the state change it, moves, places the arms and only then looks for
// losses, so a loss overrides the next phase the state chose. Angle, aim, swing and spread are
// written back at the end, so a state must change them in b and not in the entity.
void UpdateAvalone(int slot) {
    Avalone b{};
    OpenRoutine(slot, &b);
    b.d = b.difficulty + 1;
    b.angle = GetEntityValue(F::angle, slot);
    b.spread = GetEntityValue(E::commandB, slot);
    b.swing = GetEntityValue(E::commandC, slot);
    b.aim = GetEntityValue(E::commandE, slot);
    b.aimAtStart = b.aim;
    b.aimFollows = true;

    RunState(&b);
    if (IsTimeOver()) FireTimeOverCross(b);
    ApplyOvertimeDrain(slot);
    if (b.aimFollows) {
        TurnAwayFromPlayer(&b.aim, slot, 4);
        if (b.aim < 640) b.aim = 640;
        if (b.aim > 896) b.aim = 896;
    }
    b.x += b.vx;
    b.y += b.vy;
    b.swing = StepOne(b.swing, 0);
    PlaceArms(b);
    // The right arm is tested first and wins when both are gone, because LostRight is not below
    // Creep. The left arm's loss counts only while the next phase is Entry, Sweep or Walls.
    if (GetArm(slot, kRightArmSlot) == 0 && b.next < AvaloneState::LostRight) {
        b.vx = 10;
        b.next = AvaloneState::LostRight;
    }
    if (GetArm(slot, kLeftArmSlot) == 0 && b.next < AvaloneState::Creep) {
        b.vx = -10;
        b.next = AvaloneState::LostLeft;
    }
    SetMotion(b.x, b.y, b.vx, b.vy, slot);
    SetEntityValue(F::angle, slot, NormaliseAngle(b.angle));
    SetEntityValue(E::commandC, slot, b.swing);
    SetEntityValue(E::commandE, slot, b.aim);
    StorePhase(slot, b.state, b.stateTime, b.next);
    SetEntityValue(E::commandB, slot, b.spread);
}

void UpdateRedalert(int slot) {
    const int a = TakeAge(slot);
    // 7 and 20 share no factor, so 7 * a % 20 visits 20 different cells in 20 frames, in scattered
    // order. Age 3 gives cell 1: row 0, column 1, x = 192 - 144 + 96 = 144 and y = 0.
    const int r = (7 * a % 20) / 5;
    const int x = 192 * (7 * a % 5) - 144 + (r % 2 == 0 ? 96 : 0);
    const int y = r < 2 ? 0 : 96 * r + 288;
    SpawnFadeEffect(x, y, 56, 110, 0, 0, 108, 35, 1);
    if (a % 64 == 0) PlaySe(28);
    if (a > GetEntityValue(E::paramA, slot)) DestroyEnemy(slot);
}
