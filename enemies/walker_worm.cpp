// The two composite ground enemies: ROBOLEGS, the legs that carry a GUNROBO
// turret with two GUNARM, and ENDLOSSCHRAUBE, the worm's head that walks a
// fixed path and lays its chain of KORPER segments on the track it leaves.

#include <algorithm>
#include <cstdlib>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/effects.h"
#include "enemies/behaviour_support.h"
#include "enemies/behaviours.h"
#include "enemies/walker_worm.h"
#include "foundation/sound.h"
#include "platform/kit.h"

// This track is shared by all heads, and a new head refills it. Its size must be at least 624, the
// delay of the sixteenth segment, or the index in UpdateEndlosschraube could go negative.
WormPoint WormTrack[kWormTrackSize];

namespace {

namespace F = EntityField;
namespace E = EnemyField;

// This equals ChainLength at difficulty 3. A longer chain needs this limit raised and a track to
// match, or its tail would not be laid.
constexpr int kMaxLaidSegments = 16;

// One step of the worm's path: a straight run along a heading, or a quarter
// turn of 8 units a frame with a velocity change at its ends.
struct WormStep {
    int heading;  // straight steps
    // The frame that exceeds the limit still runs, so a turn with limit 31 covers stateTime 0 to
    // 32.
    int limit;    // the step ends once stateTime exceeds it
    int turn;     // 0 on a straight step, else +8 or -8
    // This is added at both 0 and 32, hence twice in a turn. A head going left at vx -2 through
    // {1, -1} ends at vx 0, vy -2.
    int dvx, dvy;
};

constexpr WormStep kWormPath[46] = {
    {512, 199, 0, 0, 0},  {0, 31, 8, 1, -1},   {768, 119, 0, 0, 0}, {0, 31, 8, 1, 1},
    {0, 39, 0, 0, 0},     {0, 31, -8, -1, -1}, {768, 15, 0, 0, 0},  {0, 31, -8, -1, 1},
    {512, 119, 0, 0, 0},  {0, 31, 8, 1, -1},   {768, 111, 0, 0, 0}, {0, 31, 8, 1, 1},
    {0, 127, 0, 0, 0},    {0, 31, 8, -1, 1},   {256, 15, 0, 0, 0},  {0, 31, 8, -1, -1},
    {512, 15, 0, 0, 0},   {0, 31, -8, 1, 1},   {256, 15, 0, 0, 0},  {0, 31, -8, 1, -1},
    {0, 15, 0, 0, 0},     {0, 31, 8, -1, 1},   {256, 31, 0, 0, 0},  {0, 31, 8, -1, -1},
    {512, 127, 0, 0, 0},  {0, 31, 8, 1, -1},   {768, 127, 0, 0, 0}, {0, 31, 8, 1, 1},
    {0, 119, 0, 0, 0},    {0, 31, -8, -1, -1}, {768, 127, 0, 0, 0}, {0, 31, -8, -1, 1},
    {512, 39, 0, 0, 0},   {0, 31, 8, 1, -1},   {768, 95, 0, 0, 0},  {0, 31, 8, 1, 1},
    {0, 39, 0, 0, 0},     {0, 31, -8, -1, -1}, {768, 47, 0, 0, 0},  {0, 31, -8, -1, 1},
    {512, 79, 0, 0, 0},   {0, 31, 8, 1, -1},   {768, 31, 0, 0, 0},  {0, 31, 8, 1, 1},
    {0, 63, 0, 0, 0},     {0, 31, 8, -1, 1},
};
constexpr WormStep kLastRun = {256, 31, 0, 0, 0};  // step 46
constexpr int kLongFinalRun = 127;                 // step 44 at difficulty 0

// The step the head is on, or nullptr where it dies (45 at difficulty 0, 47).
const WormStep* WormStepOf(int step, int difficulty, WormStep* scratch) {
    if (step == 44 && difficulty == 0) {
        *scratch = kWormPath[44];
        scratch->limit = kLongFinalRun;
        return scratch;
    }
    if (step == 45 && difficulty == 0) return nullptr;
    // Steps 46 and 47 lie past the table's 46 entries, so they must be caught before the lookup
    // below.
    if (step == 46) return &kLastRun;
    if (step == 47) return nullptr;
    return &kWormPath[step];
}

// The lengths are 5, 12, 14 and 16 by difficulty.
int ChainLength(int difficulty) { return difficulty == 0 ? 5 : 2 * (difficulty + 1) + 8; }

bool IsChainLink(int slot) {
    return IsEnemyOfKind(slot, EnemyKind::Endlosschraube) || IsEnemyOfKind(slot, EnemyKind::Korper);
}

}  // namespace

// The legs carry the turret as part 0 and move it along with them. Once it is gone, their radius
// grows to 40 and they give off smoke.
void UpdateRobolegs(int slot) {
    const int t = TakeAge(slot);
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (t == 0) SpawnEnemyPart(x, y, EnemyKind::Gunrobo, slot, 0);

    int angle = GetEntityValue(F::angle, slot);
    if (t > GetEntityValue(E::paramB, slot)) {
        DecayToZero(&vx, &vy, t, 4);
        if (vx > 0 || vy > 0) angle += 5;
    } else if (std::abs(vx) > 1 && std::abs(vy) > 1) {
        angle = AngleBetween(0, 0, vx, vy);
    }
    SetEntityValue(F::angle, slot, angle);

    const int robo = GetEnemyPart(slot, 0);
    if (robo > 0) {
        PlaceEnemyPart(slot, robo, 0, 0, 1);
    } else {
        if (GetEntityValue(F::radius, slot) < 40)
            AddEntityValue(F::radius, slot, 1);  // the legs become hittable
        if (t % 2 == 0) {
            // Drawing the speed into a local first fixes its place before the draw for the angle,
            // as C++ leaves the order of evaluating arguments open.
            const int speed = 800 + GetRandom(400);
            SpawnAnimEffect(x, y, 56, 768 + RandomSpread(64), speed, 512, 80);
        }
    }

    x += vx;
    y += vy;
    if (DestroyOutside(slot, x, y, 128)) return;
    SetMotion(x, y, vx, vy, slot);
}

// The turret aims and counts bursts, but passes its shots to the arms through their commandB. It
// fires for itself only when neither arm is left.
void UpdateGunrobo(int slot) {
    const int t = TakeAge(slot);
    const int d = GetDifficulty() + 1;
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    if (t == 0) {
        for (int k = 0; k < 2; ++k) {
            const int arm = SpawnEnemyPart(x, y, EnemyKind::Gunarm, slot, k);
            // A spawn that yields no slot is skipped, and the loops below likewise pass over a
            // missing arm.
            if (arm < 1) continue;
            SetEntityValue(E::paramA, arm, k);
            SetEntityValue(E::flags, arm, EnemyFlag::NoContact);
            SetEntityValue(F::radius, arm, 16);
            SetEntityValue(F::hp, arm, 240);
            SetHitCircle(arm, 0, 0, 48, 16);
            SetHitCircle(arm, 1, 0, 80, 16);
            SetHitCircle(arm, 2, 0, 16, 16);
        }
    }

    int angle = GetEntityValue(F::angle, slot);
    if (GetEntityValue(E::commandE, slot) > 0) {
        AddEntityValue(E::commandE, slot, -1);
    } else {
        TurnTowardPlayer(&angle, slot, 4);
    }

    bool shot = false;
    if (GetEntityValue(E::commandB, slot) > 0) {
        AddEntityValue(E::commandB, slot, -1);
    } else if (t % 4 == 0 && std::abs(AngleToPlayer(x, y) - angle) < 8 * d + 32) {
        // The difference is taken without wrap-around.
        shot = true;
        AddEntityValue(E::commandA, slot, 1);
        // The next shot can come four frames on, before this pause has run out, so the turret
        // holds its angle through a burst.
        SetEntityValue(E::commandE, slot, 5);
        // A burst has 2d + 1 shots: 3 and a pause of 64 at the lowest difficulty, 9 and a pause of
        // 16 at the highest.
        if (GetEntityValue(E::commandA, slot) > 2 * d) {
            SetEntityValue(E::commandB, slot, 80 - 16 * d);
            SetEntityValue(E::commandA, slot, 0);
        }
    }
    SetEntityValue(F::angle, slot, angle);

    bool anyArm = false;
    for (int j = 0; j < 2; ++j) {
        const int arm = GetEnemyPart(slot, j);
        if (arm < 1) continue;
        anyArm = true;
        // The arms sit at +320 and +704, and 704 is -320 on a circle of 1024, so they mirror each
        // other, slightly behind the turret's sides.
        PlaceEnemyPart(slot, arm, angle + 384 * j + 320, 144, 1);
        SetEntityValue(F::scale, arm, 50);
        SetEntityValue(F::angle, arm, angle);
        if (shot) SetEntityValue(E::commandB, arm, 2);
    }
    if (!anyArm && t % 4 == 0) {
        PlaySe(6);
        FireBulletRing(x, y, 13 * t, 128, 1724, 6400, 16, 4);
    }

    x += vx;
    y += vy;
    if (y > 640) {
        DestroyEnemy(slot);
        return;
    }
    SetMotion(x, y, vx, vy, slot);
}

void UpdateEndlosschraube(int slot) {
    const int t = TakeAge(slot);
    const int difficulty = GetDifficulty();
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);
    int angle = GetEntityValue(F::angle, slot);
    if (t == 0) {
        const int first = SpawnEnemyPart(x, y, EnemyKind::Korper, slot, 0);
        if (first > 0) SetEntityValue(E::paramA, first, 1);
        angle = 512;
        // With the whole track at the start point, segments whose delay reaches back before the
        // first record wait there.
        for (WormPoint& p : WormTrack) p = {x, y};
    }

    // Record where the head stands and lay the chain on its track.
    const int recorded = GetEntityValue(E::commandA, slot);
    WormTrack[recorded % kWormTrackSize] = {x, y};
    int segment = GetEntityValue(E::child, slot);
    for (int k = 0; k < kMaxLaidSegments && segment > 0 && IsEnemyOfKind(segment, EnemyKind::Korper);
         ++k) {
        const WormPoint& p =
            WormTrack[(recorded + kWormTrackSize - (24 + 40 * k)) % kWormTrackSize];
        SetEntityValue(F::posX, segment, p.x);
        SetEntityValue(F::posY, segment, p.y);
        segment = GetEntityValue(E::child, segment);
    }

    // The track scrolls with the ground.
    const int scroll = GetGameValue(GameField::scrollSpeed);
    // A larger scrollSpeed means slower scrolling, one pixel every that many frames. The zero test
    // must come first, as it guards the modulo.
    if (scroll != 0 && GetGameValue(GameField::areaFrame) % scroll == 0) {
        for (WormPoint& p : WormTrack) p.y += 1;
    }
    SetEntityValue(E::commandA, slot, recorded + 1);

    const int step = GetEntityValue(E::state, slot);
    const int b = GetEntityValue(E::stateTime, slot);
    int next = step;
    if (step <= 47) {
        WormStep scratch;
        const WormStep* s = WormStepOf(step, difficulty, &scratch);
        if (s == nullptr) {
            // The head's run is over: it dies without reward, the step never ends.
            SetEntityValue(F::hp, slot, 0);
            AddEntityValue(E::forcedKills, slot, 1);
        } else {
            if (s->turn == 0) {
                angle = s->heading;
            } else {
                // 33 frames of 8 make 264, so 512 ends at 776. The straight step that follows sets
                // its heading outright, and the extra 8 does not build up.
                angle += s->turn;
                if (b % 32 == 0) {
                    vx += s->dvx;
                    vy += s->dvy;
                }
                if (b == 0) PlaySe(17);
            }
            if (b > s->limit) next = step + 1;
        }
    }
    SetEntityValue(F::angle, slot, angle);
    StorePhase(slot, step, b, next);

    x += vx;
    y += vy;
    if (DestroyOutside(slot, x, y, 128)) return;
    SetMotion(x, y, vx, vy, slot);
}

// Each segment spawns the next one at age 0, so the chain grows from the head backwards. While it
// is linked, the head sets its position and it only has to turn itself.
void UpdateKorper(int slot) {
    const int age = TakeAge(slot);
    const int difficulty = GetDifficulty();
    const int d = difficulty + 1;
    const int number = GetEntityValue(E::paramA, slot);
    const int t = age + 20 * number;
    int x, y, vx, vy;
    GetMotion(&x, &y, &vx, &vy, slot);

    // The last segment spawns neither a successor nor a pod.
    if (age == 0 && number < ChainLength(difficulty)) {
        const int next = SpawnEnemyPart(x, y, EnemyKind::Korper, slot, 0);
        if (next > 0) {
            SetEntityValue(E::paramA, next, number + 1);
            // Odd segments from the fifth on are marked as armed, for example 5, 7, 9 and 11 in a
            // chain of 12.
            if ((number + 1) % 2 == 1 && number + 1 > 4) {
                SetEntityValue(E::commandC, next, 1);
                SetEntityValue(F::hp, next, 4000);
                SetEntityValue(F::maxHp, next, 4000);
            }
        }
        const int pod = SpawnEnemyPart(x, y, EnemyKind::CannonPod, slot, 1);
        if (pod > 0) {
            SetFlag(pod, EnemyFlag::NoContact);
            SetEntityValue(F::hp, pod, 1600);
            SetEntityValue(F::sprite, pod, 2085);
        }
    }

    // The value swings between 0 and 16 over 128 frames. The 20 frames added to t per segment
    // shift the phase, so the swing runs along the body as a wave.
    SetEntityValue(E::commandB, slot, static_cast<int>(8 * SinPiOver(t, 64)) + 8);

    const int pod = GetEnemyPart(slot, 1);
    if (GetEntityValue(E::commandC, slot) == 1 && pod > 0) {
        SetEntityValue(F::radius, slot, 0);  // only the pod can be hit
        PlaceEnemyPart(slot, pod, 0, 0, 1);
        // By difficulty from 1 up, the pod is triggered every 64, 48 or 32 frames, while the
        // segment is above y 400, 480 or 560.
        if (difficulty >= 1 && t % (96 - 16 * d) == 0 && y < 240 + 80 * d) {
            SetEntityValue(E::commandA, pod, 2);
        }
        if (age % 2 == 0) AddEntityValue(E::commandC, pod, 1);
    } else {
        SetEntityValue(F::radius, slot, 48);
    }

    const int parent = GetEntityValue(E::parent, slot);
    const int next = GetEntityValue(E::child, slot);
    if (IsChainLink(parent)) {
        // The line from the parent to the segment behind gives the body's direction here; the tail
        // uses its own position instead. Changes of 8 or less are ignored, which keeps the sprite
        // from jittering.
        const int target = IsEnemyOfKind(next, EnemyKind::Korper) ? next : slot;
        const int a = AngleBetween(GetEntityValue(F::posX, parent), GetEntityValue(F::posY, parent),
                                   GetEntityValue(F::posX, target), GetEntityValue(F::posY, target));
        if (std::abs(GetEntityValue(F::angle, slot) - a) > 8) SetEntityValue(F::angle, slot, a);
    } else {
        // Cut off from the head: this segment dies at once, without reward
        // (the 100000 taken would leave an unarmed one alive for 8 frames,
        // each with a ring).
        SetEntityValue(F::hp, slot, std::min(GetEntityValue(F::hp, slot) - 100000, 0));
        AddEntityValue(E::forcedKills, slot, 1);
        if (next > 0) {
            KillEnemyPartOfKind(slot, 1, EnemyKind::CannonPod);
            FireBulletRing(x, y, 7 * age, 480, 1680, 4000, 8 * d + 24, 0);
        }
    }

    SetMotion(x + vx, y + vy, vx, vy, slot);
}
