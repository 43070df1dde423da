#pragma once

#include "engine/core/Event.h"
#include "game/content/tables/CurrencyType.h"
#include "game/foundation/BufferedEvent.h"
#include "game/state/currency/CurrencyState.h"
#include "game/state/currency/ProductionHandler.h"

#include <memory>

namespace State
{

// One currency bound to its saved record: its amount, whether it can pay, its change notice and
// its production, when it has one.
class CurrencyHandler
{
public:
    // Binds the handler to its record; makes its notice and its production.
    CurrencyHandler(Content::CurrencyType type, CurrencyState::Currency& state);
    CurrencyHandler(const CurrencyHandler&) = delete;
    CurrencyHandler& operator=(const CurrencyHandler&) = delete;

    // Raised in the late-update step of a frame in which the amount changed.
    Engine::Event<> AmountChangedEvent;

    // Which currency this is.
    Content::CurrencyType Type() const { return type; }
    // The saved record.
    CurrencyState::Currency& Saved() const { return *state; }
    // The saved amount.
    int Amount() const { return state->amount; }
    // Adds a change (no bounds but the 32-bit limits, where it saturates); 0 does nothing.
    void ChangeAmount(int change);
    // Whether the amount is at least `value`.
    bool CanAfford(int value) const { return state->amount >= value; }
    // The production, or none.
    ProductionHandler* Production() const { return production.get(); }

private:
    Content::CurrencyType type;
    CurrencyState::Currency* state;
    std::shared_ptr<Utility::BufferedEvent> bufferedAmountChanged;
    std::unique_ptr<ProductionHandler> production;
};

} // namespace State
