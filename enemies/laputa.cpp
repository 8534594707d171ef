// The rush's mid-bosses: LAPUTA with its grid of sliding AEROSTONE blocks,
// BABYRONE with its two swinging arms, and BOSSRUSHMODE with its ring of
// eight GUARDSHELL.

#include <cstdlib>

#include "base/entity_table.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/shots/bullets.h"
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

// Two less than the 64 of the grid, so blocks in neighbouring cells do not count as overlapping.
constexpr int kBlockBox = 62;         // a block's square, centred on it
constexpr int kArmedBlockHp = 4000;
constexpr int kLaputaLeaveAge = 6000;
constexpr int kBlockPlaneAbove = 33;  // blocks slide once above this layer

bool IsAerostone(int slot) { return slot > 0 && IsEnemyOfKind(slot, EnemyKind::Aerostone); }

bool BlocksOverlap(int x1, int y1, int x2, int y2) {
    const int h = kBlockBox / 2;
    return RectsOverlap(x1 - h, y1 - h, kBlockBox, kBlockBox, x2 - h, y2 - h, kBlockBox,
                        kBlockBox);
}

// A block of LAPUTA's at (x, y), when the cell is free.
void PlaceBlock(int laputa, int x, int y, int vx, int vy) {
    if (!IsAerostoneCellFree(x, y)) return;
    const int block = SpawnEnemyEx(x, y, EnemyKind::Aerostone, vx, vy, 2, 0, 0);
    if (block < 1) return;
    // UpdateAerostone looks at this link on each call; once the slot no longer holds LAPUTA, the
    // block sinks away.
    SetEntityValue(E::parent, block, laputa);
    SetEntityValue(E::counter, block, GetEntityValue(E::counter, laputa));
}

// States 1 and 3: arms blocks until enough are armed, fills the grid.
void ArmAndFill(int slot, int D) {
    const int length = BuildActorList(false);
    int live = 0;
    int armed = 0;
    for (int i = 0; i < length; ++i) {
        const int e = ActorList[i];
        if (!IsAerostone(e)) continue;
        ++live;
        if (HasFlag(e, EnemyFlag::LinkedSource)) ++armed;
    }
    if (armed < D + 4 && length > 0) {
        // Drawn from the whole list, so the pick may be another enemy or a block already armed;
        // then no new block is armed on this call and the next one draws again. The length test
        // keeps GetRandom from being called with -1.
        const int e = ActorList[GetRandom(length - 1)];
        if (IsAerostone(e)) {
            SetFlag(e, EnemyFlag::LinkedSource);
            if (GetEntityValue(F::hp, e) > kArmedBlockHp) {
                SetEntityValue(F::hp, e, kArmedBlockHp);
                if (GetEntityValue(E::counter, slot) > 0) AddEntityValue(E::counter, slot, -1);
            }
            SetEntityValue(F::maxHp, e, kArmedBlockHp);
        }
    }
    if (live < 4 * D + 12) {
        // Counts tries, not blocks: it rises even when the cell turns out to be taken. New blocks
        // copy this count, and their rings grow with it.
        AddEntityValue(E::counter, slot, 1);
        const int c = GetRandom(5) + 1;
        const int r = GetRandom(7);
        PlaceBlock(slot, 64 * c + 16, 64 * r + 80, 0, 0);
    }
}

}  // namespace

// x and y are a block's centre. This rebuilds the shared ActorList, so a caller must not go on
// with a length or index taken before; ArmAndFill is done with its list by the time it places a
// block.
bool IsAerostoneCellFree(int x, int y) {
    const int length = BuildActorList(false);
    for (int i = 0; i < length; ++i) {
        const int e = ActorList[i];
        if (IsAerostone(e) && BlocksOverlap(GetEntityValue(F::posX, e), GetEntityValue(F::posY, e), x, y))
            return false;
    }
    return true;
}

// State 0 is the entry. States 1 to 5 repeat: 1 and 3 arm and fill, 2 sends blocks in from the
// sides, 4 from above or below, and 5 leads back to 1. State 6 is the exit. f is a working copy
// that SetMotion and StorePhase write back at the end.
void UpdateLaputa(int slot) {
    RoutineFrame f{};
    OpenRoutine(slot, &f);
    const int t = f.stateTime, D = f.difficulty + 1;
    const int px = GetPlayerValue(F::posX);
    const int py = GetPlayerValue(F::posY);
    const int every = 64 / D;
    switch (f.state) {
        case 0:
            if (f.y > 120) {
                if (f.age % 4 == 0 && f.vy > 0) --f.vy;
                if (GetEntityValue(E::layer, slot) < 20) {
                    AddEntityValue(E::layer, slot, 1);
                    if (GetEntityValue(F::scale, slot) < 100) AddEntityValue(F::scale, slot, 1);
                }
            }
            if (GetEntityValue(E::layer, slot) >= 20 && f.vy == 0) f.next = 1;
            break;
        case 1:
        case 3:
            ArmAndFill(slot, D);
            if (t >= 64) f.next = f.state + 1;
            break;
        case 2:
            if (t % every == 0) {
                const int k = GetRandom(1);
                // k picks the side and also the parity of r: from the left the rows are even, from
                // the right odd, so blocks from opposite sides do not share a row. The two tests
                // on py override this.
                int r = k + 2 * GetRandom(4) + 2;
                if (py < 48) r = 0;
                if (py >= 560) r = 7;
                PlaceBlock(slot, 448 * k + 16, 64 * r + 16, (1 - 2 * k) * (D + 1), 0);
            }
            if (t >= 256) f.next = 3;
            break;
        case 4:
            if (t % every == 0) {
                int c = GetRandom(5) + 1;
                int k = GetRandom(1);
                if (D == 1) k = 0;
                // Random columns cover x 80 to 400. A player at either edge would stand beside
                // them, so px below 48 picks column 0 at x 16, and px from 432 on picks column 7
                // at x 464.
                if (px < 48) c = 0;
                if (px >= 432) c = 7;
                PlaceBlock(slot, 64 * c + 16, 576 * k + 16, 0, (1 - 2 * k) * (D + 1));
            }
            if (t >= 256) f.next = 5;
            break;
        case 5:
            f.next = 1;
            break;
        default:
            f.vy = 4;
            if (t % 8 == 0) AddEntityValue(E::layer, slot, 1);
            break;
    }
    // Stands after the switch so that it overrules whatever state was chosen there.
    if (f.age >= kLaputaLeaveAge && f.next < 6) f.next = 6;
    f.x += f.vx;
    f.y += f.vy;
    if (f.state == 6 && f.y > 800) {
        DestroyEnemy(slot);
        // Returns before SetMotion and StorePhase, which would write into a slot just given up.
        return;
    }
    SetMotion(f.x, f.y, f.vx, f.vy, slot);
    StorePhase(slot, f.state, t, f.next);
}

// A block waits until age 64, rises one layer a frame, and above kBlockPlaneAbove slides and
// bounces. commandA above 0 means it is sinking, which nothing here undoes; commandB is the last
// block it struck, and commandC counts the frames an armed block has stood still.
void UpdateAerostone(int slot) {
    const int age = TakeAge(slot);
    const int D = GetDifficulty() + 1;
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (!IsEnemyOfKind(GetEntityValue(E::parent, slot), EnemyKind::Laputa))
        AddEntityValue(E::commandA, slot, 1);
    if (HasFlag(slot, EnemyFlag::LinkedSource)) {
        AddEntityValue(E::commandC, slot, 1);
        const int still = GetEntityValue(E::commandC, slot);
        if (still >= 96 && still % 96 == 0) {
            const int n = GetEntityValue(E::counter, slot);
            FireBulletRing(x, y, AngleToPlayer(x, y), 40 * D + 4 * n + 200, 1720, 4000,
                           2 * (n / 16) + 4 * D, BulletBehaviour::Plain);
            PlaySe(13);
        }
        const bool moving = vx != 0 || vy != 0;
        SetShield(slot, moving);
        // Motion starts the count over, so an armed block has to rest for 96 frames in a row
        // before it fires, and for 96 more before the next ring.
        if (moving) SetEntityValue(E::commandC, slot, 0);
    }
    if (GetEntityValue(E::commandA, slot) > 0) {
        AddEntityValue(E::layer, slot, -1);
        if (GetEntityValue(E::layer, slot) < 2) {
            DestroyEnemy(slot);
            return;
        }
    } else if (GetEntityValue(E::layer, slot) > kBlockPlaneAbove) {
        if (vx != 0 || vy != 0) {
            bool bounced = false;
            const int length = BuildActorList(false);
            for (int i = 0; i < length; ++i) {
                const int o = ActorList[i];
                // The last partner is left out because the two may still overlap after the
                // exchange; without this they would swap speeds again on the next frame.
                if (o == slot || !IsAerostone(o) || o == GetEntityValue(E::commandB, slot)) continue;
                const int ox = GetEntityValue(F::posX, o);
                const int oy = GetEntityValue(F::posY, o);
                if (!BlocksOverlap(x, y, ox, oy)) continue;
                const int mx = (x + ox) / 2;
                const int my = (y + oy) / 2;
                SpawnFadeEffect(mx, my, 56, 10, 0, 0, 16501, 0, 2);
                if (D >= 3) FireBulletRing(mx, my, AngleToPlayer(x, y), 120, 1724, 0, 4, 0);
                // The two trade speeds: a block moving at 3 that meets a resting one steps back by
                // 3 and stops, while the other leaves with 3. The other's values go straight into
                // the table, this block's own through SetMotion at the end. A further contact in
                // the same loop works with the speed just taken over.
                x -= vx;
                y -= vy;
                const int ovx = GetEntityValue(F::velX, o);
                const int ovy = GetEntityValue(F::velY, o);
                SetEntityValue(F::velX, o, vx);
                SetEntityValue(F::velY, o, vy);
                SetEntityValue(F::posX, o, ox + vx);
                SetEntityValue(F::posY, o, oy + vy);
                vx = ovx;
                vy = ovy;
                SetEntityValue(E::commandB, slot, o);
                SetEntityValue(E::commandB, o, slot);
                PlaySe(25);
                bounced = true;
            }
            if (!bounced) {
                x += vx;
                y += vy;
            }
        } else if (x < 48 || x >= 432 || y < 48) {
            // A block at rest by the left, right or upper edge starts to sink; one passing through
            // is spared because it still has speed.
            AddEntityValue(E::commandA, slot, 1);
        }
    } else if (age >= 64) {
        AddEntityValue(E::layer, slot, 1);
        SetEntityValue(E::commandB, slot, -1);
    }
    if (DestroyOutside(slot, x, y, 64)) return;
    SetMotion(x, y, vx, vy, slot);
}

namespace {

constexpr int kRightArm = 0;
constexpr int kLeftArm = 1;
constexpr int kBabyroneFinaleHp = 8000;

// One frame's working copy of BABYRONE.
struct Babyrone : RoutineFrame {
    int D;  // difficulty + 1
    // Loaded from angle, commandB, commandC and commandE in UpdateBabyrone and stored there again.
    // s draws the arms in; w swings both of them the same way round.
    int angle, s, w, aim;
};

void MakeBabyroneArm(const Babyrone& b, int k) {
    const int kind = k == kRightArm ? EnemyKind::ArmRight : EnemyKind::ArmLeft;
    const int arm = SpawnEnemyPart(b.x, b.y, kind, b.slot, k);
    if (arm < 1) return;
    SetEntityValue(E::paramA, arm, k);
    SetEntityValue(F::hp, arm, GetEntityValue(F::hp, b.slot));
    SetEntityValue(F::maxHp, arm, GetEntityValue(F::hp, b.slot));
    SetHitCircle(arm, 2, k == kRightArm ? 304 : 208, 80, 64);
}

void RunBabyroneEntry(Babyrone* b) {
    const int t = b->stateTime;
    if (t == 0) {
        b->s = 64;
        b->aim = 768;
        PlaySe(3);
        b->angle = 512;
        MakeBabyroneArm(*b, kRightArm);
        MakeBabyroneArm(*b, kLeftArm);
    }
    if (t >= 40 && t <= 103) {
        if (t % 2 == 0) {
            AddEntityValue(E::layer, b->slot, 1);
            AddEntityValue(F::scale, b->slot, 1);
        }
        b->angle -= 24;
        if (t % 8 == 0) b->vy += 1;
    }
    if (t == 104) PlaySe(15);
    if (t >= 96) {
        // The step shrinks by one a frame and turns negative after age 104: with age running
        // alongside t, s climbs from 64 to 100 and is back at 0 by t 118, before the state ends at
        // 120.
        b->s += 104 - b->age;
        if (b->s < 0) b->s = 0;
    }
    if (t >= 120) {
        b->next = 1;
        SetEntityValue(E::paramA, b->slot, 0);
    }
}

// The pause's easing: home, swing and draw-in back to rest.
void EaseToRest(Babyrone* b) {
    StepToward(&b->x, &b->y, 240, 120, 8);
    for (int i = 0; i < 8; ++i) {
        b->w = StepOne(b->w, 0);
        b->angle = StepOne(b->angle, 0);
    }
    if (b->s > 0) --b->s;
}

// Waits until w and s are both 0, then takes the follow-up left in paramA or draws 2 or 3 at
// random. Sweep 2 leaves 5 and sweep 3 leaves 4, so the next sweep winds up the other way round;
// clearing paramA makes the choice after that random again.
void RunBabyronePause(Babyrone* b) {
    EaseToRest(b);
    if (b->w != 0 || b->s != 0) return;
    const int follow = GetEntityValue(E::paramA, b->slot);
    if (follow > 0) {
        b->next = follow;
        // Gives -6 for state 4 and 6 for state 5, a push that the sweep then lets die away.
        b->vx = 12 * follow - 54;
        SetEntityValue(E::paramA, b->slot, 0);
    } else {
        b->next = 2 + GetRandom(1);
    }
}

// The first 24 frames wind up: w moves 144, angle 96 the other way, and s 24. Then sparks show 360
// away from the body until t 31, and rings leave the same point on even t from 32 to 48, nine in
// all.
void RunBabyroneSweep(Babyrone* b) {
    const int t = b->stateTime;
    const int D = b->D;
    DecayToZero(&b->vx, &b->vy, t, 4);
    if (t == 0) PlaySe(17);
    if (t < 24) {
        const int turn = b->state == 2 || b->state == 4 ? 1 : -1;
        b->w += 6 * turn;
        b->angle -= 4 * turn;
        ++b->s;
    } else {
        int dx, dy;
        PolarToXY(&dx, &dy, b->angle + 256, 360);
        const int px = b->x + dx;
        const int py = b->y + dy;
        if (t <= 31) {
            const int h = GetRandom(200);
            const int l = GetRandom(200);
            SpawnSparkRing(px, py, 56, 16, l + 400, h + 400, 40, 100);
        }
        if (t >= 32 && t % 2 == 0) {
            const bool mirrored = b->state == 2 || b->state == 5;
            FireBulletRing(px, py, mirrored ? -t * D : t * D, 80 * D + 32 * t - 800, 1620, 4800,
                           16, BulletBehaviour::Plain);
            PlaySe(6);
        }
        if (t == 48) {
            FireBulletRing(px, py, AngleToPlayer(px, py), 40 * D + 320, 1716, 4800, 8 * D,
                           BulletBehaviour::Plain);
        }
    }
    if (t >= 48) {
        b->next = 1;
        if (b->state == 2) SetEntityValue(E::paramA, b->slot, 5);
        if (b->state == 3) SetEntityValue(E::paramA, b->slot, 4);
    }
}

void RunBabyroneFinale(Babyrone* b) {
    const int t = b->stateTime;
    const int D = b->D;
    if (GetEntityValue(E::layer, b->slot) < 32 && !IsPlayerBombForm()) AddEntityValue(E::layer, b->slot, 1);
    if (GetEntityValue(F::scale, b->slot) < 68) AddEntityValue(F::scale, b->slot, 1);
    if (b->s < 48) ++b->s;
    int dx, dy;
    PolarToXY(&dx, &dy, b->angle + 256, 160);
    const int px = b->x + dx;
    const int py = b->y + dy;
    if (t >= 32) SpawnSparkBurst(px, py, 56, 4, 800, 40);
    if (t < 65) return;
    // D must stay below 8 or m is 0. At D 2 a burst starts every 48 frames: t 100 gives o 4 in
    // burst 2, which is even, so the direction is -600.
    const int m = 64 - 8 * D;
    const int o = t % m;
    // Frames 11 and 12 are left out, which splits a burst into two runs of 11 rings.
    if (o < 24 && o != 11 && o != 12) {
        const int direction = (t / m) % 2 == 0 ? -3 * t * D : 3 * t * D;
        FireBulletRing(px, py, direction, 80 * D + 32 * o + 240, 1620, 4800, 8,
                       BulletBehaviour::Plain);
        PlaySe(6);
    }
}

void PlaceBabyroneArm(const Babyrone& b, int k) {
    const int arm = GetEnemyPart(b.slot, k);
    if (arm < 1) return;
    const bool right = k == kRightArm;
    // At rest the arms stand 192 to either side of 256. w and angle turn the pair together, while
    // s spreads them in angle and pulls them nearer: s 24 adds 24 to the right one, takes 24 from
    // the left one and leaves a distance of 296.
    const int at = right ? b.w + b.angle + b.s + 448 : b.w + b.angle - b.s + 64;
    PlaceEnemyPart(b.slot, arm, at, 320 - b.s, 1);
    SetEntityValue(F::angle, arm, right ? b.angle - 3 * b.s : b.angle + 3 * b.s);
}

}  // namespace

void UpdateBabyrone(int slot) {
    Babyrone b{};
    OpenRoutine(slot, &b);
    b.D = b.difficulty + 1;
    b.angle = GetEntityValue(F::angle, slot);
    b.s = GetEntityValue(E::commandB, slot);
    b.w = GetEntityValue(E::commandC, slot);
    b.aim = GetEntityValue(E::commandE, slot);
    switch (b.state) {
        case 0: RunBabyroneEntry(&b); break;
        case 1: RunBabyronePause(&b); break;
        case 2:
        case 3:
        case 4:
        case 5: RunBabyroneSweep(&b); break;
        case 6:
            if (GetEntityValue(E::layer, slot) > 24) {
                AddEntityValue(E::layer, slot, -1);
                AddEntityValue(F::scale, slot, -1);
            }
            EaseToRest(&b);
            if (b.w == 0 && b.s == 0) {
                b.next = 7;
                PlaySe(15);
            }
            break;
        default: RunBabyroneFinale(&b); break;
    }
    // Overrules the choice made in the switch; the test on next leaves states 6 and 7 alone. The
    // speeds are cleared so that a push given for a sweep does not carry on.
    if (GetEntityValue(F::hp, slot) < kBabyroneFinaleHp && b.next < 6) {
        b.vx = 0;
        b.vy = 0;
        b.next = 6;
    }
    b.aim = TurnAwayFrom(b.aim, AngleToPlayer(b.x, b.y), 4);
    if (b.aim < 640) b.aim = 640;
    if (b.aim > 896) b.aim = 896;
    b.x += b.vx;
    b.y += b.vy;
    // The remainder keeps its sign in C++, so a negative angle stays negative and EaseToRest has
    // less than a full turn to undo.
    b.angle %= kAngleSteps;
    SetMotion(b.x, b.y, b.vx, b.vy, slot);  // the arms stand around the moved body
    PlaceBabyroneArm(b, kRightArm);
    PlaceBabyroneArm(b, kLeftArm);
    SetEntityValue(F::angle, slot, b.angle);
    SetEntityValue(E::commandB, slot, b.s);
    SetEntityValue(E::commandC, slot, b.w);
    SetEntityValue(E::commandE, slot, b.aim);
    StorePhase(slot, b.state, b.stateTime, b.next);
}

namespace {

constexpr int kShells = 8;

// The volley starts at the body and the explosion shows 144 ahead. angle + 512 is the opposite
// direction, so the TABULLET appears 240 behind, with its sideways speed pointing away from the
// body.
void SpawnChargedShot(int slot, int x, int y, int angle, int D) {
    PlaySe(6);
    int dx, dy;
    PolarToXY(&dx, &dy, angle, 144);
    SpawnExplosion(x + dx, y + dy);
    BulletPattern* p = BeginVolley(x, y, angle, 2400, 1540);
    p->behaviour = BulletBehaviour::Emitter;
    p->behaviourStart = 32;
    p->behaviourEnd = 40 * D + 160;
    p->offset = 32000;
    FireBulletPattern(p);
    PolarToXY(&dx, &dy, angle + 512, 240);
    const int tab = SpawnEnemyEx(x + dx, y + dy, EnemyKind::Tabullet, dx <= 0 ? -1 : 1, -4,
                                 GetEntityValue(E::layer, slot) + 2, 0, 0);
    if (tab > 0) SetEntityValue(F::sprite, tab, 2155);
}

}  // namespace

// State 0 slows the body, brings it to full layer and scale and swings it round; state 1 turns
// toward the player, charges and fires. In either state, having no GUARDSHELL left makes it sink,
// shrink and vanish; its own hp is not asked here.
void UpdateBossrushmode(int slot) {
    RoutineFrame f{};
    OpenRoutine(slot, &f);
    const int t = f.stateTime, D = f.difficulty + 1;
    int angle = GetEntityValue(F::angle, slot);
    bool fire = false;
    if (f.state == 0) {
        if (t == 0) {
            for (int j = 0; j < kShells; ++j) SpawnEnemyPart(f.x, f.y, EnemyKind::Guardshell, slot, j);
            SetEntityValue(E::commandD, slot, 64);
            angle = 768;
            PlaySe(3);
        }
        if (f.y < 320 && f.age % 4 == 0 && f.vy < 0) {
            if (++f.vy == 0) PlaySe(18);
        }
        if (f.vy == 0) {
            const bool layerDone = GetEntityValue(E::layer, slot) > 35;
            const bool scaleDone = GetEntityValue(F::scale, slot) >= 80;
            if (!layerDone) AddEntityValue(E::layer, slot, 1);
            if (!scaleDone) AddEntityValue(F::scale, slot, 1);
            if (angle > 256) angle -= 16;
            if (GetEntityValue(E::layer, slot) > 35 && GetEntityValue(F::scale, slot) >= 80) {
                PlaySe(17);
                f.next = 1;
            }
        }
    } else {
        // The ring gains speed over 72 frames: it adds 0 for t 0 to 7, 4 at t 32, and 9 from t 72
        // on.
        AddEntityValue(E::commandD, slot, t / 8 < 9 ? t / 8 : 9);
        // A charged shot sets commandE to 30 and it loses one a frame, so the aim stands still for
        // 15 frames afterwards.
        if (GetEntityValue(E::commandE, slot) < 15) {
            SetEntityValue(F::angle, slot, angle);
            TurnTowardPlayer(&angle, slot, 2 * D);
        }
        if (std::abs(angle - AngleToPlayer(f.x, f.y)) < 64) {
            // Time on target builds the charge; off target it drains, but not below 16. At D 2 it
            // must pass 48, which takes 49 frames on target from 0.
            AddEntityValue(E::commandA, slot, 1);
        } else if (GetEntityValue(E::commandA, slot) > 16) {
            AddEntityValue(E::commandA, slot, -1);
        }
        fire = t % (24 - 2 * D) == 0;
        if (GetEntityValue(E::commandA, slot) > 64 - 8 * D) {
            SpawnChargedShot(slot, f.x, f.y, angle, D);
            SetEntityValue(E::commandA, slot, 0);
            SetEntityValue(E::commandE, slot, 30);
        }
    }
    f.x += f.vx;
    f.y += f.vy;
    // Written ahead of SetMotion so that the shells are placed around the moved body.
    SetEntityValue(F::posX, slot, f.x);
    SetEntityValue(F::posY, slot, f.y);
    const int turn = GetEntityValue(E::commandD, slot);
    const int scale = GetEntityValue(F::scale, slot);
    int shells = 0;
    for (int j = 0; j < kShells; ++j) {
        const int shell = GetEnemyPart(slot, j);
        if (shell < 1) continue;
        ++shells;
        const int a = turn + 128 * j;
        PlaceEnemyPart(slot, shell, a, 120, -1);
        SetEntityValue(F::angle, shell, a);
        if (!fire) continue;
        AddEntityValue(E::commandC, shell, 1);
        int dx, dy;
        PolarToXY(&dx, &dy, a, 2 * scale - 16);
        SpawnSpark(f.x + dx, f.y + dy, GetEntityValue(E::layer, slot), a, 2400, 32, 240);
    }
    if (shells == 0) {
        AddEntityValue(E::layer, slot, -1);
        AddEntityValue(F::scale, slot, -1);
        f.y += 4;
        angle += 24;
        if (GetEntityValue(E::layer, slot) < 2 || f.y > 1024) {
            DestroyEnemy(slot);
            return;
        }
    }
    if (GetEntityValue(E::commandE, slot) > 0) AddEntityValue(E::commandE, slot, -1);
    SetMotion(f.x, f.y, f.vx, f.vy, slot);
    SetEntityValue(F::angle, slot, angle);
    StorePhase(slot, f.state, t, f.next);
}
