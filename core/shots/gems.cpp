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

int32_t& Col(int column, int slot) { return ShotPool[column][slot]; }

// These dolls draw every gem to them.
bool DrawsGems(int doll) {
    return doll == DollKind::Clover || doll == DollKind::Sikkim || doll == DollKind::Fourtuner ||
           doll == DollKind::Bomb;
}

void PickUp(int slot) {
    AddMana();
    const int v = GetGameValue(GameField::gemValue);
    const int worth = Col(ShotColumn::sprite, slot) == kGemBigSprite ? 4 : 1;
    if (worth == 4 && v < kMaxGemValue) AddGameValue(GameField::gemValue, 1);
    AddGameValue(GameField::gems, worth);
    for (int i = 0; i < worth; ++i) IncReplayValue(ReplayHeader::gemsCollected);
    AddGameValue(GameField::score, v);
    SpawnScorePopup(Col(ShotColumn::posX, slot) - 32, Col(ShotColumn::posY, slot) - 32, 10 * v);
    FreeShot(slot);
    PlaySe(kSePickUp);
}

}  // namespace

int SpawnGem(int x, int y, int heading, int speed, int sprite) {
    if (!IsOnField(x, y) || RebuildShotList(false) >= kShotSoftCap) return 0;
    const int slot = AllocShot();
    if (slot < 0) return -1;
    Col(ShotColumn::shotFlags, slot) = ShotFlag::Gem | ShotFlag::Live;
    int vx = 0, vy = 0;
    PolarToXY(&vx, &vy, heading, speed);
    Col(ShotColumn::velX, slot) = vx;
    Col(ShotColumn::velY, slot) = vy;
    Col(ShotColumn::subX, slot) = x * 256;
    Col(ShotColumn::subY, slot) = y * 256;
    Col(ShotColumn::posX, slot) = x;
    Col(ShotColumn::posY, slot) = y;
    Col(ShotColumn::sprite, slot) = sprite;
    Col(ShotColumn::heading, slot) = heading;
    Col(ShotColumn::speed, slot) = speed;
    Col(ShotColumn::rotation, slot) = GetRandom(1024);
    if (DrawsGems(ShotSnapshot.currentDoll)) Col(ShotColumn::behaviour, slot) += 1;
    return slot;
}

void UpdateGem(int slot) {
    if (slot <= 0 || slot >= kShotSlots) return;
    const int a = Col(ShotColumn::age, slot);
    Col(ShotColumn::subX, slot) += Col(ShotColumn::velX, slot);
    Col(ShotColumn::subY, slot) += Col(ShotColumn::velY, slot);
    Col(ShotColumn::posX, slot) = Col(ShotColumn::subX, slot) / 256;
    Col(ShotColumn::posY, slot) = Col(ShotColumn::subY, slot) / 256;
    Col(ShotColumn::age, slot) += 1;
    const int x = Col(ShotColumn::posX, slot);
    const int y = Col(ShotColumn::posY, slot);

    if (a >= kFreeFlightFrames) {
        const bool homing = Col(ShotColumn::behaviour, slot) > 0;
        if (homing) {
            Col(ShotColumn::heading, slot) = AngleToPlayer(x, y);
        } else if (Col(ShotColumn::heading, slot) != kFallHeading) {
            Col(ShotColumn::speed, slot) = 0;
            Col(ShotColumn::heading, slot) = kFallHeading;
        }
        Col(ShotColumn::speed, slot) = std::min(Col(ShotColumn::speed, slot) + 256, kMaxGemSpeed);
        int vx = 0, vy = 0;
        PolarToXY(&vx, &vy, Col(ShotColumn::heading, slot), Col(ShotColumn::speed, slot));
        Col(ShotColumn::velX, slot) = vx;
        Col(ShotColumn::velY, slot) = vy;

        // The player fields are read even with no doll in play.
        const int d = DistSq(x, y, GetPlayerValue(EntityField::posX),
                             GetPlayerValue(EntityField::posY));
        if (d < kPickUpDistSq) {
            PickUp(slot);
            return;
        }
        if (!homing && d < kMagnetDistSq) Col(ShotColumn::behaviour, slot) += 1;
    }

    if (y <= kLowestDrawnRow) {
        const int scale = std::min(8 * a, GetGameValue(GameField::gemValue) / 100 + 100);
        QueueSprite(x, y, 56, scale, 39 * a + Col(ShotColumn::rotation, slot),
                    Col(ShotColumn::sprite, slot), kBlendAlphaFlag, std::min(16 * a, 255));
        return;
    }
    FreeShot(slot);
    if (IsOnField(x, y)) {
        const int v = GetGameValue(GameField::gemValue);
        SetGameValue(GameField::gemValue, std::max(v - kLostGemPenalty, 0));
    }
}
