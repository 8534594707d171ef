// QUICK SHOT, the rush's last mid-boss: it sends four WENIGHERZ escorts
// first, then fights with two STEINFLUGEL wings and two GEWEHRHULSE guns,
// alternating twin sine streams with a dive and flame climb
// (FLAMMENDESFEUER), a strafing run with falling SCHWARZEGRUBE, gun
// volleys and a spiral. Its life runs in three segments; its death leaves
// a BLASTER that ends the area's scroll in a whiteout.

#include <initializer_list>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/shots/bullets.h"
#include "core/stage/background.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/boss_rules.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

// Child indices are fixed by these constants: wings at 0 and 1, guns at 2 and 3, escorts at 4 to
// 7. RunArrive fills them and PlaceWingsAndGuns looks them up, so a change here must keep the
// ranges apart.
constexpr int kFirstGun = 2;
constexpr int kFirstEscort = 4;
constexpr int kEscorts = 4;
constexpr int kFlameSprite = 16416;
constexpr int kWingLossFrames = 16;

namespace QuickShotState {
constexpr int Arrive = 0;
constexpr int Hub = 1;
constexpr int Stream = 2;  // 2, 3 and 4
constexpr int Dive = 5;
constexpr int FlameClimb = 6;
constexpr int Strafe = 7;
// Runs the same handler as Hub but picks a stream next, where Hub picks a special. This is how the
// two kinds of attack take turns.
constexpr int HubAfterSpecial = 8;
constexpr int SegmentLost = 9;
constexpr int GunVolleys = 10;
constexpr int Spiral = 11;
}  // namespace QuickShotState

// The player's position, or the field's lower middle while none lives.
void ReadPlayer(int* px, int* py) {
    *px = 240;
    *py = 480;
    // The defaults are written first, so both outputs hold usable numbers on either path.
    if (!IsPlayerAlive()) return;
    *px = GetPlayerValue(F::posX);
    *py = GetPlayerValue(F::posY);
}

// One frame's working copy of QUICK SHOT.
struct QuickShot : RoutineFrame {
    // Derived anew each frame in UpdateQuickShot: L is difficulty plus one, h the sideways and
    // dive speed limit, d the number of frames between speed steps.
    int L, h, d;
    int px, py;
    int facing;
    // Starts false each frame because the whole struct is zeroed. A state that wants to chase the
    // player must set it again every frame, and Steer reads it afterwards.
    bool steering;
};

// +h or -h toward the player's side, h at random when level.
int TowardPlayerSide(const QuickShot& q) {
    if (q.px < q.x) return -q.h;
    if (q.px > q.x) return q.h;
    return q.h * RandomSign();
}

void Fire(int x, int y, int direction, int speed, int sprite, int perWay, int ways, int spread) {
    BulletPattern* p = BeginVolley(x, y, direction, speed, sprite);
    p->perWay = perWay;
    p->ways = ways;
    p->spread = spread;
    FireBulletPattern(p);
}

// Spawns the parts on the first frame, keeps rising until well above the screen, releases the
// escorts once as vy reaches 0, then waits until all four are gone before descending into Hub.
void RunArrive(QuickShot* q) {
    const int slot = q->slot;
    if (q->stateTime == 0) {
        PlaySe(3);
        for (int i = 0; i < 2; ++i) {
            const int wing = SpawnEnemyPart(q->x, q->y, EnemyKind::Steinflugel, slot, i);
            if (wing > 0) {
                SetEntityValue(E::paramA, wing, i);
                // The second wing mirrors the first on a 1024-unit circle: 224 pairs with 224 +
                // 576 = 800, which is -224, and 240 pairs with 784, which is -240.
                SetHitCircle(wing, 0, 768 + 512 * i, 48, 32);
                SetHitCircle(wing, 1, 224 + 576 * i, 40, 16);
                SetHitCircle(wing, 2, 240 + 544 * i, 64, 12);
            }
            const int gun = SpawnEnemyPart(q->x, q->y, EnemyKind::Gewehrhulse, slot, kFirstGun + i);
            if (gun > 0) SetEntityValue(E::paramA, gun, i);
        }
    }
    // vy climbs by one every d frames while negative. Requiring vy < 0 makes the escort spawn
    // happen once, on the step that lands on 0.
    if (q->y < -160 && q->stateTime % q->d == 0 && q->vy < 0) {
        if (++q->vy == 0) {
            int r = GetRandom(4);
            for (int k = kFirstEscort; k < kFirstEscort + kEscorts; ++k) {
                const int e = SpawnEnemyPart(80 * r + 80, -64 * k, EnemyKind::Wenigherz, slot, k);
                if (e > 0) {
                    SetEntityValue(F::velY, e, 2);
                    SetEntityValue(E::paramA, e, k - kFirstEscort);
                }
                // Adding 7 modulo 5 moves two columns on, so four escorts in a row get different
                // columns. Starting at r = 1 the order is 1, 3, 0, 2, or x = 160, 320, 80, 240.
                r = (r + 7) % 5;
            }
        }
    }
    // Without this return the empty escort links would count as four losses before the escorts had
    // even been spawned.
    if (q->vy < 0) return;
    int gone = 0;
    for (int k = kFirstEscort; k < kFirstEscort + kEscorts; ++k) {
        // The count is rebuilt from zero each frame, so clearing a link that is already clear does
        // no harm.
        if (GetEnemyPart(slot, k) > 0) continue;
        SetEntityValue(E::child + k, slot, 0);
        ++gone;
    }
    if (gone == kEscorts) {
        q->vy = 4;
        PlaySe(17);
        q->next = QuickShotState::Hub;
    }
}

void RunHub(QuickShot* q) {
    const int slot = q->slot;
    if (GetEntityValue(E::layer, slot) < 32) AddEntityValue(E::layer, slot, 1);
    // These were raised by the attack states and fade by one a frame here. A commandE of 16 left
    // by a stream therefore draws the wings and guns back in over 16 frames.
    for (int field : {E::commandE, E::commandB, E::commandC}) {
        if (GetEntityValue(field, slot) > 0) AddEntityValue(field, slot, -1);
    }
    // The descent slows from 4 to 1 below y = 96 and stops past 119. The floor of 1 matters:
    // reaching 0 earlier would leave the boss short of its hover height.
    if (q->y > 96 && q->vy > 1 && q->stateTime % 4 == 0) --q->vy;
    if (q->y > 119) q->vy = 0;
    // Opens the wings over 16 frames, 8 units at a time up to 128. The sound plays once, since the
    // block is skipped after 128 is reached.
    if (GetEntityValue(E::commandA, slot) < 128) {
        AddEntityValue(E::commandA, slot, 8);
        if (GetEntityValue(E::commandA, slot) == 128) PlaySe(15);
    }
    // An attack starts only after 60 frames in the hub and with the descent finished. That moment
    // also ends the shield raised by RunDive.
    if (q->stateTime < 60 || q->vy != 0) return;
    ClearFlag(slot, EnemyFlag::Shield);
    if (q->state == QuickShotState::Hub) {
        static const int kSpecials[4] = {QuickShotState::Dive, QuickShotState::Strafe,
                                         QuickShotState::GunVolleys, QuickShotState::Spiral};
        q->next = kSpecials[GetRandom(3)];
    } else {
        // At the lowest difficulty the stream is state 2 each time; above that it is drawn from 2,
        // 3 and 4.
        q->next = q->L > 1 ? QuickShotState::Stream + GetRandom(2) : QuickShotState::Stream;
    }
}

struct StreamShape {
    int sprite, ways, spread, period, amplitude;
};

// Later states give more ways, packed closer, with a faster and narrower sway. For L = 1, state 2
// has period 112 and amplitude 64, while state 4 has period 28 and amplitude 16.
StreamShape GetStreamShape(int state, int L) {
    switch (state) {
        case 2: return {1592, 4, 128, 128 - 16 * L, 16 * L + 48};
        case 3: return {1588, 5, 96, 64 - 8 * L, 8 * L + 24};
        default: return {1584, 7, 64, 32 - 4 * L, 4 * L + 12};
    }
}

void RunStreams(QuickShot* q) {
    const int slot = q->slot;
    const int t = q->stateTime;
    if (t == 0) {
        SetEntityValue(E::commandE, slot, 16);
        // The aim is taken once and kept in paramA, so the streams sway around where the player
        // stood at the start. RunStrafe reuses the same field for another purpose.
        SetEntityValue(E::paramA, slot, AngleToPlayer(q->x, q->y));
        PlaySe(15);
        FireBulletRing(q->x, q->y, GetEntityValue(E::paramA, slot), 2400, 1728 - 4 * q->state, 0, 32,
                       BulletBehaviour::Vanish);
    }
    // A sideways kick that Steer wears down by one every d frames. With L = 2 and no segment lost,
    // h is 5 and d is 4; the first step comes in the same frame, so the boss slides 4 * (4 + 3 + 2
    // + 1) = 40 units.
    if (q->L > 1 && (t == 120 || t == 180)) q->vx = TowardPlayerSide(*q);
    if (t >= 60 && t <= 239) {
        PlaySe(13);
        const StreamShape s = GetStreamShape(q->state, q->L);
        const int direction =
            static_cast<int>(s.amplitude * SinPiOver(t - 60, s.period)) + GetEntityValue(E::paramA, slot);
        for (int i = 0; i < 2; ++i) {
            int dx, dy;
            // Adding 256 and 768 to the facing puts the two muzzles on opposite sides of the body.
            PolarToXY(&dx, &dy, q->facing + 512 * i + 256, 48);
            Fire(q->x + dx, q->y + dy, direction, 2400, s.sprite, 1, s.ways, s.spread);
        }
    }
    if (t > 299) {
        PlaySe(15);
        q->next = QuickShotState::Hub;
    }
}

// Gains one unit of speed every d frames up to h, then brakes by one a frame below y = 480. The
// gain still applies while braking, so d must stay above 1 or the two would cancel and the dive
// would not end.
void RunDive(QuickShot* q) {
    if (q->stateTime == 0) {
        PlaySe(3);
        SetFlag(q->slot, EnemyFlag::Shield);
    }
    if (q->stateTime % q->d == 0 && q->vy < q->h) ++q->vy;
    if (q->y <= 480) return;
    if (q->vy > 0) --q->vy;
    if (q->vy == 0) q->next = QuickShotState::FlameClimb;
}

// Follows the player sideways for 32 frames, then climbs with two flames spawned every frame.
// Above y = 160 it slows until vy is 1, which the hub needs to carry it back down to hover height.
void RunFlameClimb(QuickShot* q) {
    const int t = q->stateTime;
    if (t < 32) q->steering = true;
    if (t >= 32 && t % (2 * q->d) == 0 && q->vy > -q->h) --q->vy;
    PlaySe(18);
    for (int i = 0; i < 2; ++i) {
        int dx, dy;
        // The nozzles sit at +144 and +880 from the facing. As 880 is -144 on the 1024 circle,
        // they are mirror images of each other.
        PolarToXY(&dx, &dy, q->facing + 736 * i + 144, 80);
        const int fx = q->x + dx;
        const int fy = q->y + dy;
        const int flame =
            SpawnEnemyEx(fx, fy, EnemyKind::Flammendesfeuer, 0, 3200, 56, q->L, kFlameSprite);
        if (flame > 0) {
            SetEntityValue(F::scale, flame, 320);
            SetEntityValue(F::angle, flame, fx < q->x ? 39 * t : -39 * t);
        }
        if (t == 16 || t == 48) SpawnSparkRing(fx, fy, 56, 32, 1600, 800, 32, 120);
    }
    // The climb step above still runs every 2 * d frames, so while vy is above -h it cancels every
    // second braking step.
    if (q->y < 160 && t % q->d == 0) {
        ++q->vy;
        if (q->vy > 0) {
            PlaySe(17);
            q->next = QuickShotState::HubAfterSpecial;
        }
    }
}

void RunStrafe(QuickShot* q) {
    const int slot = q->slot;
    const int t = q->stateTime;
    if (t == 0) {
        // paramA holds the number of extra passes, 0 or 1, and higher difficulty makes the extra
        // one likelier. The state ends at frame 192 or at 256 + 192 = 448.
        SetEntityValue(E::paramA, slot, GetRandom(5 - q->L) == 0 ? 1 : 0);
        SetEntityValue(E::commandB, slot, 16);
    }
    const int u = t % 256;
    // On the boss, commandD counts lost segments; on a gun the same field is an order. With two
    // segments lost, aimed fans are added at u = 128, 144, 160 and 176.
    if (GetEntityValue(E::commandD, slot) > 1) {
        if (GetEntityValue(E::commandC, slot) < 32) AddEntityValue(E::commandC, slot, 1);
        if (u >= 128 && u <= 191 && u % 16 == 0) {
            PlaySe(6);
            Fire(q->x, q->y, AngleToPlayer(q->x, q->y), 80 * q->L + 640, 1720, q->L + 3, 3, 32);
        }
    }
    if (u < 64) q->steering = true;
    if (u >= 64 && u <= 191) {
        if (u % 64 == 0) {
            q->vx = TowardPlayerSide(*q);
            // Near either edge the kick points inward whatever side the player is on, so the run
            // is not wasted against the position clamp.
            if (q->x < 120) q->vx = q->h;
            if (q->x > 360) q->vx = -q->h;
        }
        PlaySe(6);
        for (int i = 0; i < 2; ++i) {
            const int gun = GetEnemyPart(slot, kFirstGun + i);
            // A gun clears its order after each update, so it must be given again every frame to
            // keep the drops falling.
            if (gun > 0) SetEntityValue(E::commandD, gun, 1);
        }
    }
    if (t >= 256 * GetEntityValue(E::paramA, slot) + 192) {
        PlaySe(17);
        q->next = QuickShotState::HubAfterSpecial;
    }
}

// Drifts toward x = 240, y = 96 while exploding. It ends once 60 frames have passed and both layer
// and scale are back to 32 and 100; the bomb form holds layer at 28 and so delays the end.
void RunSegmentLost(QuickShot* q) {
    const int slot = q->slot;
    if (q->x > 240 && q->vx >= -3) --q->vx;
    if (q->x < 240 && q->vx < 4) ++q->vx;
    q->vy = q->y > 96 ? -1 : 1;
    int dx, dy;
    PolarToXY(&dx, &dy, GetRandom(1024), 80);
    if (q->stateTime % 8 == 0) {
        PlaySe(10);
        SpawnAnimBurst(q->x + dx, q->y + dy, 56, 32, 600, 512);
        SpawnSparkBurst(q->x + dx, q->y + dy, 56, 16, 600, 32);
    }
    q->facing += RandomSpread(4);
    if (IsPlayerBombForm()) {
        SetEntityValue(E::layer, slot, 28);
        if (GetEntityValue(F::scale, slot) > 90) AddEntityValue(F::scale, slot, -1);
    } else {
        if (GetEntityValue(E::layer, slot) < 32) AddEntityValue(E::layer, slot, 1);
        if (GetEntityValue(F::scale, slot) < 100) AddEntityValue(F::scale, slot, 1);
    }
    if (GetEntityValue(E::layer, slot) >= 32 && GetEntityValue(F::scale, slot) >= 100 && q->stateTime >= 60) {
        q->vx = 0;
        // Leaves a downward speed of 1 because the hub waits for the boss to sink past y = 119.
        q->vy = 1;
        q->next = QuickShotState::Hub;
    }
}

// Sends orders 2, 3 and 4 sixteen frames apart, twice over; each gun answers with one way more
// than the order's number. It returns to Hub, not HubAfterSpecial, so another special follows.
void RunGunVolleys(QuickShot* q) {
    const int t = q->stateTime;
    if (t == 0) SetEntityValue(E::commandB, q->slot, 16);
    int command = 0;
    if (t == 32 || t == 96) command = 2;
    if (t == 48 || t == 112) command = 3;
    if (t == 64 || t == 128) command = 4;
    if (command > 0) {
        for (int i = 0; i < 2; ++i) {
            const int gun = GetEnemyPart(q->slot, kFirstGun + i);
            if (gun > 0) SetEntityValue(E::commandD, gun, command);
        }
        PlaySe(6);
    }
    if (t >= 180) q->next = QuickShotState::Hub;
}

void RunSpiral(QuickShot* q) {
    const int slot = q->slot;
    if (q->stateTime == 0) PlaySe(17);
    if (GetEntityValue(E::commandC, slot) < 32) AddEntityValue(E::commandC, slot, 1);
    if (q->stateTime >= 64) {
        PlaySe(6);
        // The direction turns 156 of 1024 units a frame. Seven frames make 1092, 68 past a full
        // turn, so successive rounds fall beside each other instead of overlapping.
        Fire(q->x, q->y, 156 * q->stateTime, 400 * q->L + 2000, 1720, q->L + 3, 2, 48);
    }
    if (q->stateTime >= 180) {
        SetEntityValue(E::commandC, slot, 0);
        q->next = QuickShotState::HubAfterSpecial;
    }
}

void FireTwinAimed(const QuickShot& q) {
    PlaySe(13);
    for (int i = 0; i < 2; ++i) {
        int dx, dy;
        PolarToXY(&dx, &dy, q.facing + 512 * i + 256, 32);
        const int sx = q.x + dx;
        const int sy = q.y + dy;
        // Each muzzle takes its own aim, so the two lines of fire cross at the player.
        Fire(sx, sy, AngleToPlayer(sx, sy), 2400, 1724, 4, 1, 0);
    }
}

// The life segments: a segment lost stops the boss for its explosions.
void CheckSegments(QuickShot* q) {
    // Runs after the state handler, so a lost segment overrides whatever next state the handler
    // chose. At most one segment goes per frame: a drop from 70000 to 31000 is counted over two
    // frames.
    const int slot = q->slot;
    const int lost = GetEntityValue(E::commandD, slot);
    int threshold = 0;
    if (lost == 0) threshold = 64000;
    if (lost == 1) {
        threshold = 32000;
        for (int i = 0; i < 2; ++i)
            SpawnRandomSpark(q->x, q->y, q->facing + 576 * i + 224 + RandomSpread(32), 32, 2400);
    }
    if (lost > 1) {
        for (int distance : {32, 48}) {
            for (int n = 0; n < 2; ++n) SpawnRandomSpark(q->x, q->y, GetRandom(1024), distance, 2400);
        }
    }
    if (GetEntityValue(F::hp, slot) < threshold) {
        AddEntityValue(E::commandD, slot, 1);
        PlaySe(11);
        q->next = QuickShotState::SegmentLost;
    }
}

// While steering, vx moves one unit a frame toward the player's side, up to h; otherwise it
// settles toward 0 once every d frames.
void Steer(QuickShot* q) {
    if (q->steering) {
        if (q->px < q->x && q->vx > -q->h) --q->vx;
        if (q->px > q->x && q->vx < q->h) ++q->vx;
    } else if (q->stateTime % q->d == 0) {
        q->vx = StepOne(q->vx, 0);
    }
}

// Keeps the facing within 32 units of 256, which is straight down, so sideways motion shows as a
// slight bank.
int ClampFacing(int facing) {
    if (facing < 224) return 224;
    if (facing > 288) return 288;
    return facing;
}

// The wings and guns follow the body; a lost wing bursts for 16 frames and
// knocks the body aside, then its stump sparks.
void PlaceWingsAndGuns(QuickShot* q) {
    const int slot = q->slot;
    const int sweep = GetEntityValue(E::commandA, slot);
    const int reach = GetEntityValue(E::commandE, slot);
    for (int i = 0; i < 2; ++i) {
        // Closed wings are turned 64 units from their open position, in opposite directions. With
        // facing 256 and sweep 0 the wing angles are 432 and 1104, or 176 either side of the
        // facing; at sweep 128 they are 240 either side.
        const int s = i == 0 ? (sweep - 128) / 2 : -((sweep - 128) / 2);
        const int v = q->facing + 544 * i + s + 240;
        const int wing = GetEnemyPart(slot, i);
        if (wing > 0) {
            PlaceEnemyPart(slot, wing, v, reach + 124, 1);
            SetEntityValue(E::commandA, wing, sweep);
            SetEntityValue(F::angle, wing, q->facing);
            // Tests next, not state, so the wings are shielded from the frame that chooses the
            // dive. The flame climb leaves the shield on; the return to a hub state takes it off.
            if (q->next == QuickShotState::Dive) SetShield(wing, true);
            if (q->next == QuickShotState::Hub || q->next == QuickShotState::HubAfterSpecial)
                SetShield(wing, false);
        } else if (GetEntityValue(E::child + i, slot) != 0) {
            // counter keeps the burst frames: commandC is counted down by the hub.
            AddEntityValue(E::counter, slot, 1);
            SpawnExplosion(q->x, q->y);
            // The body has already moved this frame, so the knock shows from the next one through
            // the vx that SetMotion stores.
            if (GetEntityValue(E::counter, slot) == 1) q->vx = i == 0 ? 6 : -6;
            if (GetEntityValue(E::counter, slot) >= kWingLossFrames) {
                SetEntityValue(E::child + i, slot, 0);
                SetEntityValue(E::counter, slot, 0);
                SetEntityValue(E::commandC, slot, 0);
            }
        } else {
            SpawnRandomSpark(q->x, q->y, v, reach + GetRandom(16) + 80, 2400);
        }
        const int w = q->facing + 512 * i + s + 256;
        const int gun = GetEnemyPart(slot, kFirstGun + i);
        if (gun > 0) {
            PlaceEnemyPart(slot, gun, w, reach + 88, 2);
            SetEntityValue(E::commandA, gun, sweep);
            SetEntityValue(F::angle, gun, q->facing);
            SetEntityValue(E::commandB, gun, GetEntityValue(E::commandB, slot));
        } else {
            SpawnRandomSpark(q->x, q->y, w, reach + GetRandom(16) + 80, 2400);
        }
    }
}

}  // namespace

void UpdateQuickShot(int slot) {
    QuickShot q{};
    OpenRoutine(slot, &q);
    q.L = q.difficulty + 1;
    q.h = q.L + 3;
    // Used as a divisor throughout, so it must not reach 0. It is 5 at the lowest difficulty, 2 at
    // difficulty 3, and one more for each lost segment, which makes speed changes slower.
    q.d = GetEntityValue(E::commandD, slot) + 6 - q.L;
    ReadPlayer(&q.px, &q.py);
    q.facing = GetEntityValue(F::angle, slot);
    switch (q.state) {
        case QuickShotState::Arrive: RunArrive(&q); break;
        case QuickShotState::Hub:
        case QuickShotState::HubAfterSpecial: RunHub(&q); break;
        case QuickShotState::Dive: RunDive(&q); break;
        case QuickShotState::FlameClimb: RunFlameClimb(&q); break;
        case QuickShotState::Strafe: RunStrafe(&q); break;
        case QuickShotState::SegmentLost: RunSegmentLost(&q); break;
        case QuickShotState::GunVolleys: RunGunVolleys(&q); break;
        case QuickShotState::Spiral: RunSpiral(&q); break;
        default: RunStreams(&q); break;
    }
    // Covers the space behind the boss: y grows downward, so py < y means the player is above it.
    // The test on next keeps the shot out of Arrive, which is 0.
    if (q.next > 0 && q.age % 16 == 0 && (q.py < q.y || IsTimeOver())) FireTwinAimed(q);
    CheckSegments(&q);
    Steer(&q);
    if (q.vx != 0) {
        q.facing = ClampFacing(q.facing + q.vx);
    } else {
        q.facing = TurnAwayFrom(q.facing, 768, 2);
    }
    q.x += q.vx;
    q.y += q.vy;
    if (q.x < 80) q.x = 80;
    if (q.x > 400) q.x = 400;
    ApplyOvertimeDrain(slot);
    PlaceWingsAndGuns(&q);
    SetEntityValue(F::angle, slot, q.facing);
    SetMotion(q.x, q.y, q.vx, q.vy, slot);
    StorePhase(slot, q.state, q.stateTime, q.next);
}

// Plays eight sprites, each for paramB frames, then removes itself: a period of 4 gives 32 frames.
// A period of 0 ends it on the first update.
void UpdateFlammendesfeuer(int slot) {
    const int a = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    const int period = GetEntityValue(E::paramB, slot);
    if (!IsOnField(x, y) || a == 8 * period) {
        DestroyEnemy(slot);
        return;
    }
    if (a == 0) {
        // The position is kept in 1/256 units in commandA and commandB, because x and y are whole
        // numbers and would drop the fraction each frame. A velocity of 3200 moves 12.5 units a
        // frame.
        SetEntityValue(E::commandA, slot, x * 256);
        SetEntityValue(E::commandB, slot, y * 256);
        SetEntityValue(F::sprite, slot, GetEntityValue(E::paramC, slot));
    } else if (period > 0 && a % period == 0) {
        AddEntityValue(F::sprite, slot, 1);
    }
    AddEntityValue(E::commandA, slot, vx);
    AddEntityValue(E::commandB, slot, vy);
    x = GetEntityValue(E::commandA, slot) / 256;
    y = GetEntityValue(E::commandB, slot) / 256;
    if (GetEntityValue(E::commandE, slot) > 0)
        SpawnSpark(x, y, 56, 0, 0, GetEntityValue(F::sprite, slot), GetEntityValue(F::scale, slot));
    SetMotion(x, y, vx, vy, slot);
}

void UpdateSchwarzegrube(int slot) {
    const int a = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (a == 0) {
        SetEntityValue(E::commandA, slot, x * 256);
        SetEntityValue(E::commandB, slot, y * 256);
        SetEntityValue(F::sprite, slot, GetEntityValue(E::paramC, slot));
    }
    AddEntityValue(E::commandA, slot, vx);
    AddEntityValue(E::commandB, slot, vy);
    // Gravity is added after the move and capped at 2000. Starting at -1200 with 128 a frame, the
    // shot rises for ten frames, about 24 units, and reaches the cap after 25.
    vy += GetEntityValue(E::paramB, slot);
    if (vy > 2000) vy = 2000;
    x = GetEntityValue(E::commandA, slot) / 256;
    y = GetEntityValue(E::commandB, slot) / 256;
    AddEntityValue(F::angle, slot, x >= 240 ? -13 : 13);
    if (!IsOnField(x, y)) {
        DestroyEnemy(slot);
        return;
    }
    SetMotion(x, y, vx, vy, slot);
}

// Does nothing but age: QUICK SHOT's own update sets the wing's place, angle and shield.
void UpdateSteinflugel(int slot) { TakeAge(slot); }

// Carries out the order its parent left in commandD: 1 drops a SCHWARZEGRUBE, 2 to 4 fire an aimed
// fan of 3 to 5 ways.
void UpdateGewehrhulse(int slot) {
    TakeAge(slot);
    const int L = GetDifficulty() + 1;
    const int command = GetEntityValue(E::commandD, slot);
    const int x = GetEntityValue(F::posX, slot);
    const int y = GetEntityValue(F::posY, slot);
    if (command == 1) {
        SpawnEnemyEx(x, y, EnemyKind::Schwarzegrube, RandomSpread(256), -1200,
                     GetEntityValue(E::layer, slot) + 1, 128, 2126);
    }
    if (command >= 2 && command <= 4)
        Fire(x, y, AngleToPlayer(x, y), 200 * L + 1200, 1536, L + 2, command + 1, 80);
    // Clearing the order makes each one count for a single update.
    SetEntityValue(E::commandD, slot, 0);
}

namespace {

struct EscortVolley {
    int ways, spread;
};
// WENIGHERZ's downward volley by difficulty.
constexpr EscortVolley kEscortVolleys[4] = {{1, 0}, {3, 96}, {4, 64}, {5, 64}};

}  // namespace

// Flies down to its own row, then fires, waits and hops sideways until age 2048, when it climbs
// away. Its removal is what lets RunArrive bring the boss in.
void UpdateWenigherz(int slot) {
    const int a = TakeAge(slot);
    const int L = GetDifficulty() + 1;
    int px, py;
    ReadPlayer(&px, &py);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (vy > 0 && GetEntityValue(E::layer, slot) < 32) AddEntityValue(E::layer, slot, 1);
    const int row = GetEntityValue(E::paramA, slot);
    // Rows begin braking at y = 80, 160, 240 and 320, so the four escorts stop one below another.
    if (y > 80 * row + 80 && a % 4 == 0 && vy > 0) --vy;
    // The 2 * row offset staggers the volleys: rows 0 to 3 fire when a % 8 is 0, 6, 4 and 2.
    if (y > 40 && vx == 0 && vy == 0 && (a + 2 * row) % 8 == 0) {
        PlaySe(13);
        const EscortVolley v = kEscortVolleys[L - 1];
        for (int side : {-40, 40}) Fire(x + side, y, 256, 80 * L + 640, 1552, 1, v.ways, v.spread);
    }
    int facing = GetEntityValue(F::angle, slot);
    if (a % 16 == 0 && py < y) {
        PlaySe(13);
        for (int i = 0; i < 2; ++i) {
            int dx, dy;
            PolarToXY(&dx, &dy, facing + 512 * i + 256, 32);
            Fire(x + dx, y + dy, AngleToPlayer(x + dx, y + dy), 2400, 1724, 4, 1, 0);
        }
    }
    if (a >= 2048) {
        if (vy >= -3) --vy;
    } else if (vy == 0) {
        if (vx != 0) {
            DecayToZero(&vx, &vy, a, 8);
        } else if (GetEntityValue(E::commandA, slot) < 33) {
            AddEntityValue(E::commandA, slot, 1);
        } else {
            if (px < x) vx = -(GetRandom(4) + 4);
            if (px > x) vx = GetRandom(4) + 4;
            if (x < 120) vx = 8;
            if (x > 360) vx = -8;
            SetEntityValue(E::commandA, slot, 0);
        }
    }
    if (vx != 0) {
        facing = ClampFacing(facing + vx);
    } else {
        facing = TurnAwayFrom(facing, 768, 4);
    }
    if (x < 120 && vx < 4) ++vx;
    if (x > 360 && vx >= -3) --vx;
    x += vx;
    y += vy;
    SetEntityValue(F::angle, slot, facing);
    // The age test protects escorts still on their way in. The last one starts at y = -448 and, at
    // 2 a frame, is near -88 by frame 180, inside the 128 margin.
    if (a >= 180 && !IsInField(x, y, 128, 128)) {
        DestroyEnemy(slot);
        return;
    }
    SetMotion(x, y, vx, vy, slot);
}

// Sinks for 128 frames amid explosions while the flash builds by 4 a frame from frame 32, then
// swaps the background and stops the scroll.
void UpdateBlaster(int slot) {
    const int a = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (a % 4 == 0) {
        const int ry = GetRandom(40) + 40;
        const int rx = GetRandom(80) + 40;
        const int angle = GetRandom(1024);
        int dx, dy;
        PolarToXYEllipse(&dx, &dy, angle, rx, ry);
        SpawnExplosion(x + dx, y + dy);
        PlaySe(10);
    }
    AddEntityValue(F::angle, slot, RandomSpread(1));
    y += 2;
    if (a >= 32) AddGameValue(GameField::whiteFlash, 4);
    if (a < 128) {
        SetMotion(x, y, vx, vy, slot);
        return;
    }
    // Done at the end of the build-up, when the flash has gained 97 * 4 = 388, so the jump to a
    // single tile and a new scroll position happens under the whiteout.
    BackgroundRing.tile[0] = 3083;
    BackgroundRing.height[0] = 1024;
    BackgroundRing.head = 0;
    BackgroundRing.scrollPos = 640;
    SetGameValue(GameField::scrollSpeed, 0);
    PlaySe(11);
    DestroyEnemy(slot);
}
