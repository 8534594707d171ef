/*
 * Builds each enemy kind's picture from sprite parts. QueueEnemyComposition copies the enemy's
 * fields into a Look and picks the drawing by kind; the routine sets switches in the shared
 * PartDraw context and queues parts through QueueEnemyPart, which adds the enemy's position,
 * facing and scale. A switch holds for the parts after it, so the order of calls inside a routine
 * decides tint, shadow, layer and blend. Each queued part also takes one random number, so adding
 * or dropping a part shifts the random sequence for whatever draws next. Direct and QueueEllipse
 * bypass the context and take no random number.
 */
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

// The enemy's fields the compositions read, under the fields' own names.
// A routine leaves what its picture needs (the swing of legs and wings, a
// lamp's timer, a point to draw at) in the command fields, each kind its own.
struct Look {
    // Kept so that a routine can read fields not copied here, such as flash, velY or the child
    // slots.
    int slot;
    int x, y;
    int commandA, commandB, commandC, commandD, commandE;
    int age;
    int angle;
    int state;
    int sprite;
    int paramA, paramB, paramC;
    int layer;
    int flags;
};

// The values are matched to Look's members by position. All are plain ints, so a member moved or
// added without the same change here would compile and silently fill the wrong fields.
Look ReadLook(int slot) {
    return {slot,
            GetEntityValue(EntityField::posX, slot),
            GetEntityValue(EntityField::posY, slot),
            GetEntityValue(EnemyField::commandA, slot),
            GetEntityValue(EnemyField::commandB, slot),
            GetEntityValue(EnemyField::commandC, slot),
            GetEntityValue(EnemyField::commandD, slot),
            GetEntityValue(EnemyField::commandE, slot),
            GetEntityValue(EntityField::age, slot),
            GetEntityValue(EntityField::angle, slot),
            GetEntityValue(EnemyField::state, slot),
            GetEntityValue(EntityField::sprite, slot),
            GetEntityValue(EnemyField::paramA, slot),
            GetEntityValue(EnemyField::paramB, slot),
            GetEntityValue(EnemyField::paramC, slot),
            GetEntityValue(EnemyField::layer, slot),
            GetEntityValue(EnemyField::flags, slot)};
}

// One sprite part of the enemy, at angles a and b and distance d, as it
// is or mirrored.
void Part(int sprite, int a, int b, int d) { QueueEnemyPart(sprite, false, a, b, d); }
void MirroredPart(int sprite, int a, int b, int d) { QueueEnemyPart(sprite, true, a, b, d); }

// These helpers write the shared PartDraw, so each setting lasts for the following parts of the
// same enemy. DrawEnemy starts every enemy with tint on, and turn and shadow off.
void Turn(bool on) { PartDraw.turn = on; }
void Shadow(bool on) { PartDraw.shadow = on; }
void Tint(bool on) { PartDraw.tint = on; }
// QueueEnemyPart adds 1: Layer(16) puts parts on 17, and Layer(v.layer - 2) puts them just under
// the enemy's own layer.
void Layer(int layer) { PartDraw.layer = layer; }
void AddBlend() { PartDraw.blend = kBlendAddFlag; }
void Opaque() { PartDraw.blend = 0; }

// Keeps a computed parameter inside its byte; in Param a value such as 256 would otherwise spill
// into the red tint bits above it.
int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The blend parameter, keeping the tint bits.
void Param(int p) { PartDraw.blendWord = (PartDraw.blendWord & 0xFF00) | Clamp255(p); }
void AddWith(int p) { AddBlend(); Param(p); }
void AlphaWith(int p) { PartDraw.blend = kBlendAlphaFlag; Param(p); }

bool HasFlag(const Look& v, int flag) { return (v.flags & flag) != 0; }
int Min(int a, int b) { return a < b ? a : b; }

// The two-frame flame or lamp that switches with commandE.
int Lamp(const Look& v) { return 2069 + (v.commandE > 18 ? 1 : 0); }

// trunc(amplitude x sin(t pi / divisor)) in single precision.
int SinWave(int amplitude, int t, int divisor) {
    // A full wave takes 2 x divisor steps: SinWave(16, t, 96) peaks at 16 when t = 48 and repeats
    // every 192. Truncation goes towards 0.
    return static_cast<int>(static_cast<float>(amplitude) *
                            std::sin(static_cast<float>(t) * kPi / static_cast<float>(divisor)));
}
int CosWave(int amplitude, int t, int divisor) {
    return static_cast<int>(static_cast<float>(amplitude) *
                            std::cos(static_cast<float>(t) * kPi / static_cast<float>(divisor)));
}

// A plain sprite queued straight into the draw list: no shake draw.
void Direct(int x, int y, int layer, int scale, int rotation, int sprite, int blend, int param) {
    // Ignores PartDraw: facing, scale, tint and shadow are not applied, and the caller gives the
    // final position and layer. The clamp lets callers pass fades that run below 0 or above 255.
    QueueSprite(x, y, layer, scale, rotation, sprite, blend, Clamp255(param));
}

// The summoning glow of a familiar before its frame 64.
void Glow(const Look& v) {
    // Shrinks while it brightens: scale 128 and parameter 0 at age 0, 64 and 128 at age 32. At age
    // 64 the scale would reach 0, so callers switch to the sprite there.
    Direct(v.x, v.y, 33, 128 - 2 * v.age, 13 * v.age, 97, kBlendAddFlag, 4 * v.age);
}

void DrawSpikeon(const Look& v) {
    if (GetEntityValue(EnemyField::shadowOffset, v.slot) > 0) Shadow(true);
    const int B = v.commandB, C = v.commandC, D = v.commandD;
    // Turn is off here, so the second angle rotates the sprite and the sum of both is its
    // direction. The two directions of a pair add up to 512 around the circle: with C = 20 and D =
    // 10 they are 384 and 128.
    MirroredPart(2051, 2 * D + 384, -C, 48 - D / 2);
    Part(2051, 128 - 2 * D, C, 48 - D / 2);
    Part(2049, D + 512, -D, 28);
    MirroredPart(2049, -D, D, 28);
    Part(2048, 768, 0, 8);
    Part(2050, 640, -B, C / 2 + (D / 2) / 2 + 72);
    MirroredPart(2050, 896, B, C / 2 + (D / 2) / 2 + 72);
    Part(2053, B + 416, B, C / 2 + B / 2 + 56);
    MirroredPart(2053, 96 - B, -B, C / 2 + B / 2 + 56);
    Part(2052, 480, B, C / 2 + 52);
    MirroredPart(2052, 32, -B, C / 2 + 52);
    Part(2054, 512, B, C / 2 + 80);
    MirroredPart(2054, 0, -B, C / 2 + 80);
}

// AVALONE's two rings of four lights, turning with its phase time.
void QueueAvaloneLights(const Look& v) {
    const int stateTime = GetEntityValue(EnemyField::stateTime, v.slot);
    // The same angles as the two 2064 parts in DrawAvalone, with the centres 40 units further in.
    // The enemy's facing is not added here, because these lights go through PolarToXY and Direct
    // instead of QueueEnemyPart.
    const int sides[2][2] = {{v.commandC / 2 + v.commandB + 960, -1}, {v.commandC / 2 - v.commandB + 576, 1}};
    for (const auto& side : sides) {
        int cx = 0;
        int cy = 0;
        PolarToXY(&cx, &cy, side[0], 120 - v.commandB / 2);
        for (int n = 0; n < 4; ++n) {
            int dx = 0;
            int dy = 0;
            // Four lights a quarter turn apart, 64 from the centre. side[1] turns the rings
            // opposite ways: at stateTime 10 the first light stands at 846 in one and 946 in the
            // other.
            PolarToXY(&dx, &dy, side[1] * 5 * stateTime + 896 + 256 * n, 64);
            Direct(v.x + cx + dx, v.y + cy + dy, v.layer + 1, 100, 0, 2126, 0, 255);
        }
    }
}

void DrawAvalone(const Look& v) {
    // Until state 3 commandC moves only the 2064 pair, and the parts drawn with h keep their rest
    // pose. From state 3 it moves both.
    const int h = v.state < 3 ? 0 : v.commandC;
    const int B = v.commandB, C = v.commandC;
    Tint(false);
    MirroredPart(2066, 2 * h + 352, 64, 160);
    Part(2066, 2 * h + 160, -64, 160);
    Part(2065, h + 512, 0, 64);
    MirroredPart(2065, h, 0, 64);
    Tint(true);
    Part(2059, h, 256, 64);
    Part(2058, 0, 256, 0);
    Tint(false);
    MirroredPart(2064, C / 2 - B + 576, 0, 160 - B / 2);
    Part(2064, C / 2 + B + 960, 0, 160 - B / 2);
    if (v.state > 13) QueueAvaloneLights(v);
    Tint(true);
    Part(2057, v.commandE + 768, v.commandE + 512, 16);
}

void QueueArm(const Look& v, bool right) {
    const int B = v.commandB;
    if (right) {
        Part(2060, B + 296, 0, 272);
        Part(2060, B + 280, 0, 280);
        MirroredPart(2061, 0, 0, 0);
        MirroredPart(2060, 248 - B, 0, 240);
    } else {
        MirroredPart(2060, 216 - B, 0, 272);
        MirroredPart(2060, 224 - B, 0, 280);
        Part(2061, 0, 0, 0);
        Part(2060, B + 264, 0, 240);
    }
}

void DrawArm(const Look& v, bool right) {
    QueueArm(v, right);
    if (!HasFlag(v, EnemyFlag::Shield)) return;
    // A shield queues the whole arm a second time with additive blending, over the first; those
    // parts take shake draws as well.
    AddBlend();
    QueueArm(v, right);
}

void DrawShellion(const Look& v) {
    Part(2049, v.commandD + 512, -v.commandD, 28);
    MirroredPart(2049, -v.commandD, v.commandD, 28);
    Part(2048, 768, 0, 16);
}

void DrawAzteca(const Look& v) {
    const int A = v.commandA, D = v.commandD, E = v.commandE;
    Turn(true);
    Tint(false);
    Shadow(true);
    Layer(16);
    // Each leg's jitter is drawn just before the leg's own shake draw.
    if (v.state < 8) {
        Part(2072, RandomSpread(2), 256, 160);
        Part(2072, RandomSpread(2), 96, 200);
    }
    // This pair goes one state before the other: in state 7 only the two legs above are queued, in
    // state 8 none.
    if (v.state < 7) {
        MirroredPart(2072, RandomSpread(2) + 512, 768, 160);
        MirroredPart(2072, RandomSpread(2) + 512, 928, 200);
    }
    Layer(v.layer);
    if (v.state < 3) {
        // commandD spins the eight parts and widens their ring together: D = 50 gives a reach of
        // 170, and from D = 80 the reach stays at 200.
        const int reach = Min(D + 120, 200);
        for (int n = 0; n < 8; ++n) {
            const int angle = 128 * n + D - 192;
            Part(2059, angle, angle, reach);
        }
    }
    Turn(false);
    Tint(true);
    Part(2071, A, A - 256, 0);
    Turn(true);
    if (v.paramB < 80) Part(Lamp(v), A - 256, A + 256, v.paramB + E + 120);
    Shadow(false);
    // A negative distance puts the part on the far side of its direction: with E = 0 it sits 40
    // units opposite to A - 256.
    if (v.state < 7) MirroredPart(2068, A + 256, A - 256, -E - 40);
}

void DrawGalione(const Look& v) {
    const int B = v.commandB, C = v.commandC, E = v.commandE;
    Turn(true);
    Part(2059, 0, 0, 0);
    // With turn on, a mirrored pair keeps its balance when the directions add up to 1024 and the
    // rotations to 512: C = 20 gives directions 276 and 748, rotations 20 and 492.
    Part(2075, C, C + 256, B + 64);
    MirroredPart(2075, 512 - C, 768 - C, B + 64);
    Part(2076, C, C + 4 * E + 368, B + 84);
    MirroredPart(2076, 512 - C, 656 - 4 * E - C, B + 84);
}

void DrawMishalia(const Look& v) {
    Turn(true);
    if (v.state < 2) {
        for (int n = 0; n < 3; ++n) {
            MirroredPart(2078, 768 - 64 * n, 256 - 64 * n, 160);
            Part(2078, 768 + 64 * n, 768 + 64 * n, 160);
        }
    }
    Part(2058, 512, 0, 0);
}

void DrawWafflio(const Look& v) {
    const int sprite = 2081 + (v.commandE / 8) % 2;  // two frames in turn
    Turn(true);
    Shadow(true);
    Part(sprite, 0, 128, 64);
    Part(sprite, 0, 384, 64);
    MirroredPart(sprite, 0, 640, 64);
    MirroredPart(sprite, 0, 896, 64);
    if ((v.paramC & 0x10) != 0) {
        Part(2051, 256, 0, 40);
        Part(2079, 0, 512, 16);
    }
}

void DrawGoliathe(const Look& v) {
    const int B = v.commandB;
    Turn(true);
    Tint(false);
    Shadow(true);
    Layer(v.layer - 2);  // the propellers, one for each child slot still held
    for (int n = 0; n < 4; ++n) {
        // Tests the raw slot number, not GetEnemyPart, so a propeller goes away when child + n is
        // set to 0.
        if (GetEntityValue(EnemyField::child + n, v.slot) == 0) continue;
        const int angle = 128 + 256 * n;
        QueueEnemyPart(2073, n >= 2, angle + 256, angle, B / 2 + 16);
    }
    Layer(v.layer);
    Tint(true);
    MirroredPart(2087, 512, 896 - B, B / 4 + 40);
    Part(2087, 0, B + 128, B / 4 + 40);
    Part(2086, 0, 0, 0);
}

void DrawPolopella(const Look& v) {
    Turn(true);
    Shadow(true);
    if (v.commandD < 1) {
        MirroredPart(2088, 512, 0, 0);
        Layer(v.layer - 2);
        // QueueEnemyPart adds the facing back, so this copy ends up turning against the first: at
        // angle 100 the first part has rotation 612 and this one 412.
        MirroredPart(2088, 512 - 2 * v.angle, 0, 0);
    } else {
        Part(2088, 0, 512, 0);
        Layer(v.layer - 2);
        Part(2088, -2 * v.angle, 512, 0);
    }
}

// The fan-winged body shared by SIPHONE and BUKUBUKU.
void QueueSiphoneBody(const Look& v) {
    // The callers have to switch turn on first; with it off these angles would be read
    // differently.
    Part(2075, v.commandC, v.commandC + 288, v.commandB + 48);
    MirroredPart(2075, 512 - v.commandC, 736 - v.commandC, v.commandB + 48);
    Part(2079, 0, 512, 16);
}

void DrawDeepOne(const Look& v) {
    const int B = v.commandB, C = v.commandC;
    Turn(true);
    Shadow(true);
    Part(2075, C, C + 256, B + 64);
    MirroredPart(2075, 512 - C, 768 - C, B + 64);
    MirroredPart(2086, 0, 0, 0);
    if (v.state <= 2) Part(2085, 0, 512, 64);
}

void DrawXionea(const Look& v) {
    const int B = v.commandB;
    Turn(true);
    Shadow(true);
    Part(Lamp(v), 0, 0, B);
    Part(2091, -4 * B, 768, B + 80);
    MirroredPart(2091, 4 * B + 512, 256, B + 80);
    Part(2079, 0, 512, 16);
}

void DrawRuRuIE(const Look& v) {
    const int B = v.commandB;
    // Both swing between 4 and -4, over 48 and 64 age steps, so the parts sway out of step with
    // each other and the whole pattern repeats every 192.
    const int u = CosWave(16, v.age, 24) / 4;
    const int w = CosWave(16, v.age, 32) / 4;
    Turn(true);
    Part(2094, 0, 0, 0);
    Tint(false);
    Part(2104, 128, u + B + 112, 320 - w - B);
    MirroredPart(2104, 384, 912 - u - B, 320 - w - B);
    Part(2102, 0, B + 128, 184 - w - B);
    MirroredPart(2102, 512, 896 - B, 184 - w - B);
    Part(2104, 160, w + B + 144, 320 - u - B);
    MirroredPart(2104, 352, 880 - w - B, 320 - u - B);
    Part(2102, 0, B + 160, 176 - u - B);
    MirroredPart(2102, 512, 864 - B, 176 - u - B);
    Part(2101, 0, 292, u + 112);
    MirroredPart(2101, 512, 736, u + 112);
    Part(2113, 2 * B, B + 96, w + B + 128);
    MirroredPart(2113, 512 - 2 * B, 924 - B, w + B + 128);
    Part(2112, 0, 256, 120 - u);
    MirroredPart(2112, 512, 768, 120 - u);
    if (v.state >= 6) {
        for (int n = 0; n < 8; ++n) {
            const int angle = 128 * n + v.commandC;
            Part(2155, angle, angle, 48);
        }
    }
}

void DrawRuruengine(const Look& v) {
    Turn(true);
    Part(2095, 0, 0, 0);
    // The floor of 1 keeps these parts on layer 2 or above, over the shadow layer.
    Layer(v.layer - 2 < 1 ? 1 : v.layer - 2);
    Part(2105, 0, 320, v.commandB - 40);
    MirroredPart(2105, 512, 704, v.commandC - 40);
}

void DrawRuruhead(const Look& v) {
    Turn(true);
    Layer(v.layer - 2);
    Part(2105, 0, 320, v.commandB);
    MirroredPart(2105, 512, 704, v.commandC);
    Layer(v.layer);
    MirroredPart(2109, 0, 512, 32);
    Part(2096, 0, 0, 0);
    Part(2109, 0, 512, v.commandD + 64);
}

// The volley's light closing in.
void DrawLeapshot(const Look& v) {
    // With paramA = 100 the ring waits at 60 until age 40, then closes to 0 at age 100. Scale
    // follows from 100 down to 40, while the light parameter rises from 15 to 255.
    const int radius = Min(v.paramA - v.age, 60);
    for (int n = 0; n < 8; ++n) {
        const int angle = 13 * v.age + 128 * n;
        int dx = 0;
        int dy = 0;
        PolarToXY(&dx, &dy, angle, radius);
        Direct(v.x + dx, v.y + dy, 56, radius + 40, -angle, 1528, kBlendAddFlag, 255 - 4 * radius);
    }
}

void DrawRandomSelect(const Look& v) {
    const int C = v.commandC;
    Tint(false);
    Shadow(true);
    Layer(v.layer - 2);
    MirroredPart(2066, 2 * C + 416, C, 160);
    Part(2066, 2 * C + 96, C, 160);
    Part(2065, C + 512, 0, 64);
    MirroredPart(2065, C, 0, 64);
    // The calls above are written for turn off and the 2091 pair for turn on, so a part moved
    // across one of these switches would land somewhere else.
    Turn(true);
    Layer(v.layer);
    Part(2091, 640, 512, v.commandD + 120);
    MirroredPart(2091, 384, 0, v.commandD + 120);
    Turn(false);
    Tint(true);
    Part(2059, C, 256, 64);
    Part(2058, 0, 256, 0);
}

void DrawTenochia(const Look& v) {
    Turn(true);
    Tint(false);
    Shadow(true);
    // The same parts as DrawAzteca, held in the pose of A = 256 and D = 0, without the leg jitter.
    Part(2072, 0, 256, 160);
    Part(2072, 0, 96, 200);
    MirroredPart(2072, 512, 768, 160);
    MirroredPart(2072, 512, 928, 200);
    for (int n = 0; n < 8; ++n) {
        const int angle = 128 * n - 192;
        Part(2059, angle, angle, 120);
    }
    Turn(false);
    Tint(true);
    Part(2071, 256, 0, 0);
    // Subtracting the facing cancels what QueueEnemyPart adds: whatever the enemy's angle, the
    // lamp has rotation 256 and direction 768.
    Part(Lamp(v), 512, 256 - v.angle, 120);
    Turn(true);
    Shadow(false);
    MirroredPart(2068, 512, 0, -40);
}

// Remains on the ground: they fade once the scroll has stopped.
void DrawRemains(const Look& v, int sprite) {
    Turn(true);
    int alpha = 255;
    if (GetGameValue(GameField::scrollSpeed) == 0) {
        // Full strength up to age 536 (2400 - 2144 = 256), then 252 at age 537 and 0 at age 600,
        // from where nothing is queued. Remains at full strength keep the opaque blend.
        alpha = 2400 - 4 * v.age;
        if (alpha > 254) {
            alpha = 255;
        } else {
            AlphaWith(alpha);
        }
    }
    if (alpha >= 1) Part(sprite, 0, 0, 0);
}

void DrawSuperCatchBeam(const Look& v) {
    const int B = v.commandB, t = v.age;
    Turn(true);
    if (v.paramB < 32) AlphaWith(Min(8 * v.paramB, 255));
    Part(2117, 0, 0, 0);
    AddBlend();
    if (B >= 1) {
        if (GetEntityValue(EntityField::flash, v.slot) <= 0) {
            Param(SinWave(16, t, 96) + 127);
            Part(2117, 0, 0, 0);
        }
        for (int along = 0; along <= 544; along += 32) {  // down the beam
            // The light weakens along the beam by 1 for every 8 units: for B = 100 and t = 0 it is
            // 68 at the start and 36 at along = 256. Steps that fall below 1 are skipped, so a
            // larger B lets the beam reach further.
            const int glow = B - 32 + SinWave(16, 3 * t + along, 128) - along / 8;
            if (glow < 1) continue;
            Param(glow);
            Layer(56);
            // 4 * (t % 8) slides the sprites by 0 to 28 units and then back; as the steps are 32
            // apart, the next sprite takes over the place and the beam seems to flow.
            Part(2118, 0, 0, along + 4 * (t % 8) - 32);
            Layer(v.layer);
            Part(2119, 0, 0, along + 4 * (t % 8) + 32);
        }
    }
    if (v.commandE >= 1 && v.paramB >= 5) {
        // commandC and commandD serve as a position here, not as swing values. The sprites below
        // go in steps of 8: commandE 3 gives 1040.
        Direct(v.commandC, v.commandD, 60, SinWave(4, t, 32) + 100, 0, 2120, kBlendAddFlag,
               SinWave(16, t, 96) + 4 * v.paramB);
        Direct(v.commandC, v.commandD, 60, 100, v.commandA, 1016 + 8 * v.commandE, kBlendAlphaFlag,
               6 * v.paramB);
        if (t % 8 <= 4) Direct(v.commandC + 48, v.commandD - 16, 60, 100, 256, 116, 0, 255);
    }
}

void DrawCapturedPlayer(const Look& v) {
    // The same two sprites as at the end of DrawSuperCatchBeam, but at the enemy's own position
    // and with a steady strength.
    Direct(v.x, v.y, 56, SinWave(4, v.age, 32) + 100, 0, 2120, kBlendAddFlag, 128);
    Direct(v.x, v.y, 56, 100, v.angle, 1016 + 8 * v.commandE, kBlendAlphaFlag, 192);
}

void DrawQuickShot(const Look& v) {
    const int A = v.commandA, C = v.commandC, D = v.commandD, E = v.commandE;
    Turn(true);
    Part(2122, 0, 0, 0);
    if (v.state < 1 && GetEntityValue(EntityField::velY, v.slot) < 0) {
        Part(2128, 0, 96, 160);
        Part(2128, 0, 96, 240);
        Part(2128, 0, 928, 160);
        Part(2128, 0, 928, 240);
    }
    if (D < 2) Part(2124, 0, 512, C + 32);
    if (HasFlag(v, EnemyFlag::Shield)) {
        AddBlend();
        Part(2122, 0, 0, 0);
        if (D < 2) Part(2124, 0, 512, 32);
    }
    // The shield pass leaves additive blending on; the 2127 parts below must not inherit it.
    Opaque();
    Tint(false);
    // Drawn only while child slot 0 holds no living part. With A = 128 and E = 0 it has rotation
    // 256, direction 240 and distance 124, the pose Blaster uses.
    if (GetEnemyPart(v.slot, 0) == 0) Part(2127, A + 128, (A - 128) / 2 + 240, E + 124);
    if (GetEnemyPart(v.slot, 1) == 0) MirroredPart(2127, 384 - A, 784 - (A - 128) / 2, E + 124);
}

void DrawAerostone(const Look& v) {
    // Ties the offset to the layer, two units for each: layer 20 gives -28, 34 gives 0, so the
    // sprite shifts as the stone changes layer.
    const int distance = 2 * v.layer - 68;
    Turn(true);
    if (v.age < 64) {
        // Raises the sprite to layer 32 even when the stone itself is still below;
        // SetPartDrawContext switches this off again for the next enemy.
        PartDraw.playPlane = true;
        Part(119, 768, 0, 0);
        return;
    }
    if (v.layer < kPlayPlaneLayer) {
        Part(2145, 768, 512, distance);
    } else if (HasFlag(v, EnemyFlag::LinkedSource)) {
        Part(2146, 768, 512, distance);
        // 2144 fades out over 2146 as commandC grows: 10 gives 215, and from 64 on it is no longer
        // queued.
        AlphaWith(255 - 4 * v.commandC);
        if (255 - 4 * v.commandC >= 1) Part(2144, 768, 512, distance);
    } else {
        Part(2144, 768, 512, distance);
    }
}

void DrawBabyrone(const Look& v) {
    const int B = v.commandB, C = v.commandC, h = v.commandC / 2;
    Turn(true);
    MirroredPart(2066, 64 - h, 416 - h, 160);
    Part(2066, 960 - h, 64 - h, 160);
    Part(2065, -h / 2, 512 - h, 64);
    MirroredPart(2065, -h / 2, -h, 64);
    Part(2059, 256 - h / 2, 256, 64);
    Part(2058, 256 - h / 2, 0, 0);
    MirroredPart(2064, 0, C - B + 576, 160 - B / 2);
    Part(2064, 0, C + B + 960, 160 - B / 2);
    Part(2154, v.commandE + 256, v.commandE, 16);
}

void DrawBossrushmode(const Look& v) {
    const int E = v.commandE;
    Turn(true);
    Part(2071, 0, 512, 40);
    Part(Lamp(v), 0, 512, E + 160);
    MirroredPart(2068, 512, 512, E + 80);
    MirroredPart(2068, 512, 512, E - 20);
    MirroredPart(2068, 512, 512, E - 120);
}

void DrawDefaultSetting(const Look& v) {
    Turn(true);
    if (v.state < 3) {
        MirroredPart(2150, 192, 192, 96);
        MirroredPart(2150, 832, 832, 96);
        MirroredPart(2150, 320, 320, 96);
        MirroredPart(2150, 704, 704, 96);
    }
    const int reach = v.commandB > 0 ? 88 : 72;
    Part(2151, 0, 320, reach);
    MirroredPart(2151, 512, 704, reach);
    Part(2148, 0, 0, 96 - v.commandC);
    Part(2147, 0, 0, 0);
}

void DrawLhasa(const Look& v) {
    Turn(true);
    Part(2152, 0, 0, 0);
    int glow = Min(v.commandE, 255);
    // Halving below 128 makes the light jump: commandE 127 gives 63, 128 gives 128.
    if (glow < 128) glow /= 2;
    AddWith(glow);
    if (glow >= 1) Part(2153, 0, 0, 144);
}

void DrawRobolegs() {
    Turn(true);
    Shadow(true);
    MirroredPart(2066, 768, 192, 144);
    Part(2066, 768, 832, 144);
    Part(2065, 768, 256, 72);
    MirroredPart(2065, 768, 768, 72);
    Part(2059, 0, 0, 64);
}

void DrawEndlosschraube() {
    Turn(true);
    Shadow(true);
    Part(2148, 512, 0, 0);
    Part(2149, 768, 256, 48);
    MirroredPart(2149, 768, 768, 48);
    Shadow(false);
    MirroredPart(2152, 0, 0, 0);
}

void DrawKorper(const Look& v) {
    const int B = v.commandB;
    Turn(true);
    Shadow(true);
    MirroredPart(2087, 512, 896 - B, B / 4 + 40);
    Part(2087, 0, B + 128, B / 4 + 40);
    Shadow(false);
    if (v.commandC > 0) {
        Part(2079, 0, 0, 0);
    } else {
        Part(2086, 0, 0, 0);
    }
}

void DrawWindowmode(const Look& v) {
    Turn(true);
    Part(2157, 768, 512, 48);
    if (!HasFlag(v, EnemyFlag::BossBar)) return;
    Part(2156, 0, 512, 56);
    Part(2159, 0, 0, v.commandA + 64);
    Part(2158, 0, 0, 0);
    if (v.state > 10) {
        Part(2161, 0, 512, 40);
    } else {
        Part(2160, 0, 512, v.commandB + 88);
    }
}

void DrawKreutzer(const Look& v) {
    Turn(true);
    Part(v.sprite, 768, 0, 0);
    // Grows by 1 for every 4 of commandA and stops at 100, from commandA 400 on. At 50 the two
    // lights have scales 150 and 100, turning opposite ways at the fixed point (240, 240).
    const int glow = Min(v.commandA / 4, 100);
    Direct(240, 240, 33, 200 - glow, v.age, 97, kBlendAddFlag, glow);
    Direct(240, 240, 33, 2 * glow, -v.age, 97, kBlendAddFlag, glow);
}

// The familiars: a glow while they are summoned, then their sprite.
void DrawFamiliar(const Look& v, int facing) {
    Turn(true);
    if (v.age < 64) {
        // No part has been queued yet, so a familiar takes no shake draw before age 64.
        Glow(v);
        return;
    }
    Part(v.sprite, facing, 0, 0);
}

void DrawSikkim(const Look& v) {
    Turn(true);
    if (v.age < 64) {
        Glow(v);
        return;
    }
    Part(v.sprite, 768, 0, 0);
    // Both parts circle together, 256 apart: a difference B - C of 4 gives directions 160 and 928.
    Part(v.sprite + 1, 768, 8 * v.commandB - 8 * v.commandC + 128, 16);
    MirroredPart(v.sprite + 1, 768, 8 * v.commandB - 8 * v.commandC + 896, 16);
}

void DrawDiodon(const Look& v) {
    const int A = v.commandA;
    Turn(true);
    Shadow(true);
    Part(2225, 0, 0, 0);
    Tint(false);
    Part(2226, 0, 384 - A, A / 2 + 20);
    MirroredPart(2226, 512, A + 640, A / 2 + 20);
    Part(2227, 0, A / 2 + 128, A / 2 + 20);
    MirroredPart(2227, 512, 896 - A / 2, A / 2 + 20);
}

// The kinds whose picture is a single turned sprite.
void DrawSingle(int sprite, bool mirrored, int a, int b, int d) {
    // Turn stays on afterwards; shadow and blend are whatever the caller set before.
    Turn(true);
    QueueEnemyPart(sprite, mirrored, a, b, d);
}

}  // namespace

// Kinds that do not switch turn on are drawn with it off, as DrawEnemy left it, so their angles
// follow the other reading.
void QueueEnemyComposition(int slot, int kind) {
    const Look v = ReadLook(slot);
    switch (kind) {
    case EnemyKind::Spikeon: DrawSpikeon(v); break;
    case EnemyKind::Avalone: DrawAvalone(v); break;
    case EnemyKind::ArmRight: DrawArm(v, true); break;
    case EnemyKind::ArmLeft: DrawArm(v, false); break;
    case EnemyKind::Shellion: DrawShellion(v); break;
    case EnemyKind::Missle:
    case EnemyKind::Schwarzegrube: DrawSingle(v.sprite, false, 0, 0, 0); break;
    case EnemyKind::Azteca: DrawAzteca(v); break;
    case EnemyKind::GunPod: MirroredPart(v.sprite, 768, 256, v.commandE); break;
    case EnemyKind::Guardshell: Part(2059, 0, 0, 0); break;
    case EnemyKind::Galione: DrawGalione(v); break;
    case EnemyKind::CannonPod: DrawSingle(v.sprite, false, 0, 512, v.commandE); break;
    case EnemyKind::Mishalia: DrawMishalia(v); break;
    case EnemyKind::Mishwing:
        if (v.commandD < 1) {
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
        Part(2071, 256, 0, 0);
        Part(Lamp(v), 512, 256 - v.angle, 120);
        break;
    case EnemyKind::Siphone:
        Turn(true);
        Shadow(true);
        QueueSiphoneBody(v);
        break;
    case EnemyKind::DeepOne: DrawDeepOne(v); break;
    case EnemyKind::DeepOneArm:
        Shadow(true);
        Part(2083, 0, 0, v.commandC);
        break;
    case EnemyKind::HeatShell:
        Part(v.sprite, 0, 0, v.commandC);
        AddBlend();
        Part(v.sprite, 0, 0, v.commandC);
        break;
    case EnemyKind::Xionea: DrawXionea(v); break;
    case EnemyKind::RuRuIE: DrawRuRuIE(v); break;
    case EnemyKind::WeaponBay:
        Turn(true);
        Part(2105, 0, 320, 120);
        MirroredPart(2105, 512, 704, 120);
        Part(2103, 0, 0, 0);
        break;
    case EnemyKind::Rurushell:
    case EnemyKind::Ruruhorn:
    case EnemyKind::RurushellGun:
    case EnemyKind::Himalaya:
        if (v.paramA > 0) {
            DrawSingle(v.sprite, true, 512, 0, 0);
        } else {
            DrawSingle(v.sprite, false, 0, 0, 0);
        }
        break;
    case EnemyKind::Ruruengine: DrawRuruengine(v); break;
    case EnemyKind::Ruruhead: DrawRuruhead(v); break;
    case EnemyKind::Leapshot: DrawLeapshot(v); break;
    case EnemyKind::FortCannon: DrawSingle(2080, false, 0, 0, 12); break;
    case EnemyKind::Ruke: DrawSingle(2114, false, 0, 768, 8); break;
    case EnemyKind::HeavyGunsystem:
        Part(2071, 256, 0, 0);
        Part(Lamp(v), 512, 0, 120);
        break;
    case EnemyKind::RandomSelect: DrawRandomSelect(v); break;
    case EnemyKind::Gunarm:
        Shadow(true);
        // The opposite choice to the Rurushell group above: here the mirrored sprite belongs to
        // paramA below 1.
        if (v.paramA < 1) {
            DrawSingle(2090, true, 512, 0, 64 - v.commandE);
        } else {
            DrawSingle(2090, false, 0, 0, 64 - v.commandE);
        }
        break;
    case EnemyKind::Tenochia: DrawTenochia(v); break;
    case EnemyKind::Oui: DrawRemains(v, 2115); break;
    case EnemyKind::Menumode: DrawRemains(v, 125); break;
    case EnemyKind::Non:
        Turn(true);
        Shadow(true);
        MirroredPart(2105, 768 - v.commandB, 896 - v.commandB, 120);
        Part(2105, v.commandB + 768, v.commandB + 128, 120);
        Part(2116, 0, 0, 0);
        break;
    case EnemyKind::SuperCatchBeam: DrawSuperCatchBeam(v); break;
    case EnemyKind::Bukubuku:
        Turn(true);
        // Fades out in 32 age steps: 128 at age 0, 4 at age 31. From 32 on nothing is queued and
        // no random number is taken.
        AlphaWith(128 - 4 * v.age);
        if (128 - 4 * v.age >= 1) QueueSiphoneBody(v);
        break;
    case EnemyKind::CapturedPlayer: DrawCapturedPlayer(v); break;
    case EnemyKind::DumpCore:
        Shadow(true);
        DrawSingle(2086, false, 0, 0, 0);
        break;
    case EnemyKind::TheSunBit: DrawSingle(2121, false, 0, 0, 0); break;
    case EnemyKind::QuickShot: DrawQuickShot(v); break;
    case EnemyKind::Flammendesfeuer:
        // The sprite field carries two things: bit 0x4000 asks for additive blending, the low 12
        // bits are the sprite number, so 0x4123 draws 0x123.
        if ((v.sprite & 0x4000) != 0) AddBlend();
        DrawSingle(v.sprite & 0xFFF, false, 0, 0, 0);
        break;
    case EnemyKind::Steinflugel:
        for (int pass = 0; pass < (HasFlag(v, EnemyFlag::Shield) ? 2 : 1); ++pass) {
            if (pass == 1) AddBlend();
            if (v.paramA > 0) {
                DrawSingle(2123, true, 384 - v.commandA, 0, 0);
            } else {
                DrawSingle(2123, false, v.commandA + 128, 0, 0);
            }
        }
        break;
    case EnemyKind::Gewehrhulse:
        if (v.paramA > 0) {
            DrawSingle(2125, true, 640 - v.commandA, 512, v.commandB);
        } else {
            DrawSingle(2125, false, v.commandA - 128, 512, v.commandB);
        }
        break;
    case EnemyKind::Wenigherz: DrawSingle(2128, false, 0, 0, 0); break;
    // 15 frames, 2129 to 2143, for four age steps each: a cycle of 60.
    case EnemyKind::Laputa: DrawSingle(2129 + (v.age / 4) % 15, false, 768, 0, 0); break;
    case EnemyKind::Aerostone: DrawAerostone(v); break;
    case EnemyKind::Babyrone: DrawBabyrone(v); break;
    case EnemyKind::Bossrushmode: DrawBossrushmode(v); break;
    case EnemyKind::Blaster:
        Turn(true);
        Part(2122, 0, 0, 0);
        Part(2127, 256, 240, 124);
        MirroredPart(2127, 256, 784, 124);
        break;
    case EnemyKind::DefaultSetting: DrawDefaultSetting(v); break;
    case EnemyKind::Lhasa: DrawLhasa(v); break;
    case EnemyKind::Sparklight:
        // A bare ellipse, not a part, so this kind takes no shake draw.
        QueueEllipse(v.x, v.y, 56, v.commandB, v.commandB, MakeColor(255, 255, 0), kBlendAddFlag, 63, true);
        break;
    case EnemyKind::Tabullet: DrawSingle(v.sprite, false, 39 * v.age, 0, 0); break;
    case EnemyKind::Robolegs: DrawRobolegs(); break;
    case EnemyKind::Gunrobo:
        Part(2058, 0, 0, 0);
        Part(2057, 0, 0, 0);
        break;
    case EnemyKind::Endlosschraube: DrawEndlosschraube(); break;
    case EnemyKind::Korper: DrawKorper(v); break;
    case EnemyKind::Windowmode: DrawWindowmode(v); break;
    case EnemyKind::Rosa:
        Part(2156, 0, 0, 0);
        Part(2161, 0, 0, 16);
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
    case EnemyKind::FallingBomb: DrawSingle(v.sprite, false, 768, 0, 0); break;
    case EnemyKind::RootyGunpod: DrawSingle(2187, false, 0, 512, v.commandE / 4); break;
    case EnemyKind::Diodon: DrawDiodon(v); break;
    case EnemyKind::Tessa:
        Shadow(true);
        MirroredPart(2083, 0, 0, v.commandC);
        break;
    default:  // GENERATOR, GENERATOR STASIS, HIMHOUSE, REDALERT: nothing shown
        // These kinds take no random number either.
        break;
    }
}
