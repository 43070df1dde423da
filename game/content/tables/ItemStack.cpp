#include "game/content/tables/ItemStack.h"

#include <limits>

namespace Content::Common
{

std::string ItemStack::ToString() const
{
    return id + " \xC3\x97" + std::to_string(amount);
}

ItemStack operator*(const ItemStack& stack, int32_t mult)
{
    // Wrapping product: done in unsigned arithmetic, where overflow is defined.
    auto product = static_cast<uint32_t>(stack.amount) * static_cast<uint32_t>(mult);
    return ItemStack(stack.id, static_cast<int32_t>(product));
}

ItemStack operator/(const ItemStack& stack, int32_t div)
{
    if (div == 0)
    {
        return ItemStack(stack.id, 0);
    }
    // The one quotient that does not fit wraps, as the product does.
    if (div == -1 && stack.amount == std::numeric_limits<int32_t>::min())
    {
        return ItemStack(stack.id, stack.amount);
    }
    return ItemStack(stack.id, stack.amount / div);
}

} // namespace Content::Common
