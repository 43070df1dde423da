#pragma once

#include <cstdint>

namespace Presentation
{

// The signals a shown window raises to hide the bars that listen to them.
enum class HideableSignal : int32_t
{
    None = 0,
    TopBar = 1,
    BottomBar = 2,
    Debug1 = 9991,
    Debug2 = 9992,
    Debug3 = 9993,
    Debug4 = 9994,
    Debug5 = 9995,
};

} // namespace Presentation
