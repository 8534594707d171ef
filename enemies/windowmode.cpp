// WINDOWMODE, the first boss of the last area: three ring attacks, then the
// shell game of its three copies, then flames alone; and ROSA, what it turns
// into, who flies straight lines at the player and may be the last boss.

#include <algorithm>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/doll_price.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/shots/bullets.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/boss_rules.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

namespace F = EntityField;
namespace E = EnemyField;

namespace WindowState {
// The order of these numbers matters: UpdateWindowmode compares the next state with Split and
// Alone to see which health thresholds are already passed, and paramA holds the attacks 2 to 4 as
// plain numbers.
constexpr int Entry = 0;
constexpr int Wait = 1;
constexpr int TwistingRings = 2;
constexpr int Streams = 3;
constexpr int ClosingCircle = 4;
constexpr int Split = 5;
constexpr int Cover = 6;
constexpr int Shuffle = 7;
constexpr int Guess = 8;
constexpr int Found = 9;
constexpr int Regroup = 10;
constexpr int Alone = 11;
constexpr int Flames = 12;
}  // namespace WindowState

// RunSplit shrinks the body by 1 a frame down to this scale; RunAlone grows it back to 100.
constexpr int kSplitScale = 85;
constexpr int kOffPlaneLayer = 24;
constexpr int kFoundPenalty = 8000;
// Health bounds of the shell game: it starts below 80000 and ends below 40000, so five right
// guesses at 8000 each cover the span even without other damage.
constexpr int kSplitBelow = 80000;
constexpr int kAloneBelow = 40000;
constexpr int kRosaBelow = 2000;
constexpr int kLastBossPurchases = 112;
constexpr int kRosaPlate = 117;

// One frame's working copy of a WINDOWMODE (the real one or a copy).
struct Window : RoutineFrame {
    bool restart;      // a shuffle pass begins again at stateTime 0
    // Loaded from the entity's angle and written back after the state routine, so routines change
    // only this copy. A full turn is 1024 and the opposite direction is +512.
    int facing;
    // 1 to 4, since RunClosingCircle indexes a table of four by difficulty. Several intervals and
    // divisors below rely on that range to stay above zero.
    int L;             // difficulty + 1
    // True while the slot carries the BossBar flag, which SplitIntoCopies strips from the decoys.
    bool real;
};

void Offset(int x, int y, int angle, int r, int* ox, int* oy) {
    int dx = 0;
    int dy = 0;
    PolarToXY(&dx, &dy, angle, r);
    *ox = x + dx;
    *oy = y + dy;
}

// The two muzzles lie 32 pixels out, mirrored about the facing: g = 0 gives +176 and g = 1 gives
// +848, which is -176 on a 1024 circle.
void Muzzle(const Window& w, int g, int* mx, int* my) {
    Offset(w.x, w.y, w.facing + 176 + 672 * g, 32, mx, my);
}

int Layer(int slot) { return GetEntityValue(E::layer, slot); }

// Climbs one layer a call and leaves a slot alone that is already at or above upTo, so callers can
// run it every frame.
void RaiseLayer(int slot, int upTo) {
    if (Layer(slot) < upTo) AddEntityValue(E::layer, slot, 1);
}

void CountDown(int n, int slot) {
    if (GetEntityValue(n, slot) > 0) AddEntityValue(n, slot, -1);
}

// A FLAMMENDESFEUER from the point r pixels off (x, y) at `at`, flying along
// `heading` at `speed`, one layer above its maker.
void SpawnFlame(int x, int y, int at, int r, int heading, int speed, int layer) {
    int fx = 0;
    int fy = 0;
    Offset(x, y, at, r, &fx, &fy);
    int vx = 0;
    int vy = 0;
    PolarToXY(&vx, &vy, heading, speed);
    const int flame = SpawnEnemyEx(fx, fy, EnemyKind::Flammendesfeuer, vx, vy, layer + 1, 6000, 48);
    // A result below 1 is taken as no flame made; writing the fields below would then hit a wrong
    // slot.
    if (flame < 1) return;
    AddEntityValue(E::commandE, flame, 1);
    SetEntityValue(F::scale, flame, 240);
}

void RunEntry(Window* w) {
    if (w->stateTime == 0) PlaySe(3);
    DecayToZero(&w->vx, &w->vy, w->stateTime, 4);
    RaiseLayer(w->slot, 40);
    if (w->stateTime >= 64) {
        // The first attack is drawn from all three, states 2 to 4. Later draws leave out the
        // attack that has just ended.
        SetEntityValue(E::paramA, w->slot, 2 + GetRandom(2));
        w->next = WindowState::Wait;
    }
}

// Holds until both counters are zero, then enters the state left in paramA. RunTwistingRings
// leaves commandA at 32, which makes a pause of 32 frames; with both counters at zero the next
// attack starts at once.
void RunWait(Window* w) {
    if (GetEntityValue(E::commandA, w->slot) <= 0 && GetEntityValue(E::commandB, w->slot) <= 0) {
        w->next = GetEntityValue(E::paramA, w->slot);
        return;
    }
    CountDown(E::commandA, w->slot);
    CountDown(E::commandB, w->slot);
}

void RunTwistingRings(Window* w) {
    const int b = w->stateTime;
    const int L = w->L;
    if (b == 0) PlaySe(17);
    // Charges the pause that RunWait counts off after the attack.
    if (b < 32) AddEntityValue(E::commandA, w->slot, 1);
    int ox = 0;
    int oy = 0;
    Offset(w->x, w->y, w->facing, 80, &ox, &oy);
    if (b == 32) {
        PlaySe(15);
        // The aim is taken once, 28 frames before the first ring, and only turned from then on.
        SetEntityValue(E::commandE, w->slot, AngleToPlayer(ox, oy));
    }
    // Five bursts of 12 frames, each firing in its first L + 3 frames: 4 rings a burst at L = 1, 7
    // at L = 4. Bursts alternate between the angle and its mirror image, and as the angle grows by
    // L a ring, they twist in opposite directions.
    if (b >= 60 && b < 120 && b % 12 < L + 3) {
        const int v = (b / 12) % 2;
        const int aim = GetEntityValue(E::commandE, w->slot);
        FireBulletRing(ox, oy, v == 0 ? aim : -aim, 200 * L + 1000, 1536 + 4 * v, 4000, 16, 0);
        PlaySe(13);
        AddEntityValue(E::commandE, w->slot, L);
    }
    if (b >= 150) {
        // State 3 or 4, so this attack never follows itself.
        SetEntityValue(E::paramA, w->slot, 3 + GetRandom(1));
        w->next = WindowState::Wait;
    }
}

void RunStreams(Window* w) {
    const int b = w->stateTime;
    const int L = w->L;
    const int slot = w->slot;
    if (b == 0) {
        PlaySe(15);
        // commandE is both the gap to the next aimed volley and, by its parity, the muzzle that
        // fires it. Losing 1 a volley makes the muzzles alternate and the pace quicken. At L = 1
        // the gaps run 28, 27, 26, so volleys come at frames 32, 60, 87 and 113.
        SetEntityValue(E::commandE, slot, 30 - 2 * L);
        SetEntityValue(E::commandD, slot, 0);
    }
    // Counted once a frame, outside the muzzle loop; inside it the gaps would run out twice as
    // fast.
    CountDown(E::commandD, slot);
    for (int g = 0; g < 2; ++g) {
        int mx = 0;
        int my = 0;
        Muzzle(*w, g, &mx, &my);
        if (b == 0) SpawnSparkRing(mx, my, 56, 32, 600, 600, 40, 80);
        // The sparks at frame 0 mark the muzzles 32 frames ahead of the first shot, and the last
        // 32 frames are quiet.
        if (b < 32 || b >= 224) continue;
        if (GetEntityValue(E::commandD, slot) < 1 && GetEntityValue(E::commandE, slot) % 2 == g) {
            PlaySe(6);
            BulletPattern* p = BeginVolley(mx, my, AngleToPlayer(mx, my), 200 * L + 1200, 1624);
            p->perWay = L + 3;
            p->ways = 2 * L - 1;
            p->spread = 24;
            FireBulletPattern(p);
            SetEntityValue(E::commandD, slot, GetEntityValue(E::commandE, slot));
            AddEntityValue(E::commandE, slot, -1);
        }
        // Side streams leave at right angles to the facing and swing by up to 8 * L + 48, 56 at L
        // = 1 and 80 at L = 4. The sign of s is flipped for the second side to keep the two
        // symmetrical.
        if (b % 2 == 0) {
            const int side = w->facing + 256 + 512 * g;
            const int s = static_cast<int>((8 * L + 48) * SinPiOver(b, 24));
            int sx = 0;
            int sy = 0;
            Offset(w->x, w->y, side, 80, &sx, &sy);
            BulletPattern* p = BeginVolley(sx, sy, g == 0 ? side + s : side - s, 2400, 1616);
            p->ways = L + 3;
            p->spread = 64;
            p->offset = 3200;
            FireBulletPattern(p);
        }
    }
    if (b >= 256) {
        // State 2 or 4, again leaving out the attack just done.
        SetEntityValue(E::paramA, slot, 2 + 2 * GetRandom(1));
        w->next = WindowState::Wait;
    }
}

void RunClosingCircle(Window* w) {
    const int b = w->stateTime;
    const int L = w->L;
    const int slot = w->slot;
    // Without a living player the attack is dropped, even midway, for state 2 or 3.
    if (!IsPlayerAlive()) {
        SetEntityValue(E::paramA, slot, 2 + GetRandom(1));
        w->next = WindowState::Wait;
        return;
    }
    if (b == 0) {
        PlaySe(15);
        SetEntityValue(E::commandD, slot, 0);
        // The circle keeps the height the player had at the start, so moving away later does not
        // drag it along.
        SetEntityValue(E::commandE, slot, GetPlayerValue(PlayerField::posY));
    }
    const int every = L == 4 ? 1 : 2;
    if (b % every == 0 && b < 360) {
        // The radius holds at 240 until frame 180, then loses 4 a frame and reaches 0 at frame
        // 240. After that it is negative, which puts the start points on the far side of the
        // centre.
        const int r = std::min(960 - 4 * b, 240);
        const int cy = GetEntityValue(E::commandE, slot);
        FireBulletRing(240, cy, GetEntityValue(E::commandD, slot), 80 * L + 480, cy % 32 >= 16 ? 1588 : 1584,
                       r * 256, 8, 0);
        PlaySe(r == 240 ? 13 : 27);
        // Indexed by difficulty. The top one turns no faster than the second, but fires every
        // frame instead of every other one.
        static constexpr int kTurn[4] = {8, 7, 9, 7};
        AddEntityValue(E::commandD, slot, kTurn[w->difficulty]);
    }
    if (b >= 400) {
        SetEntityValue(E::paramA, slot, 2 + GetRandom(1));
        w->next = WindowState::Wait;
    }
}

// An explosion at a random point 80 to 160 pixels from the body.
void RandomExplosion(const Window& w) {
    const int r = GetRandom(80) + 80;
    int ex = 0;
    int ey = 0;
    Offset(w.x, w.y, GetRandom(1023), r, &ex, &ey);
    SpawnExplosion(ex, ey);
}

// The real one splits into itself and two decoys, in column order.
void SplitIntoCopies(Window* w) {
    const int slot = w->slot;
    // Copies take columns 0 and 2; the real one enters itself as column 1 below. A copy that could
    // not be made is passed over and its column stays without one.
    for (int k : {0, 2}) {
        const int copy = SpawnEnemyPart(w->x, w->y, EnemyKind::Windowmode, slot, k);
        if (copy < 1) continue;
        SetEntityValue(E::paramB, copy, k);
        // Marks a decoy: UpdateWindowmode lets only a window with paramC below 1 go on to Alone.
        SetEntityValue(E::paramC, copy, 1);
        SetEntityValue(E::state, copy, WindowState::Cover);
        SetEntityValue(E::layer, copy, Layer(slot) - 1);
        // Without BossBar the copy counts as not real, so it neither picks swaps, judges guesses
        // nor turns into ROSA.
        SetEntityValue(E::flags, copy, GetEntityValue(E::flags, slot) & ~EnemyFlag::BossBar);
        SetEntityValue(F::hp, copy, GetEntityValue(F::hp, slot));
        SetEntityValue(F::angle, copy, w->facing);
    }
    PlaySe(3);
    SetEntityValue(E::parent, slot, slot);
    // From here child + k names the window standing in column k, the real one included. PickSwap
    // and JudgeGuess rely on this.
    SetEntityValue(E::child + 1, slot, slot);
    SetEntityValue(E::childType + 1, slot, 0);
    SetEntityValue(E::paramB, slot, 1);
    SetEntityValue(E::paramC, slot, 0);
    // Earlier attacks leave angles or gaps in commandE; RunShuffle counts its passes there and
    // needs to start from 0.
    SetEntityValue(E::commandE, slot, 0);
    w->next = WindowState::Cover;
}

// Serves both Split, with 32 frames of shaking and explosions, and Regroup, which skips them.
// Either way new copies appear at frame 64.
void RunSplit(Window* w, bool jitter) {
    const int slot = w->slot;
    if (w->stateTime == 0) SetEntityValue(E::layer, slot, kOffPlaneLayer);
    if (GetEntityValue(F::scale, slot) > kSplitScale) AddEntityValue(F::scale, slot, -1);
    if (jitter && w->stateTime < 32) {
        w->facing += RandomSpread(8);
        RandomExplosion(*w);
    } else {
        w->facing = TurnAwayFrom(w->facing, 768, 16);
    }
    if (w->stateTime >= 64) SplitIntoCopies(w);
}

void RunCover(Window* w) {
    const int b = w->stateTime;
    const int slot = w->slot;
    // Columns 0, 1 and 2 stand at x = 80, 240 and 400.
    StepToward(&w->x, &w->y, 160 * GetEntityValue(E::paramB, slot) + 80, 200, 8);
    if (b == 0) {
        SetEntityValue(E::commandD, slot, 0);
        PlaySe(17);
    }
    // Only the real one spawns this, or it would appear once for each window.
    if (b == 32 && w->real) SpawnFadeEffect(w->x, w->y - 96, 56, 100, 0, 0, 91, 30, 0);
    if (b < 64) {
        // A split can cut RunTwistingRings short with up to 32 left in commandA; these 64 frames
        // use it up.
        CountDown(E::commandA, slot);
        // Rises to 96 in 24 frames, holds until frame 64, then falls by 4 a frame, so the shuffle
        // is chosen at frame 87.
        SetEntityValue(E::commandB, slot, std::min(GetEntityValue(E::commandB, slot) + 4, 96));
        RaiseLayer(slot, kOffPlaneLayer);
    } else {
        if (GetEntityValue(E::commandB, slot) > 0) AddEntityValue(E::commandB, slot, -4);
        if (GetEntityValue(E::commandB, slot) <= 0) w->next = WindowState::Shuffle;
    }
}

// The real one picks the two columns that change places this pass.
void PickSwap(const Window& w) {
    struct Swap {
        int first, second, move;
    };
    // Two columns and the distance between them. For {0, 2, 2} the window in column 0 gets a move
    // of +2, the one in column 2 gets -2, and the third keeps still.
    static constexpr Swap kSwaps[3] = {{0, 1, 1}, {1, 2, 1}, {0, 2, 2}};
    const Swap& s = kSwaps[GetRandom(2)];
    const int slot = w.slot;
    const int first = GetEntityValue(E::child + s.first, slot);
    const int second = GetEntityValue(E::child + s.second, slot);
    SetEntityValue(E::commandD, first, s.move);
    SetEntityValue(E::commandD, second, -s.move);
    // The lists are exchanged at once, before the windows have moved, so child + k already names
    // the window that will end the pass in column k.
    SetEntityValue(E::child + s.first, slot, second);
    SetEntityValue(E::child + s.second, slot, first);
    const int firstType = GetEntityValue(E::childType + s.first, slot);
    SetEntityValue(E::childType + s.first, slot, GetEntityValue(E::childType + s.second, slot));
    SetEntityValue(E::childType + s.second, slot, firstType);
}

void FireShuffleRings(const Window& w) {
    PlaySe(13);
    const int ways = 2 * w.L + 2;
    BulletPattern* p = BeginVolley(w.x, w.y, 0, 120 * w.L + 800, 1592);
    p->ways = ways;
    // Spreads the ways over the full circle: 4 ways 256 apart at L = 1, 10 ways 102 apart at L =
    // 4.
    p->spread = 1024 / ways;
    for (int g = 0; g < 2; ++g) {
        int mx = 0;
        int my = 0;
        Muzzle(w, g, &mx, &my);
        FireFrom(p, mx, my);
    }
}

void RunShuffle(Window* w) {
    const int b = w->stateTime;
    const int L = w->L;
    const int slot = w->slot;
    // V is the number of sliding frames and G the pixels per frame for one column. At L = 4 that
    // is 10 frames of 16 pixels, 160 in all, from frame 8 to 17.
    const int V = 40 / L;
    const int G = 160 / V;
    // Must come before commandD is read below, or the real one would miss the first step of its
    // own move.
    if (w->real && b == 0) PickSwap(*w);
    const int move = GetEntityValue(E::commandD, slot);
    // The sign of move sends the two swapping windows opposite ways vertically, so they pass each
    // other apart. The block after it undoes the same four steps; the two must stay equal in
    // length or height and layer would drift with each pass.
    if (b < 4) {
        w->y += 8 * move;
        AddEntityValue(E::layer, slot, 1);
    }
    if (b > V + 7 && b < V + 12) {
        w->y -= 8 * move;
        AddEntityValue(E::layer, slot, -1);
    }
    if (b > 7 && b < V + 8) w->x += G * move;
    if (b == 16) PlaySe(21);
    // A pass ends at frame V + 16, at most 56, before this interval comes round again, so rings
    // leave only at the start of a pass.
    if (b % (64 - 4 * L) == 0) FireShuffleRings(*w);
    if (b > V + 15) {
        SetEntityValue(E::commandD, slot, 0);
        // The count is tested before it is raised, which gives L + 5 passes: 6 at L = 1, 9 at L =
        // 4.
        if (GetEntityValue(E::commandE, slot) < L + 4) {
            AddEntityValue(E::commandE, slot, 1);
            w->restart = true;
        } else {
            w->next = WindowState::Guess;
        }
    }
}

// Also guards against a child slot that is empty or now holds another kind of enemy.
bool IsLiveWindow(int s) { return IsEnemyOfKind(s, EnemyKind::Windowmode); }

// The real one's judgement of the guess, every frame of state 8.
void JudgeGuess(Window* w) {
    const int slot = w->slot;
    bool judged = false;
    bool miss = false;
    for (int k = 0; k < 3; ++k) {
        const int c = GetEntityValue(E::child + k, slot);
        // A running hit flash is what counts as the player's choice.
        if (!IsLiveWindow(c) || GetEntityValue(F::flash, c) <= 0) continue;
        judged = true;
        if (c == slot) {
            AddEntityValue(F::hp, slot, -kFoundPenalty);
            PlaySe(4);
            w->next = WindowState::Found;
        } else {
            miss = true;
        }
    }
    // Ten times 30 frames without a choice count as a miss. A miss also overrides a right guess
    // made in the same frame, though the health is already taken.
    if (w->stateTime >= 300) miss = true;
    if (miss) {
        judged = true;
        PlaySe(20);
        w->next = WindowState::Regroup;
    }
    if (!judged) return;
    for (int k = 0; k < 3; ++k) {
        const int c = GetEntityValue(E::child + k, slot);
        // Skips the real one; on a miss each decoy bursts into 300 scattered bullets before it
        // goes, on a right guess it just goes.
        if (!IsLiveWindow(c) || HasFlag(c, EnemyFlag::BossBar)) continue;
        if (w->next != WindowState::Found) {
            BulletPattern* p =
                BeginVolley(GetEntityValue(F::posX, c), GetEntityValue(F::posY, c), 0, 480, 1556);
            p->randomCount = 300;
            p->spread = 1023;
            FireBulletPattern(p);
        }
        ForceKillEnemy(c);
    }
}

void RunGuess(Window* w) {
    const int b = w->stateTime;
    const int L = w->L;
    if (b == 0) SetEntityValue(E::commandE, w->slot, 0);
    RaiseLayer(w->slot, 40);
    if (b % (32 - 4 * L) == 0) {
        PlaySe(13);
        int ox = 0;
        int oy = 0;
        Offset(w->x, w->y, w->facing + 512, 88, &ox, &oy);
        FireBulletRing(ox, oy, AngleToPlayer(ox, oy), 120 * L + 640, 1720, 0, 15, 0);
    }
    if (w->real) JudgeGuess(w);
}

void RunFound(Window* w) {
    const int b = w->stateTime;
    const int L = w->L;
    if (!w->real) return;
    // Fires every third frame within the first 6 * L + 12 of each 30. That leaves a gap of 12
    // frames at L = 1 and none from L = 3 up.
    if (b >= 32 && b < 239 && b % 3 == 0 && b % 30 < 6 * L + 12) {
        PlaySe(13);
        for (int g = 0; g < 2; ++g) {
            int mx = 0;
            int my = 0;
            Muzzle(*w, g, &mx, &my);
            FireBulletRing(mx, my, g == 0 ? b * L : -(b * L), 80 * L + 320, 1712 + 4 * g, 3200,
                           4 * L + 4, BulletBehaviour::Accelerate);
        }
    }
    // Regroup leads through RunSplit to new copies, so the shell game repeats until health falls
    // below kAloneBelow.
    if (b >= 300) w->next = WindowState::Regroup;
}

void RunAlone(Window* w) {
    const int b = w->stateTime;
    const int slot = w->slot;
    if (b == 0) PlaySe(17);
    StepToward(&w->x, &w->y, 240, 160, 8);
    if (GetEntityValue(F::scale, slot) < 100) AddEntityValue(F::scale, slot, 1);
    if (b < 32) {
        w->facing += RandomSpread(8);
        RandomExplosion(*w);
        SetEntityValue(E::layer, slot, kOffPlaneLayer);
    } else {
        w->facing = TurnAwayFrom(w->facing, 768, 16);
        RaiseLayer(slot, kPlayPlaneLayer);
    }
    // Waits for the climb as well as the time, so the flames start on the play plane.
    if (b >= 64 && Layer(slot) >= kPlayPlaneLayer) w->next = WindowState::Flames;
}

void RunFlames(Window* w) {
    const int b = w->stateTime;
    const int L = w->L;
    // One value does two jobs: it turns the facing here and, as velocity, drifts the body sideways
    // when UpdateWindowmode stores the motion.
    w->vx = std::clamp(static_cast<int>((L + 3) * CosPiOver(b, 80)), -5, 5);
    w->facing = std::clamp(w->facing + w->vx, 128, 384);
    if (b % (56 - 8 * L) == 0) {
        PlaySe(18);
        SpawnFlame(w->x, w->y, w->facing + 512, 40, w->facing, 120 * L + 800, Layer(w->slot));
    }
    if (b % 24 == 0) {
        // Four steps of 32, two to one side and two to the other. The eight rings of a step lie 4
        // apart, so the next step on the same side begins where the last one ended.
        const int k = (b / 24) % 4;
        PlaySe(6);
        for (int g = 0; g < 8; ++g) {
            const int direction = 32 * k + 4 * g;
            FireBulletRing(w->x, w->y, k < 2 ? -direction : direction, 40 * L + 320, 1536 + 4 * k,
                           6400, 8, 0);
        }
    }
}

}  // namespace

void UpdateWindowmode(int slot) {
    Window w{};
    OpenRoutine(slot, &w);
    w.L = w.difficulty + 1;
    w.facing = GetEntityValue(F::angle, slot);
    w.real = HasFlag(slot, EnemyFlag::BossBar);

    switch (w.state) {
    case WindowState::Entry: RunEntry(&w); break;
    case WindowState::Wait: RunWait(&w); break;
    case WindowState::TwistingRings: RunTwistingRings(&w); break;
    case WindowState::Streams: RunStreams(&w); break;
    case WindowState::ClosingCircle: RunClosingCircle(&w); break;
    case WindowState::Split: RunSplit(&w, true); break;
    case WindowState::Cover: RunCover(&w); break;
    case WindowState::Shuffle: RunShuffle(&w); break;
    case WindowState::Guess: RunGuess(&w); break;
    case WindowState::Found: RunFound(&w); break;
    case WindowState::Regroup: RunSplit(&w, false); break;
    case WindowState::Alone: RunAlone(&w); break;
    case WindowState::Flames: RunFlames(&w); break;
    default: break;
    }
    // Stored after the state routine, which may have turned the facing.
    SetEntityValue(F::angle, slot, w.facing);

    const int hp = GetEntityValue(F::hp, slot);
    // Tests the state about to be entered, so a threshold overrides whatever the routine chose
    // and, once passed, does not trigger again. A drop past both thresholds in one frame runs both
    // blocks: Alone wins and the time is extended twice.
    if (w.next < WindowState::Split && hp < kSplitBelow) {
        w.next = WindowState::Split;
        PlaySe(11);
        ExtendTime(600);
    }
    if (w.next < WindowState::Alone && GetEntityValue(E::paramC, slot) < 1 && hp < kAloneBelow) {
        w.next = WindowState::Alone;
        PlaySe(11);
        ExtendTime(600);
    }
    if (hp < kRosaBelow && w.real) {
        const int rosa = SpawnEnemy(w.x, w.y, EnemyKind::Rosa);
        if (rosa > 0) SetEntityValue(E::layer, rosa, Layer(slot));
        // Health goes to zero whether or not ROSA could be made; only her layer depends on a valid
        // slot.
        SetEntityValue(F::hp, slot, 0);
    }
    if (IsTimeOver() && w.age % 8 == 0) {
        FireBulletRing(w.x, w.y, AngleToPlayer(w.x, w.y), 120 * w.L + 800, 1724, 8000, 9, 0);
    }
    ApplyOvertimeDrain(slot);

    // Restarting a shuffle leaves the state unchanged, so the clock is reset by hand. If a
    // threshold has changed the next state meanwhile, the restart is dropped and the normal change
    // is stored.
    if (w.restart && w.next == w.state) {
        SetEntityValue(E::stateTime, slot, 0);
        SetEntityValue(E::state, slot, w.next);
    } else {
        StorePhase(slot, w.state, w.stateTime, w.next);
    }
    SetMotion(w.x + w.vx, w.y + w.vy, w.vx, w.vy, slot);
}

void UpdateRosa(int slot) {
    const int a = TakeAge(slot);
    const int L = GetDifficulty() + 1;
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (a == 0) {
        // Position is kept in 1/256 pixel, the unit of the velocity, so slow or slanted flight
        // loses no fractions to rounding.
        SetEntityValue(F::subX, slot, x * 256);
        SetEntityValue(F::subY, slot, y * 256);
        const int mode = GetGameValue(GameField::gameFlags);
        // With either of these flags the difficulty decides whether she ends the area; otherwise
        // it is a doll purchase total below 112.
        const bool lastBoss = (mode & (GameFlag::SoloVoyage | GameFlag::Destiny13)) != 0
                                  ? GetDifficulty() == Difficulty::Euridice
                                  : SumDollPurchases() < kLastBossPurchases;
        if (lastBoss) SetFlag(slot, EnemyFlag::AreaBoss);
        SetGameValue(GameField::bossPlate, kRosaPlate);
    }
    const int counter = GetEntityValue(E::counter, slot);

    // Counts only while still flying outwards. Once she is turned back she may be outside for some
    // frames without being aimed anew in each.
    const bool leaving = (x < 0 && vx < 0) || (y < 0 && vy < 0) || (x > 480 && vx > 0) ||
                         (y > 600 && vy > 0);
    if (a == 120 || leaving) {
        // With no living player she heads for (240, 300), the middle of the bounds tested above.
        const int heading = IsPlayerAlive() ? AngleToPlayer(x, y) : AngleBetween(x, y, 240, 300);
        SetEntityValue(E::paramA, slot, heading);
        // Speed in 1/256 pixel: 640, or 2.5 pixels a frame, at L = 1 and counter 0; each step of
        // the counter adds an eighth of a pixel.
        PolarToXY(&vx, &vy, heading, 32 * (counter + 4 * L) + 512);
        if (L > 2 || counter > 8) FireBulletRing(x, y, heading, 800, 1724, 6400, 16, 0);
        SetEntityValue(E::paramB, slot, GetRandom(1));
        if (HasFlag(slot, EnemyFlag::Shield)) {
            ShatterShield(slot);
            SetEntityValue(E::aura, slot, 0);
        }
    }

    const int spin = 3 * L + counter;
    int angle = GetEntityValue(F::angle, slot) + (GetEntityValue(E::paramB, slot) == 0 ? spin : -spin);
    SetEntityValue(F::angle, slot, angle);

    if (a % 24 == 0) {
        FireBulletRing(x, y, AngleToPlayer(x, y), 80 * L + 480, 1560, 6400,
                       IsTimeOver() ? 32 : 4 * L + 4, 0);
    }
    if (a % 3 == 0) {
        // Two opposite points circle her, their distance growing by a pixel a frame up to 96.
        const int r = std::min(a, 96);
        for (int i = 0; i < 2; ++i) {
            int sx = 0;
            int sy = 0;
            Offset(x, y, 13 * a + 512 * i, r, &sx, &sy);
            FireBulletRing(sx, sy, 7 * a, -32, 1564, 3200, 16, BulletBehaviour::Vanish);
        }
    }
    // The interval shrinks as the counter grows, 32 frames at first and 3 from counter 29 on. The
    // lower bound also keeps the divisor from reaching zero.
    if (a % std::max(32 - counter, 3) == 0) {
        PlaySe(18);
        SpawnFlame(x, y, angle, 24, angle, 2400, Layer(slot));
    }
    if (a % 300 == 299) {
        PlaySe(4);
        SpawnSparkRing(x, y, 56, 32, 800, 800, 40, 120);
        // Every 300 frames she gets faster for good: flight from the next turn on, spin and flames
        // at once.
        AddEntityValue(E::counter, slot, 1);
    }

    const int subX = GetEntityValue(F::subX, slot) + vx;
    const int subY = GetEntityValue(F::subY, slot) + vy;
    SetEntityValue(F::subX, slot, subX);
    SetEntityValue(F::subY, slot, subY);
    ApplyOvertimeDrain(slot);
    // Whole pixels go to the motion, while the fractions stay in subX and subY for the next frame.
    SetMotion(subX / 256, subY / 256, vx, vy, slot);
}
