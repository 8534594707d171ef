#pragma once

// Playfield (480 x 640, y down) to screen in the screen direction in effect,
// the sprite draw wrappers that turn with it, and the remembered blend state.

// Added to the angle of every rotated sprite draw, per screen direction.
constexpr float kDirectionRotation[3] = {0.0f, 1.5707964f, 4.712389f};

// Leaves sx, sy as they were for an unknown direction.
void FieldToScreen(int* sx, int* sy, int x, int y);
void FieldToScreenSize(int* sw, int* sh, int w, int h);

// Centred on a playfield point; the id taken whole, mirroring its own argument.
void DrawSpriteRotated(int x, int y, float scale, float angle, int spriteId, int flip);
// Centred, unscaled; bit 0x8000 of the id mirrors it.
void DrawSprite(int x, int y, int spriteId);
// An enemy bullet: angle 0 draws the cell unturned, any other Angle turns it.
void DrawSpriteAtAngle(int x, int y, int angle, int spriteId);
// Top-left corner at a screen point, no transform.
void DrawSpriteScreen(int x, int y, int spriteId);
// Picture corners top-left, top-right, bottom-right, bottom-left.
void DrawSpriteQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    int spriteId);
void DrawSpriteStretched(int x1, int y1, int x2, int y2, int spriteId);
void DrawFieldRect(int x1, int y1, int x2, int y2, unsigned colour, int filled);

// Blend changes all pass here, so the remembered state matches the kit's.
void SetBlend(int mode, int param);
void ResetBlend();
void ResetTint();
