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
        std::string id;
        int amount = 0;

        RC_RECORD(Item, id, amount)
    };

    std::vector<Item> items;

    RC_RECORD(InventoryState, items)
};

} // namespace State
