/*
 * Turns angles into offsets and back, steers headings, and tests distances and areas, all in whole
 * numbers. Cosines and sines come from a table for common angles and are computed in the same way
 * for the rest. The steering functions all end in TurnAwayFrom; those that turn toward something
 * reverse either the heading or the reference angle first. Functions that aim at the player read
 * the player slot and fall back to fixed results when no player is alive.
 */
#include "base/maths.h"

#include <cmath>
#include <cstdint>

#include "base/entity_table.h"
#include "base/player_access.h"
#include "platform/kit.h"

const int WobbleTable[16] = {0, 0, 1, 2, 3, 3, 2, 1, 0, 0, -1, -2, -3, -3, -2, -1};

namespace {

// The widened single-precision pi (3.1415927410125732).
constexpr double kPiWide = static_cast<double>(kPi);

// The cosine and sine of the whole angles nearly every call uses, worked out
// once exactly as for any other angle, so they agree to the bit.
constexpr int kTableFirstAngle = -kAngleSteps;
// Covers angles -1024 to 2047, one turn either side of the normal range.
constexpr int kTableAngles = 3 * kAngleSteps;

struct TrigTable {
    double cos[kTableAngles];
    double sin[kTableAngles];
};

const TrigTable& Trig() {
    // Built on the first call, then shared by later ones.
    static const TrigTable table = [] {
        TrigTable t;
        for (int i = 0; i < kTableAngles; ++i) {
            const float radians = AngleToRadians(kTableFirstAngle + i);
            t.cos[i] = Cos(radians);
            t.sin[i] = Sin(radians);
        }
        return t;
    }();
    return table;
}

void CosSinOfAngle(int angle, double* c, double* s) {
    // The unsigned cast lets one comparison check both ends: -1024 becomes index 0, while -1025
    // wraps to a huge number and is computed directly.
    const unsigned i = static_cast<unsigned>(angle - kTableFirstAngle);
    if (i < static_cast<unsigned>(kTableAngles)) {
        *c = Trig().cos[i];
        *s = Trig().sin[i];
        return;
    }
    const float radians = AngleToRadians(angle);
    *c = Cos(radians);
    *s = Sin(radians);
}

int StepTowardValue(int v, int target) {
    if (v < target) return v + 1;
    if (v > target) return v - 1;
    return v;
}

}  // namespace

float AngleToRadians(int angle) {
    return static_cast<float>(static_cast<double>(angle) * kPiWide / 512.0);
}

double Sin(float radians) { return std::sin(static_cast<double>(radians)); }
double Cos(float radians) { return std::cos(static_cast<double>(radians)); }

int NormaliseAngle(int a) {
    // The remainder keeps the sign of a, so -1 stays -1 and needs a full turn added to become
    // 1023.
    int r = a % kAngleSteps;
    if (r < 0) r += kAngleSteps;
    return r;
}

int AngleBetween(int x1, int y1, int x2, int y2) {
    // The arc tangent is held in single precision, so that the four axis
    // directions come out whole (down is 256, not 255).
    const float radians = static_cast<float>(
        std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1)));
    const int t = static_cast<int>(static_cast<double>(radians) * 512.0 / kPiWide);
    // t runs from -512 to 512, so one added turn makes it positive: straight up is -256 and
    // becomes 768.
    return (t + kAngleSteps) % kAngleSteps;
}

int AngleToPlayer(int x, int y) {
    // Without a player the answer is straight down.
    if (!IsPlayerAlive()) return 256;
    return AngleBetween(x, y, GetPlayerValue(EntityField::posX), GetPlayerValue(EntityField::posY));
}

void PolarToXY(int* dx, int* dy, int angle, int r) { PolarToXYEllipse(dx, dy, angle, r, r); }

void PolarToXYEllipse(int* dx, int* dy, int angle, int rx, int ry) {
    double c, s;
    CosSinOfAngle(angle, &c, &s);
    *dx = static_cast<int>(c * rx);
    *dy = static_cast<int>(s * ry);
}

// r is in hundredths. The offset is cut toward zero before x or y is added: at angle 0, r 250
// moves x by 2.
void PolarOffsetPercent(int x, int y, int* ox, int* oy, int angle, int r) {
    double c, s;
    CosSinOfAngle(angle, &c, &s);
    *ox = x + static_cast<int>(c * r / 100.0);
    *oy = y + static_cast<int>(s * r / 100.0);
}

int DistSq(int x1, int y1, int x2, int y2) {
    // 32-bit arithmetic that wraps as the game's always has.
    const uint32_t dx = static_cast<uint32_t>(x1) - static_cast<uint32_t>(x2);
    const uint32_t dy = static_cast<uint32_t>(y1) - static_cast<uint32_t>(y2);
    // The wrap can hide a great distance: a dx of 65536 squares to 0.
    return static_cast<int32_t>(dx * dx + dy * dy);
}

int DistSqToPlayer(int x, int y) {
    if (!IsPlayerAlive()) return kFarAway;
    return DistSq(x, y, GetPlayerValue(EntityField::posX), GetPlayerValue(EntityField::posY));
}

bool IsOnField(int x, int y) { return IsInField(x, y, 16, 16); }

bool IsInField(int x, int y, int mx, int my) {
    return -mx <= x && x <= kFieldWidth + mx && -my <= y && y <= kFieldHeight + my;
}

bool RectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return x2 < x1 + w1 && y2 < y1 + h1 && x1 < x2 + w2 && y1 < y2 + h2;
}

// Turns heading a away from b by up to n units. From a 10 and b 20 it goes down to 9; from a 10
// and b 1000, where the short way to b runs through 0, it goes up to 11. Once opposite b it swings
// between two neighbouring angles.
int TurnAwayFrom(int a, int b, int n) {
    a = (a + kAngleSteps) % kAngleSteps;
    for (int i = 0; i < n; ++i) {
        const int d = b - a;
        // A heading exactly on b has no shorter side, so it stays there for all n steps.
        if (d == 0) continue;
        const bool nearSide = std::abs(d) < 512;
        if ((d < 0) == nearSide) {
            ++a;
        } else {
            --a;
        }
    }
    return (a + kAngleSteps) % kAngleSteps;
}

int TurnAwayFlipped(int a, int b, int n) { return (TurnAwayFrom(a, b, n) + 512) % kAngleSteps; }

void TurnAwayFromPlayer(int* a, int slot, int n) {
    *a = NormaliseAngle(*a);
    *a = TurnAwayFrom(*a, AngleToPlayer(GetEntityValue(EntityField::posX, slot),
                                        GetEntityValue(EntityField::posY, slot)),
                      n);
}

void TurnTowardPlayer(int* a, int slot, int n) {
    TurnTowardPlayerFrom(a, GetEntityValue(EntityField::posX, slot),
                         GetEntityValue(EntityField::posY, slot), n);
}

// Reversing the heading, turning it away and reversing it back brings it toward the player. A
// heading exactly opposite the player therefore does not turn.
void TurnTowardPlayerFrom(int* a, int x, int y, int n) {
    *a = NormaliseAngle(*a + 512);
    *a = (TurnAwayFrom(*a, AngleToPlayer(x, y), n) + 512) % kAngleSteps;
}

// The angle is measured from the target to the point, so turning away from it turns toward the
// target. A target below 1 leaves the heading unchanged.
void TurnTowardEntity(int* a, int x, int y, int target, int n) {
    if (target < 1) return;
    *a = NormaliseAngle(*a);
    const int tx = GetEntityValue(EntityField::posX, target);
    const int ty = GetEntityValue(EntityField::posY, target);
    *a = TurnAwayFrom(*a, AngleBetween(tx, ty, x, y), n);
}

// The mask repeats the table every 16 steps and also keeps a negative n in range: -1 reads entry
// 15.
int Wobble(int n) { return WobbleTable[n & 15]; }

int PingPongFrame(int t, int period) {
    if (period == 0) return 0;  // no period: hold the first frame
    const int q = t / period;
    const int r = q % 4;
    // Frames run 0, 1, 2, 1: with period 8, t 16 gives 2 and t 24 gives 1.
    if (q >= 0) return r < 3 ? r : 1;
    return r;
}

int RandomSpread(int a) { return GetRandom(2 * a) - a; }

int RandomSign() { return GetRandom(1) > 0 ? 1 : -1; }

void StepToward(int* x, int* y, int tx, int ty, int n) {
    for (int i = 0; i < n; ++i) {
        *x = StepTowardValue(*x, tx);
        *y = StepTowardValue(*y, ty);
    }
}

void DecayToZero(int* vx, int* vy, int t, int period) {
    // Steps only when t is a multiple of period; testing period first avoids dividing by 0.
    if (period <= 0 || t % period > 0) return;
    *vx = StepTowardValue(*vx, 0);
    *vy = StepTowardValue(*vy, 0);
}

int FindExponent(int base, int value) {
    uint32_t power = 1;
    for (int e = 0; e <= 15; ++e) {
        if (static_cast<int32_t>(power) == value) return e;
        power *= static_cast<uint32_t>(base);
    }
    // Exponents stop at 15, so base 2 finds 8 as 3 but gives -1 for 65536.
    return -1;
}

int CountDigits(int n) {
    int digits = 0;
    // Zero and negative numbers count as no digits; 120 counts as 3.
    for (; n > 0; n /= 10) ++digits;
    return digits;
}
