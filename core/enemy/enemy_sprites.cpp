#include "core/enemy/enemy_sprites.h"

#include <cmath>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "core/enemy/enemy_draw.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "foundation/draw_list.h"
#include "platform/kit.h"

namespace {

// The fields the compositions read, under the short names of their notes.
struct Look {
    int slot;
    int x, y;
    int A, B, C, D, E;  // commandA..commandE
    int t;              // age
    int q;              // angle
    int st;             // state
    int s;              // sprite
    int pA, pB, pC;
    int L;              // layer
    int flags;
};

Look ReadLook(int slot) {
    auto f = [slot](int n) { return GetEntityValue(n, slot); };
    return {slot,
            f(EntityField::posX),
            f(EntityField::posY),
            f(EnemyField::commandA),
            f(EnemyField::commandB),
            f(EnemyField::commandC),
            f(EnemyField::commandD),
            f(EnemyField::commandE),
            f(EntityField::age),
            f(EntityField::angle),
            f(EnemyField::state),
            f(EntityField::sprite),
            f(EnemyField::paramA),
            f(EnemyField::paramB),
            f(EnemyField::paramC),
            f(EnemyField::layer),
            f(EnemyField::flags)};
}

void P(int sprite, int a, int b, int d) { QueueEnemyPart(sprite, false, a, b, d); }
void M(int sprite, int a, int b, int d) { QueueEnemyPart(sprite, true, a, b, d); }

void Turn(bool on) { PartDraw.turn = on; }
void Shadow(bool on) { PartDraw.shadow = on; }
void Tint(bool on) { PartDraw.tint = on; }
void Layer(int layer) { PartDraw.layer = layer; }
void Add() { PartDraw.blend = kBlendAddFlag; }
void Opaque() { PartDraw.blend = 0; }

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The blend parameter, keeping the tint bits.
void Param(int p) { PartDraw.blendWord = (PartDraw.blendWord & 0xFF00) | Clamp255(p); }
void AddWith(int p) { Add(); Param(p); }
void AlphaWith(int p) { PartDraw.blend = kBlendAlphaFlag; Param(p); }

bool Has(const Look& v, int flag) { return (v.flags & flag) != 0; }
int Min(int a, int b) { return a < b ? a : b; }

// The two-frame flame or lamp that switches with commandE.
int Lamp(const Look& v) { return 2069 + (v.E > 18 ? 1 : 0); }

// trunc(amplitude x sin(t pi / divisor)) in single precision.
int SinWave(int amplitude, int t, int divisor) {
    return static_cast<int>(static_cast<float>(amplitude) *
                            std::sin(static_cast<float>(t) * kPi / static_cast<float>(divisor)));
}
int CosWave(int amplitude, int t, int divisor) {
    return static_cast<int>(static_cast<float>(amplitude) *
                            std::cos(static_cast<float>(t) * kPi / static_cast<float>(divisor)));
}

// A plain sprite queued straight into the draw list: no shake draw.
void Direct(int x, int y, int layer, int scale, int rotation, int sprite, int blend, int param) {
    QueueSprite(x, y, layer, scale, rotation, sprite, blend, Clamp255(param));
}

// The summoning glow of a familiar before its frame 64.
void Glow(const Look& v) {
    Direct(v.x, v.y, 33, 128 - 2 * v.t, 13 * v.t, 97, kBlendAddFlag, 4 * v.t);
}

void DrawSpikeon(const Look& v) {
    if (GetEntityValue(EnemyField::shadowOffset, v.slot) > 0) Shadow(true);
    const int B = v.B, C = v.C, D = v.D;
    M(2051, 2 * D + 384, -C, 48 - D / 2);
    P(2051, 128 - 2 * D, C, 48 - D / 2);
    P(2049, D + 512, -D, 28);
    M(2049, -D, D, 28);
    P(2048, 768, 0, 8);
    P(2050, 640, -B, C / 2 + (D / 2) / 2 + 72);
    M(2050, 896, B, C / 2 + (D / 2) / 2 + 72);
    P(2053, B + 416, B, C / 2 + B / 2 + 56);
    M(2053, 96 - B, -B, C / 2 + B / 2 + 56);
    P(2052, 480, B, C / 2 + 52);
    M(2052, 32, -B, C / 2 + 52);
    P(2054, 512, B, C / 2 + 80);
    M(2054, 0, -B, C / 2 + 80);
}

// AVALONE's two rings of four lights, turning with its phase time.
void QueueAvaloneLights(const Look& v) {
    const int stateTime = GetEntityValue(EnemyField::stateTime, v.slot);
    const int sides[2][2] = {{v.C / 2 + v.B + 960, -1}, {v.C / 2 - v.B + 576, 1}};
    for (const auto& side : sides) {
        int cx = 0;
        int cy = 0;
        PolarToXY(&cx, &cy, side[0], 120 - v.B / 2);
        for (int n = 0; n < 4; ++n) {
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, side[1] * 5 * stateTime + 896 + 256 * n, 64);
            Direct(v.x + cx + dx, v.y + cy + dy, v.L + 1, 100, 0, 2126, 0, 255);
        }
    }
}

void DrawAvalone(const Look& v) {
    const int h = v.st < 3 ? 0 : v.C;
    const int B = v.B, C = v.C;
    Tint(false);
    M(2066, 2 * h + 352, 64, 160);
    P(2066, 2 * h + 160, -64, 160);
    P(2065, h + 512, 0, 64);
    M(2065, h, 0, 64);
    Tint(true);
    P(2059, h, 256, 64);
    P(2058, 0, 256, 0);
    Tint(false);
    M(2064, C / 2 - B + 576, 0, 160 - B / 2);
    P(2064, C / 2 + B + 960, 0, 160 - B / 2);
    if (v.st > 13) QueueAvaloneLights(v);
    Tint(true);
    P(2057, v.E + 768, v.E + 512, 16);
}

void QueueArm(const Look& v, bool right) {
    const int B = v.B;
    if (right) {
        P(2060, B + 296, 0, 272);
        P(2060, B + 280, 0, 280);
        M(2061, 0, 0, 0);
        M(2060, 248 - B, 0, 240);
    } else {
        M(2060, 216 - B, 0, 272);
        M(2060, 224 - B, 0, 280);
        P(2061, 0, 0, 0);
        P(2060, B + 264, 0, 240);
    }
}

void DrawArm(const Look& v, bool right) {
    QueueArm(v, right);
    if (!Has(v, EnemyFlag::Shield)) return;
    Add();
    QueueArm(v, right);
}

void DrawShellion(const Look& v) {
    P(2049, v.D + 512, -v.D, 28);
    M(2049, -v.D, v.D, 28);
    P(2048, 768, 0, 16);
}

void DrawAzteca(const Look& v) {
    const int A = v.A, D = v.D, E = v.E;
    Turn(true);
    Tint(false);
    Shadow(true);
    Layer(16);
    // Each leg's jitter is drawn just before the leg's own shake draw.
    if (v.st < 8) {
        P(2072, RandomSpread(2), 256, 160);
        P(2072, RandomSpread(2), 96, 200);
    }
    if (v.st < 7) {
        M(2072, RandomSpread(2) + 512, 768, 160);
        M(2072, RandomSpread(2) + 512, 928, 200);
    }
    Layer(v.L);
    if (v.st < 3) {
        const int h = Min(D + 120, 200);
        for (int n = 0; n < 8; ++n) {
            const int g = 128 * n + D - 192;
            P(2059, g, g, h);
        }
    }
    Turn(false);
    Tint(true);
    P(2071, A, A - 256, 0);
    Turn(true);
    if (v.pB < 80) P(Lamp(v), A - 256, A + 256, v.pB + E + 120);
    Shadow(false);
    if (v.st < 7) M(2068, A + 256, A - 256, -E - 40);
}

void DrawGalione(const Look& v) {
    const int B = v.B, C = v.C, E = v.E;
    Turn(true);
    P(2059, 0, 0, 0);
    P(2075, C, C + 256, B + 64);
    M(2075, 512 - C, 768 - C, B + 64);
    P(2076, C, C + 4 * E + 368, B + 84);
    M(2076, 512 - C, 656 - 4 * E - C, B + 84);
}

void DrawMishalia(const Look& v) {
    Turn(true);
    if (v.st < 2) {
        for (int n = 0; n < 3; ++n) {
            M(2078, 768 - 64 * n, 256 - 64 * n, 160);
            P(2078, 768 + 64 * n, 768 + 64 * n, 160);
        }
    }
    P(2058, 512, 0, 0);
}

void DrawWafflio(const Look& v) {
    const int h = 2081 + (v.E / 8) % 2;
    Turn(true);
    Shadow(true);
    P(h, 0, 128, 64);
    P(h, 0, 384, 64);
    M(h, 0, 640, 64);
    M(h, 0, 896, 64);
    if ((v.pC & 0x10) != 0) {
        P(2051, 256, 0, 40);
        P(2079, 0, 512, 16);
    }
}

void DrawGoliathe(const Look& v) {
    const int B = v.B;
    Turn(true);
    Tint(false);
    Shadow(true);
    Layer(v.L - 2);  // the propellers, one for each child slot still held
    for (int n = 0; n < 4; ++n) {
        if (GetEntityValue(EnemyField::child + n, v.slot) == 0) continue;
        const int g = 128 + 256 * n;
        QueueEnemyPart(2073, n >= 2, g + 256, g, B / 2 + 16);
    }
    Layer(v.L);
    Tint(true);
    M(2087, 512, 896 - B, B / 4 + 40);
    P(2087, 0, B + 128, B / 4 + 40);
    P(2086, 0, 0, 0);
}

void DrawPolopella(const Look& v) {
    Turn(true);
    Shadow(true);
    if (v.D < 1) {
        M(2088, 512, 0, 0);
        Layer(v.L - 2);
        M(2088, 512 - 2 * v.q, 0, 0);
    } else {
        P(2088, 0, 512, 0);
        Layer(v.L - 2);
        P(2088, -2 * v.q, 512, 0);
    }
}

// The fan-winged body shared by SIPHONE and BUKUBUKU.
void QueueSiphoneBody(const Look& v) {
    P(2075, v.C, v.C + 288, v.B + 48);
    M(2075, 512 - v.C, 736 - v.C, v.B + 48);
    P(2079, 0, 512, 16);
}

void DrawDeepOne(const Look& v) {
    const int B = v.B, C = v.C;
    Turn(true);
    Shadow(true);
    P(2075, C, C + 256, B + 64);
    M(2075, 512 - C, 768 - C, B + 64);
    M(2086, 0, 0, 0);
    if (v.st <= 2) P(2085, 0, 512, 64);
}

void DrawXionea(const Look& v) {
    const int B = v.B;
    Turn(true);
    Shadow(true);
    P(Lamp(v), 0, 0, B);
    P(2091, -4 * B, 768, B + 80);
    M(2091, 4 * B + 512, 256, B + 80);
    P(2079, 0, 512, 16);
}

void DrawRuRuIE(const Look& v) {
    const int B = v.B;
    const int u = CosWave(16, v.t, 24) / 4;
    const int w = CosWave(16, v.t, 32) / 4;
    Turn(true);
    P(2094, 0, 0, 0);
    Tint(false);
    P(2104, 128, u + B + 112, 320 - w - B);
    M(2104, 384, 912 - u - B, 320 - w - B);
    P(2102, 0, B + 128, 184 - w - B);
    M(2102, 512, 896 - B, 184 - w - B);
    P(2104, 160, w + B + 144, 320 - u - B);
    M(2104, 352, 880 - w - B, 320 - u - B);
    P(2102, 0, B + 160, 176 - u - B);
    M(2102, 512, 864 - B, 176 - u - B);
    P(2101, 0, 292, u + 112);
    M(2101, 512, 736, u + 112);
    P(2113, 2 * B, B + 96, w + B + 128);
    M(2113, 512 - 2 * B, 924 - B, w + B + 128);
    P(2112, 0, 256, 120 - u);
    M(2112, 512, 768, 120 - u);
    if (v.st >= 6) {
        for (int n = 0; n < 8; ++n) {
            const int g = 128 * n + v.C;
            P(2155, g, g, 48);
        }
    }
}

void DrawRuruengine(const Look& v) {
    Turn(true);
    P(2095, 0, 0, 0);
    Layer(v.L - 2 < 1 ? 1 : v.L - 2);
    P(2105, 0, 320, v.B - 40);
    M(2105, 512, 704, v.C - 40);
}

void DrawRuruhead(const Look& v) {
    Turn(true);
    Layer(v.L - 2);
    P(2105, 0, 320, v.B);
    M(2105, 512, 704, v.C);
    Layer(v.L);
    M(2109, 0, 512, 32);
    P(2096, 0, 0, 0);
    P(2109, 0, 512, v.D + 64);
}

// The volley's light closing in.
void DrawLeapshot(const Look& v) {
    const int h = Min(v.pA - v.t, 60);
    for (int n = 0; n < 8; ++n) {
        const int g = 13 * v.t + 128 * n;
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, g, h);
        Direct(v.x + dx, v.y + dy, 56, h + 40, -g, 1528, kBlendAddFlag, 255 - 4 * h);
    }
}

void DrawRandomSelect(const Look& v) {
    const int C = v.C;
    Tint(false);
    Shadow(true);
    Layer(v.L - 2);
    M(2066, 2 * C + 416, C, 160);
    P(2066, 2 * C + 96, C, 160);
    P(2065, C + 512, 0, 64);
    M(2065, C, 0, 64);
    Turn(true);
    Layer(v.L);
    P(2091, 640, 512, v.D + 120);
    M(2091, 384, 0, v.D + 120);
    Turn(false);
    Tint(true);
    P(2059, C, 256, 64);
    P(2058, 0, 256, 0);
}

void DrawTenochia(const Look& v) {
    Turn(true);
    Tint(false);
    Shadow(true);
    P(2072, 0, 256, 160);
    P(2072, 0, 96, 200);
    M(2072, 512, 768, 160);
    M(2072, 512, 928, 200);
    for (int n = 0; n < 8; ++n) {
        const int g = 128 * n - 192;
        P(2059, g, g, 120);
    }
    Turn(false);
    Tint(true);
    P(2071, 256, 0, 0);
    P(Lamp(v), 512, 256 - v.q, 120);
    Turn(true);
    Shadow(false);
    M(2068, 512, 0, -40);
}

// Remains on the ground: they fade once the scroll has stopped.
void DrawRemains(const Look& v, int sprite) {
    Turn(true);
    int p = 255;
    if (GetGameValue(GameField::scrollSpeed) == 0) {
        p = 2400 - 4 * v.t;
        if (p > 254) {
            p = 255;
        } else {
            AlphaWith(p);
        }
    }
    if (p >= 1) P(sprite, 0, 0, 0);
}

void DrawSuperCatchBeam(const Look& v) {
    const int B = v.B, t = v.t;
    Turn(true);
    if (v.pB < 32) AlphaWith(Min(8 * v.pB, 255));
    P(2117, 0, 0, 0);
    Add();
    if (B >= 1) {
        if (GetEntityValue(EntityField::flash, v.slot) <= 0) {
            Param(SinWave(16, t, 96) + 127);
            P(2117, 0, 0, 0);
        }
        for (int o = 0; o <= 544; o += 32) {
            const int g = B - 32 + SinWave(16, 3 * t + o, 128) - o / 8;
            if (g < 1) continue;
            Param(g);
            Layer(56);
            P(2118, 0, 0, o + 4 * (t % 8) - 32);
            Layer(v.L);
            P(2119, 0, 0, o + 4 * (t % 8) + 32);
        }
    }
    if (v.E >= 1 && v.pB >= 5) {
        Direct(v.C, v.D, 60, SinWave(4, t, 32) + 100, 0, 2120, kBlendAddFlag,
               SinWave(16, t, 96) + 4 * v.pB);
        Direct(v.C, v.D, 60, 100, v.A, 1016 + 8 * v.E, kBlendAlphaFlag, 6 * v.pB);
        if (t % 8 <= 4) Direct(v.C + 48, v.D - 16, 60, 100, 256, 116, 0, 255);
    }
}

void DrawCapturedPlayer(const Look& v) {
    Direct(v.x, v.y, 56, SinWave(4, v.t, 32) + 100, 0, 2120, kBlendAddFlag, 128);
    Direct(v.x, v.y, 56, 100, v.q, 1016 + 8 * v.E, kBlendAlphaFlag, 192);
}

void DrawQuickShot(const Look& v) {
    const int A = v.A, C = v.C, D = v.D, E = v.E;
    Turn(true);
    P(2122, 0, 0, 0);
    if (v.st < 1 && GetEntityValue(EntityField::velY, v.slot) < 0) {
        P(2128, 0, 96, 160);
        P(2128, 0, 96, 240);
        P(2128, 0, 928, 160);
        P(2128, 0, 928, 240);
    }
    if (D < 2) P(2124, 0, 512, C + 32);
    if (Has(v, EnemyFlag::Shield)) {
        Add();
        P(2122, 0, 0, 0);
        if (D < 2) P(2124, 0, 512, 32);
    }
    Opaque();
    Tint(false);
    if (GetEnemyPart(v.slot, 0) == 0) P(2127, A + 128, (A - 128) / 2 + 240, E + 124);
    if (GetEnemyPart(v.slot, 1) == 0) M(2127, 384 - A, 784 - (A - 128) / 2, E + 124);
}

void DrawAerostone(const Look& v) {
    const int d = 2 * v.L - 68;
    Turn(true);
    if (v.t < 64) {
        PartDraw.playPlane = true;
        P(119, 768, 0, 0);
        return;
    }
    if (v.L < kPlayPlaneLayer) {
        P(2145, 768, 512, d);
    } else if (Has(v, EnemyFlag::LinkedSource)) {
        P(2146, 768, 512, d);
        AlphaWith(255 - 4 * v.C);
        if (255 - 4 * v.C >= 1) P(2144, 768, 512, d);
    } else {
        P(2144, 768, 512, d);
    }
}

void DrawBabyrone(const Look& v) {
    const int B = v.B, C = v.C, h = v.C / 2;
    Turn(true);
    M(2066, 64 - h, 416 - h, 160);
    P(2066, 960 - h, 64 - h, 160);
    P(2065, -h / 2, 512 - h, 64);
    M(2065, -h / 2, -h, 64);
    P(2059, 256 - h / 2, 256, 64);
    P(2058, 256 - h / 2, 0, 0);
    M(2064, 0, C - B + 576, 160 - B / 2);
    P(2064, 0, C + B + 960, 160 - B / 2);
    P(2154, v.E + 256, v.E, 16);
}

void DrawBossrushmode(const Look& v) {
    const int E = v.E;
    Turn(true);
    P(2071, 0, 512, 40);
    P(Lamp(v), 0, 512, E + 160);
    M(2068, 512, 512, E + 80);
    M(2068, 512, 512, E - 20);
    M(2068, 512, 512, E - 120);
}

void DrawDefaultSetting(const Look& v) {
    Turn(true);
    if (v.st < 3) {
        M(2150, 192, 192, 96);
        M(2150, 832, 832, 96);
        M(2150, 320, 320, 96);
        M(2150, 704, 704, 96);
    }
    const int h = v.B > 0 ? 88 : 72;
    P(2151, 0, 320, h);
    M(2151, 512, 704, h);
    P(2148, 0, 0, 96 - v.C);
    P(2147, 0, 0, 0);
}

void DrawLhasa(const Look& v) {
    Turn(true);
    P(2152, 0, 0, 0);
    int p = Min(v.E, 255);
    if (p < 128) p /= 2;
    AddWith(p);
    if (p >= 1) P(2153, 0, 0, 144);
}

void DrawRobolegs() {
    Turn(true);
    Shadow(true);
    M(2066, 768, 192, 144);
    P(2066, 768, 832, 144);
    P(2065, 768, 256, 72);
    M(2065, 768, 768, 72);
    P(2059, 0, 0, 64);
}

void DrawEndlosschraube() {
    Turn(true);
    Shadow(true);
    P(2148, 512, 0, 0);
    P(2149, 768, 256, 48);
    M(2149, 768, 768, 48);
    Shadow(false);
    M(2152, 0, 0, 0);
}

void DrawKorper(const Look& v) {
    const int B = v.B;
    Turn(true);
    Shadow(true);
    M(2087, 512, 896 - B, B / 4 + 40);
    P(2087, 0, B + 128, B / 4 + 40);
    Shadow(false);
    if (v.C > 0) {
        P(2079, 0, 0, 0);
    } else {
        P(2086, 0, 0, 0);
    }
}

void DrawWindowmode(const Look& v) {
    Turn(true);
    P(2157, 768, 512, 48);
    if (!Has(v, EnemyFlag::BossBar)) return;
    P(2156, 0, 512, 56);
    P(2159, 0, 0, v.A + 64);
    P(2158, 0, 0, 0);
    if (v.st > 10) {
        P(2161, 0, 512, 40);
    } else {
        P(2160, 0, 512, v.B + 88);
    }
}

void DrawKreutzer(const Look& v) {
    Turn(true);
    P(v.s, 768, 0, 0);
    const int h = Min(v.A / 4, 100);
    Direct(240, 240, 33, 200 - h, v.t, 97, kBlendAddFlag, h);
    Direct(240, 240, 33, 2 * h, -v.t, 97, kBlendAddFlag, h);
}

// The familiars: a glow while they are summoned, then their sprite.
void DrawFamiliar(const Look& v, int facing) {
    Turn(true);
    if (v.t < 64) {
        Glow(v);
        return;
    }
    P(v.s, facing, 0, 0);
}

void DrawSikkim(const Look& v) {
    Turn(true);
    if (v.t < 64) {
        Glow(v);
        return;
    }
    P(v.s, 768, 0, 0);
    P(v.s + 1, 768, 8 * v.B - 8 * v.C + 128, 16);
    M(v.s + 1, 768, 8 * v.B - 8 * v.C + 896, 16);
}

void DrawDiodon(const Look& v) {
    const int A = v.A;
    Turn(true);
    Shadow(true);
    P(2225, 0, 0, 0);
    Tint(false);
    P(2226, 0, 384 - A, A / 2 + 20);
    M(2226, 512, A + 640, A / 2 + 20);
    P(2227, 0, A / 2 + 128, A / 2 + 20);
    M(2227, 512, 896 - A / 2, A / 2 + 20);
}

// The kinds whose picture is a single turned sprite.
void DrawSingle(int sprite, bool mirrored, int a, int b, int d) {
    Turn(true);
    QueueEnemyPart(sprite, mirrored, a, b, d);
}

}  // namespace

void QueueEnemyComposition(int slot, int kind) {
    const Look v = ReadLook(slot);
    switch (kind) {
    case EnemyKind::Spikeon: DrawSpikeon(v); break;
    case EnemyKind::Avalone: DrawAvalone(v); break;
    case EnemyKind::ArmRight: DrawArm(v, true); break;
    case EnemyKind::ArmLeft: DrawArm(v, false); break;
    case EnemyKind::Shellion: DrawShellion(v); break;
    case EnemyKind::Missle:
    case EnemyKind::Schwarzegrube: DrawSingle(v.s, false, 0, 0, 0); break;
    case EnemyKind::Azteca: DrawAzteca(v); break;
    case EnemyKind::GunPod: M(v.s, 768, 256, v.E); break;
    case EnemyKind::Guardshell: P(2059, 0, 0, 0); break;
    case EnemyKind::Galione: DrawGalione(v); break;
    case EnemyKind::CannonPod: DrawSingle(v.s, false, 0, 512, v.E); break;
    case EnemyKind::Mishalia: DrawMishalia(v); break;
    case EnemyKind::Mishwing:
        if (v.D < 1) {
            DrawSingle(2078, true, 512, 0, 0);
        } else {
            DrawSingle(2078, false, 0, 512, 0);
        }
        break;
    case EnemyKind::Wafflio:
    case EnemyKind::Gigafflio: DrawWafflio(v); break;
    case EnemyKind::Goliathe: DrawGoliathe(v); break;
    case EnemyKind::Polopella: DrawPolopella(v); break;
    case EnemyKind::Azteca120:
        Shadow(true);
        P(2071, 256, 0, 0);
        P(Lamp(v), 512, 256 - v.q, 120);
        break;
    case EnemyKind::Siphone:
        Turn(true);
        Shadow(true);
        QueueSiphoneBody(v);
        break;
    case EnemyKind::DeepOne: DrawDeepOne(v); break;
    case EnemyKind::DeepOneArm:
        Shadow(true);
        P(2083, 0, 0, v.C);
        break;
    case EnemyKind::HeatShell:
        P(v.s, 0, 0, v.C);
        Add();
        P(v.s, 0, 0, v.C);
        break;
    case EnemyKind::Xionea: DrawXionea(v); break;
    case EnemyKind::RuRuIE: DrawRuRuIE(v); break;
    case EnemyKind::WeaponBay:
        Turn(true);
        P(2105, 0, 320, 120);
        M(2105, 512, 704, 120);
        P(2103, 0, 0, 0);
        break;
    case EnemyKind::Rurushell:
    case EnemyKind::Ruruhorn:
    case EnemyKind::RurushellGun:
    case EnemyKind::Himalaya:
        if (v.pA > 0) {
            DrawSingle(v.s, true, 512, 0, 0);
        } else {
            DrawSingle(v.s, false, 0, 0, 0);
        }
        break;
    case EnemyKind::Ruruengine: DrawRuruengine(v); break;
    case EnemyKind::Ruruhead: DrawRuruhead(v); break;
    case EnemyKind::Leapshot: DrawLeapshot(v); break;
    case EnemyKind::FortCannon: DrawSingle(2080, false, 0, 0, 12); break;
    case EnemyKind::Ruke: DrawSingle(2114, false, 0, 768, 8); break;
    case EnemyKind::HeavyGunsystem:
        P(2071, 256, 0, 0);
        P(Lamp(v), 512, 0, 120);
        break;
    case EnemyKind::RandomSelect: DrawRandomSelect(v); break;
    case EnemyKind::Gunarm:
        Shadow(true);
        if (v.pA < 1) {
            DrawSingle(2090, true, 512, 0, 64 - v.E);
        } else {
            DrawSingle(2090, false, 0, 0, 64 - v.E);
        }
        break;
    case EnemyKind::Tenochia: DrawTenochia(v); break;
    case EnemyKind::Oui: DrawRemains(v, 2115); break;
    case EnemyKind::Menumode: DrawRemains(v, 125); break;
    case EnemyKind::Non:
        Turn(true);
        Shadow(true);
        M(2105, 768 - v.B, 896 - v.B, 120);
        P(2105, v.B + 768, v.B + 128, 120);
        P(2116, 0, 0, 0);
        break;
    case EnemyKind::SuperCatchBeam: DrawSuperCatchBeam(v); break;
    case EnemyKind::Bukubuku:
        Turn(true);
        AlphaWith(128 - 4 * v.t);
        if (128 - 4 * v.t >= 1) QueueSiphoneBody(v);
        break;
    case EnemyKind::CapturedPlayer: DrawCapturedPlayer(v); break;
    case EnemyKind::DumpCore:
        Shadow(true);
        DrawSingle(2086, false, 0, 0, 0);
        break;
    case EnemyKind::TheSunBit: DrawSingle(2121, false, 0, 0, 0); break;
    case EnemyKind::QuickShot: DrawQuickShot(v); break;
    case EnemyKind::Flammendesfeuer:
        if ((v.s & 0x4000) != 0) Add();
        DrawSingle(v.s & 0xFFF, false, 0, 0, 0);
        break;
    case EnemyKind::Steinflugel:
        for (int pass = 0; pass < (Has(v, EnemyFlag::Shield) ? 2 : 1); ++pass) {
            if (pass == 1) Add();
            if (v.pA > 0) {
                DrawSingle(2123, true, 384 - v.A, 0, 0);
            } else {
                DrawSingle(2123, false, v.A + 128, 0, 0);
            }
        }
        break;
    case EnemyKind::Gewehrhulse:
        if (v.pA > 0) {
            DrawSingle(2125, true, 640 - v.A, 512, v.B);
        } else {
            DrawSingle(2125, false, v.A - 128, 512, v.B);
        }
        break;
    case EnemyKind::Wenigherz: DrawSingle(2128, false, 0, 0, 0); break;
    case EnemyKind::Laputa: DrawSingle(2129 + (v.t / 4) % 15, false, 768, 0, 0); break;
    case EnemyKind::Aerostone: DrawAerostone(v); break;
    case EnemyKind::Babyrone: DrawBabyrone(v); break;
    case EnemyKind::Bossrushmode: DrawBossrushmode(v); break;
    case EnemyKind::Blaster:
        Turn(true);
        P(2122, 0, 0, 0);
        P(2127, 256, 240, 124);
        M(2127, 256, 784, 124);
        break;
    case EnemyKind::DefaultSetting: DrawDefaultSetting(v); break;
    case EnemyKind::Lhasa: DrawLhasa(v); break;
    case EnemyKind::Sparklight:
        QueueEllipse(v.x, v.y, 56, v.B, v.B, MakeColor(255, 255, 0), kBlendAddFlag, 63, true);
        break;
    case EnemyKind::Tabullet: DrawSingle(v.s, false, 39 * v.t, 0, 0); break;
    case EnemyKind::Robolegs: DrawRobolegs(); break;
    case EnemyKind::Gunrobo:
        P(2058, 0, 0, 0);
        P(2057, 0, 0, 0);
        break;
    case EnemyKind::Endlosschraube: DrawEndlosschraube(); break;
    case EnemyKind::Korper: DrawKorper(v); break;
    case EnemyKind::Windowmode: DrawWindowmode(v); break;
    case EnemyKind::Rosa:
        P(2156, 0, 0, 0);
        P(2161, 0, 0, 16);
        break;
    case EnemyKind::Kreutzer: DrawKreutzer(v); break;
    case EnemyKind::Leaf:
    case EnemyKind::Clover:
    case EnemyKind::Assam:
    case EnemyKind::Earl:
    case EnemyKind::Dimbula:
    case EnemyKind::Peco: DrawFamiliar(v, 768); break;
    case EnemyKind::Rooty: DrawFamiliar(v, 256); break;
    case EnemyKind::Sikkim: DrawSikkim(v); break;
    case EnemyKind::Jointpole: DrawSingle(2167, false, 768, 0, 0); break;
    case EnemyKind::Cow:
    case EnemyKind::FallingBomb: DrawSingle(v.s, false, 768, 0, 0); break;
    case EnemyKind::RootyGunpod: DrawSingle(2187, false, 0, 512, v.E / 4); break;
    case EnemyKind::Diodon: DrawDiodon(v); break;
    case EnemyKind::Tessa:
        Shadow(true);
        M(2083, 0, 0, v.C);
        break;
    default:  // GENERATOR, GENERATOR STASIS, HIMHOUSE, REDALERT: nothing shown
        break;
    }
}
