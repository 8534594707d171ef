// Bullet patterns: resetting, firing a volley and making single bullets.

#include "core/shots/bullets.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "platform/kit.h"

BulletPattern SharedBulletPattern;

namespace {

constexpr int kUnturnedSpriteFrom = 1680;  // these bullet cells are drawn upright
constexpr int kMaxSpeedStep = 256;

// Young dolls are spared: volleys wait until the doll has flown a while,
// unless the stage asks for fire regardless.
bool MayFire() {
    // The stage flag is tested first, so it allows fire even with no doll alive.
    if (GetGameValue(GameField::stageFlags) & StageFlag::FireAlways) return true;
    if (!IsPlayerAlive()) return false;
    // Difficulty 0 waits 90 frames of the doll's age, difficulty 3 waits 60.
    const int wait = 90 - 10 * GetGameValue(GameField::difficulty);
    return GetPlayerValue(EntityField::age) >= wait;
}

// The first heading of a fan or spread, reduced with the sign of the dividend.
int FirstHeading(int direction, int halfWidth) { return (direction - halfWidth + 1024) % 1024; }

}  // namespace

// Clears every field before setting the defaults, so a pattern used again carries nothing over
// from its last volley. Offset, delay and behaviour start at 0.
void ResetBulletPattern(BulletPattern* p) {
    *p = BulletPattern{};
    p->perWay = 1;
    p->ways = 1;
    p->spare = 60;
    p->muzzleFlash = 1;
    p->spark = 1;
}

void FireBulletPattern(BulletPattern* p) {
    // A refused volley is dropped, not postponed, and the caller is not told.
    if (!MayFire()) return;
    // Arms one muzzle flash, which the first bullet made uses up. With an offset the ways start
    // apart, so it is armed again for each way.
    FlashOnNextSpawn = p->muzzleFlash != 0;
    // Bullets of one way string out by speed: 500 with perWay 3 gives 500, 550 and 600.
    int step = p->speed / 10;
    if (step > kMaxSpeedStep) step = kMaxSpeedStep;

    // Random mode ignores ways and perWay. Speeds start at the pattern's speed and reach about
    // twice that.
    if (p->randomCount > 0) {
        const int base = FirstHeading(p->direction, p->spread / 2);
        for (int i = 0; i < p->randomCount; ++i) {
            const int s = GetRandom(p->speed) + p->speed;
            const int a = base + GetRandom(p->spread);
            SpawnBullet(p, a, s);
            if (p->offset > 0) FlashOnNextSpawn = p->muzzleFlash != 0;
        }
        return;
    }

    int a = p->direction;
    // Centres the fan: 3 ways, spread 64 and direction 256 give 192, 256 and 320.
    if (p->ways > 1) a = FirstHeading(p->direction, (p->ways - 1) * p->spread / 2);
    for (int way = 0; way < p->ways; ++way) {
        int s = p->speed;
        for (int k = 0; k < p->perWay; ++k) {
            SpawnBullet(p, a, s);
            s += step;
        }
        a += p->spread;
        if (p->offset > 0) FlashOnNextSpawn = p->muzzleFlash != 0;
    }
}

int SpawnBullet(BulletPattern* p, int heading, int speed) {
    // The origin is tested, not the point after the offset. A refusal leaves the flash armed for
    // the next bullet.
    if (!IsOnField(p->x, p->y) || RebuildShotList(false) >= kShotSoftCap) return 0;
    const int slot = AllocShot();
    if (slot < 0) return -1;

    ShotCell(ShotColumn::shotFlags, slot) = ShotFlag::EnemyBullet | ShotFlag::Live;
    int vx = 0, vy = 0, dx = 0, dy = 0;
    PolarToXY(&vx, &vy, heading, speed);
    PolarToXY(&dx, &dy, heading, p->offset);
    ShotCell(ShotColumn::velX, slot) = vx;
    ShotCell(ShotColumn::velY, slot) = vy;
    // Pixels become 1/256 units before the offset is added; an offset of 2560 is 10 pixels.
    ShotCell(ShotColumn::subX, slot) = p->x * 256 + dx;
    ShotCell(ShotColumn::subY, slot) = p->y * 256 + dy;
    ShotCell(ShotColumn::posX, slot) = ShotCell(ShotColumn::subX, slot) / 256;
    ShotCell(ShotColumn::posY, slot) = ShotCell(ShotColumn::subY, slot) / 256;

    ShotCell(ShotColumn::sprite, slot) = p->sprite;
    ShotCell(ShotColumn::baseSprite, slot) = p->sprite;
    // UpdateBullet counts a negative age up to 0 before the bullet moves.
    ShotCell(ShotColumn::age, slot) = -p->delay;
    ShotCell(ShotColumn::param, slot) = p->param;
    ShotCell(ShotColumn::heading, slot) = heading;
    ShotCell(ShotColumn::spin, slot) = p->spin;
    ShotCell(ShotColumn::behaviourStart, slot) = p->behaviourStart;
    ShotCell(ShotColumn::behaviourEnd, slot) = p->behaviourEnd;
    ShotCell(ShotColumn::speed, slot) = speed;
    ShotCell(ShotColumn::behaviour, slot) = p->behaviour;
    ShotCell(ShotColumn::rotation, slot) = p->sprite < kUnturnedSpriteFrom ? heading : 0;

    const int x = ShotCell(ShotColumn::posX, slot);
    const int y = ShotCell(ShotColumn::posY, slot);
    if (FlashOnNextSpawn) {
        SpawnSpark(x, y, 56, heading, 256, 32, 150);
        FlashOnNextSpawn = false;
    }
    if (p->spark) {
        const int r1 = GetRandom(800);
        const int r2 = GetRandom(512);
        SpawnDebris(x, y, 55, heading + r2 + 256, r1 + 800, 71);
        // Cleared in the caller's pattern, so debris appears once until it is reset or set again.
        p->spark = 0;
    }
    return slot;
}

// Fills in what a bullet knows about itself. Ways, spread, offset, delay and flash keep the
// caller's values, so reset the pattern first.
void CopyBulletToPattern(BulletPattern* p, int slot) {
    p->behaviour = GetShotValue(ShotColumn::behaviour, slot);
    p->behaviourStart = GetShotValue(ShotColumn::behaviourStart, slot);
    p->behaviourEnd = GetShotValue(ShotColumn::behaviourEnd, slot);
    p->spare = 60;
    // The base sprite, because the current one may include an animation step.
    p->sprite = GetShotValue(ShotColumn::baseSprite, slot);
    p->direction = GetShotValue(ShotColumn::heading, slot);
    p->speed = GetShotValue(ShotColumn::speed, slot);
    p->x = GetShotValue(ShotColumn::posX, slot);
    p->y = GetShotValue(ShotColumn::posY, slot);
    p->spin = GetShotValue(ShotColumn::spin, slot);
    p->param = GetShotValue(ShotColumn::param, slot);
}
