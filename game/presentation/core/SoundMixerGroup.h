#pragma once

#include <cstdint>

namespace Presentation
{

// The mixer group a sound plays through.
enum class SoundMixerGroup : int32_t
{
    Music = 0,
    Effect = 1,
};

} // namespace Presentation
