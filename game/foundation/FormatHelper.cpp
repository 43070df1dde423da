/*
 * Turns amounts, durations, small numbers and colours into short display strings, with no state
 * kept between calls. Amounts go either to digit grouping or through repeated division by a
 * thousand, after which the scaled value is rounded to text and given a suffix. Durations are
 * split by integer division, so remainders are cut off, not rounded.
 */
#include "game/foundation/FormatHelper.h"

#include <charconv>
#include <cstdlib>

namespace Utility::General
{

namespace
{
constexpr const char* suffixes[] = {" K", " M", " B", " T", " P", " E", " Z", " Y"};

std::string Grouped(int64_t value)
{
    // Callers pass 32-bit values, so negating in 64 bits cannot overflow, even for the lowest one.
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        // A comma goes in where the digits left are a multiple of three: 12345 gets it at i = 2,
        // giving "12,345". The i > 0 test keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
        {
            out += ',';
        }
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

// x rounded to `decimals` places, trailing zeros and a bare point dropped.
std::string Decimals(float x, int decimals)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x),
                                std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Without a point the zeros are significant: "100" must not shrink to "1".
    if (text.find('.') != std::string::npos)
    {
        while (text.back() == '0')
        {
            text.pop_back();
        }
        if (text.back() == '.')
        {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

// Two digits at least, a sign in front of negative values ("05", "-05").
std::string Pad2(int64_t value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2)
    {
        digits = "0" + digits;
    }
    return value < 0 ? "-" + digits : digits;
}
} // namespace

std::string FormatHelper::LargeQuantity(int32_t quantity, int decimalDigits)
{
    // Negative amounts of any size also end here, so they are grouped and never get a suffix.
    if (quantity <= 9999)
    {
        return Grouped(quantity);
    }
    int decimals = decimalDigits < 0 ? 0 : decimalDigits > 3 ? 3 : decimalDigits;
    float x = static_cast<float>(quantity) / 1000.0f;
    int i = 0;
    // x already counts thousands, so i = 0 means " K". 1,500,000 starts as 1500, is divided once
    // to 1.5 and ends as "1.5 M". The bound keeps i inside the suffix table.
    while (x >= 1000.0f && i < 7)
    {
        x /= 1000.0f;
        ++i;
    }
    // The check below reads the rounded text because x itself may still be under 1000.
    std::string text = Decimals(x, decimals);
    // A value that rounds up to a thousand moves on to the next suffix (999,999 is "1 M", not
    // "1000 K").
    if (i < 7 && std::atof(text.c_str()) >= 1000.0)
    {
        x /= 1000.0f;
        ++i;
        text = Decimals(x, decimals);
    }
    return text + suffixes[i];
}

std::string FormatHelper::FormatTimeMinimal(int32_t seconds)
{
    if (seconds >= 86400)
    {
        return std::to_string(seconds / 86400) + " D";
    }
    int32_t hours = seconds / 3600;
    if (hours > 0)
    {
        return std::to_string(hours) + " H";
    }
    return std::to_string(seconds / 60) + ":" + Pad2(seconds % 60);
}

std::string FormatHelper::FormatTimeFull(int32_t seconds)
{
    // For 3725 seconds, 62 minutes wrap to 2 and 5 seconds remain, giving "1:02:05".
    int32_t minutes = seconds / 60 % 60;
    int32_t rest = seconds % 60;
    if (seconds < 3600)
    {
        return std::to_string(minutes) + ":" + Pad2(rest);
    }
    return std::to_string(seconds / 3600) + ":" + Pad2(minutes) + ":" + Pad2(rest);
}

std::string FormatHelper::FormatToRomanNumeral(int n)
{
    static constexpr const char* numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    return n >= 1 && n <= 9 ? numerals[n - 1] : "X";
}

std::string FormatHelper::ColorToHex(float r, float g, float b)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {r, g, b})
    {
        // A channel of 0.5 gives 127.5, cut to 127, or "7F". The negated comparison below also
        // turns NaN into 0 before the integer cast.
        float scaled = channel * 255.0f;
        // Clamped so that the text is always six digits, whatever the channel.
        int value = !(scaled > 0.0f) ? 0 : scaled >= 255.0f ? 255 : static_cast<int>(scaled);
        out += hex[value >> 4];
        out += hex[value & 0xF];
    }
    return out;
}

std::string FormatHelper::Prefixed(std::string_view prefix, std::string_view text)
{
    std::string joined;
    joined.reserve(prefix.size() + text.size());
    joined.append(prefix);
    joined.append(text);
    return joined;
}

} // namespace Utility::General
