#include "game/state/currency/CurrencyHandler.h"

#include "game/foundation/EnumInfo.h"
#include "game/state/currency/AmountMath.h"

namespace State
{

CurrencyHandler::CurrencyHandler(Content::CurrencyType type, CurrencyState::Currency& state)
    : type(type), state(&state)
{
    std::string name = "Currency" + std::string(Utility::EnumName(type)) + "AmountChangedEvent";
    bufferedAmountChanged = Utility::BufferedEvent::Create(name, [this] { AmountChangedEvent.Raise(); });
    if (state.production)
    {
        production = std::make_unique<ProductionHandler>(*this, *state.production);
    }
}

void CurrencyHandler::ChangeAmount(int change)
{
    if (change == 0)
    {
        return;
    }
    state->amount = AddSaturated(state->amount, change);
    bufferedAmountChanged->ScheduleCall();
}

} // namespace State
