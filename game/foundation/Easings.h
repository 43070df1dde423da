#pragma once

namespace Utility::General
{

// Easing curves of the animations; each maps 0 to 0 and 1 to 1.
class Easings
{
public:
    // 1 + 2.70158 (x - 1)^3 + 1.70158 (x - 1)^2: overshoots above 1 before settling.
    static float EaseOutBack(float x);
    static double EaseOutBack(double x);
    // -(cos(pi x) - 1) / 2.
    static float EaseInOutSine(float x);
    static double EaseInOutSine(double x);
    // 16 x^5 below 0.5, else 1 - (2 - 2x)^5 / 2.
    static float EaseInOutQuint(float x);
    static double EaseInOutQuint(double x);
    // Bounce ease-out of time / duration with the bounces scaled by `amplitude`; `period` is unused
    // (the shape of a tween's ease callback).
    static float EaseOutBounce(float time, float duration, float amplitude, float period);
};

} // namespace Utility::General
