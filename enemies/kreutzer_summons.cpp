// KREUTZER's summon phases: each calls up one kind of familiar, moves the
// familiars around her, tells them when to fire, fires herself, and ends
// once they are gone, choosing the attack that follows.

#include <algorithm>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/shots/bullet_pattern.h"
#include "core/shots/bullets.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/boss_rules.h"
#include "enemies/kreutzer.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

// From this frame on, leftover familiars in the child slots are killed on each call, so the count
// can reach 0 and the phase can end.
constexpr int kKillFamiliarsFrom = 1200;
// LEAF is summoned on frames 16 to 44 and CLOVER on 32 to 44, so checking for a count of 0 any
// earlier would end both phases before their first familiar stands.
constexpr int kEndCheckFrom = 64;
constexpr int kTitlePicture = 1472;  // + the familiar

// What each summon phase calls up and what it picks next.
struct SummonRow {
    int voice;           // 0: played with each familiar instead
    int nextMod, nextBase;  // next paramA = gems mod nextMod + nextBase
};
constexpr SummonRow kSummons[8] = {
    {37, 3, 5}, {38, 3, 8}, {39, 3, 11}, {40, 3, 14},
    {41, 6, 5}, {0, 4, 11}, {43, 4, 7}, {44, 3, 10},
};

// Rests on the EnemyKind values following one another from Leaf in the order of the summon phases,
// so that k 7 is Peco.
int FamiliarKind(int k) { return EnemyKind::Leaf + k; }

// One familiar into child slot i, while more than one summon is left.
int SummonPart(const KreutzerFrame& k, int kind, int i) {
    // The last unit of the stock is kept back: with summonStock 3 two calls can succeed and the
    // third returns 0.
    if (GetGameValue(GameField::summonStock) <= 1) return 0;
    const int part = SpawnEnemyPart(k.x, k.y, kind, k.slot, i);
    if (part < 1) return 0;
    // The stock is charged after the spawn has succeeded, so a failed spawn costs nothing and
    // leaves the child slot empty. The familiar learns its slot number through paramB.
    SetEntityValue(E::paramB, part, i);
    DecGameValue(GameField::summonStock);
    return part;
}

void SummonParts(const KreutzerFrame& k, int kind, int count) {
    for (int i = 0; i < count; ++i) SummonPart(k, kind, i);
}

// The dash every 32nd frame of phases 26 to 28: left at J 0 and 192, right at
// 64 and 128.
void DashOnBeat(KreutzerFrame* k, int J) {
    if (k->stateTime % 32 != 0) return;
    if (J == 0 || J == 192) k->dash = -6;
    if (J == 64 || J == 128) k->dash = 6;
}

// Angles run 1024 steps to a turn, so eight evenly spaced slots lie 128 apart and four lie 256
// apart in the callers.
void Place(const KreutzerFrame& k, int part, int angle, int distance, int layerDelta) {
    PlaceEnemyPart(k.slot, part, angle, distance, layerDelta);
}

// The boss's commandB holds the ring's turn and commandC its reach. In a cycle of 384 frames the
// reach grows by 2 a frame on R 64 to 95, from 0 to 64, and shrinks again on R 0 to 31 of the next
// cycle, so the leaves circle between 48 and 112 away.
int RunLeaf(KreutzerFrame* k, int R) {
    const int slot = k->slot;
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        SetEntityValue(E::commandB, slot, 0);
        SetEntityValue(E::commandC, slot, 0);
        SetEntityValue(E::commandE, slot, 30);
        PlaySe(26);
    }
    if (b >= 16 && b <= 44 && b % 4 == 0) {
        // The clock stands while the doll is the Bomb form: one LEAF a slot.
        const int i = ((b / 4 - 4) * 7 + 1) % 8;
        // b 16, 20, 24 and on to 44 give slots 1, 0, 7, 6, 5, 4, 3, 2. The slot test is needed
        // because a standing clock brings the same b again on the next frame, and the stock would
        // be spent twice for one slot.
        if (GetEnemyPart(slot, i) < 1) SummonPart(*k, EnemyKind::Leaf, i);
    }
    // Turn and reach are added to frame by frame, so they have to be skipped while b stands: held
    // at R 70, the reach would go on growing past 64.
    if (IsPlayerBombForm()) {
        k->holdStill = true;
    } else {
        AddEntityValue(E::commandB, slot, static_cast<int>((2 * L + 8) * SinPiOver(b, 96)));
        if (R < 32 && GetEntityValue(E::commandC, slot) > 0) AddEntityValue(E::commandC, slot, -2);
        if (R > 63 && R < 96) AddEntityValue(E::commandC, slot, 2);
    }
    // L has to be tested first, since at L 1 the modulus (L - 1) * 384 is 0. At L 3 it is 768: b
    // 400 leaves 400 with R 16, so a ring is fired, while b 784 leaves 16 and stays quiet.
    if (L > 1 && b % ((L - 1) * 384) > 64 && R < 64 && b % 16 == 0) {
        PlaySe(6);
        FireBulletRing(k->x, k->y, 0, 240 * L + 320, 1660, 8000, 32, 0);
        SetEntityValue(E::commandE, slot, 30);
    }
    if (R == 64) DashTowardPlayer(k, 6);
    int count = 0;
    const int reach = GetEntityValue(E::commandC, slot);
    for (int i = 0; i < kEnemyChildSlots; ++i) {
        const int leaf = GetEnemyPart(slot, i);
        if (leaf < 1) continue;
        ++count;
        const int at = GetEntityValue(E::commandB, slot) + 128 * i + 64;
        Place(*k, leaf, at, reach + 48, -1);
        SetEntityValue(F::angle, leaf, AngleToPlayer(k->x, k->y));
        SetEntityValue(E::commandC, leaf, reach);
        SetEntityValue(E::commandB, leaf, at);
        if (R > 95 && R < 320) SetEntityValue(E::commandD, leaf, 1);
    }
    return count;
}

// For the first 192 of 256 frames she dashes and the CLOVERs take orders at a steady beat; in the
// last 64 the ring spins at 13 steps a frame instead. s 0 marks a frame on which an order goes
// out, and z is the number sent with it.
int RunClover(KreutzerFrame* k, int J) {
    const int slot = k->slot;
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        PlaySe(26);
        SetEntityValue(E::commandB, slot, 0);
    }
    if (b >= 32 && b <= 44 && b % 4 == 0) SummonPart(*k, EnemyKind::Clover, b / 4 - 8);
    int s = 0;
    int z = 0;
    if (J < 192) {
        if (b % 32 == 0) DashTowardPlayer(k, 6);
        // The beat shortens as L grows, and L must stay below 8 or Q becomes 0. At L 2 Q is 12, so
        // b 120 gives s 0 and z 10.
        const int Q = 16 - 2 * L;
        s = b % Q;
        z = b / Q;
        AddEntityValue(E::commandB, slot, static_cast<int>((2 * L + 4) * SinPiOver(b, 192)));
    } else {
        AddEntityValue(E::commandB, slot, 13);
        z = b;
        // At L 1 s stays 1 and holds back the orders during the spin; above that one goes out on
        // each frame, numbered by b itself.
        s = L == 1 ? 1 : 0;
    }
    int count = 0;
    for (int i = 0; i < kEnemyChildSlots; ++i) {
        const int clover = GetEnemyPart(slot, i);
        if (clover < 1) continue;
        ++count;
        Place(*k, clover, GetEntityValue(E::commandB, slot) + 256 * i + 128, 128, -1);
        if (s == 0 && b > 111) SetEntityValue(E::commandD, clover, z);
    }
    return count;
}

int RunRooty(KreutzerFrame* k, int R) {
    const int slot = k->slot;
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        SetEntityValue(E::commandB, slot, 0);
        SummonParts(*k, EnemyKind::Rooty, 8);
    }
    int count = 0;
    for (int i = 0; i < kEnemyChildSlots; ++i) {
        const int rooty = GetEnemyPart(slot, i);
        if (rooty < 1) continue;
        ++count;
        int X = 256 * (i % 4);
        const int Y = std::min(b, 48);
        if (i <= 4) {
            X -= 4 * b;
            SetEntityValue(F::angle, rooty, X + 768);
        } else {
            X += 8 * b;
            SetEntityValue(F::angle, rooty, X + 256);
        }
        // Both circles open from her body during the first 48 frames: at b 20 slot 0 stands 20
        // away and slot 5 stands 40, and from b 48 on they keep 48 and 96.
        Place(*k, rooty, X, Y + Y * (i / 4), 1);
        SetEntityValue(E::commandB, rooty, R < 288 ? 1 : 0);
    }
    if (R == 288) PlayVoice(35);
    if (R == 304) PlaySe(5);
    if (R >= 320) {
        PlaySe(27);
        int direction = AngleToPlayer(k->x, k->y);
        // At L 1 the rings follow the player. Above it they sweep with b and change direction each
        // cycle: at L 2 b 320 gives 213 and b 704, in the second cycle, gives -469.
        if (L > 1) direction = (b / 384) % 2 == 0 ? (b * L) / 3 : (-b * L) / 3;
        FireBulletRing(k->x, k->y, direction, 80 * L + 640 + 32 * (R - 320), 1672, 8000, 4 * L + 4, 0);
        SetEntityValue(E::commandE, slot, 20);
    }
    return count;
}

int RunAssam(KreutzerFrame* k, int J) {
    const int slot = k->slot;
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        SetEntityValue(E::commandB, slot, 0);
        SetEntityValue(E::commandC, slot, 0);
        SummonParts(*k, EnemyKind::Assam, 4);
    }
    if (b % 32 == 0) DashTowardPlayer(k, 6);
    AddEntityValue(E::commandB, slot, J < 128 ? 2 * L + 3 : -(2 * L + 2));
    int count = 0;
    for (int i = 0; i < kEnemyChildSlots; ++i) {
        const int assam = GetEnemyPart(slot, i);
        if (assam < 1) continue;
        ++count;
        Place(*k, assam, 256 * i + GetEntityValue(E::commandB, slot), 96, 1);
        SetEntityValue(E::commandB, assam, J < 192 ? GetEntityValue(E::commandC, slot) / 256 + 1 : 0);
    }
    // commandC grows while fewer than three are alive. The orders above read it as commandC / 256
    // + 1, so the survivors go from order 1 to order 2 after 256 such frames.
    if (count < 3) AddEntityValue(E::commandC, slot, 1);
    if (J % 4 == 0 && J < 192 && L > 1) {
        PlaySe(27);
        FireBulletRing(k->x, k->y, (b / 256) % 2 == 0 ? 12 * b : -12 * b, 80 * L + 480, 1784, 8000,
                       2 * L + 2, 0);
    }
    if (J == 192) PlayVoice(35);
    if (J == 208) PlaySe(5);
    if (J == 224) {
        PlaySe(6);
        const int aim = AngleToPlayer(k->x, k->y);
        for (int i = 0; i < 32; ++i) {
            FireBulletRing(k->x, k->y, aim, 80 * L + 640 + 32 * i, 1656, 8000, 4 * L + 4,
                           BulletBehaviour::Split);
        }
        SetEntityValue(E::commandE, slot, 20);
    }
    return count;
}

// Works in spans of 128 frames: on Q 0 to 95 the ring turns and the EARLs have order 0; on Q 96 to
// 127 it stands, they get an order of 1 or more, and she fires on four beats.
int RunEarl(KreutzerFrame* k, int J) {
    const int slot = k->slot;
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        SetEntityValue(E::commandB, slot, 0);
        SetEntityValue(E::commandC, slot, 0);
        SummonParts(*k, EnemyKind::Earl, 4);
    }
    const int Q = b % 128;
    if (Q < 96) AddEntityValue(E::commandB, slot, J < 128 ? 4 * L : -5 * L);
    if (Q == 0) {
        DashTowardPlayer(k, 8);
        if (L > 1) {
            for (int i = 0; i < 4; ++i) {
                PlaySe(6);
                BulletPattern* p = BeginVolley(k->x, k->y, 256 * i, 80 * L + 480, 1660);
                p->perWay = L + 8;
                p->ways = 2 * L - 1;
                p->spread = 4;
                p->offset = 8000;
                FireBulletPattern(p);
            }
        }
    }
    int count = 0;
    for (int i = 0; i < kEnemyChildSlots; ++i) {
        const int earl = GetEnemyPart(slot, i);
        if (earl < 1) continue;
        ++count;
        const int g = 512 * (i % 2) + GetEntityValue(E::commandB, slot) + 256 * (i / 2);
        Place(*k, earl, g, 64 + 64 * (i / 2), 1);
        SetEntityValue(E::commandA, earl, g);
        SetEntityValue(E::commandB, earl, Q < 96 ? 0 : GetEntityValue(E::commandC, slot) / 256 + 1);
    }
    if (Q > 95 && b % 8 == 0) {
        PlaySe(6);
        for (int i = 0; i < L + 4; ++i) {
            FireBulletRing(k->x, k->y, 24 * (b / 8), 64 * i + 200 * L + 640, 1672, 8000, 4 * L + 4, 0);
        }
        SetEntityValue(E::commandE, slot, 30);
    }
    if (count < 3) AddEntityValue(E::commandC, slot, 1);
    return count;
}

// DIMBULA are spawned as enemies of their own instead of parts in child slots, so they are counted
// through the actor list, and commandB keeps how many were summoned. Until that reaches 2 * L + 4
// one more is tried every 32 frames; after that the same beat fires a volley.
int RunDimbula(KreutzerFrame* k, int J) {
    const int slot = k->slot;
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) SetEntityValue(E::commandB, slot, 0);
    if (b % 32 == 0) {
        // Must come before the spawn, which reads k->dash to choose the velocity.
        DashOnBeat(k, J);
        const int wanted = 2 * L + 4;
        if (GetEntityValue(E::commandB, slot) < wanted) {
            if (GetGameValue(GameField::summonStock) > 1) {
                PlayVoice(42);
                const int d = SpawnEnemy(k->x, k->y, EnemyKind::Dimbula);
                if (d > 0) {
                    SetEntityValue(E::layer, d, 36);
                    SetEntityValue(F::velX, d, k->dash != 0 ? -L : RandomSign() * L);
                    AddEntityValue(E::commandB, slot, 1);
                    DecGameValue(GameField::summonStock);
                }
            }
        } else {
            PlaySe(27);
            const int ways = 4 * L + 4;
            const bool plus = (b / 32) % 2 == 0;
            BulletPattern* p =
                BeginVolley(k->x, k->y, plus ? 7 * (b % 32) : 7 * ((-b) % 32), 80 * L + 800, 1672);
            p->offset = 8000;
            p->perWay = L + 4;
            p->ways = ways;
            p->spread = 1024 / ways;
            p->behaviourStart = 0;
            p->behaviourEnd = 16;
            p->param = 64;
            p->behaviour = plus ? BulletBehaviour::TurnPlus : BulletBehaviour::TurnMinus;
            FireBulletPattern(p);
        }
    }
    int count = 0;
    const int listed = BuildActorList(false);
    for (int i = 0; i < listed; ++i) {
        if (IsEnemyOfKind(ActorList[i], EnemyKind::Dimbula)) ++count;
    }
    return count;
}

int RunSikkim(KreutzerFrame* k, int J) {
    const int slot = k->slot;
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        SetEntityValue(E::commandB, slot, 0);
        SummonParts(*k, EnemyKind::Sikkim, 2);
    }
    DashOnBeat(k, J);
    if (b % 4 == 0 && k->vx == 0) {
        PlaySe(27);
        BulletPattern* p = BeginVolley(k->x, k->y, 768, 2400, 1672);
        p->offset = 16000;
        p->ways = 24 + (b / 4) % 2;
        p->spread = 2 * L + 24;
        FireBulletPattern(p);
    }
    // commandC is the count stored at the end of the previous call. While both live the pair
    // swings; otherwise it is spun at a steady 13, then -9, steps a frame.
    if (GetEntityValue(E::commandC, slot) > 1) {
        AddEntityValue(E::commandB, slot, static_cast<int>(4 * SinPiOver(b, 240)));
    } else {
        AddEntityValue(E::commandB, slot, J > 127 ? -9 : 13);
    }
    int alive[2] = {GetEnemyPart(slot, 0), GetEnemyPart(slot, 1)};
    const bool both = alive[0] > 0 && alive[1] > 0;
    int count = 0;
    for (int i = 0; i < 2; ++i) {
        const int sikkim = alive[i];
        if (sikkim < 1) continue;
        ++count;
        Place(*k, sikkim, 512 * i + GetEntityValue(E::commandB, slot), 64, -1);
        // The side orders: each of the pair takes two, one left alone all four.
        struct Order {
            int J, field;
        };
        static constexpr Order kOrders[2][2] = {{{32, E::commandB}, {96, E::commandC}},
                                                {{160, E::commandB}, {224, E::commandC}}};
        for (int owner = 0; owner < 2; ++owner) {
            // With both alive slot 0 takes J 32 and 96 and slot 1 takes J 160 and 224. When one is
            // gone this skip no longer applies, and the other gets the orders of both rows.
            if (both && owner != i) continue;
            for (const Order& o : kOrders[owner]) {
                if (J != o.J) continue;
                SetEntityValue(o.field, sikkim, 8);
                PlaySe(6);
            }
        }
    }
    SetEntityValue(E::commandC, slot, count);
    return count;
}

// Slots 0 to 3 stay 32 away and turn with commandB; slots 4 to 7 turn the other way at twice the
// reach plus 32. Once opened, the reach moves between 48 and 120, which puts the outer four
// between 128 and 272 away.
int RunPeco(KreutzerFrame* k, int J) {
    const int slot = k->slot;
    const int b = k->stateTime;
    const int L = k->L;
    if (b == 0) {
        SetEntityValue(E::commandB, slot, 0);
        SetEntityValue(E::commandC, slot, 0);
        SummonParts(*k, EnemyKind::Peco, 8);
        k->vy = 4;
    }
    DashOnBeat(k, J);
    int count = 0;
    for (int j = 0; j < kEnemyChildSlots; ++j) {
        const int peco = GetEnemyPart(slot, j);
        if (peco < 1) continue;
        ++count;
        int g = 256 * j + GetEntityValue(E::commandB, slot);
        if (j > 3) g = -g;
        Place(*k, peco, g, GetEntityValue(E::commandC, slot) * 2 * (j / 4) + 32, -1);
        // commandD holds the count of the previous call, so fewer PECO means a higher order: at L
        // 1 eight alive give 2 and a single one gives 9.
        SetEntityValue(E::commandB, peco, L + 9 - GetEntityValue(E::commandD, slot));
    }
    AddEntityValue(E::commandB, slot, static_cast<int>(6 * SinPiOver(b, 320)));
    const int reach = GetEntityValue(E::commandC, slot);
    if (J < 160) {
        SetEntityValue(E::commandC, slot, std::min(reach + 1, 120));
    } else {
        SetEntityValue(E::commandC, slot, std::max(reach - 1, 48));
    }
    SetEntityValue(E::commandD, slot, count);
    if (L > 1 && k->age % 9 == 0 && count < 7) {
        PlaySe(27);
        FireBulletRing(k->x, k->y, 37 * b, 80 * L + 480, 1772, 8000, 16 - 2 * count, 0);
    }
    return count;
}

}  // namespace

// k->state must lie within the eight phases from FirstSummon on, since it indexes the table
// unchecked, and the rows must keep the order of the switch. Each handler returns how many
// familiars are alive; after the opening frames, a return of 0 is what ends the phase.
void RunKreutzerSummon(KreutzerFrame* k) {
    const int slot = k->slot;
    const int familiar = k->state - KreutzerPhase::FirstSummon;
    const SummonRow& row = kSummons[familiar];
    const int b = k->stateTime;
    const int R = b % 384;
    const int J = b % 256;
    if (b == 0) {
        AddEntityValue(E::paramC, slot, 1);
        if (row.voice > 0) PlayVoice(row.voice);
        SpawnFadeEffect(240, 300, 32, 100, 0, 0, kTitlePicture + familiar, 16, 10);
    }
    if (b >= kKillFamiliarsFrom) {
        for (int i = 0; i < kEnemyChildSlots; ++i) KillEnemyPartOfKind(slot, i, FamiliarKind(familiar));
    }
    int count = 0;
    switch (familiar) {
    case 0: count = RunLeaf(k, R); break;
    case 1: count = RunClover(k, J); break;
    case 2: count = RunRooty(k, R); break;
    case 3: count = RunAssam(k, J); break;
    case 4: count = RunEarl(k, J); break;
    case 5: count = RunDimbula(k, J); break;
    case 6: count = RunSikkim(k, J); break;
    default: count = RunPeco(k, J); break;
    }
    if (b >= kEndCheckFrom && count == 0) {
        // Row 4 with 8 gems gives 8 % 6 + 5 = 7.
        SetEntityValue(E::paramA, slot, k->gems % row.nextMod + row.nextBase);
        k->next = KreutzerPhase::Hub;
    }
}
