#include "game/battle/ArenaConstants.h"

#include <array>
#include <cmath>

namespace State
{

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
    // pow is the costly part of a preview, asked again and again with the same two numbers: the
    // last power computed is kept.
    thread_local float lastBase = 0.0f;
    thread_local int32_t lastExponent = 0;
    thread_local float lastPower = 1.0f;
    if (base != lastBase || exponent != lastExponent)
    {
        lastPower = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
        lastBase = base;
        lastExponent = exponent;
    }
    return lastPower;
}

} // namespace State
