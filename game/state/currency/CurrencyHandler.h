#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/content/tables/CurrencyType.h"
#include "game/foundation/BufferedEvent.h"
#include "game/state/currency/CurrencyState.h"
#include "game/state/currency/ProductionHandler.h"

namespace State
{

// One currency bound to its saved record, on an object of its own under the currency manager's:
// its amount, whether it can pay, its change notice and its production, when it has one.
class CurrencyHandler : public Engine::Component
{
public:
    // Raised in the late-update step of a frame in which the amount changed.
    Engine::Event<> AmountChangedEvent;

    // Binds the handler to its record; makes its notice and, when the record has one, its production.
    void Init(Content::CurrencyType type, CurrencyState::Currency& state);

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
    ProductionHandler* Production() const { return production.Get(); }

private:
    Content::CurrencyType type = Content::CurrencyType::Hard;
    CurrencyState::Currency* state = nullptr;
    Engine::Ref<Utility::BufferedEvent> bufferedAmountChanged;
    Engine::Ref<ProductionHandler> production;
};

} // namespace State
