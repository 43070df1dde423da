#pragma once

#include "game/foundation/EnumInfo.h"

#include <charconv>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Lenient conversions of sheet and preference text into values. No conversion throws: a text that
// does not read gives the default of its target. Number reading never depends on the locale.
namespace Utility::Extensions
{

// True when the text is not empty.
bool HasValue(std::string_view text);
// True when the text is empty.
bool IsNullOrEmpty(std::string_view text);
// True when the text is empty or equal (ordinal) to `other`.
bool IsEmptyOrEqual(std::string_view text, std::string_view other);
// True only for the exact text "1".
bool ToBool(std::string_view text);
// The number read with "." as the decimal mark, else with ",", else 0 (any number style).
float ToFloat(std::string_view text);
// As ToFloat, in double precision.
double ToDouble(std::string_view text);

namespace Detail
{
// An integer: surrounding white space, one leading sign, decimal digits only; no overflow.
bool TryParseInt64(std::string_view text, long long& value);
bool TryParseUInt64(std::string_view text, unsigned long long& value);
// A real number: white space, leading sign, "." decimal point, "," skipped group separator, exponent.
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);
// Whether two texts are equal ignoring ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};

// The parse of `ToPrimitive` without the fallback; false on any failure.
template <typename T> bool TryParse(std::string_view text, T& value)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        static_assert(!std::is_same_v<T, bool>, "use ToBool for flags");
        return false;
    }
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
    {
        long long wide = 0;
        if (!TryParseInt64(text, wide) || wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
            wide > static_cast<long long>(std::numeric_limits<T>::max()))
        {
            return false;
        }
        value = static_cast<T>(wide);
        return true;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        unsigned long long wide = 0;
        if (!TryParseUInt64(text, wide) ||
            wide > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        {
            return false;
        }
        value = static_cast<T>(wide);
        return true;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return TryParseFloat(text, value);
    }
    else if constexpr (std::is_same_v<T, double>)
    {
        return TryParseDouble(text, value);
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        value = std::string(text);
        return true;
    }
    else
    {
        static_assert(sizeof(T) == 0, "ToPrimitive: unsupported target type");
        return false;
    }
}
} // namespace Detail

// The text converted to T (integers, floats, texts, or an optional of those); the default of T
// on any failure. An optional target gives no value for an empty or unreadable text.
template <typename T> T ToPrimitive(std::string_view text)
{
    if constexpr (Detail::IsOptional<T>::value)
    {
        typename T::value_type value{};
        if (text.empty() || !Detail::TryParse(text, value))
        {
            return std::nullopt;
        }
        return value;
    }
    else
    {
        T value{};
        if (!Detail::TryParse(text, value))
        {
            return T{};
        }
        return value;
    }
}

// The value of T whose name equals the text ignoring case (untrimmed); else the lowest value of T.
template <NamedEnum T> T ToEnum(std::string_view text)
{
    for (const auto& entry : EnumEntries(T{}))
    {
        if (Detail::EqualsIgnoreCase(entry.name, text))
        {
            return entry.value;
        }
    }
    return EnumFirst<T>();
}

// The same as ToEnum (kept for the callers that name it so).
template <NamedEnum T> T ToEnumSilent(std::string_view text)
{
    return ToEnum<T>(text);
}

// The text split at `separator` with empty pieces kept (an empty text gives an empty list).
std::vector<std::string_view> Split(std::string_view text, char separator);

// The text split at `separator`, each piece converted with ToPrimitive; empty text, empty list.
template <typename T> std::vector<T> ToList(std::string_view text, char separator)
{
    std::vector<T> result;
    for (auto piece : Split(text, separator))
    {
        result.push_back(ToPrimitive<T>(piece));
    }
    return result;
}

// As ToList, each piece converted with ToEnum.
template <NamedEnum T> std::vector<T> ToEnumList(std::string_view text, char separator)
{
    std::vector<T> result;
    for (auto piece : Split(text, separator))
    {
        result.push_back(ToEnum<T>(piece));
    }
    return result;
}

// The parser applied to the text.
template <typename Parser> auto ToCustom(std::string_view text, Parser&& parser)
{
    return parser(text);
}

// The text without leading and trailing white space.
std::string_view Trim(std::string_view text);

} // namespace Utility::Extensions
