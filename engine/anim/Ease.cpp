/*
 * Maps linear progress to eased progress with closed formulas, one per curve and without any
 * state. Input is not clamped, so callers keep it within 0 to 1. Results can leave that range:
 * InBack at 0.5 gives about -0.088.
 */
#include "engine/anim/Ease.h"

#include <cmath>

namespace Engine::Anim
{

namespace
{
constexpr float Pi = 3.14159265358979f;

float OutBounceCurve(float t)
{
    // n is d squared, which makes the four parabolas meet at exactly 1 where they join, so
    // changing one constant alone breaks the curve. For t = 0.5 the second arc applies: t becomes
    // about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Evaluate(Ease ease, float t)
{
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease)
    {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce: return OutBounceCurve(t);
    case Ease::InBounce: return 1 - OutBounceCurve(1 - t);
    case Ease::OutElastic:
        // The formula gives about 1.0005 at t = 1, so the ends are returned exactly to let an
        // animation land on its target.
        if (t <= 0 || t >= 1)
            return t <= 0 ? 0 : 1;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
    }
    return t;
}

} // namespace Engine::Anim
