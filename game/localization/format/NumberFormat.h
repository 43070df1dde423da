#pragma once

#include "game/localization/format/FormatArg.h"

#include <optional>
#include <string>
#include <string_view>

namespace QOV::Localization
{

// Formats one value with a numeric format string ("N0", "f1", "X2", "00", "0.#", ...) under the
// invariant culture: '.' for decimals, ',' for groups, midpoints rounded away from zero on the
// value's shortest decimal representation. Texts and truth values ignore the format string.
class NumberFormat
{
public:
    // The formatted value, or nothing with `error` set when the format string does not apply.
    static std::optional<std::string> Format(const FormatArg& value, std::string_view format,
                                             std::string& error);
};

} // namespace QOV::Localization
