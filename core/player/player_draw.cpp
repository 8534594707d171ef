/*
 * Draws the doll in play with its arms, glows, shield and indicators, and also handles two
 * entities of the player, the spread bomb and the doll glow. DrawPlayer copies the player's fields
 * into a DollLook, and DrawBody hands that to the drawing of the doll's kind. Several of these
 * repeat formulas from the firing patterns so that the picture matches where shots appear. The
 * spread bomb is made by SpawnSpreadBomb and then moves, fires and frees itself in
 * UpdateSpreadBomb.
 */
#include "core/player/player_draw.h"

#include <initializer_list>

#include "base/entity_table.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/player/doll_patterns.h"
#include "core/player/player_shots.h"
#include "foundation/draw_list.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

constexpr int kBodyLayer = 55;
// ORed into a sprite number to flip it, so sprite numbers must stay below this bit.
constexpr int kMirror = 0x8000;
constexpr int kOpaque = 0;
constexpr int kGlowSprite = 69;
// Spiral shots come at ages 60 to 75, sixteen frames in all, and the final burst at 76.
constexpr int kSpreadBombFlightFrames = 60;
constexpr int kSpreadBombSpiralEnd = 75;

// The doll in play as the drawing reads it.
struct DollLook {
    int x, y;
    int velX;
    int a;         // age
    int t;         // frame of animation 0..3
    int doll;
    int shotCooldown, shotAnim, shotHold;
    int dollVarA, dollState, dollVarC, dollVarD;
};

void Body(const DollLook& d, int sprite, int angle) {
    QueueSprite(d.x, d.y, kBodyLayer, 100, angle, sprite, kOpaque, 255);
}
void BodyTilted(const DollLook& d, int sprite) { Body(d, sprite, 3 * d.velX); }

void DrawClover(const DollLook& d) {
    // The beam shows under the conditions in which CloverMain is not running the special. The glow
    // dims with the state, from 252 at 12 down to 21 at 1.
    if (d.shotCooldown < 1 && d.dollState > 0) {
        QueueSprite(d.x, d.y - 24, 56, 100, 0, kGlowSprite, kBlendAddFlag, 21 * d.dollState);
        bool hit = false;
        const int end = TraceBeam(d.x, d.y, 0, &hit);  // no damage: the shots deal it
        QueueSpriteStretched(d.x - 8, end - 8, d.x + 8, d.y + 8, 54, 1521, kBlendAddFlag, 255);
    }
    BodyTilted(d, 1024 + 8 * DollKind::Clover + d.t);
}

void DrawRooty(const DollLook& d) {
    for (int o : {d.dollVarC, d.dollVarC + 512}) {
        int dx = 0, dy = 0;
        // The options recoil with each volley: a cool-down of 4 pulls them in to 32 pixels, and
        // they slide back out to 40 as it runs down.
        PolarToXY(&dx, &dy, o, 40 - 2 * d.shotCooldown);
        QueueSprite(d.x + dx, d.y + dy, kBodyLayer, 100, o, 1039, kOpaque, 255);
    }
    // Adding 8 keeps the remainder from going negative when moving left: a velX of -10 gives -2 +
    // 8 = 6.
    const int frame = d.dollVarA < 9 ? (d.velX / 5 + 8) % 8 : d.a % 8;  // tilt, or the spin
    Body(d, 1040 + frame, 0);
}

void DrawDimbula(const DollLook& d) {
    // The first 24 counts of charge drive the body frame and the glow's opacity, which reaches 10
    // x 24 + 15 = 255.
    const int g = d.dollVarA < 24 ? d.dollVarA : 24;
    BodyTilted(d, 1064 + g / 8);
    if (d.dollVarA <= 0) return;
    int charge = g;
    // The glow jumps in size at 60 and 90, the charges that hold two and three large shots in
    // DimbulaRelease.
    if (d.dollVarA >= 60) charge += 16;
    if (d.dollVarA >= 90) charge += 16;
    QueueSprite(d.x + d.velX / 2, d.y - 24, 56, Wobble(d.a) + 4 * charge, 0, kGlowSprite,
                kBlendAddFlag, 10 * g + 15);
}

void DrawSikkim(const DollLook& d) {
    // Each arm is raised by its own reach, the same distance at which SikkimGrowArm places its
    // shots. Inertia shifts the two arms in opposite directions.
    QueueSprite(d.x - 10, d.y - d.dollVarC - d.velX / 4 - 4, kBodyLayer, 100, 768, 1076, kOpaque,
                255);
    QueueSprite(d.x + 10, d.y + d.velX / 4 - d.dollVarD - 4, kBodyLayer, 100, 256, 1076 | kMirror,
                kOpaque, 255);
    Body(d, 1072, 4 * d.velX);
}

void DrawPeco(const DollLook& d) {
    // As in PecoMain, the last four counts are rest, with the fists back at angles 128 and 384.
    // They are drawn 40 pixels out, just inside the first shots at 48.
    const int right = d.dollVarC - 4 > 0 ? d.dollVarC - 4 : 0;
    const int left = d.dollVarD - 4 > 0 ? d.dollVarD - 4 : 0;
    const int angles[2] = {3 * d.velX - 24 * right + 128, 24 * left + 3 * d.velX + 384};
    const int lifts[2] = {right, left};
    for (int k = 0; k < 2; ++k) {
        int dx = 0, dy = 0;
        PolarToXY(&dx, &dy, angles[k], 40);
        QueueSprite(d.x + dx, d.y + dy + lifts[k] / 3 - 4, kBodyLayer, 100, angles[k], 1084, kOpaque,
                    255);
    }
    BodyTilted(d, 1080 + (d.a / 8) % 4);
}

void DrawPlatina(const DollLook& d) {
    QueueEllipse(d.x, d.y, kBodyLayer, d.shotHold / 2 + 40, d.shotHold / 2 + 40,
                 MakeColor(255, 255, 255), kBlendAddFlag, 63, false);
    BodyTilted(d, 1088 + d.t);
    if (d.shotCooldown <= 0) return;
    // The glows mark the points PlatinaHeld fires from, with the same radius and angles, and
    // shrink with the cool-down from 128 after a volley to nothing.
    const int r = SineSwing(d.a, 16, 64) + 48;
    for (int i = 0; i < 6; ++i) {
        for (int angle : {3 * d.a + 171 * i, -171 * i - 4 * d.a}) {
            int dx = 0, dy = 0;
            PolarToXYEllipse(&dx, &dy, angle, r, r);
            QueueSprite(d.x + dx, d.y + dy, 56, 16 * d.shotCooldown, 0, kGlowSprite, kBlendAddFlag,
                        128);
        }
    }
}

void DrawFourtuner(const DollLook& d) {
    const int c = d.shotCooldown;
    // From a cool-down of 2 up, the hands are raised and sink as it runs down. In the last two
    // counts they swing back to the sides, ready at the point where FourtunerMain may fire again.
    if (c < 2) {
        QueueSprite(d.x - 4 * c - 16, d.y - 8 * c + 12, kBodyLayer, 100, 3 * d.velX + 128 * c + 832,
                    1108 | kMirror, kOpaque, 255);
        QueueSprite(d.x + 4 * c + 15, d.y - 8 * c + 12, kBodyLayer, 100, 3 * d.velX - 128 * c + 704,
                    1109 | kMirror, kOpaque, 255);
    } else {
        QueueSprite(d.x - 10, d.y - 2 * c - 12, kBodyLayer, 100, 256, 1108 | kMirror, kOpaque, 255);
        QueueSprite(d.x + 9, d.y - 2 * c - 12, kBodyLayer, 100, 256, 1109 | kMirror, kOpaque, 255);
    }
    BodyTilted(d, 1104 + d.t);
}

void DrawBody(const DollLook& d) {
    switch (d.doll) {
    case DollKind::Leaf:
        BodyTilted(d, 1024 + GetPlayerValue(PlayerField::shotAnim) / 6);
        return;
    case DollKind::Clover:
        DrawClover(d);
        return;
    case DollKind::Rooty:
        DrawRooty(d);
        return;
    case DollKind::Assam:
        // Division truncates toward zero, so a velX from -4 to 4 keeps the upright frame 1050.
        Body(d, 1050 + d.velX / 5, 0);
        return;
    case DollKind::Earl:
    case DollKind::Lovers:
        BodyTilted(d, 1024 + 8 * d.doll + d.t);
        return;
    case DollKind::Dimbula:
        DrawDimbula(d);
        return;
    case DollKind::Sikkim:
        DrawSikkim(d);
        return;
    case DollKind::Peco:
        DrawPeco(d);
        return;
    case DollKind::Platina:
        DrawPlatina(d);
        return;
    case DollKind::Fourtuner:
        DrawFourtuner(d);
        return;
    case DollKind::Fool:
        // It rises and swells with its beam.
        QueueSprite(d.x, d.y - 2 * d.dollVarC, kBodyLayer, 2 * d.dollVarC + 100, 3 * d.velX,
                    1112 + d.t, kOpaque, 255);
        return;
    case DollKind::Sphere13:
        BodyTilted(d, 1052 + d.shotAnim / 6);
        return;
    default:
        return;
    }
}

// A blinking indicator: on 5 frames, off 3, for 119 frames after it starts.
void DrawBlink(const DollLook& d, int blink, int dy, int sprite) {
    if (blink >= 1 && blink <= 119 && blink % 8 < 5) {
        QueueSprite(d.x, d.y + dy, 54, 100, 0, sprite, kBlendAlphaFlag, 191);
    }
}

}  // namespace

void DrawPlayer() {
    if (!IsPlayerAlive()) return;
    DollLook d = {};
    d.x = GetPlayerValue(PlayerField::posX);
    d.y = GetPlayerValue(PlayerField::posY);
    d.velX = GetPlayerValue(PlayerField::velX);
    d.a = GetPlayerValue(PlayerField::age);
    // Each animation frame lasts 12 counts of age, so the loop takes 48.
    d.t = (d.a / 12) % 4;
    d.doll = GetPlayerValue(PlayerField::doll);
    d.shotCooldown = GetPlayerValue(PlayerField::shotCooldown);
    d.shotAnim = GetPlayerValue(PlayerField::shotAnim);
    d.shotHold = GetPlayerValue(PlayerField::shotHold);
    d.dollVarA = GetPlayerValue(PlayerField::dollVarA);
    d.dollState = GetPlayerValue(PlayerField::dollState);
    d.dollVarC = GetPlayerValue(PlayerField::dollVarC);
    d.dollVarD = GetPlayerValue(PlayerField::dollVarD);
    // The bomb replaces the doll altogether, with no shield or indicators. It grows by 2 a frame
    // and stays at 50 from age 25.
    if (d.doll == DollKind::Bomb) {
        QueueSprite(d.x, d.y, kBodyLayer, 2 * d.a < 50 ? 2 * d.a : 50, 7 * d.a, 97, kBlendAddFlag,
                    127);
        return;
    }
    DrawBody(d);
    const int i = GetPlayerValue(PlayerField::invincible);
    if (i > 0) {
        // The shield is steady until its last 30 frames, then swells and fades as a warning: with
        // 10 left, h is 60, giving size 160 and opacity 71.
        const int h = i < 30 ? 3 * (30 - i) : 0;
        QueueSprite(d.x, d.y, 54, h + 100, 13 * d.a, 68, kBlendAddFlag, 191 - 2 * h);
    }
    DrawBlink(d, GetPlayerValue(PlayerField::bombReadyBlink), -40, 106);
    DrawBlink(d, GetPlayerValue(PlayerField::manaFullBlink), 32, 110);
}

int SpawnSpreadBomb(int angle) {
    const int slot = AllocEntity();
    if (slot < 0) return -1;
    const int x = GetPlayerValue(PlayerField::posX);
    const int y = GetPlayerValue(PlayerField::posY);
    SetEntityValue(EntityField::type, slot, EntityType::SpreadBomb);
    SetEntityValue(EntityField::posX, slot, x);
    SetEntityValue(EntityField::posY, slot, y);
    // The sub-pixel position, 256 to the pixel, is set along with the whole one because the update
    // derives the whole one from it.
    SetEntityValue(EntityField::subX, slot, x * 256);
    SetEntityValue(EntityField::subY, slot, y * 256);
    SetEntityValue(EntityField::angle, slot, angle);
    SetEntityValue(EntityField::travelSpeed, slot, 1024);
    return slot;
}

void UpdateSpreadBomb(int slot) {
    const int a = GetEntityValue(EntityField::age, slot);
    SetEntityValue(EntityField::age, slot, a + 1);
    int speed = GetEntityValue(EntityField::travelSpeed, slot);
    if (speed > 0) {
        // Sixteen cuts of 64, on every fourth age, bring 1024 to 0. Counted from age 0 the last
        // cut falls at 60, so the bomb has come to rest, about 120 pixels out, when the spiral
        // begins.
        if (a % 4 == 0) speed = speed - 64 < 0 ? 0 : speed - 64;
        SetEntityValue(EntityField::travelSpeed, slot, speed);
        int dx = 0, dy = 0;
        PolarToXYEllipse(&dx, &dy, GetEntityValue(EntityField::angle, slot), speed, speed);
        AddEntityValue(EntityField::subX, slot, dx);
        AddEntityValue(EntityField::subY, slot, dy);
        // Movement is summed in sub-pixels because the slow end of the flight covers less than a
        // pixel a frame; at speed 64 that is a quarter.
        SetEntityValue(EntityField::posX, slot, GetEntityValue(EntityField::subX, slot) / 256);
        SetEntityValue(EntityField::posY, slot, GetEntityValue(EntityField::subY, slot) / 256);
    }
    const int x = GetEntityValue(EntityField::posX, slot);
    const int y = GetEntityValue(EntityField::posY, slot);
    if (a >= kSpreadBombFlightFrames && a <= kSpreadBombSpiralEnd) {
        // Each ring turns by 3 and flies 40 faster than the last, from 800 at age 60 to 1400 at
        // 75, which winds the rings into a spiral.
        for (int k = 0; k < 16; ++k) SpawnPlayerShot(x, y, 64 * k + 3 * a, 40 * a - 1600, 1522);
        PlaySe(1);
    }
    if (a > kSpreadBombSpiralEnd) {
        for (int k = 0; k < 64; ++k) SpawnPlayerShot(x, y, 16 * k, 2400, 1522);
        FreeEntity(slot);
        // The slot has been freed, so nothing may touch or draw it after this.
        return;
    }
    QueueSprite(x, y, 54, 100 + Wobble(a), GetEntityValue(EntityField::angle, slot), 1092, kOpaque,
                255);
}

void UpdateDollGlow(int slot) {
    if (!IsPlayerAlive()) {
        FreeEntity(slot);
        return;
    }
    constexpr int kStateField = 16;
    const int x = GetEntityValue(EntityField::posX, slot);
    const int y = GetEntityValue(EntityField::posY, slot);
    const int state = GetEntityValue(kStateField, slot);
    // The state counts down and rests at 12, where the glow is gone but the body sprite below is
    // still drawn.
    if (state > 12) {
        SetEntityValue(kStateField, slot, state - 1);
        // State 24 gives an opacity of 240; from 25 up the value would pass 255, so it is capped.
        const int fade = 20 * (state - 12);
        QueueSprite(x, y - 24, 56, 100, 0, kGlowSprite, kBlendAddFlag, fade > 255 ? 255 : fade);
    }
    QueueSprite(x, y, kBodyLayer, 100, 0, 1049, kOpaque, 255);
}
