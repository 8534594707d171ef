#pragma once

// Playfield maths: the game's angle unit (1024 steps a turn, 0 right,
// 256 down), polar offsets, turning, distances and field tests. The float
// handling is exact on purpose: replays depend on every truncated result.

constexpr float kPi = 3.14159265358979f;  // the single-precision pi
constexpr int kAngleSteps = 1024;
constexpr int kFieldWidth = 480;
constexpr int kFieldHeight = 640;
constexpr int kFarAway = 268435455;       // distance squared when no player

extern const int WobbleTable[16];

// Angle to radians: angle x pi / 512, rounded to single precision.
float AngleToRadians(int angle);
double Sin(float radians);
double Cos(float radians);

int NormaliseAngle(int a);           // 0..1023
int AngleBetween(int x1, int y1, int x2, int y2);
int AngleToPlayer(int x, int y);

void PolarToXY(int* dx, int* dy, int angle, int r);
void PolarToXYEllipse(int* dx, int* dy, int angle, int rx, int ry);
void PolarOffsetPercent(int x, int y, int* ox, int* oy, int angle, int r);

int DistSq(int x1, int y1, int x2, int y2);
int DistSqToPlayer(int x, int y);
bool IsOnField(int x, int y);
bool IsInField(int x, int y, int mx, int my);
bool RectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);

// Turning: each step moves the heading one unit along the shorter arc.
int TurnAwayFrom(int a, int b, int n);
int TurnAwayFlipped(int a, int b, int n);
void TurnAwayFromPlayer(int* a, int slot, int n);
void TurnTowardPlayer(int* a, int slot, int n);
void TurnTowardPlayerFrom(int* a, int x, int y, int n);
void TurnTowardEntity(int* a, int x, int y, int target, int n);

int Wobble(int n);
int PingPongFrame(int t, int period);
int RandomSpread(int a);             // one draw: -a..a
int RandomSign();                    // one draw: +1 or -1
void StepToward(int* x, int* y, int tx, int ty, int n);
void DecayToZero(int* vx, int* vy, int t, int period);
int FindExponent(int base, int value);
int CountDigits(int n);
