#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Small conveniences on collections.
namespace Utility::Extensions
{

// The layout of a printed collection.
enum class PrintDir
{
    Horizontal = 0,
    Vertical = 1
};

// The element with the smallest key (the earliest on ties); null for an empty collection or a null first
// element.
template <typename T, typename KeyOf> const T* MinBy(const std::vector<T>& collection, KeyOf&& keyOf)
{
    if (collection.empty())
    {
        return nullptr;
    }
    if constexpr (std::is_pointer_v<T>)
    {
        if (collection.front() == nullptr)
        {
            return nullptr;
        }
    }
    const T* minimum = &collection.front();
    auto minimumKey = keyOf(*minimum);
    for (const auto& element : collection)
    {
        auto key = keyOf(element);
        if (key < minimumKey)
        {
            minimum = &element;
            minimumKey = key;
        }
    }
    return minimum;
}

// Removes the first occurrence of each of `items`, in the order of `items`; absent ones are skipped.
template <typename T> void RemoveCollection(std::vector<T>& list, const std::vector<T>& items)
{
    for (const auto& item : items)
    {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end())
        {
            list.erase(it);
        }
    }
}

// True when the value lies between the two bounds, both included, given in either order.
template <typename T> bool IsBetween(const T& value, const T& bound1, const T& bound2)
{
    const T& low = bound1 < bound2 ? bound1 : bound2;
    const T& high = bound1 < bound2 ? bound2 : bound1;
    return !(value < low) && !(high < value);
}

// The text of one item: "null" for a null pointer, else the item's own text.
template <typename T> std::string ToString(const T& item)
{
    if constexpr (std::is_pointer_v<T>)
    {
        return item == nullptr ? std::string("null") : ToString(*item);
    }
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
    {
        return std::string(std::string_view(item));
    }
    else if constexpr (requires { item.ToString(); })
    {
        return item.ToString();
    }
    else
    {
        std::ostringstream out;
        out << item;
        return out.str();
    }
}

// The collection as one text: "{ 1, 2 }" horizontally, or one element a line vertically; "{}" when empty.
template <typename T, typename ToText>
std::string ToPrintableString(const std::vector<T>* collection, ToText&& toText, PrintDir dir)
{
    if (collection == nullptr)
    {
        return "<nullCollection>";
    }
    if (collection->empty())
    {
        return "{}";
    }
    const bool horizontal = dir == PrintDir::Horizontal;
    const std::string opening = horizontal ? "{ " : "{\n  ";
    const std::string separator = horizontal ? ", " : ",\n  ";
    const std::string ending = horizontal ? " }" : "\n}";
    std::string text = opening;
    for (const auto& element : *collection)
    {
        text += toText(element);
        text += separator;
    }
    text.resize(text.size() - separator.size());
    text += ending;
    return text;
}

// The collection as one text, each element written with ToString.
template <typename T>
std::string ToPrintableString(const std::vector<T>* collection, PrintDir dir = PrintDir::Horizontal)
{
    return ToPrintableString(
        collection, [](const T& item) { return ToString(item); }, dir);
}

} // namespace Utility::Extensions
