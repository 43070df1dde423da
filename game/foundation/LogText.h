#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Utility::Logs
{

// The text of a logged value: "Null" for a null pointer, numbers in the invariant form (a decimal
// point whatever the locale), texts as they are, other values through their ToString().
class LogText
{
public:
    template <class T> static std::string Of(const T& value)
    {
        if constexpr (std::is_same_v<T, std::nullptr_t>)
        {
            return "Null";
        }
        else if constexpr (std::is_same_v<T, bool>)
        {
            return value ? "True" : "False";
        }
        else if constexpr (std::is_arithmetic_v<T>)
        {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        }
        else if constexpr (std::is_enum_v<T>)
        {
            return Of(static_cast<std::underlying_type_t<T>>(value));
        }
        else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>)
        {
            return value ? std::string(value) : std::string("Null");
        }
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        {
            return std::string(std::string_view(value));
        }
        else if constexpr (requires { value.ToString(); })
        {
            return value.ToString();
        }
        else
        {
            static_assert(sizeof(T) == 0, "no log text for this type");
        }
    }

    // A format with numbered holes "{0}", "{1}" filled with the arguments' texts; "{{" and "}}" are
    // braces; a hole without an argument stays as written.
    template <class... Args> static std::string Format(std::string_view format, const Args&... args)
    {
        const std::string texts[] = {std::string(), Of(args)...};
        return FormatTexts(format, texts + 1, sizeof...(Args));
    }

    // Format over ready-made texts.
    static std::string FormatTexts(std::string_view format, const std::string* texts, size_t count);
};

} // namespace Utility::Logs
