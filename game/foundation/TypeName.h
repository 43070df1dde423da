#pragma once

#include <string>
#include <string_view>

namespace Utility
{

namespace Detail
{
template <typename T> constexpr std::string_view RawTypeName()
{
    return __PRETTY_FUNCTION__;
}

// "... [with T = State::InitManager; ...]" (g++) or "... [T = State::InitManager]" (clang).
constexpr std::string_view ExtractTypeName(std::string_view pretty)
{
    size_t start = pretty.find("T = ");
    if (start == std::string_view::npos)
    {
        return pretty;
    }
    start += 4;
    size_t end = pretty.find_first_of(";]", start);
    return pretty.substr(start, end - start);
}
} // namespace Detail

// The full name of a type, namespaces included ("State::InitManager").
template <typename T> std::string FullTypeName()
{
    return std::string(Detail::ExtractTypeName(Detail::RawTypeName<T>()));
}

// The name of a type without its namespaces ("InitManager").
template <typename T> std::string ShortTypeName()
{
    std::string full = FullTypeName<T>();
    size_t templateStart = full.find('<');
    size_t cut = full.rfind("::", templateStart);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

} // namespace Utility
