#pragma once

#include "game/battle/BattleTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace State
{

// The colour wheel of the battle.
struct ArenaConstants
{
    // The exponent M of attack colour against enemy colour: +1 strong, -1 weak, 0 otherwise.
    static int32_t ColorMultiplier(BlockColor attackColor, BlockColor enemyColor)
    {
        const auto a = static_cast<size_t>(attackColor);
        const auto e = static_cast<size_t>(enemyColor);
        return a < Seed.size() && e < Seed.size() ? Seed[a][e] : 0;
    }
    // The effectiveness factor weaknessMultiplier ^ M (power in double precision, narrowed); a
    // multiplier of 0 or below counts as 1, so damage stays finite and never negative.
    static float Effectiveness(float weaknessMultiplier, int32_t exponent);

private:
    // Every pair of colours; indices are the BlockColor values (Colorless, Red, Blue, Cyan, Green,
    // Purple, Yellow). Red > Green > Blue > Red and Yellow > Cyan > Purple > Yellow.
    static constexpr std::array<std::array<int8_t, 7>, 7> Seed{{
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, -1, 0, 1, 0, 0},
        {0, 1, 0, 0, -1, 0, 0},
        {0, 0, 0, 0, 0, 1, -1},
        {0, -1, 1, 0, 0, 0, 0},
        {0, 0, 0, -1, 0, 0, 1},
        {0, 0, 0, 1, 0, -1, 0},
    }};
};

} // namespace State
