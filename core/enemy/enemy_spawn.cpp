/*
 * Fills a new entity slot from the enemy type table and links parts to their parents by slot
 * number. A link is kept on both sides: the parent holds the part's slot and expected type, the
 * part holds its parent. GetEnemyPart compares both, because a slot number alone does not show
 * whether the same part still lives there. SpawnEnemyEx and SpawnEnemyPart build on SpawnEnemy and
 * write their extra fields only after it has returned a slot.
 */
#include "core/enemy/enemy_spawn.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "core/enemy/enemy_types.h"

namespace {

constexpr int kFillerBit = 0x400;
constexpr int kKindMask = 0x3FF;

bool IsValidChildSlot(int k) { return k >= 0 && k < kEnemyChildSlots; }

}  // namespace

int SpawnEnemy(int x, int y, int kind) {
    const int slot = AllocEntity();
    if ((kind & kFillerBit) != 0 && GetGameValue(GameField::bossPlate) > 0) return -1;
    if (slot < 0) return -1;
    const int k = kind & kKindMask;
    if (!IsEnemyKind(k)) return -1;  // never index the table with a bad kind

    // Kinds count from 1 and rows from 0, so kind 5 reads row 4.
    const int32_t* row = EnemyTypeTable[k - 1];
    SetEntityValue(EntityField::type, slot, EntityType::Enemy + k);
    SetEntityValue(EntityField::posX, slot, x);
    SetEntityValue(EntityField::posY, slot, y);
    SetEntityValue(EnemyField::shadowOffset, slot, row[EnemyTypeWord::shadowInit]);
    SetEntityValue(EntityField::radius, slot, row[EnemyTypeWord::radiusInit]);
    SetEntityValue(EntityField::angle, slot, 256);
    SetEntityValue(EntityField::scale, slot, row[EnemyTypeWord::scaleInit]);
    SetEntityValue(EntityField::hp, slot, row[EnemyTypeWord::hpInit]);
    SetEntityValue(EntityField::maxHp, slot, row[EnemyTypeWord::hpInit]);
    SetEntityValue(EnemyField::flags, slot, row[EnemyTypeWord::flagsInit]);
    SetEntityValue(EnemyField::deathSpawn, slot, row[EnemyTypeWord::deathSpawnInit]);
    // A distance of 0 means the kind has no such circle; both extra circles take the body's own
    // radius.
    if (row[EnemyTypeWord::circleADistance] > 0) {
        SetHitCircle(slot, 0, row[EnemyTypeWord::circleAAngle],
                     row[EnemyTypeWord::circleADistance], row[EnemyTypeWord::radiusInit]);
    }
    if (row[EnemyTypeWord::circleBDistance] > 0) {
        SetHitCircle(slot, 1, row[EnemyTypeWord::circleBAngle],
                     row[EnemyTypeWord::circleBDistance], row[EnemyTypeWord::radiusInit]);
    }
    // The boss's name plate shows from its first frame; fillers wait meanwhile.
    if (row[EnemyTypeWord::bossPlateInit] > 0)
        SetGameValue(GameField::bossPlate, row[EnemyTypeWord::bossPlateInit]);
    return slot;
}

// Only marks the enemy: its type and links stay, so GetEnemyPart still returns the part right
// after this call.
void ForceKillEnemy(int slot) {
    SetEntityValue(EntityField::hp, slot, 0);
    AddEntityValue(EnemyField::forcedKills, slot, 1);
}

int SpawnEnemyEx(int x, int y, int kind, int velX, int velY, int layer, int paramB,
                 int paramC) {
    const int slot = SpawnEnemy(x, y, kind);
    if (slot < 0) return slot;
    SetEntityValue(EntityField::velX, slot, velX);
    SetEntityValue(EntityField::velY, slot, velY);
    SetEntityValue(EnemyField::layer, slot, layer);
    SetEntityValue(EnemyField::paramB, slot, paramB);
    SetEntityValue(EnemyField::paramC, slot, paramC);
    return slot;
}

void SetHitCircle(int slot, int k, int angle, int distance, int radius) {
    if (k < 0 || k >= kEnemyHitCircles) return;
    // Three words a circle, in the order radius, angle, distance: circle 2 starts at hitCircles +
    // 6.
    const int base = EnemyField::hitCircles + 3 * k;
    SetEntityValue(base, slot, radius);
    SetEntityValue(base + 1, slot, angle);
    SetEntityValue(base + 2, slot, distance);
}

void ClearHitCircles(int slot) {
    for (int k = 0; k < kEnemyHitCircles; ++k) SetHitCircle(slot, k, 0, 0, 0);
    SetEntityValue(EntityField::radius, slot, 0);
}

int SpawnEnemyPart(int x, int y, int kind, int parent, int k) {
    if (!IsValidChildSlot(k)) return -1;
    const int part = SpawnEnemy(x, y, kind);
    // Slot 0 counts as a failure too, since 0 is GetEnemyPart's answer for no part.
    if (part < 1) return -1;
    SetEntityValue(EnemyField::child + k, parent, part);
    // The mask drops the filler bit, as SpawnEnemy does for the part's own type; otherwise the
    // exact comparison in GetEnemyPart would fail.
    SetEntityValue(EnemyField::childType + k, parent, EntityType::Enemy + (kind & kKindMask));
    SetEntityValue(EnemyField::parent, part, parent);
    SetEntityValue(EnemyField::layer, part, GetEntityValue(EnemyField::layer, parent));
    SetEntityValue(EntityField::scale, part, GetEntityValue(EntityField::scale, parent));
    return part;
}

// Position, scale and layer are copied, not shared, so a part follows a moving parent only if this
// is called again.
void PlaceEnemyPart(int parent, int part, int angle, int distance, int layerDelta) {
    const int scale = GetEntityValue(EntityField::scale, parent);
    int dx = 0;
    int dy = 0;
    // At scale 150 a distance of 80 becomes 120, so the part keeps its relative place on a resized
    // parent.
    PolarToXY(&dx, &dy, angle, distance * scale / 100);
    SetEntityValue(EntityField::posX, part, GetEntityValue(EntityField::posX, parent) + dx);
    SetEntityValue(EntityField::posY, part, GetEntityValue(EntityField::posY, parent) + dy);
    SetEntityValue(EntityField::scale, part, scale);
    SetEntityValue(EnemyField::layer, part,
                   GetEntityValue(EnemyField::layer, parent) + layerDelta);
}

int GetEnemyPart(int parent, int k) {
    if (!IsValidChildSlot(k)) return 0;
    const int part = GetEntityValue(EnemyField::child + k, parent);
    if (part < 0 || part >= kEntitySlots) return 0;
    // Catches a slot that now belongs to another parent; the checks below catch a wreck or a part
    // of another kind.
    if (GetEntityValue(EnemyField::parent, part) != parent) return 0;
    const int type = GetEntityValue(EntityField::type, part);
    if ((type & EntityType::Enemy) == 0 || (type & EntityType::Wreck) != 0) return 0;
    if (type != GetEntityValue(EnemyField::childType + k, parent)) return 0;
    return part;
}

void KillEnemyPart(int parent, int k) {
    const int part = GetEnemyPart(parent, k);
    if (part > 0) ForceKillEnemy(part);
}

void KillEnemyPartOfKind(int parent, int k, int kind) {
    if (!IsValidChildSlot(k)) return;
    const int part = GetEntityValue(EnemyField::child + k, parent);
    if (part > 0 && GetEntityValue(EntityField::type, part) == EntityType::Enemy + kind)
        ForceKillEnemy(part);
}
