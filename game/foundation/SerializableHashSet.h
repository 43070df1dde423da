#pragma once

#include "game/foundation/InsertionOrderIndex.h"
#include "game/foundation/RecordFields.h"

#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace Utility::Serialization::HashSet
{

// A set that keeps insertion order and saves itself as the list "m_keys".
template <class T> class SerializableHashSet
{
public:
    // An empty set.
    SerializableHashSet() = default;
    // A set of the given elements (repeats collapse).
    SerializableHashSet(std::initializer_list<T> elements) { UnionWith(elements); }

    // Number of elements.
    size_t Count() const { return elements.size(); }
    // Whether the element is present.
    bool Contains(const T& element) const { return index.find(element) != index.end(); }
    // Adds an element; false when it was present.
    bool Add(const T& element)
    {
        if (Contains(element))
        {
            return false;
        }
        index.emplace(element, elements.size());
        elements.push_back(element);
        return true;
    }
    // Removes an element; false when it was missing.
    bool Remove(const T& element)
    {
        return EraseInInsertionOrder(elements, index, element);
    }
    // Removes every element.
    void Clear()
    {
        elements.clear();
        index.clear();
    }
    // Adds every element of a range.
    template <class Range> void UnionWith(const Range& other)
    {
        for (const auto& element : other)
        {
            Add(element);
        }
    }
    // Keeps only the elements also in the range.
    template <class Range> void IntersectWith(const Range& other)
    {
        SerializableHashSet kept;
        for (const auto& element : other)
        {
            if (Contains(element))
            {
                kept.Add(element);
            }
        }
        SerializableHashSet result;
        for (const auto& element : elements)
        {
            if (kept.Contains(element))
            {
                result.Add(element);
            }
        }
        *this = std::move(result);
    }
    // Removes the elements of the range.
    template <class Range> void ExceptWith(const Range& other)
    {
        for (const auto& element : other)
        {
            Remove(element);
        }
    }
    // Keeps the elements in exactly one of the two.
    template <class Range> void SymmetricExceptWith(const Range& other)
    {
        SerializableHashSet otherSet;
        otherSet.UnionWith(other);
        for (const auto& element : otherSet)
        {
            if (!Remove(element))
            {
                Add(element);
            }
        }
    }
    // Subset and superset queries against a range.
    template <class Range> bool IsSubsetOf(const Range& other) const
    {
        SerializableHashSet otherSet;
        otherSet.UnionWith(other);
        for (const auto& element : elements)
        {
            if (!otherSet.Contains(element))
            {
                return false;
            }
        }
        return true;
    }
    template <class Range> bool IsSupersetOf(const Range& other) const
    {
        for (const auto& element : other)
        {
            if (!Contains(element))
            {
                return false;
            }
        }
        return true;
    }
    template <class Range> bool IsProperSubsetOf(const Range& other) const
    {
        SerializableHashSet otherSet;
        otherSet.UnionWith(other);
        return IsSubsetOf(otherSet) && otherSet.Count() > Count();
    }
    template <class Range> bool IsProperSupersetOf(const Range& other) const
    {
        SerializableHashSet otherSet;
        otherSet.UnionWith(other);
        return IsSupersetOf(otherSet) && Count() > otherSet.Count();
    }
    template <class Range> bool Overlaps(const Range& other) const
    {
        for (const auto& element : other)
        {
            if (Contains(element))
            {
                return true;
            }
        }
        return false;
    }
    template <class Range> bool SetEquals(const Range& other) const
    {
        SerializableHashSet otherSet;
        otherSet.UnionWith(other);
        return otherSet.Count() == Count() && IsSubsetOf(otherSet);
    }
    // Replaces the elements by those of a range.
    template <class Range> void CopyFrom(const Range& other)
    {
        Clear();
        UnionWith(other);
    }

    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

    // Before-write hook: the list takes the elements in order.
    void OnBeforeSerialize() { m_keys = elements; }
    // After-read hook: the elements are rebuilt from the list (repeats collapse) and the list dropped.
    void OnAfterDeserialize()
    {
        Clear();
        UnionWith(m_keys);
        m_keys.clear();
    }

    // The saved list (filled only around a write or a read).
    std::vector<T> m_keys;
    RC_RECORD(SerializableHashSet, m_keys)

private:
    std::vector<T> elements;
    std::unordered_map<T, size_t> index;
};

} // namespace Utility::Serialization::HashSet
