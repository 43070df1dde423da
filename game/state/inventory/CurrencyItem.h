#pragma once

#include "game/state/currency/CurrencyHandler.h"
#include "game/state/inventory/Item.h"

namespace State
{

// A currency seen as an inventory item: every operation goes to its currency handler.
class CurrencyItem final : public Item
{
public:
    // The item of a currency handler.
    explicit CurrencyItem(CurrencyHandler& handler) : handler(&handler) {}

    // The handler's amount, change and afford.
    int GetAmount() const override { return handler->Amount(); }
    void ChangeAmount(int change) override { handler->ChangeAmount(change); }
    bool CanAfford(int value) const override { return handler->CanAfford(value); }

private:
    CurrencyHandler* handler;
};

} // namespace State
