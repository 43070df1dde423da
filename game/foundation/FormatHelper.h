#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Utility::General
{

// The short texts of amounts, durations, roman numerals and colour tags that screens show. Numbers
// are written with English separators whatever the machine's locale.
class FormatHelper
{
public:
    // Up to 9999 the grouped amount ("9,999"); above, thousands with a suffix and up to
    // `decimalDigits` (0 to 3) decimals without trailing zeros ("12.3 K", "1.5 M").
    static std::string LargeQuantity(int32_t quantity, int decimalDigits);
    // One coarse unit: "{d} D", "{h} H", else "m:ss".
    static std::string FormatTimeMinimal(int32_t seconds);
    // "m:ss" below an hour, else "h:mm:ss" (hours not wrapped at 24).
    static std::string FormatTimeFull(int32_t seconds);
    // The text after a prefix ("+5", "x3"), built by appending: g++ 12 at -O3 takes the literal + string
    // form for an overlapping copy (-Wrestrict).
    static std::string Prefixed(std::string_view prefix, std::string_view text);
    // "I" to "IX" for 1 to 9, "X" for every other number.
    static std::string FormatToRomanNumeral(int n);
    // Six upper-case hex digits of red, green and blue (channels 0 to 1, times 255 truncated).
    static std::string ColorToHex(float r, float g, float b);
    // The same for any colour with r, g and b members (alpha is ignored).
    template <class Colour> static std::string ColorToHex(const Colour& colour)
    {
        return ColorToHex(colour.r, colour.g, colour.b);
    }
};

} // namespace Utility::General
