#pragma once

// Queuing an enemy's picture: its aura ring, then the sprite parts of its
// kind. It runs for every listed enemy on every frame, drawn or not, since
// each queued part takes one random number for its hit shake.

// The part-draw context the compositions work on.
struct PartDrawContext {
    int slot;        // the enemy whose position, facing, scale and shadow the parts use
    int blend;       // 0 opaque, kBlendAlphaFlag or kBlendAddFlag
    int blendWord;   // blend parameter in the low byte, red tint in bits 8-15
    bool tint;       // off: the parts drop the red tint
    bool turn;       // how a part's two angles are read
    bool shadow;     // each part is queued again as a shadow on layer 1
    bool playPlane;  // a part's layer below 32 is raised to 32
    int layer;       // parts go on this layer + 1 (the enemy's own unless changed)
};
extern PartDrawContext PartDraw;

void DrawEnemy(int slot);
// Sets the slot when above 0 (with its layer), the blend when 0 or more and
// the blend word when 0 or more; always switches the play plane off.
void SetPartDrawContext(int slot, int blend, int alpha);
// Queues one sprite of the current enemy; the number of passes queued.
int QueueEnemyPart(int sprite, bool mirrored, int angleA, int angleB, int distance);
