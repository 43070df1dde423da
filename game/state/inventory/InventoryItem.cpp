/*
 * Applies an amount change to the saved record and announces it at once; a zero change announces
 * nothing.
 */
#include "game/state/inventory/InventoryItem.h"

#include "game/state/currency/AmountMath.h"

namespace State
{

Engine::Event<> InventoryItem::AmountChangedEvent;

void InventoryItem::ChangeAmount(int change)
{
    if (change == 0)
    {
        return;
    }
    auto& saved = Saved();
    saved.amount = AddSaturated(saved.amount, change);
    AmountChangedEvent.Raise();
}

} // namespace State
