#pragma once

#include <functional>

namespace Engine::Anim
{

// The standard easing curves: progress 0..1 in, shaped progress out.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutQuint,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    InBounce,
    OutElastic
};

// A curve by name.
float Evaluate(Ease ease, float t);
// An easing function, built in or the caller's own.
using EaseFunction = std::function<float(float)>;

} // namespace Engine::Anim
