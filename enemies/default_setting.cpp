// DEFAULT SETTING, the rush's area boss: it rises with two HIMALAYA guns
// and six LHASA searchlights, lets the lights loose, sways while four more
// HIMALAYA spit flames, then drops its shield in the centre and throws
// bouncing SPARKLIGHT balls and flower-shaped ring volleys. A light or a
// ball that finds the player makes the boss spray at it.

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "base/entity_table.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_cancel.h"
#include "core/shots/bullet_pattern.h"
#include "core/shots/bullets.h"
#include "core/world/actor_list.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/boss_rules.h"
#include "foundation/sound.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

// Child slots 0 and 1 hold the first two guns and slots 2 to 7 the searchlights. Once the lights
// are let go, RunRelease reuses slots 2 to 5 for the later guns.
constexpr int kFirstLamp = 2;
constexpr int kLamps = 6;
constexpr int kHpFloor = 60000;
constexpr int kFlameSprite = 16416;

namespace DefaultSettingState {
// The numeric order matters: PlaceGuns, HandleLamps and the shield test compare phases with < and
// >, so a new phase needs a number that fits the sequence. A value outside 0 to 4 runs RunFinal
// through the default case.
constexpr int Entry = 0;
constexpr int Unfold = 1;
constexpr int Release = 2;
constexpr int Sway = 3;
constexpr int Centre = 4;
constexpr int Final = 5;
}  // namespace DefaultSettingState

// One frame's working copy of the boss.
struct Boss : RoutineFrame {
    int L;  // difficulty + 1
    // Loaded from the boss's angle at the start of the update and written back near the end, so a
    // change made directly to the stored angle in between is lost.
    int facing;
    bool flames;  // the later HIMALAYA launch this frame
};

// The cast drops the fraction toward zero, so the result rests at 0 around each crossing. The wave
// repeats after 2n frames.
int TruncCos(int k, int t, int n) { return static_cast<int>(k * CosPiOver(t, n)); }

// A point r pixels from the body at angle g.
void PointFrom(const Boss& b, int g, int r, int* px, int* py) {
    int dx, dy;
    PolarToXY(&dx, &dy, g, r);
    *px = b.x + dx;
    *py = b.y + dy;
}

// The angle and speed become a velocity in 1/256 pixel per frame, as UpdateSparklight reads it.
// The parent link is what later lets the ball call for spray; a failed spawn is dropped.
void SpawnSparklight(const Boss& b, int angle, int speed, int bounces) {
    int vx, vy;
    PolarToXY(&vx, &vy, angle, speed);
    const int s =
        SpawnEnemyEx(b.x, b.y, EnemyKind::Sparklight, vx, vy, GetEntityValue(E::layer, b.slot) - 1, 0, 0);
    if (s < 1) return;
    SetEntityValue(E::parent, s, b.slot);
    SetEntityValue(E::commandC, s, bounces);
}

void RunEntry(Boss* b) {
    if (b->age == 0) {
        PlaySe(3);
        for (int i = 0; i < 2; ++i) {
            const int gun = SpawnEnemyPart(b->x, b->y, EnemyKind::Himalaya, b->slot, i);
            if (gun < 1) continue;
            SetEntityValue(E::paramA, gun, i);
            SetEntityValue(F::sprite, gun, 2149);
        }
        for (int k = kFirstLamp; k < kFirstLamp + kLamps; ++k) {
            const int lamp = SpawnEnemyPart(b->x, b->y, EnemyKind::Lhasa, b->slot, k);
            if (lamp > 0) SetEntityValue(E::paramA, lamp, k - kFirstLamp);
        }
    }
    // Braking takes one unit off the climb every fourth frame above y 280, so a speed of -4 is
    // gone after four such steps. Reaching 0 is what starts Unfold.
    if (b->y < 280 && b->vy < 0 && b->stateTime % 4 == 0) ++b->vy;
    if (b->vy == 0) b->next = DefaultSettingState::Unfold;
}

// commandA is the extra distance of the lights from the body: 4 a frame up to 128, so they are
// fully out after 32 frames and rest there until frame 60.
void RunUnfold(Boss* b) {
    if (GetEntityValue(E::layer, b->slot) < 36) AddEntityValue(E::layer, b->slot, 1);
    if (GetEntityValue(E::commandA, b->slot) < 128) AddEntityValue(E::commandA, b->slot, 4);
    if (b->stateTime >= 60) {
        PlaySe(15);
        b->next = DefaultSettingState::Release;
    }
}

// Waits until HandleLamps has emptied slots 2 to 7. Spawning sooner would put guns into slots
// still read as lights. Setting next to Sway in the same call stops HandleLamps from treating the
// new guns as lights this frame.
void RunRelease(Boss* b) {
    for (int k = kFirstLamp; k < kFirstLamp + kLamps; ++k) {
        if (GetEntityValue(E::child + k, b->slot) != 0) return;
    }
    for (int k = 2; k < 6; ++k) {
        const int gun = SpawnEnemyPart(b->x, b->y, EnemyKind::Himalaya, b->slot, k);
        if (gun > 0) SetEntityValue(F::sprite, gun, 2150);
    }
    b->next = DefaultSettingState::Sway;
}

void RunSway(Boss* b) {
    const int t = b->stateTime;
    // One full sway lasts 384 frames. The drift also tilts the boss, held between 224 and 288.
    b->vx = TruncCos(4, t, 192);
    if (b->vx != 0) {
        b->facing += b->vx;
        if (b->facing < 224) b->facing = 224;
        if (b->facing > 288) b->facing = 288;
    }
    int n = 0;
    for (int k = 0; k < 6; ++k) n += GetEnemyPart(b->slot, k) > 0;
    // Fewer guns shorten the cycle: 64 frames with five or six, 32 with three or four, 16 below
    // three. At L 1 flames last 20 frames of a cycle, so with 64 they pause for 44, while with 16
    // they never stop.
    const int p = n < 3 ? t % 16 : (n <= 4 ? t % 32 : t % 64);
    b->flames = p < 4 * b->L + 16;
    if (p == 0) {
        int ox, oy;
        PointFrom(*b, b->facing + 512, 64, &ox, &oy);
        if (b->L > 1) {
            FireBulletRing(ox, oy, (t / 32) * 32, 40 * b->L + 320, 1720, 4800, 16,
                           BulletBehaviour::Plain);
            if (n < 3 && b->L > 2) {
                FireBulletRing(ox, oy, (t / 32) * 32 + 16, 40 * b->L + 240, 1712, 4800, 16,
                               BulletBehaviour::Plain);
            }
        }
        PlaySe(18);
    }
    // The phase ends when the guns are gone or the health drops below the floor. The freed lights
    // have left the boss's child slots, so they have to be found through the actor list.
    if (n == 0 || GetEntityValue(F::hp, b->slot) < kHpFloor) {
        CancelAllBullets(IsPlayerBombForm());
        const int length = BuildActorList(false);
        for (int i = 0; i < length; ++i) {
            if (IsEnemyOfKind(ActorList[i], EnemyKind::Lhasa)) ForceKillEnemy(ActorList[i]);
        }
        b->next = DefaultSettingState::Centre;
        PlaySe(17);
        b->vx = 0;
        b->vy = 0;
    }
}

void RunCentre(Boss* b) {
    b->vx = 0;
    b->vy = 0;
    // TurnAwayFrom heads for the angle opposite its target, so 768 brings the boss to 256. The
    // equality tests below rely on both steps landing exactly on their goal; the 240-frame limit
    // moves the fight on if they don't.
    StepToward(&b->x, &b->y, 240, 160, 8);
    b->facing = TurnAwayFrom(b->facing, 768, 8) % kAngleSteps;
    HoldHpFloor(b->slot, kHpFloor);
    const bool home = b->x == 240 && b->y == 160 && b->facing == 256;
    if (!home && b->stateTime < 240) return;
    b->next = DefaultSettingState::Final;
    // Sixteen balls 64 steps apart, from 32 to 992, fill the circle; each may bounce once.
    for (int i = 0; i < 16; ++i) SpawnSparklight(*b, 32 + 64 * i, 80 * b->L + 480, 1);
    PlaySe(26);
}

void RunFinal(Boss* b) {
    const int t = b->stateTime;
    const int L = b->L;
    b->facing = 256 + TruncCos(64, t, 96);
    // Right for 64 frames, left for 128, right for 64: from x 240 that goes to 304, 176 and back
    // to 240, so the sway adds no lasting drift.
    b->x += (t % 256 < 64 || t % 256 >= 192) ? 1 : -1;
    // At L 1 the period is 112, then 88 and 64 as health falls. At L 4 it is 64, 40, then 16
    // raised to 32. The minimum also keeps the flower's frame 16 inside the cycle.
    int period = 128 - 16 * L;
    const int hp = GetEntityValue(F::hp, b->slot);
    if (hp < 40000) period -= 24;
    if (hp < 20000) period -= 24;
    if (period < 32) period = 32;
    if (t < 60) return;
    if (t % period == 0) {
        for (int i = 0; i < 4; ++i) SpawnSparklight(*b, 13 * t + 256 * i, 160 * L + 480, L / 3 + 1);
    }
    if (t % period == 16) {
        int ox, oy;
        PointFrom(*b, b->facing + 512, 64, &ox, &oy);
        // Seventeen rings, each turned 4 steps further, have speeds that follow half a sine wave.
        // At L 1 they run from 360 up to 520 at the ninth ring and back to 360, which shapes the
        // petals.
        for (int g = 0; g <= 16; ++g) {
            const int speed = 40 * L + 320 + static_cast<int>(160 * SinPiOver(g, 16));
            FireBulletRing(ox, oy, (t / 32) * 32 + 4 * g, speed, 1544, 4800, 8,
                           BulletBehaviour::Plain);
        }
        PlaySe(6);
    }
}

struct GunMount {
    int angle, distance, layerDelta, facing;
    bool sways;  // distance 108 + w (or 104 - w)
};

// Slots 2 to 5 count as guns only once next reaches Sway; before that they hold lights. The w term
// moves one pair out while the other comes in, by up to 8 pixels.
void PlaceGuns(Boss* b) {
    const int F0 = b->facing;
    const int w = TruncCos(8, b->stateTime, 48);
    const GunMount mounts[6] = {{80, 192, 1, 0, false},      {944, 192, 1, 0, false},
                                {192, 108 + w, -2, 704, true}, {832, 108 + w, -2, 1344, true},
                                {320, 104 - w, -1, 832, true}, {704, 104 - w, -1, 1216, true}};
    const int count = b->next >= DefaultSettingState::Sway ? 6 : 2;
    for (int k = 0; k < count; ++k) {
        const int gun = GetEnemyPart(b->slot, k);
        if (gun < 1) {
            SetEntityValue(E::child + k, b->slot, 0);
            continue;
        }
        const GunMount& m = mounts[k];
        PlaceEnemyPart(b->slot, gun, F0 + m.angle, m.distance, m.layerDelta);
        SetEntityValue(F::angle, gun, F0 + m.facing);
        // A one-shot order that UpdateHimalaya clears after use, so it has to be renewed for each
        // frame of flame. The first two guns get none.
        if (k >= 2 && b->flames) SetEntityValue(E::commandB, gun, 1);
    }
}

void HandleLamps(Boss* b) {
    if (IsTimeOver() && b->age % 8 == 0) {
        FireBulletRing(b->x, b->y, AngleToPlayer(b->x, b->y), 120 * b->L + 800, 1724, 8000, 9,
                       BulletBehaviour::Plain);
    }
    for (int k = kFirstLamp; k < kFirstLamp + kLamps; ++k) {
        const int lamp = GetEnemyPart(b->slot, k);
        if (lamp < 1) {
            SetEntityValue(E::child + k, b->slot, 0);
            continue;
        }
        if (b->next <= DefaultSettingState::Unfold) {
            // Skipping one place after the third light leaves a gap in the fan. With facing 256
            // the lights stand at 64, 128, 192, 320, 384 and 448, evenly about 256.
            const int at = 2 * b->facing + 448 + 64 * (k > 4 ? k + 1 : k);
            PlaceEnemyPart(b->slot, lamp, at, GetEntityValue(E::commandA, b->slot) + 112, 1);
            if (b->age == 0) SetEntityValue(F::angle, lamp, at);
            if (GetEntityValue(E::commandE, lamp) < 128)
                SetEntityValue(E::commandE, lamp, std::min(GetEntityValue(E::commandE, lamp) + 4, 128));
            if (b->next == DefaultSettingState::Unfold)
                SetEntityValue(F::angle, lamp, TurnAwayFrom(GetEntityValue(F::angle, lamp), 256, 4));
        } else {
            // The first count in commandD wakes UpdateLhasa, and clearing the child slot ends the
            // boss's hold on the light's position. RunRelease waits for these cleared slots.
            AddEntityValue(E::commandD, lamp, 1);
            SetEntityValue(E::child + k, b->slot, 0);
        }
    }
}

// commandB counts the frames of spray left. CallSpray sets it to 2 rather than adding, so lasting
// contact keeps the spray going without piling up time, and it dies out soon after contact ends.
void Spray(const Boss& b) {
    const int slot = b.slot;
    if (!IsPlayerAlive()) SetEntityValue(E::commandB, slot, 0);
    if (GetEntityValue(E::commandB, slot) <= 0) return;
    if (b.age % 4 == 0) PlaySe(24);
    PlaySe(6);
    BulletPattern* p = &SharedBulletPattern;
    ResetBulletPattern(p);
    p->speed = 200 * b.L + 800;
    p->randomCount = 8;
    p->spread = 64;
    p->sprite = 1624;
    for (int g : {192, 800}) {
        int ox, oy;
        PointFrom(b, b.facing + g, 80, &ox, &oy);
        p->direction = AngleToPlayer(ox, oy);
        FireFrom(p, ox, oy);
    }
    AddEntityValue(E::commandB, slot, -1);
}

// A light or a ball that finds the player tells its boss to spray.
void CallSpray(int slot) {
    // The parent slot may by now hold something else, so its kind is tested before the order is
    // written.
    const int boss = GetEntityValue(E::parent, slot);
    if (IsEnemyOfKind(boss, EnemyKind::DefaultSetting)) SetEntityValue(E::commandB, boss, 2);
}

}  // namespace

void UpdateDefaultSetting(int slot) {
    Boss b{};
    OpenRoutine(slot, &b);
    b.L = b.difficulty + 1;
    b.facing = GetEntityValue(F::angle, slot);
    switch (b.state) {
        case DefaultSettingState::Entry: RunEntry(&b); break;
        case DefaultSettingState::Unfold: RunUnfold(&b); break;
        case DefaultSettingState::Release: RunRelease(&b); break;
        case DefaultSettingState::Sway: RunSway(&b); break;
        case DefaultSettingState::Centre: RunCentre(&b); break;
        default: RunFinal(&b); break;
    }
    b.x += b.vx;
    b.y += b.vy;
    // Tested again on later frames, so a shield that is spared during the player's bomb form
    // breaks once that form ends.
    if (b.next > DefaultSettingState::Sway) {
        if (HasFlag(slot, EnemyFlag::Shield) && !IsPlayerBombForm()) ShatterShield(slot);
        if (GetEntityValue(E::commandC, slot) < 32) AddEntityValue(E::commandC, slot, 1);
    }
    PlaceGuns(&b);
    if (b.next <= DefaultSettingState::Release) HandleLamps(&b);
    Spray(b);
    ApplyOvertimeDrain(slot);
    SetEntityValue(F::angle, slot, b.facing);
    SetMotion(b.x, b.y, b.vx, b.vy, slot);
    StorePhase(slot, b.state, b.stateTime, b.next);
}

void UpdateHimalaya(int slot) {
    const int a = TakeAge(slot);
    if (GetEntityValue(E::commandB, slot) <= 0) return;
    int dx, dy;
    // One vector of length 24 serves twice: it offsets the flame from the gun and, times 80,
    // becomes its velocity, so the flame flies straight on from where it appears.
    PolarToXY(&dx, &dy, GetEntityValue(F::angle, slot) + 512, 24);
    const int flame =
        SpawnEnemyEx(GetEntityValue(F::posX, slot) + dx, GetEntityValue(F::posY, slot) + dy,
                     EnemyKind::Flammendesfeuer, 80 * dx, 80 * dy, 56, GetDifficulty() + 1, kFlameSprite);
    if (flame > 0) {
        SetEntityValue(F::scale, flame, 200);
        SetEntityValue(F::angle, flame, 39 * a);
    }
    SetEntityValue(E::commandB, slot, 0);
}

// Does nothing until the boss releases the light. Then a 256-frame cycle turns and brightens it
// for 192 frames and dims it for 64; lights with even and odd paramA turn and drift in opposite
// ways.
void UpdateLhasa(int slot) {
    TakeAge(slot);
    const int cycle = GetEntityValue(E::commandD, slot);
    if (cycle < 1) return;
    const int L = GetDifficulty() + 1;
    const int phase = cycle % 256;
    const bool even = GetEntityValue(E::paramA, slot) % 2 == 0;
    int angle = GetEntityValue(F::angle, slot);
    int beam = GetEntityValue(E::commandE, slot);
    if (phase < 192) {
        beam = std::min(beam + 4, 128);
        if (GetEntityValue(E::commandB, slot) < 1) angle = (angle + (even ? L : -L)) % kAngleSteps;
    } else {
        beam = std::max(std::min(beam, 128) - 8, 0);
    }
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    vy = (phase < 64 || phase >= 192) ? -L : L;
    if (even) vy = -vy;
    y += vy;
    const int toPlayer = AngleToPlayer(x, y);
    const int reach = 40 * L + 120;
    const int dist = DistSq(x, y, GetPlayerValue(F::posX), GetPlayerValue(F::posY));
    // Needs a full beam, the player within the cone and in reach, which is 160 pixels at L 1.
    // Distances are compared squared.
    if (beam >= 128 && std::abs(angle - toPlayer) < 64 &&
        GetPlayerValue(PlayerField::invincible) < 1 && dist < reach * reach) {
        if (GetEntityValue(E::commandB, slot) < 1) PlaySe(14);
        SetEntityValue(E::commandB, slot, 4 * L + 8);
    }
    // While the hold lasts, the beam is forced to 255 and follows the player. In the bright part
    // it is cut to 128 next frame and can renew the hold; in the dim part it drops to 120, so the
    // hold runs out.
    if (GetEntityValue(E::commandB, slot) > 0) {
        beam = 255;
        angle = TurnAwayFrom(angle, toPlayer + 512, L);
        AddEntityValue(E::commandB, slot, -1);
        CallSpray(slot);
    }
    SetEntityValue(F::angle, slot, angle);
    SetEntityValue(E::commandE, slot, beam);
    SetMotion(x, y, vx, vy, slot);
    SetEntityValue(E::commandD, slot, cycle + 1);
}

void UpdateSparklight(int slot) {
    const int a = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    // Positions are kept in 1/256 pixel so slow or slanted flight isn't rounded away. The first
    // frame has no such value yet and takes it from the pixel position.
    int sx = a == 0 ? x * 256 : GetEntityValue(F::subX, slot);
    int sy = a == 0 ? y * 256 : GetEntityValue(F::subY, slot);
    sx += vx;
    sy += vy;
    SetEntityValue(F::subX, slot, sx);
    SetEntityValue(F::subY, slot, sy);
    x = sx / 256;
    y = sy / 256;
    const int touch = GetEntityValue(E::commandB, slot);
    if (GetEntityValue(E::commandC, slot) > 0 || IsTimeOver()) {
        bool reversed = false;
        // The velocity test stops a ball that is still outside from turning back again next frame.
        // A corner hit reverses both axes but costs one bounce.
        if ((x < 0 && vx < 0) || (x > 480 && vx > 0)) {
            vx = -vx;
            reversed = true;
        }
        if ((y < 0 && vy < 0) || (y > 600 && vy > 0)) {
            vy = -vy;
            reversed = true;
        }
        if (reversed) AddEntityValue(E::commandC, slot, -1);
    } else if (!IsInField(x, y, touch, touch)) {
        DestroyEnemy(slot);
        return;
    }
    if (IsPlayerAlive() && GetPlayerValue(PlayerField::invincible) < 1 &&
        DistSqToPlayer(x, y) < touch * touch)
        CallSpray(slot);
    // The contact radius starts at 0 and grows by 1 a frame, to 32 on the lowest difficulty, so a
    // fresh ball can't call the spray at once.
    if (touch < 8 * (GetDifficulty() + 1) + 24) SetEntityValue(E::commandB, slot, touch + 1);
    SetMotion(x, y, vx, vy, slot);
}
