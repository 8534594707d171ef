// The full-circle volley shortcut on the shared bullet pattern.

#include "base/maths.h"
#include "core/shots/bullet_pattern.h"

namespace {

// The behaviour timings a ring of each behaviour starts with.
void SetRingBehaviour(BulletPattern* p, int behaviour) {
    // Runs after the reset, so timings and param not set here stay 0.
    p->behaviour = behaviour;
    switch (behaviour) {
    case 2:
        p->behaviourStart = 30;
        // RunSplit takes 1 off param, so the two copies come out Plain and the ring splits once.
        p->param = 1;
        break;
    case 4: p->behaviourStart = 60; break;
    case 5: p->behaviourStart = 30; break;
    case 7:
    case 8:
        p->behaviourStart = 8;
        p->behaviourEnd = 40;
        break;
    case 9:
        p->behaviourStart = 30;
        p->behaviourEnd = 90;
        // Ages 30 to 89 each add 16, 960 in all.
        p->param = 16;
        break;
    default: break;
    }
}

}  // namespace

void FireBulletRing(int x, int y, int direction, int speed, int sprite, int offset, int ways,
                    int behaviour) {
    // Also guards the division by ways below.
    if (ways <= 0) return;
    BulletPattern* p = &SharedBulletPattern;
    ResetBulletPattern(p);
    SetRingBehaviour(p, behaviour);
    p->x = x;
    p->y = y;
    p->speed = speed;
    p->direction = direction;
    p->offset = offset;
    p->sprite = sprite;
    p->ways = ways;
    // A full turn is 1024 units: 8 ways stand 128 apart. Division drops the remainder, so 7 ways
    // get 146 and leave a gap of 148 at the seam.
    p->spread = 1024 / ways;
    // The reset turned the debris on; a ring goes without it.
    p->spark = 0;
    FireBulletPattern(p);
}
