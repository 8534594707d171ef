/*
 * Places playfield points on the screen in whichever of three screen directions is in effect, then
 * draws through the kit. The playfield draws pass their points through FieldToScreen and the
 * rotated ones add the matching turn, so position and picture turn together; DrawSpriteScreen
 * alone bypasses both. Blend settings are remembered to spare the kit repeated calls, which works
 * only while changes go through SetBlend or ResetBlend.
 */
#include "foundation/field_draw.h"

#include "base/maths.h"
#include "foundation/graphics.h"
#include "foundation/system.h"
#include "platform/kit.h"

namespace {

int blendMode = 0;
int blendParam = 0;

// The range test keeps a direction outside the table from indexing past it; such a direction gets
// no turn.
float DirectionRotation() {
    int direction = GetScreenDirection();
    return direction >= 0 && direction < 3 ? kDirectionRotation[direction] : 0.0f;
}

int SpriteHandleOf(int spriteId) { return GetSpriteHandle(spriteId & kSpriteIndexMask); }

}  // namespace

void FieldToScreen(int* sx, int* sy, int x, int y) {
    switch (GetScreenDirection()) {
        case ScreenDirection::Normal:
            *sx = x + 160;
            *sy = y;
            break;
        // The playfield's height lies along the screen's x here: playfield (0, 0) lands at (639,
        // 0) and (479, 639) at (0, 479).
        case ScreenDirection::TurnR:
            *sx = 639 - y;
            *sy = x;
            break;
        case ScreenDirection::TurnL:
            *sx = y;
            *sy = 479 - x;
            break;
        default:
            break;
    }
}

void FieldToScreenSize(int* sw, int* sh, int w, int h) {
    if (GetScreenDirection() == ScreenDirection::Normal) {
        *sw = w;
        *sh = h;
    } else {
        *sw = h;
        *sh = w;
    }
}

void DrawSpriteRotated(int x, int y, float scale, float angle, int spriteId, int flip) {
    int sx = 0;
    int sy = 0;
    FieldToScreen(&sx, &sy, x, y);
    float turned = angle + DirectionRotation();
    DrawImageRotated(static_cast<float>(sx), static_cast<float>(sy), scale, turned,
                     GetSpriteHandle(spriteId), 1, flip);
}

void DrawSprite(int x, int y, int spriteId) {
    int sx = 0;
    int sy = 0;
    FieldToScreen(&sx, &sy, x, y);
    DrawImageRotated(static_cast<float>(sx), static_cast<float>(sy), 1.0, DirectionRotation(),
                     SpriteHandleOf(spriteId), 1, (spriteId & kSpriteFlipBit) != 0 ? 1 : 0);
}

void DrawSpriteAtAngle(int x, int y, int angle, int spriteId) {
    int sx = 0;
    int sy = 0;
    FieldToScreen(&sx, &sy, x, y);
    if (angle != 0) {
        float turned = AngleToRadians(angle) + DirectionRotation();
        DrawImageRotated(static_cast<float>(sx), static_cast<float>(sy), 1.0, turned,
                         SpriteHandleOf(spriteId), 1, 0);
    } else {
        // DrawImage takes a top-left corner, so 12 pixels come off each way to centre a 24 x 24
        // cell. No direction turn is added, so the cell stays upright on the screen.
        DrawImage(sx - 12, sy - 12, SpriteHandleOf(spriteId), 1);
    }
}

void DrawSpriteScreen(int x, int y, int spriteId) {
    DrawImage(x, y, SpriteHandleOf(spriteId), 1);
}

void DrawSpriteQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    int spriteId) {
    int s[8] = {};
    FieldToScreen(&s[0], &s[1], x1, y1);
    FieldToScreen(&s[2], &s[3], x2, y2);
    FieldToScreen(&s[4], &s[5], x3, y3);
    FieldToScreen(&s[6], &s[7], x4, y4);
    DrawImageQuad(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], SpriteHandleOf(spriteId), 1);
}

void DrawSpriteStretched(int x1, int y1, int x2, int y2, int spriteId) {
    // The corners run round the rectangle. Since each is placed on its own, the picture turns with
    // the field without an angle.
    DrawSpriteQuad(x1, y1, x2, y1, x2, y2, x1, y2, spriteId);
}

void DrawFieldRect(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
    int sx1 = 0;
    int sy1 = 0;
    int sx2 = 0;
    int sy2 = 0;
    FieldToScreen(&sx1, &sy1, x1, y1);
    FieldToScreen(&sx2, &sy2, x2, y2);
    DrawRect(sx1, sy1, sx2, sy2, colour, filled);
}

void SetBlend(int mode, int param) {
    if (param < 0) param = 0;
    if (param > 255) param = 255;
    // Clamping comes first, so a request of 300 compares equal to a remembered 255 and is skipped.
    if (mode == blendMode && param == blendParam) return;
    SetBlendMode(mode, param);
    blendMode = mode;
    blendParam = param;
}

void ResetBlend() {
    SetBlendMode(0, 255);
    blendMode = 0;
    blendParam = 255;
}

void ResetTint() { SetDrawTint(255, 255, 255); }
