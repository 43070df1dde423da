/*
 * Fills numbered holes in one left-to-right pass; inserted texts are not scanned again, so braces
 * inside them stay.
 */
#include "game/foundation/LogText.h"

namespace Utility::Logs
{

std::string LogText::FormatTexts(std::string_view format, const std::string* texts, size_t count)
{
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        // Doubled braces are tested before holes, so "{{0}}" becomes "{0}" and is not filled.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c)
        {
            out += c;
            ++i;
            continue;
        }
        if (c == '{')
        {
            size_t close = format.find('}', i);
            size_t index = 0;
            if (close != std::string_view::npos && close > i + 1)
            {
                auto digits = format.substr(i + 1, close - i - 1);
                auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The digits must fill the whole hole: with two texts "{1}" gives the second,
                // while "{1x}" and "{2}" are copied unchanged.
                if (result.ec == std::errc() && result.ptr == digits.data() + digits.size() && index < count)
                {
                    out += texts[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

} // namespace Utility::Logs
