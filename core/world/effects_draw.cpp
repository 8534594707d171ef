// Queueing the effects on the draw list (drawn frames only).

#include <algorithm>

#include "core/world/effects.h"
#include "foundation/draw_list.h"

namespace {

int Get(int f, int slot) { return EffectPool[f][slot]; }

constexpr int kDigitSprite = 768;

void QueueEffect(int slot, int sprite, int blendFlags, int blend) {
    QueueSprite(Get(EffectField::posX, slot), Get(EffectField::posY, slot),
                Get(EffectField::effectLayer, slot), Get(EffectField::scale, slot),
                Get(EffectField::rotation, slot), sprite, blendFlags, blend);
}

void DrawSpark(int slot) {
    const int life = std::max(Get(EffectField::life, slot), 1);
    QueueEffect(slot, Get(EffectField::sprite, slot) & 0x7FFF, kBlendAddFlag, 255 / life);
}

// Fade and Debris: fade in over 16 frames when long-lived, out by 15 a frame
// once past their life.
void DrawFade(int slot) {
    const int age = Get(EffectField::age, slot);
    const int life = Get(EffectField::life, slot);
    int alpha = 255;
    if (life >= 16 && age <= 15) alpha = 16 * age;
    int param = std::min(alpha, 255);
    if (age > life) param += 15 * (life - age);
    const int sprite = Get(EffectField::sprite, slot);
    if (sprite & 0x4000) {
        QueueEffect(slot, sprite & 0xFFF, kBlendAddFlag, param);
    } else {
        QueueEffect(slot, sprite & 0x7FFF, kBlendAlphaFlag, param);
    }
}

// A rising number, drawn from its last digit leftward.
void QueueEffectNumber(int x, int y, int layer, int value, int digits, int fade) {
    x += 12 * digits - 8;
    int v = std::max(value, 0);
    for (int i = 0; i < digits; ++i) {
        if (v > 0 || i == 0) {
            QueueSprite(x, y, layer, 100, 0, kDigitSprite + v % 10, kBlendAlphaFlag,
                        255 - 16 * fade);
        }
        v /= 10;
        x -= 11;
    }
}

void DrawNumber(int slot) {
    const int fade =
        std::max(0, Get(EffectField::age, slot) - Get(EffectField::life, slot) + 15);
    QueueEffectNumber(Get(EffectField::posX, slot), Get(EffectField::posY, slot),
                      Get(EffectField::effectLayer, slot), Get(EffectField::sprite, slot),
                      Get(EffectField::scale, slot), fade);
}

}  // namespace

void DrawEffects() {
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        switch (Get(EffectField::effectType, slot)) {
        case EffectType::Spark: DrawSpark(slot); break;
        case EffectType::Fade:
        case EffectType::Debris: DrawFade(slot); break;
        case EffectType::Anim: QueueEffect(slot, Get(EffectField::sprite, slot), 0, 0); break;
        case EffectType::Number: DrawNumber(slot); break;
        default: break;
        }
    }
}
