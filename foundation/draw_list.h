#pragma once

// The per-frame draw list: requests queued on 64 layers during the updates,
// drawn once after them, layer 0 first, each layer in queue order. Layers 1
// to 32 are shaded the darker the lower (the ground and its shadows).

#include <cstdint>

constexpr int kDrawListRecords = 12064;
constexpr int kDrawLayers = 64;
constexpr int kDrawHeads = kDrawLayers + 1;   // heads 0-63 open the layers, 64 ends
constexpr int kDrawNone = kDrawListRecords;   // `next` / `prev` of no record

namespace DrawKind {
constexpr int Empty = 0;
constexpr int Sprite = 1;
constexpr int StretchedSprite = 2;
constexpr int Ellipse = 5;
constexpr int FilledEllipse = 6;
constexpr int Line = 7;
constexpr int LayerHead = 0x8000;
}  // namespace DrawKind

constexpr int kBlendAlphaFlag = 0x2000;
constexpr int kBlendAddFlag = 0x4000;

// The records, one array per field. The packed `blend` word of the queue
// calls carries blendParam in its low byte and the red tint in bits 8-15.
struct DrawListArrays {
    int32_t kind[kDrawListRecords];
    int32_t spriteId[kDrawListRecords];   // colour of a shape, layer of a head
    int32_t scale[kDrawListRecords];      // percent
    int32_t angle[kDrawListRecords];      // Angle, 1024 a turn
    int32_t blendFlags[kDrawListRecords];
    int32_t blendParam[kDrawListRecords];
    int32_t tint[kDrawListRecords];
    int32_t x[kDrawListRecords];
    int32_t y[kDrawListRecords];
    int32_t x2[kDrawListRecords];
    int32_t y2[kDrawListRecords];
    int32_t flip[kDrawListRecords];
    int32_t next[kDrawListRecords];
    int32_t prev[kDrawListRecords];
    int32_t tail[kDrawHeads];
    int32_t count;
};
extern DrawListArrays DrawList;

void ResetDrawList();
// On a frame that is not drawn the list is discarded unseen: after this call
// and until the next reset each request is only counted (the queue calls
// answer as usual) and its record is left unfilled.
void DiscardDrawRequests();
bool IsDrawListDiscarding();
bool QueueSprite(int x, int y, int layer, int scale, int angle, int spriteId, int blendFlags,
                 int blend);
bool QueueSpritePolar(int x, int y, int layer, int scale, int angle, int spriteId,
                      int blendFlags, int blend, int polarAngle, int radius);
bool QueueSpriteStretched(int x1, int y1, int x2, int y2, int layer, int spriteId,
                          int blendFlags, int blend);
bool QueueEllipse(int x, int y, int layer, int rx, int ry, unsigned colour, int blendFlags,
                  int blend, bool filled);
bool QueueLine(int x1, int y1, int layer, int x2, int y2, unsigned colour, int blendFlags,
               int blend);
void LinkDrawRequest(int layer, int record);
void RenderDrawList();
