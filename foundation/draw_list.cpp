/*
 * Queues draw requests in fixed arrays and draws them layer by layer. ResetDrawList chains one
 * head record per layer in order, the Queue functions take a free record and splice it in behind
 * the last of its layer, and RenderDrawList follows the chain from record 0. Lower layers are
 * therefore drawn first, and within a layer requests keep their queueing order. ResetDrawList must
 * run before the first request, since it builds the heads; rendering does not empty the list.
 */
#include "foundation/draw_list.h"

#include "base/maths.h"
#include "foundation/field_draw.h"
#include "foundation/graphics.h"
#include "platform/kit.h"

DrawListArrays DrawList;

namespace {

// The records below this have been filled since the last reset; those
// above are clear (all are taken as filled at the start).
int dirtyEnd = kDrawListRecords;
bool discarding = false;
constexpr int kListFull = -1;
constexpr int kCountedOnly = -2;   // discarding: queued as far as callers know

// Takes the next free record and fills the fields every kind shares (the
// points a kind does not use are 0); kListFull, or kCountedOnly.
int TakeRecord(int kind, int spriteId, int blendFlags, int blend, int x, int y, int x2, int y2) {
    // The count never passes the array size, and a full list drops the new request, not an older
    // one.
    if (DrawList.count >= kDrawListRecords) return kListFull;
    int r = DrawList.count++;
    // The count has already risen, so the list fills up after as many requests as it would when
    // drawing, and callers get the same answers. The record itself is untouched and needs no
    // clearing.
    if (discarding) return kCountedOnly;
    if (r >= dirtyEnd) dirtyEnd = r + 1;
    DrawList.kind[r] = kind;
    DrawList.spriteId[r] = spriteId;
    DrawList.scale[r] = 0;
    DrawList.angle[r] = 0;
    DrawList.blendFlags[r] = blendFlags;
    // The blend value packs two bytes: 0x4080 gives blend parameter 0x80 and tint 0x40.
    DrawList.blendParam[r] = blend & 0xFF;
    DrawList.tint[r] = (blend >> 8) & 0xFF;
    DrawList.x[r] = x;
    DrawList.y[r] = y;
    DrawList.x2[r] = x2;
    DrawList.y2[r] = y2;
    DrawList.flip[r] = 0;
    return r;
}

// Layer 1 is black, each layer up to 32 six steps brighter; the rest full.
int DepthLevel(int layer) { return layer >= 1 && layer <= 32 ? 6 * layer - 6 : 255; }

// Alpha wins when both flags are set. With neither, the blend is reset, so the previous request's
// mode does not carry over.
void ApplyRequestBlend(int r) {
    if ((DrawList.blendFlags[r] & kBlendAlphaFlag) != 0) {
        SetBlend(1, DrawList.blendParam[r]);
    } else if ((DrawList.blendFlags[r] & kBlendAddFlag) != 0) {
        SetBlend(2, DrawList.blendParam[r]);
    } else {
        ResetBlend();
    }
}

void DrawRequest(int r) {
    switch (DrawList.kind[r]) {
        case DrawKind::Sprite: {
            // The scale is a percentage: 150 draws at 1.5.
            float scale = static_cast<float>(DrawList.scale[r]) * 0.01f;
            DrawSpriteRotated(DrawList.x[r], DrawList.y[r], scale, AngleToRadians(DrawList.angle[r]),
                              DrawList.spriteId[r], DrawList.flip[r]);
            break;
        }
        case DrawKind::StretchedSprite:
            // The corners go round from the first point: (x, y), (x2, y), (x2, y2), (x, y2).
            DrawSpriteQuad(DrawList.x[r], DrawList.y[r], DrawList.x2[r], DrawList.y[r],
                           DrawList.x2[r], DrawList.y2[r], DrawList.x[r], DrawList.y2[r],
                           DrawList.spriteId[r]);
            break;
        case DrawKind::Ellipse:
        case DrawKind::FilledEllipse: {
            int sx = 0;
            int sy = 0;
            int rx = 0;
            int ry = 0;
            FieldToScreen(&sx, &sy, DrawList.x[r], DrawList.y[r]);
            // For ellipses the second point holds the two radii, hence the size conversion, and
            // the sprite field holds the colour. Conversion happens at drawing time, so the view
            // in force then applies.
            FieldToScreenSize(&rx, &ry, DrawList.x2[r], DrawList.y2[r]);
            DrawEllipse(sx, sy, rx, ry, static_cast<unsigned>(DrawList.spriteId[r]),
                        DrawList.kind[r] == DrawKind::FilledEllipse ? 1 : 0);
            break;
        }
        case DrawKind::Line: {
            // Both ends are playfield points.
            int sx1 = 0;
            int sy1 = 0;
            int sx2 = 0;
            int sy2 = 0;
            FieldToScreen(&sx1, &sy1, DrawList.x[r], DrawList.y[r]);
            FieldToScreen(&sx2, &sy2, DrawList.x2[r], DrawList.y2[r]);
            DrawLineSegment(sx1, sy1, sx2, sy2, static_cast<unsigned>(DrawList.spriteId[r]));
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Chains the heads to each other alone, which cuts off all earlier requests at once. The links of
// cleared records are left as they are, because LinkDrawRequest rewrites them on reuse.
void ResetDrawList() {
    for (int i = 0; i < kDrawHeads; ++i) {
        DrawList.kind[i] = DrawKind::LayerHead;
        DrawList.spriteId[i] = i;
        DrawList.prev[i] = i == 0 ? kDrawNone : i - 1;
        DrawList.next[i] = i == kDrawHeads - 1 ? kDrawNone : i + 1;
        DrawList.tail[i] = i;
    }
    // Requests are numbered after the heads, which keep the lowest indices.
    DrawList.count = kDrawHeads;
    discarding = false;
    // Only the records filled since the last reset need clearing.
    for (int r = kDrawHeads; r < dirtyEnd; ++r) {
        DrawList.kind[r] = DrawKind::Empty;
        DrawList.spriteId[r] = 0;
        DrawList.scale[r] = 100;
        DrawList.angle[r] = 0;
        DrawList.blendFlags[r] = 0;
        DrawList.blendParam[r] = 0;
        DrawList.tint[r] = 0;
        DrawList.x[r] = 0;
        DrawList.y[r] = 0;
        DrawList.x2[r] = 0;
        DrawList.y2[r] = 0;
        DrawList.flip[r] = 0;
    }
    dirtyEnd = kDrawHeads;
}

void DiscardDrawRequests() { discarding = true; }

bool IsDrawListDiscarding() { return discarding; }

// Appends a filled record to a layer, clamping layers out of range to the first or last. If layer
// 3 holds only its head, the record gets prev 3 and next 4, and becomes the tail. The old next
// must be copied before it is overwritten, or the later layers would drop off the chain.
void LinkDrawRequest(int layer, int record) {
    if (layer < 0) layer = 0;
    if (layer >= kDrawLayers) layer = kDrawLayers - 1;
    int t = DrawList.tail[layer];
    DrawList.prev[record] = t;
    DrawList.next[record] = DrawList.next[t];
    DrawList.next[t] = record;
    DrawList.tail[layer] = record;
}

bool QueueSprite(int x, int y, int layer, int scale, int angle, int spriteId, int blendFlags,
                 int blend) {
    int r = TakeRecord(DrawKind::Sprite, spriteId & 0x7FFF, blendFlags, blend, x, y, 0, 0);
    // Both negative results end here: a full list reports false, a discarded request true.
    if (r < 0) return r == kCountedOnly;
    DrawList.scale[r] = scale;
    DrawList.angle[r] = angle;
    DrawList.flip[r] = (spriteId & kSpriteFlipBit) != 0 ? 1 : 0;
    LinkDrawRequest(layer, r);
    return true;
}

bool QueueSpritePolar(int x, int y, int layer, int scale, int angle, int spriteId,
                      int blendFlags, int blend, int polarAngle, int radius) {
    // A discarded request is never drawn, so its position need not be worked out.
    if (discarding) return QueueSprite(x, y, layer, scale, angle, spriteId, blendFlags, blend);
    int px = 0;
    int py = 0;
    PolarOffsetPercent(x, y, &px, &py, polarAngle, radius);
    return QueueSprite(px, py, layer, scale, angle, spriteId, blendFlags, blend);
}

bool QueueSpriteStretched(int x1, int y1, int x2, int y2, int layer, int spriteId,
                          int blendFlags, int blend) {
    int r = TakeRecord(DrawKind::StretchedSprite, spriteId & 0x7FFF, blendFlags, blend, x1, y1,
                       x2, y2);
    if (r < 0) return r == kCountedOnly;
    DrawList.flip[r] = (spriteId & kSpriteFlipBit) != 0 ? 1 : 0;
    LinkDrawRequest(layer, r);
    return true;
}

bool QueueEllipse(int x, int y, int layer, int rx, int ry, unsigned colour, int blendFlags,
                  int blend, bool filled) {
    int kind = filled ? DrawKind::FilledEllipse : DrawKind::Ellipse;
    int r = TakeRecord(kind, static_cast<int>(colour), blendFlags, blend, x, y, rx, ry);
    if (r < 0) return r == kCountedOnly;
    LinkDrawRequest(layer, r);
    return true;
}

bool QueueLine(int x1, int y1, int layer, int x2, int y2, unsigned colour, int blendFlags,
               int blend) {
    int r = TakeRecord(DrawKind::Line, static_cast<int>(colour), blendFlags, blend, x1, y1, x2, y2);
    if (r < 0) return r == kCountedOnly;
    LinkDrawRequest(layer, r);
    return true;
}

// Walks the chain once. Each head sets the brightness for the requests behind it, up to the next
// head.
void RenderDrawList() {
    int level = 255;
    int headsSeen = 0;
    // The walk is bounded by the record count, so a broken chain cannot hang.
    for (int r = 0, steps = 0; r != kDrawNone && steps < kDrawListRecords; ++steps) {
        if (DrawList.kind[r] == DrawKind::LayerHead) {
            level = DepthLevel(DrawList.spriteId[r]);
            SetDrawTint(level, level, level);
            ResetBlend();
            // The last head ends the walk, so requests linked behind it are not drawn.
            if (++headsSeen == kDrawHeads) break;
        } else if (DrawList.kind[r] != DrawKind::Empty) {
            // The tint is capped at the layer's level, so the subtraction below cannot go
            // negative. Layer 20 has level 114: tint 40 gives (114, 74, 74), and tint 200 gives
            // (114, 0, 0).
            int shade = DrawList.tint[r] < 1 ? 0 : (DrawList.tint[r] < level ? DrawList.tint[r] : level);
            ApplyRequestBlend(r);
            if (shade > 0) SetDrawTint(level, level - shade, level - shade);
            DrawRequest(r);
            // Puts the layer's level back, because an untinted request sets no tint of its own.
            if (shade > 0) SetDrawTint(level, level, level);
        }
        r = DrawList.next[r];
    }
}
