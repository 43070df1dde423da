#pragma once

#include "game/foundation/RecordFields.h"

#include <cstdint>
#include <string>

namespace Content::Common
{

// An item id and an amount: the unit of every cost and reward. The id is a currency id ("hard",
// "soft", "orbs"), a hero or weapon id (also its shard id), a random-reward id, or in content
// several ids joined by ";". Operators return a new stack and leave their operand unchanged.
struct ItemStack
{
    std::string id;
    int32_t amount = 0;

    // An empty stack (no id, amount 0), for readers of saved data.
    ItemStack() = default;
    // A stack of `amount` of the item `id`.
    ItemStack(std::string id, int32_t amount) : id(std::move(id)), amount(amount) {}

    // True when the id is not empty (the amount is not looked at).
    bool IsValid() const { return !id.empty(); }
    // A new stack with the same id and amount.
    ItemStack Clone() const { return *this; }
    // "{id} ×{amount}".
    std::string ToString() const;

    bool operator==(const ItemStack&) const = default;

    RC_RECORD(ItemStack, id, amount)
};

// The same id with amount × mult (32-bit, wrapping).
ItemStack operator*(const ItemStack& stack, int32_t mult);
// The same id with the amount divided by div, truncated toward zero; amount 0 when div is 0.
ItemStack operator/(const ItemStack& stack, int32_t div);

} // namespace Content::Common
