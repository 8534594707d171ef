#include "core/world/shot_pool.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "base/slot_search.h"
#include "core/dolls/dolls.h"
#include "core/player/player_shots.h"
#include "core/shots/bullets.h"
#include "core/shots/gems.h"
#include "foundation/field_draw.h"

int32_t ShotPool[kShotColumns][kShotSlots];
int32_t ShotList[kShotListWords];
ShotFrameSnapshot ShotSnapshot;
int32_t ShotSerial = 0;
bool FlashOnNextSpawn = false;

namespace {

constexpr int kCursor = 0;  // ShotList word holding the allocation cursor
constexpr int kFoolBeamSprite = 1112;

int gLiveCount = 0;

bool IsSlot(int slot) { return slot >= 0 && slot < kShotSlots; }
bool IsColumn(int column) { return column >= 0 && column < kShotColumns; }
bool IsShotSlotFree(int slot) { return ShotPool[ShotColumn::shotFlags][slot] == 0; }

// The snapshot every bullet of the frame tests against.
void TakeSnapshot() {
    ShotFrameSnapshot& s = ShotSnapshot;
    s.slowFlag = (GetGameValue(GameField::slowMotion) & 1) != 0;
    s.freezeFlag = s.slowFlag && (GetGameValue(GameField::areaFrame) & 1) != 0;
    s.currentDoll = GetPlayerValue(PlayerField::doll);
    s.playerHitRadiusSq = 0;
    if (IsPlayerAlive() && GetPlayerValue(PlayerField::invincible) < 1 &&
        s.currentDoll != DollKind::Bomb) {
        s.playerHitRadiusSq = s.currentDoll == DollKind::Fool ? 144 : 36;
    }
    s.playerX = GetPlayerValue(EntityField::posX);
    s.playerY = GetPlayerValue(EntityField::posY);
}

void DrawFoolBeam() {
    if (GetPlayerValue(PlayerField::doll) != DollKind::Fool) return;
    const int length = 2 * GetPlayerValue(PlayerField::dollVarC);
    if (length <= 0) return;
    const float scale = static_cast<float>(length + 100) * 0.01f;
    const float turn =
        static_cast<float>(GetPlayerValue(EntityField::velX)) * kPi * 3.0f / 512.0f;
    const int frame = (GetPlayerValue(EntityField::age) / 12) % 4;
    DrawSpriteRotated(ShotSnapshot.playerX, ShotSnapshot.playerY - length, scale, turn,
                      kFoolBeamSprite + frame, 0);
}

}  // namespace

void ResetShots() {
    for (int c = 0; c < kShotColumns; ++c) {
        for (int i = 0; i < kShotSlots; ++i) ShotPool[c][i] = 0;
    }
    for (int w = 1; w < kShotListWords; ++w) ShotList[w] = 0;
    gLiveCount = 0;
    ShotSerial = 0;
    ShotSnapshot.slowFlag = false;
    ShotSnapshot.freezeFlag = false;
    ShotList[kCursor] = kFirstShotSlot;
}

void ClearShotSlot(int slot) {
    if (!IsSlot(slot)) return;
    for (int c = 0; c < kShotColumns; ++c) ShotPool[c][slot] = 0;
}

int AllocShot() {
    return FindFreeSlot(&ShotList[kCursor], kFirstShotSlot, kLastShotSlot, IsShotSlotFree);
}

int GetShotValue(int column, int slot) {
    return IsColumn(column) && IsSlot(slot) ? ShotPool[column][slot] : 0;
}

void SetShotValue(int column, int slot, int value) {
    if (IsColumn(column) && IsSlot(slot)) ShotPool[column][slot] = value;
}

bool IsShotLive(int slot) {
    return IsSlot(slot) && (ShotPool[ShotColumn::shotFlags][slot] & ShotFlag::Live) != 0;
}

void FreeShot(int slot) {
    if (!IsShotLive(slot)) return;
    if (ShotPool[ShotColumn::shotFlags][slot] & ShotFlag::PlayerShot) {
        DecPlayerValue(PlayerField::liveShots);
    }
    // A slot made since the rebuild still has listIndex 0, so this clears the
    // first entry of the list: replays depend on it.
    const int entry = ShotPool[ShotColumn::listIndex][slot] + 1;
    if (entry >= 1 && entry < kShotListWords) ShotList[entry] = 0;
    ClearShotSlot(slot);
}

void SetShotListCount(int count) { gLiveCount = count; }

int RebuildShotList(bool rebuild) {
    if (!rebuild) return gLiveCount;
    for (int w = 1; w < kShotListWords; ++w) ShotList[w] = 0;
    int count = 0;
    static_assert(kShotSlots % kSlotBlock == 0, "whole blocks");
    const int32_t* flags = ShotPool[ShotColumn::shotFlags];
    for (int slot = 0; slot < kShotSlots; ++slot) {
        if (slot % kSlotBlock == 0 && IsSlotBlockFree(flags + slot)) {
            slot += kSlotBlock - 1;
            continue;
        }
        if ((flags[slot] & ShotFlag::Live) == 0) continue;
        ShotList[count + 1] = slot;
        ShotPool[ShotColumn::listIndex][slot] = count;
        ++count;
    }
    gLiveCount = count;
    return count;
}

void UpdateShots() {
    TakeSnapshot();
    for (int p = 0; p < gLiveCount; ++p) {
        const int slot = ShotList[p + 1];
        if (slot <= 0) continue;
        const int flags = ShotPool[ShotColumn::shotFlags][slot];
        if (flags & ShotFlag::EnemyBullet) {
            UpdateBullet(slot);
        } else if (flags & ShotFlag::Gem) {
            UpdateGem(slot);
        } else if (flags & ShotFlag::PlayerShot) {
            UpdatePlayerShot(slot);
        }
    }
}

void DrawBullets() {
    for (int p = 0; p < gLiveCount; ++p) {
        const int slot = ShotList[p + 1];
        if (slot <= 0) continue;
        if ((ShotPool[ShotColumn::shotFlags][slot] & ShotFlag::EnemyBullet) == 0) continue;
        DrawSpriteAtAngle(ShotPool[ShotColumn::posX][slot], ShotPool[ShotColumn::posY][slot],
                          ShotPool[ShotColumn::rotation][slot],
                          ShotPool[ShotColumn::sprite][slot] +
                              ShotPool[ShotColumn::slowSpriteShift][slot]);
    }
    DrawFoolBeam();
}
