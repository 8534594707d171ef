#pragma once

// The description of one enemy volley. Behaviours fill the shared pattern
// and fire it.

#include <cstdint>

struct BulletPattern {
    int32_t behaviour;       // BulletBehaviour of every bullet of the volley
    int32_t behaviourStart;  // bullet age at which the behaviour starts
    int32_t behaviourEnd;    // ... and ends
    int32_t spread;          // Angle between neighbouring ways
    int32_t perWay;          // bullets per way
    int32_t ways;
    int32_t randomCount;     // above 0: that many bullets at random instead
    int32_t spare;
    int32_t sprite;
    int32_t direction;       // centre Angle of the volley
    int32_t spin;
    int32_t speed;           // Fixed8 a frame
    int32_t x;
    int32_t y;
    int32_t offset;          // spawn distance along each heading, Fixed8
    int32_t delay;           // frames before the bullets move
    int32_t param;
    uint8_t muzzleFlash;
    uint8_t spark;
};

extern BulletPattern SharedBulletPattern;

void ResetBulletPattern(BulletPattern* pattern);
void FireBulletPattern(BulletPattern* pattern);

// A full-circle volley of `ways` bullets on the shared bullet pattern.
void FireBulletRing(int x, int y, int direction, int speed, int sprite, int offset, int ways,
                    int behaviour);
