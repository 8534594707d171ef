/*
 * Turns one enemy into draw-list entries: DrawEnemy resets the shared PartDraw context, queues the
 * aura ring, then calls QueueEnemyComposition, whose routines come back through QueueEnemyPart.
 * PartDraw carries blend, tint, shadow and angle settings from call to call, so a setting holds
 * until something changes it. When the draw list is discarding, parts still take their random
 * number, which keeps the random sequence the same on drawn and undrawn frames.
 */
#include "core/enemy/enemy_draw.h"

#include "base/entity_table.h"
#include "base/maths.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_sprites.h"
#include "core/enemy/enemy_types.h"
#include "foundation/draw_list.h"
#include "foundation/sprite_cut_table.h"
#include "platform/kit.h"

PartDrawContext PartDraw;

namespace {

constexpr int kShadowLayer = 1;
constexpr int kShieldRingSprite = 1616;

void QueueAuraRing(int slot) {
    const int x = GetEntityValue(EntityField::posX, slot);
    const int y = GetEntityValue(EntityField::posY, slot);
    const int flags = GetEntityValue(EnemyField::flags, slot);
    const int age = GetEntityValue(EntityField::age, slot);
    const bool locked = (flags & EnemyFlag::Locked) != 0;
    int r = GetEntityValue(EnemyField::aura, slot);
    int alpha = 127;
    unsigned colour = (flags & EnemyFlag::Shield) != 0 ? MakeColor(255, 255, 255)
                                                       : MakeColor(255, 255, 127);
    if (locked) {
        r += 32;  // the cancel radius of a locked enemy
        alpha = 63;
        colour = MakeColor(127, 127, 255);
    }
    if ((flags & EnemyFlag::NoContact) != 0) colour = MakeColor(63, 255, 63);
    const int flash = GetEntityValue(EntityField::flash, slot);
    // Puts 4 x flash into the red tint byte for the parts queued later: a flash of 10 gives 40. It
    // has to come before the return on r <= 0, so that an enemy without a ring still flashes.
    if (flash > 0) PartDraw.blendWord |= ((4 * flash) & 0xFF) << 8;
    const int layer = GetEntityValue(EnemyField::layer, slot) + ((flags & EnemyFlag::BossBar) != 0 ? 2 : -1);
    if (r <= 0) return;
    if ((flags & EnemyFlag::Shield) != 0) {
        const int sprite = kShieldRingSprite + (age / 8) % 16;
        // 32 sprites, 32 units apart on a circle of 1024. The start moves one unit per age step,
        // and the wrap from 31 to 0 falls on the neighbour's place, so the ring turns smoothly.
        for (int a = age % 32; a < 1024; a += 32) {
            int dx = 0;
            int dy = 0;
            PolarToXY(&dx, &dy, a, r);
            QueueSprite(x + dx, y + dy, layer, 100, a + 256, sprite, 0, 127);
        }
    } else if ((flags & EnemyFlag::AreaBoss) != 0) {
        QueueEllipse(x, y, 60, r, r, colour, kBlendAddFlag, 63, false);
    } else {
        QueueEllipse(x, y, layer, r, r, colour, kBlendAlphaFlag, alpha, locked);
    }
}

}  // namespace

void SetPartDrawContext(int slot, int blend, int alpha) {
    if (slot > 0) {
        PartDraw.slot = slot;
        PartDraw.layer = GetEntityValue(EnemyField::layer, slot);
    }
    if (blend >= 0) PartDraw.blend = blend;
    if (alpha >= 0) PartDraw.blendWord = alpha;
    PartDraw.playPlane = false;
}

int QueueEnemyPart(int sprite, bool mirrored, int angleA, int angleB, int distance) {
    const int slot = PartDraw.slot;
    // The shake draw is taken for every part, shaking or not.
    int shake = RandomSpread(1);
    if (IsDrawListDiscarding()) {  // an undrawn frame: the draw was all that counts
        // Blank entries keep the number of queued passes the same as on a drawn frame.
        QueueSprite(0, 0, 0, 0, 0, 0, 0, 0);
        if (!PartDraw.shadow) return 1;
        QueueSprite(0, 0, 0, 0, 0, 0, 0, 0);
        return 2;
    }
    if (GetEntityValue(EntityField::flash, slot) <= 20) shake = 0;
    const int id = mirrored ? (sprite | kSpriteFlipBit) : sprite;
    const int blendWord = PartDraw.tint ? PartDraw.blendWord : (PartDraw.blendWord & 0xFF);
    const int facing = GetEntityValue(EntityField::angle, slot);
    const int scale = GetEntityValue(EntityField::scale, slot);
    // With a facing of 256, angles 512 and 256 give rotation 768 and direction 512 with turn on,
    // but rotation 512 and direction 1024 with it off.
    const int rotation = PartDraw.turn ? angleA + facing : angleB + facing;
    const int direction = PartDraw.turn ? angleB + facing : angleA + angleB + facing;
    int dx = 0;
    int dy = 0;
    PolarOffsetPercent(0, 0, &dx, &dy, direction, distance * scale);
    const int x = GetEntityValue(EntityField::posX, slot) + dx;
    const int y = GetEntityValue(EntityField::posY, slot) + dy;
    int layer = PartDraw.layer + 1;
    if (PartDraw.playPlane && layer < kPlayPlaneLayer) layer = kPlayPlaneLayer;
    QueueSprite(x, y + shake, layer, scale, rotation, id, PartDraw.blend, blendWord);
    if (!PartDraw.shadow) return 1;
    QueueSprite(x, y + GetEntityValue(EnemyField::shadowOffset, slot), kShadowLayer, scale, rotation, id,
                PartDraw.blend, blendWord);
    return 2;
}

void DrawEnemy(int slot) {
    const int type = GetEntityValue(EntityField::type, slot);
    // Has to run first: the ring ORs the red tint into the fresh word 255, and the switches left
    // by the previous enemy must not carry over.
    SetPartDrawContext(slot, 0, 255);
    PartDraw.tint = true;
    PartDraw.turn = false;
    PartDraw.shadow = false;
    // The ring takes no random number: an undrawn frame leaves it out.
    if ((type & EntityType::Wreck) == 0 && !IsDrawListDiscarding()) QueueAuraRing(slot);
    const int kind = (type - EntityType::Enemy) & 0x7FF;
    if (IsEnemyKind(kind)) QueueEnemyComposition(slot, kind);
}
