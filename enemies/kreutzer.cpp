// KREUTZER, the final boss: her frame skeleton, her entry, the hub that
// alternates attacks and summons, the fifteen attack phases and the work
// after every phase step. Her choices come from the player's gems, never
// from the random generator.

#include <algorithm>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/shots/bullets.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/boss_rules.h"
#include "enemies/kreutzer.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;
namespace P = KreutzerPhase;

// Runs one frame of the boss on a working copy: UpdateKreutzer loads it from her slot, RunPhase
// steps the current phase, and FinishFrame moves her, picks the sprite and writes the copy back.
// Phases pass data through slot fields: paramA holds the pick the hub reads, paramC the familiar
// whose summon is due, commandB a work value of the running phase, commandE the frames left of a
// held pose. An attack stores a pick and returns to the hub, which centres her before starting
// another phase. FinishFrame must follow the phase step, because it acts on the dash and next
// phase set there.
constexpr int kHpFloor = 100000;
// Under this many hit points the hub replaces a stored attack pick with a summon.
constexpr int kSummonsOnlyBelow = 240000;
constexpr int kNewDollAge = 30;
// Must match the number of summon phases, 21 to 28, because the hub adds a value below this count
// to FirstSummon.
constexpr int kFamiliarCount = 8;
constexpr int kSpriteBase = 2162;
constexpr int kSpritePose = 2166;
constexpr int kSpriteDash = 2165;
constexpr int kMirrored = 0x8000;
constexpr int kFirstPlate = 89;  // a finale phase's boss plate is phase + 89

// The hub takes a pick up to 20 as a phase number, while a larger one only means that a summon is
// due and paramC says which. A pick of 22 with paramC at 5 leads to phase 26.
void EndAttack(KreutzerFrame* k, int nextPick) {
    SetEntityValue(E::paramA, k->slot, nextPick);
    k->next = P::Hub;
}

// Acts on frame 0 of a phase only, so an attack can call it unconditionally each frame. resetWork
// clears what an earlier phase left in commandB.
void StartAttack(const KreutzerFrame& k, int voice, int se, bool resetWork) {
    if (k.stateTime != 0) return;
    PlayVoice(voice);
    if (resetWork) SetEntityValue(E::commandB, k.slot, 0);
    PlaySe(se);
}

void RunEntry(KreutzerFrame* k) {
    // The descent covers at most 224 pixels, but the phase ends when the scroll stops, not on this
    // clock.
    if (k->stateTime < 112) k->y += 2;
    if (GetGameValue(GameField::scrollSpeed) != 0) return;
    SetGameValue(GameField::areaState, AreaState::TalkScene);
    // Gives attack 2, 3 or 4: with 7 gems, 7 % 3 + 2 is 3.
    SetEntityValue(E::paramA, k->slot, k->gems % 3 + 2);
    SetEntityValue(E::paramC, k->slot, 0);
    SetGameValue(GameField::summonStock, 16 * k->L + 49);
    k->next = P::Hub;
}

void RunHub(KreutzerFrame* k) {
    const int slot = k->slot;
    const int x0 = k->x;
    // The clamp lets her land exactly, as the equality tests below need: from 250 she goes to 242,
    // then 240. Only the velocity is set here, since FinishFrame moves x; y is moved at once.
    k->vx = std::clamp(240 - k->x, -8, 8);
    k->y += std::clamp(160 - k->y, -8, 8);
    // Her layer climbs by one a frame, and no phase can be chosen until it reaches 40.
    if (GetEntityValue(E::layer, slot) < 40) {
        AddEntityValue(E::layer, slot, 1);
        return;
    }
    // The Bomb form keeps her in the hub, as do the first 64 frames and any distance from (240,
    // 160).
    if (IsPlayerBombForm() || k->stateTime < 64 || x0 != 240 || k->y != 160) return;
    // Done before the pick is read, so that an attack stored earlier is replaced too.
    if (GetEntityValue(F::hp, slot) < kSummonsOnlyBelow && GetEntityValue(E::paramA, slot) < P::FirstSummon) {
        SetEntityValue(E::paramA, slot, P::FirstSummon);
    }
    const int pick = GetEntityValue(E::paramA, slot);
    // The stock outranks the pick: once it is under 2 the finale starts whatever paramA holds.
    if (GetGameValue(GameField::summonStock) < 2) {
        k->next = P::FirstFinale;
    } else if (pick <= 20) {
        k->next = pick;
    } else {
        k->next = P::FirstSummon + GetEntityValue(E::paramC, slot);
    }
    AddEntityValue(E::commandD, slot, 1);
    k->vx = 0;
}

// Phases 2 and 5: dashes with spinning fans.
void RunDashFans(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    StartAttack(*k, 35, 15, true);
    // Each dash is answered 32 frames later by one the other way, so the four to the left and four
    // to the right balance.
    if (b == 0 || b == 96 || b == 128 || b == 224) k->dash = -8;
    if (b == 32 || b == 64 || b == 160 || b == 192) k->dash = 8;
    if (b % 4 == 0) {
        PlaySe(27);
        // Angles count 1024 to the full circle, so dividing that by the ways closes the ring: at L
        // = 1 there are 4 ways, 256 apart.
        const int ways = 2 * L + 2;
        BulletPattern* p = BeginVolley(k->x, k->y, b % 32 < 16 ? 3 * b : -4 * b, 80 * L + 640, 1772);
        p->offset = 8000;
        p->ways = ways;
        p->spread = 1024 / ways;
        p->perWay = 4;
        const int sign = RandomSign();
        p->spin = sign * (GetRandom(5) + 7) * 9;
        FireBulletPattern(p);
    }
    if (b >= 256) EndAttack(k, k->state == 2 ? 21 : 22 + k->gems % 2);
}

// Phases 3, 8 and 16: rings that speed up through each 64 frames.
void RunRisingRings(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    StartAttack(*k, 35, 15, true);
    if (b >= 32 && b < 224) {
        const int h = b % 64;
        PlaySe(27);
        // Only the first L rings of the first train vanish, since h is at least 32 in the second.
        const int behaviour = h < L ? BulletBehaviour::Vanish : 0;
        // One ring a frame, each 20 faster than the last, so later rings gain on earlier ones. At
        // L = 1 the train is 12 rings with speeds 440 to 660; the second train, from h = 32,
        // repeats the speeds with the rotation reversed.
        if (h < 4 * L + 8) {
            FireBulletRing(k->x, k->y, 3 * b, 40 * L + 20 * h + 400, 1672, 8000, 4 * L + 4, behaviour);
        }
        if (h >= 32 && h < 4 * L + 40) {
            FireBulletRing(k->x, k->y, -3 * b, 40 * L + 20 * (h - 32) + 400, 1672, 8000, 4 * L + 4,
                           behaviour);
        }
        // Answers a player within about 49 pixels of her; both sides are squared, so no root is
        // needed.
        if (DistSq(k->px, k->py, k->x, k->y) < 2400) {
            FireBulletRing(k->x, k->y, 13 * b, -1200, 1668, 12000, 8, 0);
        }
    }
    if (b >= 256) EndAttack(k, k->state == 3 ? 21 : 24 + k->gems % 2);
}

// Phases 4 and 9: circling spiral arms and heavy rings.
void RunSpiralArms(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    StartAttack(*k, 35, 15, true);
    // The pattern runs twice, 192 frames each, and s mirrors the arms the second time.
    const int X = b % 192;
    const int s = b % 384 < 192 ? -1 : 1;
    if (X > 15) {
        if (X % 4 == 0) PlaySe(27);
        for (int i = 0; i <= L; ++i) {
            int dx = 0;
            int dy = 0;
            // L + 1 arms share the circle evenly while their radius grows by 3 a frame. The first
            // rings, at X = 16, appear 48 pixels from her.
            PolarToXY(&dx, &dy, s * (i * (1024 / (L + 1)) + 4 * X + 256), 3 * X);
            FireBulletRing(k->x + dx, k->y + dy, s * 13 * X, 20 * L + 120, 1772, 4000, 6,
                           BulletBehaviour::Vanish);
        }
    }
    if (X > 63 && X < 160 && X % 4 == 0) {
        PlaySe(6);
        FireBulletRing(k->x, k->y, b < 192 ? 39 * X : -39 * X, 80 * L + 640, 1772, 8000, 4 * L + 4, 0);
    }
    if (b >= 384) EndAttack(k, k->state == 4 ? 21 : 26 + k->gems % 2);
}

// Phases 6 and 7: streams across the field from one side.
void RunSideStreams(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    const bool fromRight = k->state == 6;
    const int side = fromRight ? 1 : -1;
    if (b == 0) {
        PlayVoice(23);
        SetEntityValue(E::commandB, k->slot, 0);
        PlaySe(26);
        k->dash = -8 * side;
    }
    if (b == 32) {
        PlayVoice(35);
        k->dash = 2 * side;
    }
    if (b >= 32 && b % 4 == 0) {
        // The velocity decays at the start of each frame, so it is renewed here to keep her
        // drifting toward the side the bullets come from.
        k->vx = 2 * side;
        PlaySe(27);
        BulletPattern* p = BeginVolley(fromRight ? 480 : 0, 0, fromRight ? 512 : 0, 100 * L + 1200, 1672);
        p->perWay = L + 2;
        p->spark = 0;
        for (int i = 0; i < L; ++i) {
            // commandB is the height of the next stream and carries over between volleys: 0, 63,
            // and so on to 567, then 30. As 63 and 600 share only the factor 3, it visits 200
            // heights before repeating.
            const int y = GetEntityValue(E::commandB, k->slot);
            FireFrom(p, p->x, y);
            SetEntityValue(E::commandB, k->slot, (y + 63) % 600);
        }
    }
    if (b >= 256) EndAttack(k, 22 + 6 * (k->gems % 2));
}

// Phase 10: a grid of bullets from all four edges.
void RunEdgeGrid(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    const int slot = k->slot;
    if (b == 0) {
        PlayVoice(36);
        // This random shift is kept in commandB, so the slow bullets of frame 0 and the streams
        // from frame 128 start from the same lanes.
        SetEntityValue(E::commandB, slot, RandomSpread(20));
        PlaySe(15);
    }
    if (b == 0 || (b >= 128 && b % 4 == 0)) {
        PlaySe(27);
        BulletPattern* p = BeginVolley(0, 0, 0, 300 * L + 900, 1660);
        if (b == 0) {
            p->speed = 16;
            p->perWay = 8;
            p->behaviour = BulletBehaviour::Vanish;
            // Matches the frame on which the fast streams begin.
            p->behaviourStart = 128;
        }
        const int c = GetEntityValue(E::commandB, slot);
        for (int i = 0; i < 10; ++i) {
            // Direction 0 points right, 256 down, 512 left and 768 up, so each edge fires inward.
            // Left rows at 60 * i + 15 and right rows at 60 * i + 45 interleave 30 pixels apart;
            // the columns interleave 24 apart.
            p->direction = 0;
            FireFrom(p, 0, 60 * i + c + 15);
            p->direction = 256;
            FireFrom(p, 48 * i + c + 12, 0);
            p->direction = 512;
            FireFrom(p, 480, 60 * i + c + 45);
            p->direction = 768;
            FireFrom(p, 48 * i + c + 36, 600);
        }
        // Changed after the volley, so a shift shows from the next one on.
        if (L > 2 && b % 16 == 0) AddEntityValue(E::commandB, slot, GetRandom(2) - 1);
    }
    if (b >= 256) EndAttack(k, 21 + k->gems % 4);
}

// Phases 11 and 15: ten points opening around her.
void RunTenPoints(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        PlayVoice(36);
        PlaySe(26);
        SetEntityValue(E::commandB, k->slot, 0);
        // Holds the pose through frame 223, the last on which this phase fires.
        SetEntityValue(E::commandE, k->slot, 224);
    }
    // The points move outward until frame 48. Firing starts at 32, so the first marks trace that
    // movement, while the fast rings wait for X to settle.
    const int X = std::min(b, 48);
    if (b >= 32 && b < 224) {
        PlaySe(27);
        const int d = b % 128 == 0 ? 3 * b : -3 * b;
        const int points[10][2] = {{0, -3 * X},    {-2 * X, -2 * X}, {2 * X, -2 * X}, {-2 * X, 0},
                                   {2 * X, 0},     {0, X},           {-2 * X, 2 * X}, {2 * X, 2 * X},
                                   {0, 3 * X},     {0, 5 * X}};
        for (const auto& pt : points) {
            const int x = k->x + pt[0];
            const int y = k->y + pt[1];
            if (X == 48 && b % 16 < 8) FireBulletRing(x, y, d, 120 * L + 640, 1772, 8000, L + 1, 0);
            if (b % 3 == 0) FireBulletRing(x, y, -5 * d, -16, 1772, 8000, 4, BulletBehaviour::Vanish);
        }
    }
    if (b >= 256) EndAttack(k, 25 + k->gems % 3);
}

// Phases 12 and 14: fast dashes trailing turning rings.
void RunTurningDashes(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        PlayVoice(35);
        PlaySe(26);
    }
    if (b == 0 || b == 192) k->dash = 10;
    if (b == 64 || b == 128) k->dash = -10;
    // A dash reaches vx only in FinishFrame, so the trail starts after the dash frame and stops
    // once decay brings the speed down to 4.
    if ((k->vx > 4 || k->vx < -4) && b % 4 == 0) {
        PlaySe(27);
        const int ways = 4 * L + 4;
        const bool plus = (b / 64) % 2 == 0;
        // The remainder of a negative number is negative or zero in C++, so this mirrors the other
        // branch: at b = 70 it gives 7 * -6 = -42.
        BulletPattern* p = BeginVolley(k->x, k->y, plus ? 7 * (b % 64) : 7 * ((-b) % 64), 80 * L + 800,
                                       1672);
        p->offset = 4800;
        p->perWay = L + 4;
        p->ways = ways;
        p->spread = 1024 / ways;
        p->behaviourStart = 0;
        p->behaviourEnd = 16;
        p->param = 64;
        p->behaviour = plus ? BulletBehaviour::TurnPlus : BulletBehaviour::TurnMinus;
        FireBulletPattern(p);
    }
    if (b % 64 == 0) {
        PlaySe(6);
        BulletPattern* p = BeginVolley(k->x, k->y, AngleToPlayer(k->x, k->y), 80 * L + 480, 1660);
        p->perWay = L + 8;
        p->ways = 2 * L - 1;
        p->spread = 8;
        FireBulletPattern(p);
    }
    if (b >= 257) EndAttack(k, 23 + k->gems % 2);
}

// Phase 13: splitting fans and side steps toward the player.
void RunSplitFans(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    const int slot = k->slot;
    if (b == 0) {
        PlayVoice(36);
        PlaySe(26);
        SetEntityValue(E::commandB, slot, 0);
    }
    if (b % 64 < 32) {
        if (b % 2 == 0 && b < 384) {
            PlaySe(27);
            const int c = GetEntityValue(E::commandB, slot);
            // commandB keeps turning from volley to volley, and odd blocks of 64 frames use its
            // mirror image.
            BulletPattern* p =
                BeginVolley(k->x, k->y, (b / 64) % 2 == 0 ? c : -c, 80 * L + 480, 1672);
            p->behaviour = BulletBehaviour::Split;
            p->behaviourStart = 40;
            p->param = L + 2;
            p->ways = L + 1;
            p->spread = 1024 / (L + 1);
            FireBulletPattern(p);
            AddEntityValue(E::commandB, slot, 3 * L);
            // Longer than the 2 frames between volleys, so the pose holds through a burst and
            // lapses after it.
            SetEntityValue(E::commandE, slot, 12);
        }
    } else if (b % 128 == 32) {
        if (k->px < k->x) k->dash = -6;
        if (k->px > k->x) k->dash = 6;
    }
    if (b >= 512) EndAttack(k, 21 + k->gems % 2);
}

// States 17 to 20 have no step here, yet the hub passes on any pick up to 20, so paramA must not
// be given one of them.
void RunPhase(KreutzerFrame* k) {
    switch (k->state) {
    case P::Entry: RunEntry(k); break;
    case P::Hub: RunHub(k); break;
    case 2:
    case 5: RunDashFans(k); break;
    case 3:
    case 8:
    case 16: RunRisingRings(k); break;
    case 4:
    case 9: RunSpiralArms(k); break;
    case 6:
    case 7: RunSideStreams(k); break;
    case 10: RunEdgeGrid(k); break;
    case 11:
    case 15: RunTenPoints(k); break;
    case 12:
    case 14: RunTurningDashes(k); break;
    case 13: RunSplitFans(k); break;
    default:
        if (k->state >= P::FirstSummon && k->state <= P::LastSummon) RunKreutzerSummon(k);
        if (k->state >= P::FirstFinale && k->state <= P::LastFinale) RunKreutzerFinale(k);
        break;
    }
}

// Order matters here: the dash sets vx before the sprite and the move use it, and the floor is
// applied before the hit points are saved.
void FinishFrame(KreutzerFrame* k) {
    const int slot = k->slot;
    const int L = k->L;
    // Once time is over, a 75-way ring aimed at the player comes every 64 frames of her age,
    // outside the finale only.
    if (IsTimeOver() && k->age % 64 == 0 && k->next < P::FirstFinale) {
        FireBulletRing(k->x, k->y, AngleToPlayer(k->x, k->y), 200 * L + 1200, 1668, 12000, 75, 0);
    }
    if (k->next > 0) AddEntityValue(E::commandA, slot, 1);
    if (k->dash != 0) {
        // Replaces any velocity the phase set. The frame copy starts zeroed, so a dash is
        // requested for one frame and then decays.
        k->vx = k->dash;
        PlaySe(3);
        SpawnSparkRing(k->x, k->y, 56, 32, 600, 1200, 48, 80);
    }

    int sprite = k->sprite | (k->px > k->x ? kMirrored : 0);
    // Movement outranks the pose below, but the counter runs down even while she moves.
    if (GetEntityValue(E::commandE, slot) > 0) {
        AddEntityValue(E::commandE, slot, -1);
        sprite = kSpritePose;
    }
    if (k->vx < 0) sprite = kSpriteDash;
    if (k->vx > 0) sprite = kSpriteDash | kMirrored;
    k->sprite = sprite;

    if (k->next >= P::FirstFinale) {
        RunKreutzerFinaleFrame(k);
    } else {
        // Skipped in the finale, whose own floors lie lower and could not be reached with this one
        // in force.
        HoldHpFloor(slot, kHpFloor);
        // A new doll reaching this age moves the summons on to the next familiar, except in Bomb
        // form.
        if (!IsPlayerBombForm() && IsPlayerAlive() && GetPlayerValue(PlayerField::age) == kNewDollAge) {
            AddEntityValue(E::paramC, slot, 1);
        }
        SetEntityValue(E::paramC, slot, GetEntityValue(E::paramC, slot) % kFamiliarCount);
        SetGameValue(GameField::nextFamiliar, GetEntityValue(E::paramC, slot));
    }

    const int x0 = k->x;
    // Clamped before the velocity is added, so she can stand one step outside: 448 + 8 gives 456
    // until the next frame.
    k->x = std::clamp(k->x, 32, 448);
    k->x += k->vx;
    if (k->holdStill) k->x = x0;
    k->y += k->vy;
    // Phase 38 restores her hit points from this copy, so it must be written each frame, after the
    // phase step.
    SetEntityValue(E::paramB, slot, GetEntityValue(F::hp, slot));

    if (k->next != k->state) {
        SetEntityValue(E::stateTime, slot, 0);
        if (k->next >= P::FirstFinale && k->next <= P::LastFinale) {
            SetGameValue(GameField::bossPlate, k->next + kFirstPlate);
        }
    } else {
        // Counts on from the working copy, so a phase that rewinds stateTime resumes there: set to
        // 60, the next frame reads 61.
        SetEntityValue(E::stateTime, slot, k->holdStill ? k->stateTime : k->stateTime + 1);
    }
    SetEntityValue(E::state, slot, k->next);
    SetEntityValue(F::sprite, slot, k->sprite);
    SetMotion(k->x, k->y, k->vx, k->vy, slot);
}

}  // namespace

void DashTowardPlayer(KreutzerFrame* k, int speed) {
    if (k->px < k->x) k->dash = -speed;
    if (k->px > k->x) k->dash = speed;
}

void UpdateKreutzer(int slot) {
    // Value-initialised, so dash and holdStill start each frame clear and must be set again to
    // last.
    KreutzerFrame k{};
    OpenRoutine(slot, &k);
    k.L = k.difficulty + 1;
    const bool alive = IsPlayerAlive();
    k.px = alive ? GetPlayerValue(PlayerField::posX) : 240;
    k.py = alive ? GetPlayerValue(PlayerField::posY) : 0;
    k.gems = GetGameValue(GameField::gems);
    k.sprite = kSpriteBase + PingPongFrame(k.age, 8);
    // Comes before the phase step, so a velocity set by the phase is used undiminished this frame.
    DecayToZero(&k.vx, &k.vy, k.stateTime, 4);

    RunPhase(&k);
    FinishFrame(&k);
}
