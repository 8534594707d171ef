/*
 * Supplies the search pilot with its move table, its random step and two checks on the live entity
 * and player tables, which steer its choice of target and ram.
 */
#include "tools/demogen/pilot_support.h"

#include "base/entity_table.h"
#include "base/player_access.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "foundation/input.h"

// The index matters: Decide bans moves by bit 1 << index, and JudgeCourse treats index 0 as
// standing still.
const int kPilotMoveKeys[kPilotMoves] = {0,
                                         PadBits::Up,
                                         PadBits::Down,
                                         PadBits::Left,
                                         PadBits::Right,
                                         PadBits::Up | PadBits::Left,
                                         PadBits::Up | PadBits::Right,
                                         PadBits::Down | PadBits::Left,
                                         PadBits::Down | PadBits::Right};

uint32_t NextPilotNoise(uint32_t* state) {
    uint32_t x = *state;
    // Zero would stay zero forever, so the state must start nonzero; a state of 1 becomes 270369.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    *state = x;
    return x;
}

bool IsOnPlayPlane(int slot) {
    return EntityTable[EnemyField::layer][slot] >= kPlayPlaneLayer &&
           EntityTable[EntityField::radius][slot] > 0;
}

bool IsBombReady() {
    const int max = GetPlayerValue(PlayerField::bombGaugeMax);
    // Without max > 0, an empty gauge with a maximum of 0 would count as full.
    return max > 0 && GetPlayerValue(PlayerField::bombGauge) >= max &&
           GetPlayerValue(PlayerField::invincible) <= 0;
}
