// KREUTZER's finale: ten timed bullet patterns, each with its own boss
// plate, time extension, early cancel and hit-point floor; the last one can
// be hurt only by the Bomb form. Every finale frame speeds the scroll up,
// darkens the field and streams sparks from her sides.

#include <algorithm>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_cancel.h"
#include "core/shots/bullet_pattern.h"
#include "core/shots/bullets.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/boss_rules.h"
#include "enemies/kreutzer.h"
#include "foundation/sound.h"
#include "foundation/text.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

// Steps the finale phases in order, each ending on its own clock and not on damage. A table gives
// phases 29 to 37 their start, hit-point floor, clock while the player is dead, and length, and
// RunKreutzerFinale applies that row before calling the phase's pattern; phase 38 does all of this
// itself. The patterns keep one value, an aim, an angle or a size, in commandB.
// RunKreutzerFinaleFrame comes after the step, called from the shared end of the frame, so its
// sprite and familiar settings win.
constexpr int kCancelAt = 30;
constexpr int kLastPhase = 38;
// The wheel's four rings lie at one to four times this distance, so at full size 108, 216, 324 and
// 432 pixels from her.
constexpr int kFullGrowth = 108;
constexpr int kFastestScroll = -8;
constexpr int kFinaleDarkness = 160;

// How each finale phase starts, holds and ends.
struct FinaleRow {
    // Phase 30 can leave this off because it stores an aim in commandB at frame 64, before its
    // first use.
    bool resetWork;  // commandB = 0 at its start
    int voice;
    int se;          // 0: none
    bool stopDash;   // velX = 0 at its start
    int extend;      // frames added to the time limit
    int floor;       // 0: none
    // Set just before the pattern's first shots in phases 30 to 36, which wait for frame 64: a
    // hold at 60 gives a returning player a few quiet frames and then the pattern from its start.
    int hold;        // its clock while no player is alive
    int limit;       // the next phase once stateTime reaches it
};
// Indexed by state minus 29, so rows must stay in phase order. Phase 38 has no row and must not
// reach the lookup.
constexpr FinaleRow kFinale[9] = {
    {true, 45, 0, false, 900, 90000, 128, 728},     // 29
    {false, 35, 15, true, 1200, 70000, 60, 512},    // 30 (holds at 320 once past it)
    {true, 36, 26, false, 900, 60000, 60, 512},     // 31
    {true, 35, 26, false, 900, 60000, 60, 512},     // 32
    {true, 36, 26, false, 900, 50000, 60, 512},     // 33
    {true, 35, 0, false, 900, 40000, 60, 512},      // 34
    {true, 37, 0, false, 900, 30000, 60, 800},      // 35
    {true, 35, 15, true, 1200, 70000, 60, 640},     // 36
    {true, 35, 26, false, 900, 0, 60, 600},         // 37
};

void Ring(const KreutzerFrame& k, int direction, int speed, int sprite, int offset, int ways,
          int behaviour = 0) {
    FireBulletRing(k.x, k.y, direction, speed, sprite, offset, ways, behaviour);
}

BulletPattern* QuietVolley(int x, int y, int direction, int speed, int sprite) {
    BulletPattern* p = BeginVolley(x, y, direction, speed, sprite);
    p->muzzleFlash = 0;
    p->spark = 0;
    return p;
}

void RunPhase29(const KreutzerFrame& k) {
    const int b = k.stateTime;
    const int L = k.L;
    if (b == 128) PlaySe(16);
    if (b > 128) {
        if (b % 5 == 0) Ring(k, 7 * b, 120 * L + 640, 1668, 12000, 4 * L + 4);
        if (b % 8 == 0) {
            PlaySe(27);
            // L rings leave together, 4 angle units apart, so each of their spokes is a cluster of
            // L bullets.
            for (int i = 0; i < L; ++i) Ring(k, 4 * i - 3 * b, 120 * L + 480, 1668, 12000, 4 * L + 4);
        }
    }
    // Stands outside the frame 128 gate, so coming within 80 pixels (80 * 80 = 6400) is answered
    // from the start of the phase.
    if (b % 4 == 0 && DistSqToPlayer(k.x, k.y) < 6400) {
        PlaySe(13);
        Ring(k, 13 * b, -480, 1772, 12000, 8);
    }
}

void RunPhase30(const KreutzerFrame& k) {
    const int b = k.stateTime;
    const int L = k.L;
    if (b < 64) return;
    const int H = b % 64;
    // The aim is taken once per 64 frames and first used at H = 24, so the curtain goes where the
    // player was, not where the player is.
    if (H == 0) SetEntityValue(E::commandB, k.slot, AngleToPlayer(k.x, k.y));
    if (H % 7 == 0) {
        PlaySe(6);
        Ring(k, 13 * b, 80 * L + 480, 1668, 12000, 2 * L + 4);
        Ring(k, -23 * b, 80 * L + 480, 1668, 12000, 2 * L + 4);
    }
    if (H > 23 && b % 4 == 0) {
        PlaySe(27);
        BulletPattern* p = QuietVolley(k.x, k.y, GetEntityValue(E::commandB, k.slot), 1600, 1668);
        p->behaviour = (b / 64) % 2 == 0 ? BulletBehaviour::TurnPlus : BulletBehaviour::TurnMinus;
        p->behaviourStart = 0;
        p->behaviourEnd = 32;
        p->param = 16;
        // At 8 units apart the fan stops short of the full 1024: at L = 1, 117 bullets span 928
        // and leave a gap of 96, and each further L narrows it by 8.
        p->ways = L + 116;
        p->spread = 8;
        FireBulletPattern(p);
    }
}

void RunPhase31(const KreutzerFrame& k) {
    const int b = k.stateTime;
    const int L = k.L;
    // Fires on every eighth frame, with a break from 320 to 383.
    if (b % 8 != 0 || !((b >= 64 && b < 320) || b >= 384)) return;
    PlaySe(27);
    BulletPattern* p = BeginVolley(k.x, k.y, 13 * b, 80 * L + 640, 1672);
    p->behaviour = BulletBehaviour::Bounce;
    p->perWay = L + 3;
    p->ways = L + 1;
    p->spread = 1024 / (L + 1);
    FireBulletPattern(p);
    // The same pattern is fired again with only the direction negated, which gives a mirrored
    // pair.
    p->direction = -13 * b;
    FireBulletPattern(p);
}

void RunPhase32(const KreutzerFrame& k) {
    const int b = k.stateTime;
    const int L = k.L;
    if (b < 64) return;
    static constexpr int kTurns[4] = {-13, 23, -39, 19};
    // The turn per frame changes every 64 frames. Firing starts at b = 64, so the order begins
    // with 23, then -39, 19 and -13.
    AddEntityValue(E::commandB, k.slot, kTurns[(b / 64) % 4]);
    PlaySe(27);
    BulletPattern* p = BeginVolley(k.x, k.y, GetEntityValue(E::commandB, k.slot), 120 * L + 800, 1656);
    p->perWay = 2 * L + 4;
    p->ways = L + 1;
    p->spread = 1024 / (L + 1);
    FireBulletPattern(p);
}

void RunPhase33(const KreutzerFrame& k) {
    const int b = k.stateTime;
    const int L = k.L;
    if (b < 64) return;
    if (b % 4 == 0) PlaySe(27);
    // The sign flips every 48 frames, reversing the rings' motion. At the first shots, b = 64, the
    // remainder is 64 and the speed is positive.
    const int speed = b % 96 < 48 ? -(40 * L + 320) : 40 * L + 320;
    for (int i = 0; i < 4; ++i) {
        Ring(k, 2 * b, speed, 1772, 32000 * (i + 1), 2 * L + 2, BulletBehaviour::Vanish);
    }
    // The interval shrinks with L, 40 frames at L = 1, and reaches 0 at L = 6, where the remainder
    // below would divide by zero; L has to stay under that.
    const int P = 48 - 8 * L;
    if (b % P == 0) {
        PlaySe(6);
        for (int j = 0; j <= L; ++j) {
            // L + 1 rings share one direction and differ in speed by 64, so they draw apart as
            // they fly. The direction mirrors every P frames.
            Ring(k, b % (2 * P) < P ? 13 * b : -13 * b, 80 * L + 480 + 64 * j, 1672, 12000, 4 * L + 4);
        }
    }
}

void RunPhase34(const KreutzerFrame& k) {
    const int b = k.stateTime;
    const int L = k.L;
    const int slot = k.slot;
    if (b < 64) return;
    PlaySe(27);
    const int m = std::min(L, 3);
    // The arms rest for the first 3 * L + 8 frames of each 60, 11 frames at L = 1. They turn one
    // way for two of the four blocks and back for the other two, so commandB returns to its value
    // after 240 frames.
    if (b % 60 > 3 * L + 7) {
        const int turn = b % 240;
        AddEntityValue(E::commandB, slot, turn < 60 || turn > 179 ? m : -m);
    }
    const int c = GetEntityValue(E::commandB, slot);
    if (b % 2 == 0) {
        BulletPattern* p = QuietVolley(k.x, k.y, c, 800, 1772);
        p->ways = 3;
        p->spread = 3 * L + 4;
        for (int i = 0; i < 12; ++i) {
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, p->direction, 64);
            FireFrom(p, k.x + dx, k.y + dy);
            // Twelve steps of 85 make 1020, nearly the full circle. The direction places each
            // point and aims its shots, so they leave outward.
            p->direction += 85;
        }
    }
    if (b % 3 == 0) Ring(k, 4 * b, 0, 1772, 16000, 3, BulletBehaviour::Vanish);
    if (b % (32 - 4 * L) == 0) Ring(k, c, 80 * L + 320, 1668, 8000, 4 * L + 4);
}

void RunPhase35(const KreutzerFrame& k) {
    const int b = k.stateTime;
    const int L = k.L;
    // No bomb is dropped from frame 639 on, though the phase lasts until 800, which leaves time
    // for the last ones to fall. The interval is 14 frames at L = 1 and would be 0 at L = 8.
    if (b < 64 || b >= 639 || b % (16 - 2 * L) != 0) return;
    const int bomb = SpawnEnemyEx(GetRandom(400) + 40, -64, EnemyKind::FallingBomb, 0, L, 40, 0, 0);
    // Only a positive result is used as a slot, so a failed spawn leaves the table untouched.
    if (bomb > 0) SetEntityValue(F::sprite, bomb, 2176);
}

void RunPhase36(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    const int slot = k->slot;
    StepToward(&k->x, &k->y, 240, 160, 8);
    if (b < 64) return;
    const int n = std::min(L + 1, 4);
    // The sine stays between -1 and 1, so the radius swings between 16 and 176 and cannot turn
    // negative.
    const int r = static_cast<int>(80 * SinPiOver(b, 96)) + 96;
    BulletPattern* p = BeginVolley(0, 0, 0, 640, 1756);
    if (b % 32 < 24) {
        p->perWay = L + 3;
    } else {
        p->behaviour = BulletBehaviour::Vanish;
        p->behaviourStart = 4;
    }
    for (int i = 0; i < n; ++i) {
        // The firing angle turns by commandB, while the position below circles at 3 units a frame
        // around (240, 300), independent of where she stands.
        p->direction = 1024 / n * i + GetEntityValue(E::commandB, slot);
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, 3 * b + 1024 / n * i, r);
        FireFrom(p, 240 + dx, 300 + dy);
    }
    // From frame 256 the firing angle turns backward at a rate that no longer depends on L.
    AddEntityValue(E::commandB, slot, b < 256 ? L + 2 : -6);
}

void RunPhase37(const KreutzerFrame& k) {
    const int b = k.stateTime;
    const int L = k.L;
    if (b < 60) return;
    const int n = L + 4;
    const int step = 1024 / n;
    if (b % 4 == 0) PlaySe(27);
    for (int i = 0; i < n; ++i) {
        int dx = 0;
        int dy = 0;
        if (b % 4 == 0) {
            // Two sets of emitters share one ellipse, this one turning 3 units a frame and the
            // other 5, so they keep overtaking each other.
            PolarToXYEllipse(&dx, &dy, step * i + 3 * b, 128, 96);
            FireBulletRing(k.x + dx, k.y + dy, -7 * b, 240, 1772, 0, L, 0);
        }
        if (b % 3 == 0) {
            PolarToXYEllipse(&dx, &dy, step * i + 5 * b, 128, 96);
            FireBulletRing(k.x + dx, k.y + dy, 9 * b, 320, 1756, 0, L + 2, 0);
        }
    }
}

// Phase 38: the growing wheel of one-frame bullets; only the Bomb form hurts her.
void RunPhase38(KreutzerFrame* k) {
    const int b = k->stateTime;
    const int L = k->L;
    const int slot = k->slot;
    if (b == 0) {
        SetEntityValue(E::commandB, slot, 0);
        PlayVoice(5);
        PlaySe(15);
        ExtendTime(2400);
        ClearFlag(slot, EnemyFlag::NoContact);
        SetEntityValue(F::radius, slot, 40);
        OrGameValue(GameField::stageFlags, StageFlag::FireAlways);
    }
    if (b == kCancelAt) CancelAllBullets(false);
    // commandB is the wheel's size. It is 1 at frame 60 and reaches 108 at frame 167.
    if (b >= 60 && GetEntityValue(E::commandB, slot) < kFullGrowth) AddEntityValue(E::commandB, slot, 1);
    const int growth = GetEntityValue(E::commandB, slot);
    if (growth > 0) {
        if (growth == 1) PlaySe(26);
        BulletPattern* p = QuietVolley(k->x, k->y, 5 * b, 0, 1660);
        p->behaviour = BulletBehaviour::VanishQuiet;
        // The bullets last one frame and the whole wheel is fired anew each time, so it seems to
        // grow and turn while its bullets have speed 0.
        p->behaviourStart = 1;
        p->ways = 32;
        p->spread = 32;
        p->offset = 12800;
        int e = (b * L) / 2;
        int s = 0;
        for (int n : {3, 6, 9, 12}) {
            // Each ring lies one more growth outward, with 3, 6, 9 and 12 clusters, and the sign
            // change of e makes neighbouring rings turn opposite ways.
            s += growth;
            for (int i = 0; i < n; ++i) {
                int dx = 0;
                int dy = 0;
                PolarToXY(&dx, &dy, e + (1024 / n) * i, s);
                FireFrom(p, k->x + dx, k->y + dy);
            }
            e = -e;
        }
        p->sprite = 1656;
        // The spread is still 32, so the centre is an arc rather than a closed ring: 18 ways at L
        // = 1 against the 32 that fill the circle.
        p->ways = 2 * L + 16;
        p->direction = -2 * b * L;
        FireFrom(p, k->x, k->y);
        if (L > 1 && growth >= kFullGrowth) {
            if (b % 4 == 0 && b % 96 < 48) {
                PlaySe(6);
                // The direction changes only once per 96 frames, so the rings of one burst follow
                // each other along the same lines.
                Ring(*k, 35 * (b / 96), 80 * L + 640, 1656, 12000, 4 * L + 4);
            }
            if (b % 29 == 0) {
                PlaySe(27);
                Ring(*k, -7 * b, 80 * L + 480, 1772, 12000, 3 * L + 4);
                Ring(*k, 9 * b, 80 * L + 400, 1772, 12000, 3 * L + 4);
            }
        }
        if (IsTimeOver() && b % 32 == 0) Ring(*k, -7 * b, 1200, 1772, 12000, 64);
    }
    if (!IsPlayerBombForm()) {
        // What was taken since the last frame is undone.
        SetEntityValue(F::hp, slot, GetEntityValue(E::paramB, slot));
        // A fresh doll makes the wheel start over. The clock is stored as 31, so the cancel at 30
        // is not repeated and the wheel begins to grow again at 60.
        if (IsPlayerAlive() && GetPlayerValue(PlayerField::age) < 10) {
            k->stateTime = kCancelAt;
            SetEntityValue(E::commandB, slot, 0);
        }
        if (GetEntityValue(F::flash, slot) > 12 && k->age % 8 == 0) {
            ShowPopup(k->x - 50, k->y + 32, PopupMessage::Protected, 30);
        }
    }
}

}  // namespace

void RunKreutzerFinale(KreutzerFrame* k) {
    const int slot = k->slot;
    if (k->state == kLastPhase) {
        RunPhase38(k);
        return;
    }
    // Valid only for states 29 to 37, which is why phase 38 returns above.
    const FinaleRow& row = kFinale[k->state - KreutzerPhase::FirstFinale];
    if (k->stateTime == 0) {
        if (row.resetWork) SetEntityValue(E::commandB, slot, 0);
        PlayVoice(row.voice);
        if (row.se > 0) PlaySe(row.se);
        if (row.stopDash) k->vx = 0;
        ExtendTime(row.extend);
    }
    // Clears what the previous phase left in the air; phase 29 is left out.
    if (k->stateTime == kCancelAt && k->state != KreutzerPhase::FirstFinale) CancelAllBullets(false);
    if (row.floor > 0) HoldHpFloor(slot, row.floor);
    if (!IsPlayerAlive()) {
        // Restarts the firing angle along with the clock; otherwise phase 36 would resume at frame
        // 60 with the rotation reached before the death.
        if (k->state == 36) SetEntityValue(E::commandB, slot, 0);
        // Phase 30 past frame 320 goes back only that far, so a late death does not replay its
        // first half. The clock is rewound before the limit test, so no phase can end while the
        // player is dead.
        k->stateTime = (k->state == 30 && k->stateTime >= 320) ? 320 : row.hold;
    }
    switch (k->state) {
    case 29: RunPhase29(*k); break;
    case 30:
        StepToward(&k->x, &k->y, 240, 160, 8);
        RunPhase30(*k);
        break;
    case 31: RunPhase31(*k); break;
    case 32: RunPhase32(*k); break;
    case 33: RunPhase33(*k); break;
    case 34: RunPhase34(*k); break;
    case 35: RunPhase35(*k); break;
    case 36: RunPhase36(k); break;
    default: RunPhase37(*k); break;
    }
    if (k->stateTime >= row.limit) k->next = k->state + 1;
}

// Also runs on the hub frame that chooses phase 29, since the caller tests the next phase and not
// the current one.
void RunKreutzerFinaleFrame(KreutzerFrame* k) {
    const int a = k->age;
    if (a % 8 == 0 && GetGameValue(GameField::scrollSpeed) > kFastestScroll) {
        AddGameValue(GameField::scrollSpeed, -1);
    }
    for (int i = -2; i <= 2; ++i) {
        const int z = static_cast<int>((4 * i + 96) * SinPiOver(a, 48));
        SpawnSpark(k->x + 24, k->y + 2 * i, 36, 40 * i + z, 3200 + 200 * i, 48, 240);
        // Subtracting the angle from 512, half a circle, mirrors the left stream on the right one.
        SpawnSpark(k->x - 24, k->y + 2 * i, 36, 512 - 40 * i - z, 3200 + 200 * i, 48, 240);
    }
    // Replaces the sprite chosen earlier in the frame, cycling through four images of 8 frames
    // each.
    k->sprite = 2168 + (a / 8) % 4;
    if (!IsPlayerAlive()) {
        const int r = static_cast<int>(16 * SinPiOver(a, 48)) + 32;
        for (int i = 0; i < 8; ++i) {
            // Eight sparks 128 apart fill the circle, and the remainder keeps g below 1024 so that
            // the test against 512 splits the ellipse into halves.
            const int g = (128 * i + 13 * a) % 1024;
            int dx = 0;
            int dy = 0;
            PolarToXYEllipse(&dx, &dy, g, 2 * r, r);
            SpawnSpark(k->x + dx, k->y + dy + 16, g < 512 ? 48 : 32, 0, 0, 40, 200);
        }
    }
    if (GetGameValue(GameField::darkness) < kFinaleDarkness) AddGameValue(GameField::darkness, 1);
    SetGameValue(GameField::nextFamiliar, -1);
}
