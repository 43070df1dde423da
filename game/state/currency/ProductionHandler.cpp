/*
 * Turns elapsed clock time into whole currency units. Generate multiplies the hours since
 * LastRefresh by the hourly rate through DecorateProduce, adds the saved remainder, and pays the
 * whole part through the currency handler within the limits. Init pays once and, when a frame loop
 * exists, starts a coroutine that calls Generate after each second. The two time queries read the
 * fraction that the latest Generate left, so they are only as fresh as that call.
 */
#include "game/state/currency/ProductionHandler.h"

#include "engine/core/Frame.h"
#include "engine/core/Waits.h"
#include "engine/scene/Node.h"
#include "game/foundation/EnumInfo.h"
#include "game/state/core/TimeManager.h"
#include "game/state/currency/CurrencyHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace State
{

namespace
{

constexpr double MaxWaitSeconds = 2592000.0; // 30 days

int TruncateToInt(double value)
{
    if (!(value == value))
    {
        return 0;
    }
    double truncated = std::trunc(value);
    // Converting a double outside the int range is undefined behaviour, hence the clamp before the
    // cast.
    truncated = std::clamp(truncated, static_cast<double>(std::numeric_limits<int>::min()),
                           static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(truncated);
}

int ClampToInt(int64_t value)
{
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Utility::TimeSpan Seconds(double seconds)
{
    if (!(seconds == seconds) || seconds < 0)
    {
        return Utility::TimeSpan();
    }
    // One unit per hour with a billion to go is 3.6e12 seconds, which is reported as 30 days.
    return Utility::TimeSpan::FromSeconds(std::min(seconds, MaxWaitSeconds));
}

} // namespace

ProductionHandler::ProductionHandler()
    : DecorateProduce([](ProduceParams params) { return params.first * params.second; })
{
}

void ProductionHandler::Init(CurrencyHandler& handler, CurrencyState::Production& record)
{
    currency = &handler;
    state = &record;
    std::string name =
        "Production" + std::string(Utility::EnumName(handler.Type())) + "ProductionChangedEvent";
    bufferedProductionChanged =
        Utility::BufferedEvent::Create(GetNode(), name, [this] { ProductionChangedEvent.Raise(); });
    fraction = record.partial;
    // Payouts run once per second of game time, the first one second from now, until the object goes.
    if (Engine::FrameLoop::Current() != nullptr)
    {
        PayoutLoop(DestroyToken()).Forget();
    }
    Generate();
}

double ProductionHandler::CurrentHourly()
{
    return DecorateProduce.Invoke({1.0, static_cast<double>(state->hourly)});
}

void ProductionHandler::SetHourly(int hourly)
{
    Generate();
    state->hourly = hourly;
    if (auto* notice = bufferedProductionChanged.Get())
    {
        notice->ScheduleCall();
    }
}

void ProductionHandler::Generate()
{
    auto now = TimeManager::Now();
    Utility::DateTime last = state->LastRefresh ? static_cast<Utility::DateTime>(*state->LastRefresh)
                                                : Utility::DateTime::MinValue();
    double hours = (now - last).TotalHours();
    double total = state->partial + DecorateProduce.Invoke({hours, static_cast<double>(state->hourly)});
    fraction = total;
    int whole = TruncateToInt(total);
    int64_t amount = currency->Amount();
    int64_t room = 0;
    bool normal = false;
    if (total > 0)
    {
        // An amount already above limitMax gives room 0, so production adds nothing but does not
        // pull it down either.
        room = std::max<int64_t>(state->limitMax, amount) - amount;
        normal = whole < room;
    }
    else
    {
        room = std::min<int64_t>(state->limitMin, amount) - amount;
        normal = whole > room;
    }
    if (normal)
    {
        // Nothing is saved yet: LastRefresh stays put, so the elapsed time keeps growing until it
        // makes a whole unit.
        if (whole == 0)
        {
            return;
        }
        // At 1800 per hour, three seconds after the last payout with no remainder, total is 1.5:
        // one unit is paid and 0.5 is carried over.
        fraction -= whole;
        state->partial = fraction;
        state->LastRefresh = SerializableDateTime(now);
        currency->ChangeAmount(whole);
        return;
    }
    // The limit is reached, so the remainder is dropped: amount 95, limit 100 and total 7.3 pay 5
    // and keep nothing.
    fraction = 0;
    state->partial = 0;
    state->LastRefresh = SerializableDateTime(now);
    if (room != 0)
    {
        currency->ChangeAmount(ClampToInt(room));
    }
}

Engine::Task<> ProductionHandler::PayoutLoop(Engine::CancellationToken token)
{
    for (;;)
    {
        co_await Engine::Delay(1.0, token);
        Generate();
    }
}

double ProductionHandler::PerSecond()
{
    return DecorateProduce.Invoke({static_cast<double>(1.0f / 3600.0f), static_cast<double>(state->hourly)});
}

Utility::TimeSpan ProductionHandler::TimeTillChange()
{
    double p = PerSecond();
    int amount = currency->Amount();
    if (p > 0 && amount < state->limitMax)
    {
        return Seconds((1 - fraction) / p);
    }
    if (p < 0 && amount > state->limitMin)
    {
        // Both terms are negative: at -0.5 per second with fraction -0.5 this is -0.5 / -0.5, one
        // second.
        return Seconds((-1 - fraction) / p);
    }
    return Utility::TimeSpan();
}

// With a negative rate this is the time down to limitMin.
Utility::TimeSpan ProductionHandler::TimeTillMax()
{
    double p = PerSecond();
    int amount = currency->Amount();
    if (p > 0 && amount < state->limitMax)
    {
        // The cast makes the subtraction run in double, where two ints far apart cannot overflow.
        return Seconds((static_cast<double>(state->limitMax) - amount - fraction) / p);
    }
    if (p < 0 && amount > state->limitMin)
    {
        return Seconds((static_cast<double>(state->limitMin) - amount - fraction) / p);
    }
    return Utility::TimeSpan();
}

} // namespace State
