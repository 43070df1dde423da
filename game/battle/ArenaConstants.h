#pragma once

#include "game/battle/BattleTypes.h"

#include <cstdint>

namespace State
{

// The colour wheel of the battle.
struct ArenaConstants
{
    // The exponent M of attack colour against enemy colour: +1 strong, -1 weak, 0 otherwise.
    static int32_t ColorMultiplier(BlockColor attackColor, BlockColor enemyColor);
    // The effectiveness factor weaknessMultiplier ^ M (power in double precision, narrowed); a
    // multiplier of 0 or below counts as 1, so damage stays finite and never negative.
    static float Effectiveness(float weaknessMultiplier, int32_t exponent);
};

} // namespace State
