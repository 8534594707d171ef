#pragma once

// The effect pool: sparks, fading pictures, debris, small animations and
// rising score numbers. Effects never change the game's state, but their
// spawners take random numbers, so they run on drawn and undrawn frames alike.

#include <cstdint>

constexpr int kEffectSlots = 4800;
constexpr int kEffectFields = 20;
constexpr int kFirstEffectSlot = 4;
constexpr int kLastEffectSlot = 4797;

// Field-major, like the entity table: EffectPool[field][slot].
extern int32_t EffectPool[kEffectFields][kEffectSlots];

// A slot's field in place.
inline int32_t& EffectCell(int field, int slot) { return EffectPool[field][slot]; }

namespace EffectField {
constexpr int effectType = 0;
constexpr int posX = 1;
constexpr int posY = 2;
constexpr int velX = 3;         // Fixed8 a frame
constexpr int velY = 4;
constexpr int subX = 5;         // position in Fixed8
constexpr int subY = 6;
constexpr int angle = 7;
constexpr int speed = 8;
constexpr int sprite = 9;       // a Number's value
constexpr int scale = 10;       // percent; a Number's digit count
constexpr int scaleStep = 11;
constexpr int rotation = 12;
constexpr int spin = 13;
constexpr int life = 14;
constexpr int age = 15;
constexpr int effectLayer = 16;
}  // namespace EffectField

namespace EffectType {
constexpr int Free = 0;
constexpr int Spark = 1;
constexpr int Fade = 2;
constexpr int Debris = 3;
constexpr int Anim = 4;
constexpr int Number = 5;
}  // namespace EffectType

void FreeEffect(int slot);
void ClearEffects();
int AllocEffect();  // a free slot 4..4797, or -1 when the pool is full
// Once a search has found the pool full, refusals probe nothing until a
// slot is freed (FreeEffect, ClearEffects); code that writes the pool by
// other means calls this.
void NoteEffectSlotsFreed();
int GetEffectCursor();
void SetEffectCursor(int cursor);

void SpawnScorePopup(int x, int y, int value);
void SpawnScorePopupEx(int x, int y, int value, int extra);
void SpawnDebris(int x, int y, int layer, int angle, int speed, int sprite);
bool SpawnFadeEffect(int x, int y, int layer, int scale, int angle, int speed,
                     int sprite, int life, int scaleStep);
void SpawnAnimEffect(int x, int y, int layer, int angle, int speed, int sprite, int scale);
int SpawnSpark(int x, int y, int layer, int angle, int speed, int sprite, int scale);
void SetEffectLife(int slot, int life);
void SpawnAnimBurst(int x, int y, int layer, int count, int speed, int sprite);
void SpawnSparkBurst(int x, int y, int layer, int count, int speed, int sprite);
void SpawnSparkRing(int x, int y, int layer, int count, int speed, int vyScale,
                    int sprite, int scale);
void SpawnRandomSpark(int x, int y, int angle, int distance, int speed);

void UpdateEffects();
void DrawEffects();
