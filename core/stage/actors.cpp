/*
 * Runs one frame of the enemies and then of the shots. UpdateActors builds both lists, gives
 * listed enemies a behaviour step, then a status step that decides whether they are drawn, and
 * ends with UpdateShots, so shots move after the enemies have acted. UpdateShots fills
 * ShotSnapshot before it hands the listed slots to the routines their flags select. An enemy whose
 * type carries the wreck mark goes to UpdateWreck until that calls DestroyEnemy.
 */
#include "core/stage/actors.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_draw.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_status.h"
#include "core/enemy/enemy_types.h"
#include "core/enemy/routine_table.h"
#include "core/player/player_draw.h"
#include "core/player/player_shots.h"
#include "core/shots/bullets.h"
#include "core/shots/gems.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

// True on odd player ages during slow motion; enemies without NoSlow skip their behaviour step on
// such frames.
bool IsSlowedFrame() {
    return (GetGameValue(GameField::slowMotion) & 1) != 0 &&
           (GetPlayerValue(PlayerField::age) & 1) != 0;
}

// One behaviour step: a wreck's fall, a bad kind's removal or the kind's routine.
void RunEnemy(int slot, int type) {
    // Wrecks are picked out before the range check below. The comparison is strict, so a wreck
    // mark with no kind number added does not count as a wreck.
    if (type - EntityType::Enemy > EntityType::Wreck) {
        UpdateWreck(slot);
    } else if (type < EntityType::Enemy + 1 || type > EntityType::Enemy + kEnemyKindCount) {
        FreeEntity(slot);
    } else {
        // Kinds run from 1 to kEnemyKindCount here, so entry 0 of the table is never called from
        // this line.
        EnemyRoutines[type - EntityType::Enemy](slot);
    }
}

// The victory voice of the doll that brought the area boss down.
void PlayVictoryVoice() {
    const int area = GetGameValue(GameField::area);
    // From area 5 on, with at least one summon in stock, voice 46 replaces the doll's own line.
    if (area <= 4 || GetGameValue(GameField::summonStock) < 1) {
        const int doll = GetPlayerValue(PlayerField::doll);
        if (IsDoll(doll)) PlayVoice(GetDollValue(DollColumn::voiceBase, doll) + 3);
    } else {
        PlayVoice(46);
    }
}

// The snapshot every bullet of the frame tests against.
void TakeSnapshot() {
    ShotFrameSnapshot& s = ShotSnapshot;
    s.slowFlag = (GetGameValue(GameField::slowMotion) & 1) != 0;
    // This goes by the area frame, whereas IsSlowedFrame goes by the player's age, so the two need
    // not hold on the same frame.
    s.freezeFlag = s.slowFlag && (GetGameValue(GameField::areaFrame) & 1) != 0;
    s.currentDoll = GetPlayerValue(PlayerField::doll);
    // Squared radius: 36 is 6 squared, and 144 is 12 squared for the Fool. It stays 0 without a
    // live player, during invincibility and in the Bomb form.
    s.playerHitRadiusSq = 0;
    if (IsPlayerAlive() && GetPlayerValue(PlayerField::invincible) < 1 &&
        s.currentDoll != DollKind::Bomb) {
        s.playerHitRadiusSq = s.currentDoll == DollKind::Fool ? 144 : 36;
    }
    s.playerX = GetPlayerValue(EntityField::posX);
    s.playerY = GetPlayerValue(EntityField::posY);
}

}  // namespace

void UpdateActors() {
    // Read once, so all enemies of the frame get the same answer.
    const bool slowed = IsSlowedFrame();
    BuildActorList(true);
    RebuildShotList(true);
    for (int k = 0; k < BuildActorList(false); ++k) {
        const int slot = ActorList[k];
        const int type = GetEntityValue(EntityField::type, slot);
        if ((type & EntityType::Enemy) != 0) {
            if (!slowed || (GetEntityValue(EnemyField::flags, slot) & EnemyFlag::NoSlow) != 0)
                RunEnemy(slot, type);
            // The type is read again because the behaviour step may have freed the slot or changed
            // its type. This part also runs on slowed frames, so a held enemy can still be drawn.
            if ((GetEntityValue(EntityField::type, slot) & EntityType::Enemy) != 0 &&
                UpdateEnemyStatus(slot))
                DrawEnemy(slot);
        } else if (type == EntityType::SpreadBomb) {
            UpdateSpreadBomb(slot);
        }
    }
    UpdateShots();
}

void UpdateShots() {
    TakeSnapshot();
    for (int p = 0; p < RebuildShotList(false); ++p) {
        // Position p is read at p + 1, so element 0 of ShotList is never taken as a shot here.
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

void UpdateWreck(int slot) {
    const int a = GetEntityValue(EntityField::age, slot);
    SetEntityValue(EntityField::age, slot, a + 1);
    const int scroll = GetGameValue(GameField::scrollSpeed);
    const int kind = GetEntityValue(EntityField::type, slot) & 0x7FF;
    const int sparkSprite = (kind >= EnemyKind::Kreutzer && kind <= EnemyKind::Peco) ? 1760 : 32;
    const int flags = GetEntityValue(EnemyField::flags, slot);
    const bool areaBoss = (flags & EnemyFlag::AreaBoss) != 0;
    int x = 0;
    int y = 0;
    int vx = 0;
    int vy = 0;
    GetMotion(&x, &y, &vx, &vy, slot);

    int sink = 0;
    int lifeLimit = 0;
    if (areaBoss) {
        if (a % 4 == 0) {
            for (int i = 0; i < 16; ++i) {
                const int e = GetRandom(1024);
                const int radius = GetRandom(160);
                int ox = 0;
                int oy = 0;
                PolarToXY(&ox, &oy, e, radius);
                const int scale = 240 + GetRandom(240);
                const int speed = 800 + GetRandom(800);
                SpawnSpark(x + ox, y + oy, 32, e, speed, 32, scale);
            }
        }
        // Below layer 16 the flash gains 8 a frame, while StepWhiteFlash takes off 1 and holds it
        // to 279.
        if (GetEntityValue(EnemyField::layer, slot) < 16) AddGameValue(GameField::whiteFlash, 8);
        lifeLimit = 119;
    } else {
        // The wreck keeps pace with the ground: at scroll speed -4 the background moves down 4
        // pixels a frame and so does this. At 0 or above it sinks by 1.
        sink = scroll < 0 ? -scroll : 1;
        if (a % 16 == 0) PlaySe(10);
        lifeLimit = 59;
    }

    // For a wreck, stateTime holds the spin that is added to its angle.
    int spin = GetEntityValue(EnemyField::stateTime, slot);
    if ((flags & EnemyFlag::NoWreckDrift) == 0) {
        if (a % 16 == 0) {
            vx += GetRandom(8) - 4;
            vy += GetRandom(8) - 4;
            PlaySe(10);
        }
        int shadow = GetEntityValue(EnemyField::shadowOffset, slot);
        // This fall stops at 7 or 8. From age 60 the block below takes off 2 every fourth frame,
        // so 8 reaches 0 at age 72 and the scale starts to shrink at age 76.
        if (shadow > 8) shadow -= 2;
        SetEntityValue(EnemyField::shadowOffset, slot, shadow);
        if (shadow < 1 && a % 4 == 0) AddEntityValue(EntityField::scale, slot, -1);
        AddEntityValue(EntityField::angle, slot, spin);
        spin += GetRandom(6) - 3;
        SetEntityValue(EnemyField::stateTime, slot, spin);
    }

    if (a % 4 == 0 && a > 59) {
        AddEntityValue(EnemyField::layer, slot, -1);
        for (int i = 0; i < 2; ++i) {
            if (GetEntityValue(EnemyField::shadowOffset, slot) > 0)
                AddEntityValue(EnemyField::shadowOffset, slot, -1);
        }
        // Both speeds close in on 0 by 1 and stay there without overshooting.
        vx += vx < 0 ? 1 : (vx > 0 ? -1 : 0);
        vy += vy < 0 ? 1 : (vy > 0 ? -1 : 0);
    }

    // Smoke and fire from a point that circles as the wreck spins.
    const int life = GetEntityValue(EnemyField::paramA, slot);
    const int layer = GetEntityValue(EnemyField::layer, slot);
    int ox = 0;
    int oy = 0;
    // Angle and radius both grow with paramA, so the point spirals outward: at 20 the angle is 780
    // and the radius 60. The sign of spin picks the direction.
    PolarToXY(&ox, &oy, spin < 0 ? life * -39 : life * 39, 3 * life);
    const int smokeSpeed = 10 * layer + 400;
    SpawnAnimBurst(x + ox, y + oy, layer + 1, 8, smokeSpeed, 512);
    SpawnSparkBurst(x + ox, y + oy, layer + 1, 8, smokeSpeed, sparkSprite);
    SpawnAnimBurst(x, y, layer, 2, smokeSpeed, 512);
    SpawnSparkBurst(x, y, layer, 2, smokeSpeed, sparkSprite);

    if (a % 16 == 0) PlaySe(10);
    if (a == 8 || a == 40 || a == 72) PlaySe(11);

    x += vx;
    y += sink + vy;
    SetEntityValue(EnemyField::paramA, slot, life + 1);
    // Counted from 0, paramA ends an ordinary wreck on its 60th frame and an area boss on its
    // 120th. A scale below 1 or a layer below 2 ends it sooner.
    if (life + 1 > lifeLimit || GetEntityValue(EntityField::scale, slot) < 1 || layer < 2) {
        PlaySe(11);
        if (areaBoss) PlayVictoryVoice();
        DestroyEnemy(slot);
        // Leaving here keeps SetMotion off a slot just given to DestroyEnemy.
        return;
    }
    SetMotion(x, y, vx, vy, slot);
}
