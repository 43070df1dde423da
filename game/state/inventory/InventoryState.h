#pragma once

#include "game/foundation/RecordFields.h"

#include <string>
#include <vector>

namespace State
{

// The saved items that are not currencies (shards and any other item), in creation order.
struct InventoryState
{
    // One item and its amount.
    struct Item
    {
        // The item id (a shard id or any other item).
        std::string id;
        // The amount held.
        int amount = 0;

        RC_RECORD(Item, id, amount)
    };

    // The items in creation order.
    std::vector<Item> items;

    RC_RECORD(InventoryState, items)
};

} // namespace State
