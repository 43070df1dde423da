/*
 * Binds a currency to its saved record and routes amount changes through one method that writes
 * the record and schedules a buffered notice.
 */
#include "game/state/currency/CurrencyHandler.h"

#include "engine/scene/Node.h"
#include "game/foundation/EnumInfo.h"
#include "game/state/currency/AmountMath.h"

namespace State
{

void CurrencyHandler::Init(Content::CurrencyType currencyType, CurrencyState::Currency& record)
{
    type = currencyType;
    state = &record;
    std::string name = "Currency" + std::string(Utility::EnumName(type)) + "AmountChangedEvent";
    bufferedAmountChanged =
        Utility::BufferedEvent::Create(GetNode(), name, [this] { AmountChangedEvent.Raise(); });
    // Comes last because ProductionHandler::Init may pay out at once through ChangeAmount, which
    // needs the record and the notice set above.
    if (record.production)
    {
        auto& handler = GetNode().AddComponent<ProductionHandler>();
        production = handler;
        handler.Init(*this, *record.production);
    }
}

void CurrencyHandler::ChangeAmount(int change)
{
    if (change == 0)
    {
        return;
    }
    state->amount = AddSaturated(state->amount, change);
    if (auto* notice = bufferedAmountChanged.Get())
    {
        notice->ScheduleCall();
    }
}

} // namespace State
