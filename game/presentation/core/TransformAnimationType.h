#pragma once

#include <cstdint>

namespace Presentation
{

// The open or close animation of a window or bar.
enum class TransformAnimationType : int32_t
{
    None = 0,
    Scaling = 1,
    Up = 2,
    Down = 3,
    Left = 4,
    Right = 5,
    Custom = 6,
};

} // namespace Presentation
