/*
 * Draws the enemy bullets straight from the shot pool's columns, then lays the Fool doll's beam on
 * top. DrawBullets walks the live list and skips gems and player shots by their flag. The beam
 * takes its place from the frame snapshot, but its size and turn from the player's own fields.
 */
#include "core/shots/bullets.h"

#include "base/entity_table.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/world/shot_pool.h"
#include "foundation/field_draw.h"

namespace {

constexpr int kFoolBeamSprite = 1112;

void DrawFoolBeam() {
    if (GetPlayerValue(PlayerField::doll) != DollKind::Fool) return;
    const int length = 2 * GetPlayerValue(PlayerField::dollVarC);
    if (length <= 0) return;
    // A dollVarC of 50 gives length 100 and scale 2.0.
    const float scale = static_cast<float>(length + 100) * 0.01f;
    const float turn =
        static_cast<float>(GetPlayerValue(EntityField::velX)) * kPi * 3.0f / 512.0f;
    const int frame = (GetPlayerValue(EntityField::age) / 12) % 4;
    DrawSpriteRotated(ShotSnapshot.playerX, ShotSnapshot.playerY - length, scale, turn,
                      kFoolBeamSprite + frame, 0);
}

}  // namespace

void DrawBullets() {
    for (int p = 0; p < RebuildShotList(false); ++p) {
        const int slot = ShotList[p + 1];
        if (slot <= 0) continue;
        if ((ShotPool[ShotColumn::shotFlags][slot] & ShotFlag::EnemyBullet) == 0) continue;
        // The shift selects the slowed look without touching the animated sprite number.
        DrawSpriteAtAngle(ShotPool[ShotColumn::posX][slot], ShotPool[ShotColumn::posY][slot],
                          ShotPool[ShotColumn::rotation][slot],
                          ShotPool[ShotColumn::sprite][slot] +
                              ShotPool[ShotColumn::slowSpriteShift][slot]);
    }
    DrawFoolBeam();
}
