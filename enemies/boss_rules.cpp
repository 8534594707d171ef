/*
 * Reads and adjusts boss values in the entity table and game state, and keeps no state of its own.
 */
#include "enemies/boss_rules.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "enemies/behaviour_support.h"

bool IsTimeOver() { return GetGameValue(GameField::timeLeft) == 1; }

void ApplyOvertimeDrain(int slot) {
    // Overtime 1799 takes nothing; from 1800 each call takes 100.
    if (!IsPlayerAlive() || GetGameValue(GameField::overtime) < kOvertimeDrainFrom) return;
    // The drain has no lower limit, so a floor holds only if HoldHpFloor runs afterwards: 1050
    // drops to 950, then returns to 1000.
    AddEntityValue(EntityField::hp, slot, -kOvertimeDrain);
}

void SetShield(int slot, bool on) {
    if (on) {
        SetFlag(slot, EnemyFlag::Shield);
    } else {
        ClearFlag(slot, EnemyFlag::Shield);
    }
}

int Escalate(int slot) {
    AddEntityValue(EnemyField::counter, slot, 1);
    return GetEntityValue(EnemyField::counter, slot);
}

bool IsPlayerBombForm() {
    return IsPlayerAlive() && GetPlayerValue(PlayerField::doll) == DollKind::Bomb;
}

void HoldHpFloor(int slot, int floor) {
    if (GetEntityValue(EntityField::hp, slot) < floor) SetEntityValue(EntityField::hp, slot, floor);
}
