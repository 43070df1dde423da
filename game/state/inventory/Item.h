#pragma once

namespace State
{

// One entry of the inventory: an amount that can be changed and asked whether it can pay.
class Item
{
public:
    virtual ~Item() = default;
    // The amount held.
    virtual int GetAmount() const = 0;
    // Adds a change to the amount (no lower bound; saturates at the 32-bit limits).
    virtual void ChangeAmount(int change) = 0;
    // Whether the amount is at least `value`.
    virtual bool CanAfford(int value) const = 0;
};

} // namespace State
