// Gems: spawning, falling, homing on the doll and being picked up.

#include "core/shots/gems.h"

#include <algorithm>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "foundation/draw_list.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

constexpr int kSePickUp = 2;
constexpr int kFreeFlightFrames = 16;   // a gem keeps its throw this long
constexpr int kFallHeading = 256;
constexpr int kMaxGemSpeed = 3200;
constexpr int kPickUpDistSq = 256;
constexpr int kMagnetDistSq = 14400;    // 120 pixels
constexpr int kLowestDrawnRow = 639;
constexpr int kLostGemPenalty = 4;

// These dolls draw every gem to them.
bool DrawsGems(int doll) {
    return doll == DollKind::Clover || doll == DollKind::Sikkim || doll == DollKind::Fourtuner ||
           doll == DollKind::Bomb;
}

void PickUp(int slot) {
    // Mana is added once per gem, whatever its size.
    AddMana();
    // Read before a big gem raises it, so this pick-up scores the old value and the next one
    // gains.
    const int v = GetGameValue(GameField::gemValue);
    const int worth = ShotCell(ShotColumn::sprite, slot) == kGemBigSprite ? 4 : 1;
    if (worth == 4 && v < kMaxGemValue) AddGameValue(GameField::gemValue, 1);
    AddGameValue(GameField::gems, worth);
    // The replay counter is raised one at a time, so a big gem takes four steps.
    for (int i = 0; i < worth; ++i) IncReplayValue(ReplayHeader::gemsCollected);
    AddGameValue(GameField::score, v);
    // The popup shows ten times what is added to the score: a value of 100 reads 1000.
    SpawnScorePopup(ShotCell(ShotColumn::posX, slot) - 32, ShotCell(ShotColumn::posY, slot) - 32, 10 * v);
    FreeShot(slot);
    PlaySe(kSePickUp);
}

}  // namespace

int SpawnGem(int x, int y, int heading, int speed, int sprite) {
    // Tested before a slot is taken, so a refusal changes nothing in the pool.
    if (!IsOnField(x, y) || RebuildShotList(false) >= kShotSoftCap) return 0;
    const int slot = AllocShot();
    if (slot < 0) return -1;
    ShotCell(ShotColumn::shotFlags, slot) = ShotFlag::Gem | ShotFlag::Live;
    int vx = 0, vy = 0;
    PolarToXY(&vx, &vy, heading, speed);
    ShotCell(ShotColumn::velX, slot) = vx;
    ShotCell(ShotColumn::velY, slot) = vy;
    ShotCell(ShotColumn::subX, slot) = x * 256;
    ShotCell(ShotColumn::subY, slot) = y * 256;
    ShotCell(ShotColumn::posX, slot) = x;
    ShotCell(ShotColumn::posY, slot) = y;
    ShotCell(ShotColumn::sprite, slot) = sprite;
    ShotCell(ShotColumn::heading, slot) = heading;
    ShotCell(ShotColumn::speed, slot) = speed;
    ShotCell(ShotColumn::rotation, slot) = GetRandom(1024);
    // Any behaviour above 0 means homing. The doll comes from the snapshot.
    if (DrawsGems(ShotSnapshot.currentDoll)) ShotCell(ShotColumn::behaviour, slot) += 1;
    return slot;
}

void UpdateGem(int slot) {
    if (slot <= 0 || slot >= kShotSlots) return;
    // Age before the increment, used below for flight, growth and fade.
    const int a = ShotCell(ShotColumn::age, slot);
    ShotCell(ShotColumn::subX, slot) += ShotCell(ShotColumn::velX, slot);
    ShotCell(ShotColumn::subY, slot) += ShotCell(ShotColumn::velY, slot);
    ShotCell(ShotColumn::posX, slot) = ShotCell(ShotColumn::subX, slot) / 256;
    ShotCell(ShotColumn::posY, slot) = ShotCell(ShotColumn::subY, slot) / 256;
    ShotCell(ShotColumn::age, slot) += 1;
    const int x = ShotCell(ShotColumn::posX, slot);
    const int y = ShotCell(ShotColumn::posY, slot);

    // Pick-up is tested inside this block too, so a fresh gem cannot be collected in its first 16
    // frames.
    if (a >= kFreeFlightFrames) {
        const bool homing = ShotCell(ShotColumn::behaviour, slot) > 0;
        if (homing) {
            // Aimed anew each frame, so the gem follows a moving doll.
            ShotCell(ShotColumn::heading, slot) = AngleToPlayer(x, y);
        } else if (ShotCell(ShotColumn::heading, slot) != kFallHeading) {
            // The throw is cancelled once, on the first falling frame. After that the heading
            // matches and the speed builds by 256 a frame, reaching the 3200 limit on the
            // thirteenth. A gem already thrown at the fall heading keeps its speed.
            ShotCell(ShotColumn::speed, slot) = 0;
            ShotCell(ShotColumn::heading, slot) = kFallHeading;
        }
        ShotCell(ShotColumn::speed, slot) = std::min(ShotCell(ShotColumn::speed, slot) + 256, kMaxGemSpeed);
        int vx = 0, vy = 0;
        PolarToXY(&vx, &vy, ShotCell(ShotColumn::heading, slot), ShotCell(ShotColumn::speed, slot));
        ShotCell(ShotColumn::velX, slot) = vx;
        ShotCell(ShotColumn::velY, slot) = vy;

        // The player fields are read even with no doll in play.
        const int d = DistSq(x, y, GetPlayerValue(EntityField::posX),
                             GetPlayerValue(EntityField::posY));
        if (d < kPickUpDistSq) {
            PickUp(slot);
            return;
        }
        // Coming within range sets homing for good, as nothing here lowers it. It steers from the
        // next frame on.
        if (!homing && d < kMagnetDistSq) ShotCell(ShotColumn::behaviour, slot) += 1;
    }

    if (y <= kLowestDrawnRow) {
        // The gem grows from nothing to a size set by the gem value: at 1000 the limit is 110,
        // reached at age 14. Opacity is full at age 16.
        const int scale = std::min(8 * a, GetGameValue(GameField::gemValue) / 100 + 100);
        QueueSprite(x, y, 56, scale, 39 * a + ShotCell(ShotColumn::rotation, slot),
                    ShotCell(ShotColumn::sprite, slot), kBlendAlphaFlag, std::min(16 * a, 255));
        return;
    }
    // Below the last drawn row the gem is lost. A gem that drifts out sideways higher up stays in
    // the pool until it falls this far.
    FreeShot(slot);
    // A gem outside the field costs nothing. Otherwise the value drops by 4 but not below 0, so 3
    // becomes 0.
    if (IsOnField(x, y)) {
        const int v = GetGameValue(GameField::gemValue);
        SetGameValue(GameField::gemValue, std::max(v - kLostGemPenalty, 0));
    }
}
