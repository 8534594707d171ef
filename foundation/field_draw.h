#pragma once

// Playfield drawing in the configured screen direction, and the remembered
// blend state.

// Centred, unscaled; bit 0x8000 of the id mirrors it.
void DrawSprite(int x, int y, int spriteId);

// Blend changes all pass here, so the remembered state matches the kit's.
void SetBlend(int mode, int param);
void ResetBlend();
void ResetTint();
