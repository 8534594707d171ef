// Queueing the effects on the draw list (drawn frames only).

#include <algorithm>

#include "core/world/effects.h"
#include "foundation/draw_list.h"

namespace {

// Digit d is drawn with sprite 768 + d.
constexpr int kDigitSprite = 768;

void QueueEffect(int slot, int sprite, int blendFlags, int blend) {
    QueueSprite(EffectCell(EffectField::posX, slot), EffectCell(EffectField::posY, slot),
                EffectCell(EffectField::effectLayer, slot), EffectCell(EffectField::scale, slot),
                EffectCell(EffectField::rotation, slot), sprite, blendFlags, blend);
}

void DrawSpark(int slot) {
    // A life below 1 is raised to 1 so that 255 / life cannot divide by zero; life 1 gives
    // strength 255, life 2 gives 127.
    const int life = std::max(EffectCell(EffectField::life, slot), 1);
    QueueEffect(slot, EffectCell(EffectField::sprite, slot) & 0x7FFF, kBlendAddFlag, 255 / life);
}

// Fade and Debris: fade in over 16 frames when long-lived, out by 15 a frame
// once past their life.
void DrawFade(int slot) {
    const int age = EffectCell(EffectField::age, slot);
    const int life = EffectCell(EffectField::life, slot);
    int alpha = 255;
    // Age 0 is invisible, age 15 has 240, and from 16 on the full 255 holds. Shorter-lived effects
    // start at full strength.
    if (life >= 16 && age <= 15) alpha = 16 * age;
    int param = std::min(alpha, 255);
    // The first frame past life has 240 and the last, at life + 15, has 30; UpdateFade frees the
    // slot on the next frame.
    if (age > life) param += 15 * (life - age);
    const int sprite = EffectCell(EffectField::sprite, slot);
    // Bit 0x4000 of the sprite is not part of the picture number here: it selects additive
    // blending and is masked off.
    if (sprite & 0x4000) {
        QueueEffect(slot, sprite & 0xFFF, kBlendAddFlag, param);
    } else {
        QueueEffect(slot, sprite & 0x7FFF, kBlendAlphaFlag, param);
    }
}

// A rising number, drawn from its last digit leftward.
void QueueEffectNumber(int x, int y, int layer, int value, int digits, int fade) {
    // Moves x to the last digit. A three-digit popup centred on 100 starts at 84, so its digits
    // are drawn at 112, 101 and 90.
    x += 12 * digits - 8;
    int v = std::max(value, 0);
    for (int i = 0; i < digits; ++i) {
        // Leading zeros are left out, while the last digit is drawn even for the value 0.
        if (v > 0 || i == 0) {
            QueueSprite(x, y, layer, 100, 0, kDigitSprite + v % 10, kBlendAlphaFlag,
                        255 - 16 * fade);
        }
        v /= 10;
        x -= 11;
    }
}

void DrawNumber(int slot) {
    // Stays 0 until 15 frames before the end of life, then grows by one a frame to 15, where the
    // strength is 255 - 240 = 15.
    const int fade =
        std::max(0, EffectCell(EffectField::age, slot) - EffectCell(EffectField::life, slot) + 15);
    QueueEffectNumber(EffectCell(EffectField::posX, slot), EffectCell(EffectField::posY, slot),
                      EffectCell(EffectField::effectLayer, slot), EffectCell(EffectField::sprite, slot),
                      EffectCell(EffectField::scale, slot), fade);
}

}  // namespace

void DrawEffects() {
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        switch (EffectCell(EffectField::effectType, slot)) {
        case EffectType::Spark: DrawSpark(slot); break;
        case EffectType::Fade:
        case EffectType::Debris: DrawFade(slot); break;
        case EffectType::Anim: QueueEffect(slot, EffectCell(EffectField::sprite, slot), 0, 0); break;
        case EffectType::Number: DrawNumber(slot); break;
        default: break;
        }
    }
}
