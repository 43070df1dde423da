#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Utility
{

// One named value of an enumeration.
template <typename T> struct EnumEntry
{
    T value;
    std::string_view name;
};

// An enumeration whose names are known: its namespace declares `constexpr auto EnumEntries(T)`
// returning an array of every `EnumEntry<T>` in ascending order of value (found by argument lookup).
template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T value)
{
    EnumEntries(value);
};

// The name of an enum value as declared ("Red"); empty for a value without a name.
template <NamedEnum T> constexpr std::string_view EnumName(T value)
{
    for (const auto& entry : EnumEntries(T{}))
    {
        if (entry.value == value)
        {
            return entry.name;
        }
    }
    return {};
}

// Whether the value is one of the named values of its enumeration.
template <NamedEnum T> constexpr bool IsDefined(T value)
{
    for (const auto& entry : EnumEntries(T{}))
    {
        if (entry.value == value)
        {
            return true;
        }
    }
    return false;
}

// The lowest named value of an enumeration.
template <NamedEnum T> constexpr T EnumFirst()
{
    return EnumEntries(T{})[0].value;
}

} // namespace Utility
