#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Utility::Serialization
{

// Removes `key` from an insertion-ordered container: its entry in `entries` (at the position the
// index holds) and its index slot; later entries keep their order and their slots move down one.
// False when the key is missing.
template <typename Entry, typename Key>
bool EraseInInsertionOrder(std::vector<Entry>& entries, std::unordered_map<Key, std::size_t>& index, const Key& key)
{
    auto it = index.find(key);
    if (it == index.end())
    {
        return false;
    }
    std::size_t position = it->second;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    index.erase(it);
    for (auto& slot : index)
    {
        if (slot.second > position)
        {
            --slot.second;
        }
    }
    return true;
}

} // namespace Utility::Serialization
