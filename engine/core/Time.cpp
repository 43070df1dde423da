/*
 * Advances a frame clock and sums its scaled and unscaled time. Bad input throws before any field
 * changes.
 */
#include "engine/core/Time.h"

#include "engine/core/Frame.h"

#include <cmath>
#include <stdexcept>

namespace Engine
{

void Time::SetTimeScale(double scale)
{
    if (!std::isfinite(scale) || scale < 0.0)
    {
        throw std::invalid_argument("time scale must be a finite number not below 0");
    }
    timeScale = scale;
}

void Time::BeginFrame(double unscaledDelta)
{
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0)
    {
        throw std::invalid_argument("frame delta must be a finite number not below 0");
    }
    ++frameCount;
    unscaledDeltaTime = unscaledDelta;
    deltaTime = unscaledDelta * timeScale;
    unscaledTotal.Add(unscaledDeltaTime);
    scaledTotal.Add(deltaTime);
}

const Time& Time::Current()
{
    return FrameLoop::Require().Clock();
}

void Time::Sum::Add(double value)
{
    double next = sum + value;
    // The smaller operand loses its low digits, so the error is recovered from the larger one.
    // Adding 1 to 1e16 leaves `sum` at 1e16 and puts 1 into `compensation`.
    if (std::fabs(sum) >= std::fabs(value))
    {
        compensation += (sum - next) + value;
    }
    else
    {
        compensation += (value - next) + sum;
    }
    sum = next;
}

} // namespace Engine
