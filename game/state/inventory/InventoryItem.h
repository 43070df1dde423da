#pragma once

#include "engine/core/Event.h"
#include "game/state/inventory/InventoryState.h"
#include "game/state/inventory/Item.h"

#include <cstddef>

namespace State
{

// An item backed by its saved record.
class InventoryItem final : public Item
{
public:
    // Binds entry `index` of the saved item list.
    InventoryItem(InventoryState& state, size_t index) : state(&state), index(index) {}

    // Raised at once on every change of any inventory item.
    static Engine::Event<> AmountChangedEvent;

    // The saved record.
    InventoryState::Item& Saved() const { return state->items[index]; }

    // The saved amount, its change (announced at once) and afford.
    int GetAmount() const override { return Saved().amount; }
    void ChangeAmount(int change) override;
    bool CanAfford(int value) const override { return GetAmount() >= value; }

private:
    InventoryState* state;
    size_t index;
};

} // namespace State
