#include "game/battle/ArenaConstants.h"

#include <array>
#include <cmath>

namespace State
{

namespace
{
// Every pair of colours; indices are the BlockColor values (Colorless, Red, Blue, Cyan, Green,
// Purple, Yellow). Red > Green > Blue > Red and Yellow > Cyan > Purple > Yellow.
constexpr std::array<std::array<int8_t, 7>, 7> Seed{{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, -1, 0, 1, 0, 0},
    {0, 1, 0, 0, -1, 0, 0},
    {0, 0, 0, 0, 0, 1, -1},
    {0, -1, 1, 0, 0, 0, 0},
    {0, 0, 0, -1, 0, 0, 1},
    {0, 0, 0, 1, 0, -1, 0},
}};
} // namespace

int32_t ArenaConstants::ColorMultiplier(BlockColor attackColor, BlockColor enemyColor)
{
    const auto a = static_cast<size_t>(attackColor);
    const auto e = static_cast<size_t>(enemyColor);
    if (a >= Seed.size() || e >= Seed.size())
    {
        return 0;
    }
    return Seed[a][e];
}

float ArenaConstants::Effectiveness(float weaknessMultiplier, int32_t exponent)
{
    const float base = weaknessMultiplier > 0.0f && std::isfinite(weaknessMultiplier) ? weaknessMultiplier : 1.0f;
    // The common neutral and single steps are exact without pow; every other power as before.
    if (exponent == 0)
    {
        return 1.0f;
    }
    if (exponent == 1)
    {
        return base;
    }
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

} // namespace State
