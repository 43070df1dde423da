/*
 * Computes easing curves from closed polynomial and cosine formulas. Paired float and double forms
 * share a template or repeat one formula at their own precision, and nothing is stored between
 * calls.
 */
#include "game/foundation/Easings.h"

#include <cmath>
#include <numbers>

namespace Utility::General
{

namespace
{
template <class T> T OutBack(T x, T c3, T c1)
{
    T y = x - 1;
    return 1 + c3 * y * y * y + c1 * y * y;
}

// The two halves meet without a jump: at 0.5, 16 * 0.5^5 and 1 - 1^5 / 2 both give 0.5.
template <class T> T InOutQuint(T x)
{
    if (x < T(0.5))
    {
        return 16 * x * x * x * x * x;
    }
    T y = 2 - 2 * x;
    return 1 - y * y * y * y * y / 2;
}
} // namespace

float Easings::EaseOutBack(float x)
{
    return OutBack(x, 2.70158f, 1.70158f);
}

double Easings::EaseOutBack(double x)
{
    // The single-precision constants, widened, as the float form uses them.
    return OutBack(x, 2.701580047607422, 1.7015800476074219);
}

float Easings::EaseInOutSine(float x)
{
    return -(std::cos(std::numbers::pi_v<float> * x) - 1.0f) / 2.0f;
}

double Easings::EaseInOutSine(double x)
{
    return -(std::cos(std::numbers::pi * x) - 1.0) / 2.0;
}

float Easings::EaseInOutQuint(float x)
{
    return InOutQuint(x);
}

double Easings::EaseInOutQuint(double x)
{
    return InOutQuint(x);
}

float Easings::EaseOutBounce(float time, float duration, float amplitude, float period)
{
    (void)period;
    // Scaled time runs from 0 to 2.75. The last three parabolas equal 1 at both their edges, so
    // `amplitude` changes only the dips between them.
    float t = 2.75f * time / duration;
    if (t < 1.0f)
    {
        return t * t;
    }
    if (t < 2.0f)
    {
        t -= 1.5f;
        return 1.0f + amplitude * (t * t - 0.25f);
    }
    if (t < 2.5f)
    {
        t -= 2.25f;
        return 1.0f + amplitude * (t * t - 0.0625f);
    }
    t -= 2.625f;
    return 1.0f + amplitude * (t * t - 0.015625f);
}

} // namespace Utility::General
