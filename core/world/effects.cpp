/*
 * Keeps a fixed pool of short-lived effects, where a zero effectType marks a slot as free. The
 * spawners go through StartEffect, which takes a slot from AllocEffect, wipes it and fills the
 * common fields; each spawner then adds its own. UpdateEffects walks the pool once a call and
 * hands each used slot to the update for its type, which ages it, moves it and frees it at the end
 * of its life. The search cursor and the full flag are shared by allocating, freeing and clearing.
 */
#include "core/world/effects.h"

#include <algorithm>

#include "base/game_state.h"
#include "base/maths.h"
#include "base/slot_search.h"
#include "platform/kit.h"

int32_t EffectPool[kEffectFields][kEffectSlots];

namespace {

int gCursor = kFirstEffectSlot;
bool gFull = false;  // every slot 4..4797 taken, as the last search found

bool IsEffectSlotFree(int slot) { return EffectPool[EffectField::effectType][slot] == 0; }

}  // namespace

void FreeEffect(int slot) {
    if (slot < 0 || slot >= kEffectSlots) return;
    // Zeroing effectType with the rest is what frees the slot, and clearing the flag lets the next
    // allocation search again.
    for (int f = 0; f < kEffectFields; ++f) EffectPool[f][slot] = 0;
    gFull = false;
}

void ClearEffects() {
    for (int i = 0; i < kEffectSlots; ++i) FreeEffect(i);
    // FreeEffect leaves the cursor alone, so it is put back here and an emptied pool hands out
    // slots from the start again.
    gCursor = kFirstEffectSlot;
}

int AllocEffect() {
    // The slot found is not marked: it still counts as free until the caller writes a nonzero
    // effectType.
    return FindFreeSlot(&gCursor, &gFull, kFirstEffectSlot, kLastEffectSlot, IsEffectSlotFree);
}

void NoteEffectSlotsFreed() { gFull = false; }

int GetEffectCursor() { return gCursor; }
void SetEffectCursor(int cursor) { gCursor = cursor; }

namespace {

// Takes a slot and fills what every effect has: position, layer, the
// velocity from (angle, speed) and the sub-pixel position. -1 when full.
int StartEffect(int type, int x, int y, int layer, int angle, int speed) {
    const int slot = AllocEffect();
    if (slot < 0) return -1;
    // Wiping the slot makes age, rotation, spin and whatever else the spawner leaves unset start
    // at 0.
    FreeEffect(slot);
    int vx, vy;
    PolarToXY(&vx, &vy, angle, speed);
    EffectCell(EffectField::effectType, slot) = type;
    EffectCell(EffectField::posX, slot) = x;
    EffectCell(EffectField::posY, slot) = y;
    EffectCell(EffectField::velX, slot) = vx;
    EffectCell(EffectField::velY, slot) = vy;
    // Positions are kept in 1/256 pixel so that slow effects can move. With x = 100 this is 25600;
    // a velX of 128 gives 25728 after one frame, still pixel 100, and 25856 after two, pixel 101.
    EffectCell(EffectField::subX, slot) = x * 256;
    EffectCell(EffectField::subY, slot) = y * 256;
    EffectCell(EffectField::angle, slot) = angle;
    EffectCell(EffectField::speed, slot) = speed;
    EffectCell(EffectField::effectLayer, slot) = layer;
    return slot;
}

void MoveEffect(int slot) {
    EffectCell(EffectField::subX, slot) += EffectCell(EffectField::velX, slot);
    EffectCell(EffectField::subY, slot) += EffectCell(EffectField::velY, slot);
    // The whole-pixel position is derived anew from subX and subY, so a change to posX or posY
    // alone is lost at the next move. The division rounds towards zero: -128 / 256 is 0, not -1.
    EffectCell(EffectField::posX, slot) = EffectCell(EffectField::subX, slot) / 256;
    EffectCell(EffectField::posY, slot) = EffectCell(EffectField::subY, slot) / 256;
}

// Counts the age up and reports the new age.
int AgeEffect(int slot) { return ++EffectCell(EffectField::age, slot); }

void UpdateSpark(int slot) {
    const int age = AgeEffect(slot);
    const int life = EffectCell(EffectField::life, slot);
    // With life 1 the spark moves at ages 1 to 15 and is freed at 16. A life of 0 or less is freed
    // at once, which also keeps the modulo below from dividing by zero.
    if (age > 16 * life - 1) {
        FreeEffect(slot);
        return;
    }
    MoveEffect(slot);
    // The picture advances every 2 * life frames; with life 1 that is at ages 2, 4 and so on to
    // 14, eight pictures in all.
    if (age % (2 * life) == 0) ++EffectCell(EffectField::sprite, slot);
}

// Fade and Debris: shown for `life` frames, then 15 more while they scale.
void UpdateFade(int slot, bool falls) {
    const int age = AgeEffect(slot);
    const int life = EffectCell(EffectField::life, slot);
    if (age > life + 15) {
        FreeEffect(slot);
        return;
    }
    MoveEffect(slot);
    // Gravity of half a pixel a frame is added after the move, so it first shows in the next
    // frame.
    if (falls) EffectCell(EffectField::velY, slot) += 128;
    EffectCell(EffectField::rotation, slot) += EffectCell(EffectField::spin, slot);
    // Debris has life 16 and scaleStep -5: it shrinks at ages 17 to 31, from 100 down to 25, and
    // is freed at 32.
    if (age > life) EffectCell(EffectField::scale, slot) += EffectCell(EffectField::scaleStep, slot);
}

void UpdateAnim(int slot) {
    const int before = EffectCell(EffectField::age, slot);
    // This type ignores the life field and ends at a fixed age of 16.
    if (AgeEffect(slot) >= 16) {
        FreeEffect(slot);
        return;
    }
    MoveEffect(slot);
    // The age before counting is tested, so the picture advances at new ages 4, 8 and 12: four
    // pictures of about four frames each.
    if (before % 4 == 3) ++EffectCell(EffectField::sprite, slot);
}

void UpdateNumber(int slot) {
    if (AgeEffect(slot) > EffectCell(EffectField::life, slot)) {
        FreeEffect(slot);
        return;
    }
    // Numbers skip MoveEffect and change posY directly, one pixel up a frame; subY keeps the
    // starting height and is not read for them.
    --EffectCell(EffectField::posY, slot);
}

}  // namespace

void SpawnScorePopup(int x, int y, int value) { SpawnScorePopupEx(x, y, value, 0); }

void SpawnScorePopupEx(int x, int y, int value, int extra) {
    const int digits = CountDigits(value);
    // Shifts the start left by half the number's width at 11 pixels a digit: three digits give 33
    // / 2, so x - 16.
    const int slot = StartEffect(EffectType::Number, x - digits * 11 / 2, y, 59, 0, 0);
    if (slot < 0) return;
    EffectCell(EffectField::sprite, slot) = value;
    EffectCell(EffectField::scale, slot) = digits;
    // DrawNumber fades over the last 15 frames of life, so extra is the time the number stays at
    // full strength first.
    EffectCell(EffectField::life, slot) = 15 + extra;
}

void SpawnDebris(int x, int y, int layer, int angle, int speed, int sprite) {
    const int slot = StartEffect(EffectType::Debris, x, y, layer, angle, speed);
    if (slot < 0) return;
    // An upward kick of two pixels a frame on top of the given velocity, which UpdateFade's
    // gravity uses up in four frames.
    EffectCell(EffectField::velY, slot) -= 512;
    EffectCell(EffectField::sprite, slot) = sprite;
    EffectCell(EffectField::scale, slot) = 100;
    EffectCell(EffectField::scaleStep, slot) = -5;
    EffectCell(EffectField::life, slot) = 16;
    // The spin direction follows the side the piece flies to. The angle is compared as passed, so
    // a caller's value of 1024 or more counts as the >= 768 side.
    EffectCell(EffectField::spin, slot) = (angle <= 256 || angle >= 768) ? -48 : 48;
}

bool SpawnFadeEffect(int x, int y, int layer, int scale, int angle, int speed, int sprite,
                     int life, int scaleStep) {
    const int slot = StartEffect(EffectType::Fade, x, y, layer, angle, speed);
    if (slot < 0) return false;
    EffectCell(EffectField::sprite, slot) = sprite;
    EffectCell(EffectField::scale, slot) = scale;
    EffectCell(EffectField::life, slot) = life;
    EffectCell(EffectField::scaleStep, slot) = scaleStep;
    return true;
}

void SpawnAnimEffect(int x, int y, int layer, int angle, int speed, int sprite, int scale) {
    const int slot = StartEffect(EffectType::Anim, x, y, layer, angle, speed);
    if (slot < 0) return;
    EffectCell(EffectField::sprite, slot) = sprite;
    EffectCell(EffectField::scale, slot) = scale;
    // The random number is drawn only once a slot was found, so a full pool changes how many
    // numbers a spawn takes from the sequence.
    EffectCell(EffectField::rotation, slot) = GetRandom(1024);
}

int SpawnSpark(int x, int y, int layer, int angle, int speed, int sprite, int scale) {
    const int slot = StartEffect(EffectType::Spark, x, y, layer, angle, speed);
    if (slot < 0) return -1;
    EffectCell(EffectField::sprite, slot) = sprite;
    EffectCell(EffectField::scale, slot) = scale;
    EffectCell(EffectField::life, slot) = 1;
    EffectCell(EffectField::rotation, slot) = GetRandom(1024);
    return slot;
}

void SetEffectLife(int slot, int life) {
    // The range test lets callers pass on the -1 of a failed SpawnSpark without checking it.
    if (slot >= 0 && slot < kEffectSlots) EffectCell(EffectField::life, slot) = life;
}

namespace {

// A burst: for each effect three draws (scale, extra speed, angle) in this order.
void SpawnBurst(int x, int y, int layer, int count, int speed, int sprite, int base,
                bool sparks) {
    for (int i = 0; i < count; ++i) {
        // Each draw has its own statement because C++ leaves the order of evaluating call
        // arguments open, and another order would change the random sequence. The spawner then
        // draws a rotation as well if it gets a slot.
        const int s = GetRandom(base);
        const int v = GetRandom(speed);
        const int a = GetRandom(1024);
        if (sparks) {
            SpawnSpark(x, y, layer, a, speed + v, sprite, base + s);
        } else {
            SpawnAnimEffect(x, y, layer, a, speed + v, sprite, base + s);
        }
    }
}

}  // namespace

void SpawnAnimBurst(int x, int y, int layer, int count, int speed, int sprite) {
    // The base scale is three times the layer but at least 40: layer 10 gives 40, layer 56 gives
    // 168.
    SpawnBurst(x, y, layer, count, speed, sprite, std::max(layer * 120 / 40, 40), false);
}

void SpawnSparkBurst(int x, int y, int layer, int count, int speed, int sprite) {
    // Twice the layer but at least 80: layer 30 gives 80, layer 56 gives 112.
    SpawnBurst(x, y, layer, count, speed, sprite, std::max(layer * 160 / 80, 80), true);
}

void SpawnSparkRing(int x, int y, int layer, int count, int speed, int vyScale, int sprite,
                    int scale) {
    if (count <= 0) return;
    // The ring starts 13 angle units further on for each frame of game age, so rings made one
    // after another do not line up.
    const int turn = 13 * GetGameValue(GameField::gameAge);
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps the ring closed: a count of 3 gives offsets 0, 341 and
        // 682 of the 1024 units in a turn.
        const int a = turn + i * 1024 / count;
        const int slot = SpawnSpark(x, y, layer, a, speed, sprite, scale);
        // Replaces only the vertical velocity, so a vyScale other than speed turns the circle into
        // an ellipse. The slot test matters, as -1 would index outside the pool.
        if (slot >= 0)
            EffectCell(EffectField::velY, slot) = static_cast<int>(Sin(AngleToRadians(a)) * vyScale);
    }
}

void SpawnRandomSpark(int x, int y, int angle, int distance, int speed) {
    int dx, dy;
    PolarToXY(&dx, &dy, angle, distance);
    // A coin toss between the two effect types; the chosen spawner then draws its own rotation.
    if (GetRandom(1) > 0) {
        SpawnSpark(x + dx, y + dy, 56, 256, speed, 32, 100);
    } else {
        SpawnAnimEffect(x + dx, y + dy, 56, 256, speed, 512, 100);
    }
}

void UpdateEffects() {
    static_assert(kEffectSlots % kSlotBlock == 0, "whole blocks");
    const int32_t* types = EffectPool[EffectField::effectType];
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        if (slot % kSlotBlock == 0 && IsSlotBlockFree(types + slot)) {
            // Skips an empty block in one step; the loop's ++slot adds the last one.
            slot += kSlotBlock - 1;
            continue;
        }
        if (types[slot] == 0) continue;  // most slots are free: no dispatch for them
        switch (types[slot]) {
        case EffectType::Spark: UpdateSpark(slot); break;
        case EffectType::Fade: UpdateFade(slot, false); break;
        case EffectType::Debris: UpdateFade(slot, true); break;
        case EffectType::Anim: UpdateAnim(slot); break;
        case EffectType::Number: UpdateNumber(slot); break;
        default: break;
        }
    }
}
