// The number and list readers on any text: never a crash, never a value that is not a number,
// and an integer that reads writes back to the same text of digits.
#include "game/foundation/StringExtensions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

using namespace Utility::Extensions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!std::isfinite(ToFloat(text)) || !std::isfinite(ToDouble(text)) ||
        !std::isfinite(ToPrimitive<float>(text)))
    {
        std::abort();
    }
    if (auto value = ToPrimitive<std::optional<int32_t>>(text))
    {
        if (ToPrimitive<int32_t>(std::to_string(*value)) != *value || ToPrimitive<int32_t>(text) != *value)
        {
            std::abort();
        }
    }
    auto pieces = ToList<std::string>(text, ';');
    auto numbers = ToList<int32_t>(text, ';');
    if (pieces.size() != numbers.size())
    {
        std::abort();
    }
    (void)ToList<float>(text, '|');
    return 0;
}
