#include "tools/demogen/autopilot.h"

#include <cmath>
#include <cstring>

#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/world/shot_pool.h"
#include "foundation/input.h"
#include "tools/demogen/pilot_support.h"

namespace {

// How far ahead a move is judged, and what lies close enough to matter.
constexpr int kHorizon = 14;
constexpr float kNear = 190.0f;
constexpr int kMaxThreats = 2048;

// The doll's body: bullets hit inside 6 pixels (FOOL 12); the pilot keeps
// a few more clear, and feels threats from further still.
constexpr float kBodyRadius = 6.0f;
constexpr float kFoolBodyRadius = 12.0f;
constexpr float kMargin = 4.0f;
constexpr float kComfort = 22.0f;

constexpr float kHitCost = 1.0e6f;
constexpr float kCloseCost = 24.0f;
constexpr float kAimCost = 7.0f;
constexpr float kHeightCost = 2.5f;
constexpr float kEdgeCost = 12.0f;
constexpr float kKeepCourse = 6.0f;

constexpr int kFieldLeft = 4;
constexpr int kFieldRight = 477;
constexpr int kFieldTop = 20;
constexpr int kFieldBottom = 596;
constexpr int kRestY = 520;
constexpr int kHighestY = 300;

constexpr int kShotRun = 14;       // SHOT held this long, then let go once
constexpr int kTargetHold = 30;
constexpr int kManaWait = 240;
constexpr int kCruiseWait = 150;
constexpr int kRamWorthHp = 4000;

// The threats of this decision, one array per field.
struct ThreatTable {
    float x[kMaxThreats];
    float y[kMaxThreats];
    float vx[kMaxThreats];
    float vy[kMaxThreats];
    float radius[kMaxThreats];
    int delay[kMaxThreats];   // passes the threat stands before it moves
    int count;
};
ThreatTable threats;


uint32_t NextNoise(Autopilot* pilot) { return NextPilotNoise(&pilot->noise); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

bool IsLiveEnemy(int slot) {
    const int type = EntityTable[EntityField::type][slot];
    return (type & ~0x7FF) == EntityType::Enemy && EntityTable[EntityField::hp][slot] > 0;
}

int EnemyFlags(int slot) { return EntityTable[EnemyField::flags][slot]; }


void AddThreat(float x, float y, float vx, float vy, float radius, int delay) {
    if (threats.count >= kMaxThreats) return;
    const int k = threats.count++;
    threats.x[k] = x;
    threats.y[k] = y;
    threats.vx[k] = vx;
    threats.vy[k] = vy;
    threats.radius[k] = radius;
    threats.delay[k] = delay;
}

bool IsNear(float x, float y, int px, int py, float reach) {
    return std::fabs(x - (float)px) < kNear + reach && std::fabs(y - (float)py) < kNear + reach;
}

void CollectBullets(int px, int py) {
    for (int s = kFirstShotSlot; s <= kLastShotSlot; ++s) {
        const int flags = ShotPool[ShotColumn::shotFlags][s];
        if ((flags & ShotFlag::Live) == 0 || (flags & ShotFlag::EnemyBullet) == 0) continue;
        const float x = ShotPool[ShotColumn::subX][s] / 256.0f;
        const float y = ShotPool[ShotColumn::subY][s] / 256.0f;
        if (!IsNear(x, y, px, py, 0.0f)) continue;
        const int age = ShotPool[ShotColumn::age][s];
        AddThreat(x, y, ShotPool[ShotColumn::velX][s] / 256.0f,
                  ShotPool[ShotColumn::velY][s] / 256.0f, 0.0f, age < 0 ? -age : 0);
    }
}

// Enemies the doll must not touch: the body and its extra circles, moving
// as they moved since the last decision.
void CollectEnemies(Autopilot* pilot, int px, int py, int rammed) {
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        const int type = EntityTable[EntityField::type][s];
        const int x = EntityTable[EntityField::posX][s];
        const int y = EntityTable[EntityField::posY][s];
        const bool seen = pilot->seenType[s] == type;
        const float vx = seen ? (float)(x - pilot->seenX[s]) : 0.0f;
        const float vy = seen ? (float)(y - pilot->seenY[s]) : 0.0f;
        pilot->seenType[s] = type;
        pilot->motionX[s] = (int)vx;
        pilot->seenX[s] = x;
        pilot->seenY[s] = y;
        if (s == rammed || !IsLiveEnemy(s) || !IsOnPlayPlane(s) ||
            (EnemyFlags(s) & EnemyFlag::NoContact))
            continue;
        const float radius = (float)EntityTable[EntityField::radius][s];
        if (IsNear((float)x, (float)y, px, py, radius))
            AddThreat((float)x, (float)y, vx, vy, radius, 0);
        const int facing = EntityTable[EntityField::angle][s];
        for (int k = 0; k < kEnemyHitCircles; ++k) {
            const int base = EnemyField::hitCircles + 3 * k;
            const int r = EntityTable[base][s];
            if (r <= 0) continue;
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, EntityTable[base + 1][s] + facing, EntityTable[base + 2][s]);
            if (IsNear((float)(x + dx), (float)(y + dy), px, py, (float)r))
                AddThreat((float)(x + dx), (float)(y + dy), vx, vy, (float)r, 0);
        }
    }
}

// The enemy worth lining up under: bosses first, then the one nearest
// across, among those above the doll that shots can reach.
int ChooseTarget(int px, int py) {
    int best = 0;
    int bestScore = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (!IsLiveEnemy(s) || !IsOnPlayPlane(s)) continue;
        if (EntityTable[EntityField::hp][s] >= kIndestructibleHp) continue;
        if (EntityTable[EntityField::radius][s] < 5) continue;
        const int x = EntityTable[EntityField::posX][s];
        const int y = EntityTable[EntityField::posY][s];
        if (x < 0 || x > kFieldWidth || y < -16 || y > py - 24) continue;
        int score = std::abs(x - px) + (py - y) / 3;
        if (EnemyFlags(s) & (EnemyFlag::AreaBoss | EnemyFlag::BossBar)) score -= 240;
        if (best == 0 || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

// With a full bomb gauge the doll rams an enemy and becomes a bomb: worth
// it on a big unshielded enemy, a boss's part above all; the nearest such.
int ChooseRamTarget(int px, int py) {
    int best = 0;
    int bestDistance = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (!IsLiveEnemy(s) || !IsOnPlayPlane(s)) continue;
        const int flags = EnemyFlags(s);
        if (flags & (EnemyFlag::Shield | EnemyFlag::NoContact)) continue;
        const int hp = EntityTable[EntityField::hp][s];
        if (hp >= kIndestructibleHp) continue;
        const bool bossPart = (flags & (EnemyFlag::LinkedMember | EnemyFlag::AreaBoss)) != 0;
        if (!bossPart && hp < kRamWorthHp) continue;
        const int x = EntityTable[EntityField::posX][s];
        const int y = EntityTable[EntityField::posY][s];
        if (x < 16 || x > kFieldWidth - 16 || y < 40 || y > 560) continue;
        const int distance = std::abs(x - px) + std::abs(y - py) - (bossPart ? 400 : 0);
        if (best == 0 || distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}


bool IsStillTarget(int slot, int py) {
    return slot != 0 && IsLiveEnemy(slot) && IsOnPlayPlane(slot) &&
           EntityTable[EntityField::posY][slot] < py - 24;
}

int MoveSpeed(int doll) {
    int f = GetDollValue(DollColumn::moveSpeed, doll);
    const int hold = GetPlayerValue(PlayerField::shotHold);
    if (hold > 15) {
        f -= (hold - 16) / 3;
        const int floor = GetDollValue(DollColumn::minMoveSpeed, doll);
        if (f < floor) f = floor;
    }
    return f;
}

// The cost of being at (x, y) t passes from now, from every threat.
float DangerAt(float x, float y, int t, float body) {
    float cost = 0.0f;
    for (int k = 0; k < threats.count; ++k) {
        const int moved = t > threats.delay[k] ? t - threats.delay[k] : 0;
        const float dx = threats.x[k] + threats.vx[k] * moved - x;
        const float dy = threats.y[k] + threats.vy[k] * moved - y;
        const float reach = threats.radius[k] + body + kMargin;
        const float far = reach + kComfort;
        const float d2 = dx * dx + dy * dy;
        if (d2 >= far * far) continue;
        if (d2 < reach * reach) {
            cost += kHitCost * (float)(kHorizon + 1 - t);
        } else {
            const float gap = far - std::sqrt(d2);
            cost += gap * gap * kCloseCost / (float)t;
        }
    }
    return cost;
}

// Where the doll would rather be when nothing threatens it: across at aimX,
// down at restY, clear of the edges and (unless it rams) of the top.
struct Place {
    int x;
    int y;
    int highest;   // the doll keeps below this
    float pull;    // how hard it heads there
};

float PlaceCost(int x, int y, const Place& place) {
    float cost = place.pull * (kAimCost * (float)std::abs(x - place.x) +
                               kHeightCost * (float)std::abs(y - place.y));
    if (x < 40) cost += kEdgeCost * (float)(40 - x);
    if (x > 440) cost += kEdgeCost * (float)(x - 440);
    if (y > 584) cost += kEdgeCost * (float)(y - 584);
    if (y < place.highest) cost += kEdgeCost * (float)(place.highest - y);
    return cost;
}

// The direction keys whose path over the horizon costs least.
int ChooseMove(Autopilot* pilot, int px, int py, int speed, float body, const Place& place) {
    const int diagonal = speed * 3 / 4;
    int bestKeys = 0;
    float bestCost = 0.0f;
    for (int m = 0; m < kPilotMoves; ++m) {
        const int keys = kPilotMoveKeys[m];
        const int sx = (keys & PadBits::Right) ? 1 : (keys & PadBits::Left) ? -1 : 0;
        const int sy = (keys & PadBits::Down) ? 1 : (keys & PadBits::Up) ? -1 : 0;
        const int step = (sx != 0 && sy != 0) ? diagonal : speed;
        int x = px;
        int y = py;
        float cost = 0.0f;
        // A bullet tests the doll where it stood before its own move, so at
        // pass t the doll has made t - 1 moves.
        for (int t = 1; t <= kHorizon; ++t) {
            cost += DangerAt((float)x, (float)y, t, body);
            x = Clamp(x + sx * step, kFieldLeft, kFieldRight);
            y = Clamp(y + sy * step, kFieldTop, kFieldBottom);
        }
        cost += PlaceCost(x, y, place);
        if (keys == (pilot->lastKeys & 0xF)) cost -= kKeepCourse;
        cost += (float)(NextNoise(pilot) % 4);
        if (m == 0 || cost < bestCost) {
            bestCost = cost;
            bestKeys = keys;
        }
    }
    return bestKeys;
}

int CountBulletsNear(int px, int py, float reach) {
    int n = 0;
    for (int k = 0; k < threats.count; ++k) {
        const float dx = threats.x[k] - px;
        const float dy = threats.y[k] - py;
        if (threats.radius[k] == 0.0f && dx * dx + dy * dy < reach * reach) ++n;
    }
    return n;
}

// A new press of MANA ACTION when the gauge is full and the air is thick.
bool WantsMana(Autopilot* pilot, int px, int py, bool bossTarget) {
    if (pilot->manaWait > 0) {
        --pilot->manaWait;
        return false;
    }
    const int max = GetPlayerValue(PlayerField::manaMax);
    if (max <= 0 || GetPlayerValue(PlayerField::mana) < max) return false;
    if (GetPlayerValue(PlayerField::manaMode) & ManaMode::Running) return false;
    if (CountBulletsNear(px, py, 80.0f) < 6 && !bossTarget) return false;
    pilot->manaWait = kManaWait;
    return true;
}

int SteerDoll(Autopilot* pilot) {
    const int px = GetPlayerValue(PlayerField::posX);
    const int py = GetPlayerValue(PlayerField::posY);
    const int doll = GetPlayerValue(PlayerField::doll);
    if (doll == DollKind::Bomb) return PadBits::Shot;  // the blast runs by itself
    const int rammed = IsBombReady() ? ChooseRamTarget(px, py) : 0;
    threats.count = 0;
    CollectBullets(px, py);
    CollectEnemies(pilot, px, py, rammed);

    if (pilot->targetHold > 0) --pilot->targetHold;
    if (pilot->targetHold == 0 || !IsStillTarget(pilot->targetSlot, py)) {
        pilot->targetSlot = ChooseTarget(px, py);
        pilot->targetHold = kTargetHold;
    }
    if (--pilot->cruiseWait <= 0) {
        pilot->cruiseX = 120 + (int)(NextNoise(pilot) % 241);
        pilot->cruiseWait = kCruiseWait;
    }
    Place place{pilot->cruiseX, kRestY, kHighestY, 1.0f};
    bool bossTarget = false;
    if (rammed != 0) {
        place.x = EntityTable[EntityField::posX][rammed] + 4 * pilot->motionX[rammed];
        place.y = EntityTable[EntityField::posY][rammed];
        place.highest = kFieldTop;
        place.pull = 3.0f;
    } else if (pilot->targetSlot != 0) {
        const int s = pilot->targetSlot;
        place.x = EntityTable[EntityField::posX][s] + 8 * pilot->motionX[s];
        bossTarget = (EnemyFlags(s) & (EnemyFlag::AreaBoss | EnemyFlag::BossBar | EnemyFlag::LinkedMember)) != 0;
        // Close in on a boss, whose parts are big; keep well below others.
        const int below = EntityTable[EntityField::posY][s] + (bossTarget ? 220 : 150);
        if (bossTarget || below > place.y) place.y = Clamp(below, 380, 580);
    }
    place.x = Clamp(place.x, 24, 456);

    const float body = doll == DollKind::Fool ? kFoolBodyRadius : kBodyRadius;
    int keys = ChooseMove(pilot, px, py, MoveSpeed(doll), body, place);
    if (pilot->shotRun < kShotRun) {
        keys |= PadBits::Shot;
        ++pilot->shotRun;
    } else {
        pilot->shotRun = 0;
    }
    if ((pilot->lastKeys & PadBits::ManaAction) == 0 && WantsMana(pilot, px, py, bossTarget))
        keys |= PadBits::ManaAction;
    return keys;
}

}  // namespace

void StartAutopilot(Autopilot* pilot, uint32_t seed) {
    std::memset(pilot, 0, sizeof *pilot);
    pilot->noise = seed != 0 ? seed : 0x9E3779B9u;
    pilot->cruiseX = 240;
    pilot->cruiseWait = kCruiseWait;
}

int SteerAutopilot(Autopilot* pilot) {
    ++pilot->passes;
    int keys;
    if (!IsPlayerAlive()) {
        keys = PadBits::Shot;  // the next doll comes sooner
    } else if (GetPlayerValue(PlayerField::entryFrames) > 0) {
        keys = 0;
        pilot->shotRun = 0;
    } else {
        keys = SteerDoll(pilot);
    }
    pilot->lastKeys = keys;
    return keys;
}

int ChooseScreenKeys(int frame, int cursorSteps) {
    constexpr int kFadeIn = 40;    // the screen answers once its fade-in is over
    constexpr int kPressEvery = 4; // a key, then no key, so each press is new
    if (frame < kFadeIn) return 0;
    const int press = (frame - kFadeIn) / kPressEvery;
    if ((frame - kFadeIn) % kPressEvery != 0) return 0;
    return press < cursorSteps ? PadBits::Right : PadBits::Shot;
}
