#pragma once

#include "game/localization/format/FormatArg.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QOV::Localization
{

// Composite formatting of authored texts: "{index[,alignment][:format]}" items, "{{" and "}}" for
// braces. The text is parsed here and never handed to another formatter.
class CompositeFormat
{
public:
    // The formatted text, or nothing with `error` set when the text is malformed or an item names
    // an argument that is not there.
    static std::optional<std::string> Format(std::string_view text, std::span<const FormatArg> args,
                                             std::string& error);
    // The same for text arguments, as labels and lookups pass them.
    static std::optional<std::string> Format(std::string_view text, const std::vector<std::string>& args,
                                             std::string& error);
    // The number of arguments the text needs: one more than its highest index, 0 without items;
    // nothing when it is malformed.
    static std::optional<int> RequiredArgumentCount(std::string_view text);
};

} // namespace QOV::Localization
