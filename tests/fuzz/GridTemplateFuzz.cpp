// Grid templates come from packaged files: any text must either read or be refused, never crash.
#include "game/battle/ResourceBattleHooks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto layout =
        State::ResourceBattleHooks::ParseGridTemplate(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (layout && layout->blocks.size() < static_cast<size_t>(layout->cols) * static_cast<size_t>(layout->rows))
    {
        __builtin_trap();
    }
    return 0;
}
