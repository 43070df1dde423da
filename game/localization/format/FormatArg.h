#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace QOV::Localization
{

// One argument of a composite format: a text, an integer (with the width of its type, for hex),
// a floating-point number or a truth value.
class FormatArg
{
public:
    // The kinds of value an argument can hold.
    enum class Kind
    {
        Text,
        Signed,
        Unsigned,
        Double,
        Float,
        Bool
    };

    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value ? value : "") {}
    FormatArg(bool value) : kind(Kind::Bool), boolValue(value) {}
    FormatArg(double value) : kind(Kind::Double), doubleValue(value) {}
    FormatArg(float value) : kind(Kind::Float), floatValue(value) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T value) : bits(static_cast<int>(sizeof(T) * 8))
    {
        if constexpr (std::is_signed_v<T>)
        {
            kind = Kind::Signed;
            signedValue = value;
        }
        else
        {
            kind = Kind::Unsigned;
            unsignedValue = value;
        }
    }

    Kind kind = Kind::Text;
    std::string text;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double doubleValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    // The width in bits of the integer type the value came from (hex of negatives).
    int bits = 64;
};

} // namespace QOV::Localization
