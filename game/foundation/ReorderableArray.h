#pragma once

#include "game/foundation/RecordFields.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Utility::Attributes::Reorderable
{

// A list saved as the object {"array": [...]}.
template <class T> class ReorderableArray
{
public:
    // An empty list.
    ReorderableArray() = default;
    // An empty list with room for `capacity` elements.
    explicit ReorderableArray(size_t capacity) { array.reserve(capacity); }

    // Element count.
    size_t Length() const { return array.size(); }
    size_t Count() const { return array.size(); }
    // The inner list.
    std::vector<T>& List() { return array; }
    const std::vector<T>& List() const { return array; }
    T& operator[](size_t i) { return array.at(i); }
    const T& operator[](size_t i) const { return array.at(i); }
    // Position of the first equal element, or -1.
    int IndexOf(const T& item) const
    {
        auto it = std::find(array.begin(), array.end(), item);
        return it == array.end() ? -1 : static_cast<int>(it - array.begin());
    }
    void Insert(size_t i, T item)
    {
        array.insert(array.begin() + static_cast<std::ptrdiff_t>(i), std::move(item));
    }
    void RemoveAt(size_t i) { array.erase(array.begin() + static_cast<std::ptrdiff_t>(i)); }
    void Add(T item) { array.push_back(std::move(item)); }
    template <class Range> void AddRange(const Range& items)
    {
        array.insert(array.end(), std::begin(items), std::end(items));
    }
    void Clear() { array.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Removes the first equal element; false when there is none.
    bool Remove(const T& item)
    {
        int i = IndexOf(item);
        if (i < 0)
        {
            return false;
        }
        RemoveAt(static_cast<size_t>(i));
        return true;
    }
    // Removes every element that matches; returns how many.
    template <class Predicate> size_t RemoveAll(Predicate predicate)
    {
        return static_cast<size_t>(std::erase_if(array, predicate));
    }
    std::vector<T> ToArray() const { return array; }
    // Replaces the elements by those of a range.
    template <class Range> void CopyFrom(const Range& items)
    {
        array.clear();
        AddRange(items);
    }
    // A plain list of the same elements.
    std::vector<T> Clone() const { return array; }
    bool IsReadOnly() const { return false; }

    auto begin() const { return array.begin(); }
    auto end() const { return array.end(); }
    auto begin() { return array.begin(); }
    auto end() { return array.end(); }

    // The saved list.
    std::vector<T> array;
    RC_RECORD(ReorderableArray, array)
};

} // namespace Utility::Attributes::Reorderable
