#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/BufferedEvent.h"
#include "game/foundation/Decorators.h"
#include "game/foundation/TimeSpan.h"
#include "game/state/currency/CurrencyState.h"

#include <utility>

namespace State
{

class CurrencyHandler;

// The time-based production of a currency, on the currency handler's object: a rate per hour
// between two limits, paid out in whole units once per second of game time, with the fraction kept.
class ProductionHandler : public Engine::Component
{
public:
    // The production formula's inputs: time in hours and the rate per hour.
    using ProduceParams = std::pair<double, double>;

    // An unbound production (Init binds it).
    ProductionHandler();

    // Binds the production to its currency and record, pays out what is due and starts the payouts.
    void Init(CurrencyHandler& currency, CurrencyState::Production& state);

    // The production formula (time × rate), open to decorators.
    Utility::Decorators::DecoratedFunction<ProduceParams, double> DecorateProduce;
    // Raised in the late-update step of a frame in which the rate changed.
    Engine::Event<> ProductionChangedEvent;

    // The saved rate, limits and remainder.
    int BaseHourly() const { return state->hourly; }
    int LimitMin() const { return state->limitMin; }
    int LimitMax() const { return state->limitMax; }
    double Partial() const { return state->partial; }
    // The decorated amount per hour.
    double CurrentHourly();
    // Pays out what is due at the old rate, then sets the new one.
    void SetHourly(int hourly);
    // The time until the amount next changes by a whole unit (zero without a rate or at a limit).
    Utility::TimeSpan TimeTillChange();
    // The time until the amount reaches its limit (zero without a rate or at the limit).
    Utility::TimeSpan TimeTillMax();
    // Pays out the whole units produced since the last payout.
    void Generate();

private:
    double PerSecond();
    Engine::Task<> PayoutLoop(Engine::CancellationToken token);

    CurrencyHandler* currency = nullptr;
    CurrencyState::Production* state = nullptr;
    double fraction = 0;
    Engine::Ref<Utility::BufferedEvent> bufferedProductionChanged;
};

} // namespace State
