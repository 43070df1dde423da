#pragma once

#include "game/foundation/InsertionOrderIndex.h"
#include "game/foundation/RecordFields.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Utility::Serialization::Dictionary
{

// The stored form of a value that cannot sit in a list directly: an object {"data": value}.
template <class TValue> struct Storage
{
    TValue data{};
    RC_RECORD(Storage, data)
};

// A dictionary that keeps insertion order and saves itself as the parallel lists "m_keys" and
// "m_values". `TValueStorage` void stores values as they are; otherwise each value is wrapped.
template <class TKey, class TValue, class TValueStorage = void> class SerializableDictionary
{
public:
    using StoredValue = std::conditional_t<std::is_void_v<TValueStorage>, TValue, TValueStorage>;
    using Entry = std::pair<TKey, TValue>;

    // An empty dictionary.
    SerializableDictionary() = default;
    // A dictionary of the given entries, in order (a repeated key keeps its last value).
    SerializableDictionary(std::initializer_list<Entry> entries)
    {
        for (const auto& entry : entries)
        {
            Set(entry.first, entry.second);
        }
    }

    // Number of entries.
    size_t Count() const { return entries.size(); }
    // Whether the key is present.
    bool ContainsKey(const TKey& key) const { return index.find(key) != index.end(); }
    // Whether some entry holds the value.
    bool ContainsValue(const TValue& value) const
    {
        for (const auto& entry : entries)
        {
            if (entry.second == value)
            {
                return true;
            }
        }
        return false;
    }
    // The value of a key; throws std::out_of_range when it is missing.
    const TValue& At(const TKey& key) const
    {
        auto it = index.find(key);
        if (it == index.end())
        {
            throw std::out_of_range("key not in dictionary");
        }
        return entries[it->second].second;
    }
    TValue& At(const TKey& key) { return const_cast<TValue&>(std::as_const(*this).At(key)); }
    // The value of a key, inserted with its default first when missing.
    TValue& operator[](const TKey& key)
    {
        auto it = index.find(key);
        if (it != index.end())
        {
            return entries[it->second].second;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(key, TValue{});
        return entries.back().second;
    }
    // Sets a key's value, replacing a present one.
    void Set(const TKey& key, TValue value) { (*this)[key] = std::move(value); }
    // Adds a new key; throws std::invalid_argument when it is present.
    void Add(const TKey& key, TValue value)
    {
        if (ContainsKey(key))
        {
            throw std::invalid_argument("key already in dictionary");
        }
        Set(key, std::move(value));
    }
    // The value of a key, or null when it is missing.
    const TValue* Find(const TKey& key) const
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    TValue* Find(const TKey& key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }
    // Copies the value of a key into `value`; false when it is missing.
    bool TryGetValue(const TKey& key, TValue& value) const
    {
        const TValue* found = Find(key);
        if (found)
        {
            value = *found;
        }
        return found != nullptr;
    }
    // Removes a key; false when it was missing. Later entries keep their order.
    bool Remove(const TKey& key)
    {
        return EraseInInsertionOrder(entries, index, key);
    }
    // Removes every entry.
    void Clear()
    {
        entries.clear();
        index.clear();
    }
    // The keys and the values, in order.
    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        keys.reserve(entries.size());
        for (const auto& entry : entries)
        {
            keys.push_back(entry.first);
        }
        return keys;
    }
    std::vector<TValue> Values() const
    {
        std::vector<TValue> values;
        values.reserve(entries.size());
        for (const auto& entry : entries)
        {
            values.push_back(entry.second);
        }
        return values;
    }
    // The entries, in order.
    const std::vector<Entry>& GetDict() const { return entries; }
    // Replaces the entries by those of another dictionary.
    template <class Other> void CopyFrom(const Other& other)
    {
        Clear();
        for (const auto& [key, value] : other)
        {
            Set(key, value);
        }
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }

    bool operator==(const SerializableDictionary& other) const { return entries == other.entries; }

    // Before-write hook: the lists take the entries in order.
    void OnBeforeSerialize()
    {
        m_keys.clear();
        m_values.clear();
        m_keys.reserve(entries.size());
        m_values.reserve(entries.size());
        for (const auto& entry : entries)
        {
            m_keys.push_back(entry.first);
            if constexpr (std::is_void_v<TValueStorage>)
            {
                m_values.push_back(entry.second);
            }
            else
            {
                StoredValue stored{};
                stored.data = entry.second;
                m_values.push_back(std::move(stored));
            }
        }
    }
    // After-read hook: lists of different lengths change nothing; otherwise the entries are rebuilt
    // (a repeated key keeps its last value) and the lists are dropped.
    void OnAfterDeserialize()
    {
        if (m_keys.size() != m_values.size())
        {
            return;
        }
        Clear();
        for (size_t i = 0; i < m_keys.size(); ++i)
        {
            if constexpr (std::is_void_v<TValueStorage>)
            {
                Set(m_keys[i], std::move(m_values[i]));
            }
            else
            {
                Set(m_keys[i], std::move(m_values[i].data));
            }
        }
        m_keys.clear();
        m_values.clear();
    }

    // The saved lists (filled only around a write or a read).
    std::vector<TKey> m_keys;
    std::vector<StoredValue> m_values;
    RC_RECORD(SerializableDictionary, m_keys, m_values)

private:
    std::vector<Entry> entries;
    std::unordered_map<TKey, size_t> index;
};

} // namespace Utility::Serialization::Dictionary
