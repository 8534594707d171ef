// Bulk bullet removal: cancels into sparks and gems, slowing and pulling.

#include "core/shots/bullet_cancel.h"

#include "base/maths.h"
#include "core/shots/gems.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "platform/kit.h"

namespace {

bool IsEnemyBullet(int slot) {
    return (ShotCell(ShotColumn::shotFlags, slot) & ShotFlag::EnemyBullet) != 0;
}

bool IsNear(int slot, int x, int y, int distSq) {
    return DistSq(ShotCell(ShotColumn::posX, slot), ShotCell(ShotColumn::posY, slot), x, y) < distSq;
}

// A small gem that flies to the player at once; nothing when refused.
void LeaveHomingGem(int x, int y) {
    // SpawnGem gives 0 or -1 when it made nothing, so the slot is tested before use. A behaviour
    // above 0 is what UpdateGem takes as homing; thrown at speed 0, the gem hangs for 16 frames
    // before it sets off.
    const int gem = SpawnGem(x, y, 0, 0, kGemSmallSprite);
    if (gem > 0) ShotCell(ShotColumn::behaviour, gem) += 1;
}

}  // namespace

int CancelAllBullets(bool toGems) {
    int count = 0;
    // Walks every slot of the pool, not the live list. The bullet is freed after its gem is made,
    // so the gem cannot land in the slot being read, and a bullet whose gem was refused still
    // counts.
    for (int slot = 0; slot < kShotSlots; ++slot) {
        if (!IsEnemyBullet(slot)) continue;
        const int x = ShotCell(ShotColumn::posX, slot);
        const int y = ShotCell(ShotColumn::posY, slot);
        const int spark = SpawnSpark(x, y, 56, 0, 0, 32, 160 + GetRandom(80));
        if (spark > 0) SetEffectLife(spark, 2);  // a full effect pool made no spark
        if (toGems) LeaveHomingGem(x, y);
        FreeShot(slot);
        ++count;
    }
    return count;
}

int CancelBulletsNear(int x, int y, int r) {
    int count = 0;
    for (int slot = 0; slot < kShotSlots; ++slot) {
        // Squaring r avoids a root. The test is strict: with r 10, a bullet at squared distance
        // 100 stays.
        if (!IsEnemyBullet(slot) || !IsNear(slot, x, y, r * r)) continue;
        const int bx = ShotCell(ShotColumn::posX, slot);
        const int by = ShotCell(ShotColumn::posY, slot);
        SpawnSpark(bx, by, 16, 0, 0, 32, 160 + GetRandom(80));
        LeaveHomingGem(bx, by);
        FreeShot(slot);
        ++count;
    }
    return count;
}

void SlowBulletsNear(int x, int y, int r) {
    const int live = RebuildShotList(false);
    for (int p = 0; p < live; ++p) {
        const int slot = ShotList[p + 1];
        if (slot <= 0 || !IsEnemyBullet(slot)) continue;
        // Renewing at 1 instead of 0 keeps a bullet slow without a full-speed frame between when
        // this is called each frame.
        if (ShotCell(ShotColumn::slowTimer, slot) < 2 && IsNear(slot, x, y, r * r)) {
            ShotCell(ShotColumn::slowTimer, slot) = 8;
        }
    }
}

void AttractBullets(int x, int y, int pull, int r2) {
    const int live = RebuildShotList(false);
    for (int p = 0; p < live; ++p) {
        const int slot = ShotList[p + 1];
        if (slot <= 0 || !IsEnemyBullet(slot)) continue;
        const int angle =
            AngleBetween(ShotCell(ShotColumn::posX, slot), ShotCell(ShotColumn::posY, slot), x, y);
        int dx = 0, dy = 0;
        PolarToXY(&dx, &dy, angle, pull);
        // The pull goes into the velocity alone; behaviours that rebuild velocity from heading and
        // speed discard it.
        ShotCell(ShotColumn::velX, slot) += dx;
        ShotCell(ShotColumn::velY, slot) += dy;
        // Tests the position before this frame's pull has moved the bullet; r2 is already squared.
        if (IsNear(slot, x, y, r2)) FreeShot(slot);
    }
}
