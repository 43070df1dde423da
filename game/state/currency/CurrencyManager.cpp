/*
 * Makes sure the save holds a record for each of the three currencies and puts a handler object
 * over each. Init takes the starting amounts from the content constants and passes them to Build,
 * which does the work. Handlers keep pointers into the save's currency state, so that object must
 * stay in place until the next Build. Handle maps a currency type to its handler and throws
 * instead of returning null.
 */
#include "game/state/currency/CurrencyManager.h"

#include "engine/scene/Node.h"
#include "game/content/tables/ContentConstants.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"

#include <stdexcept>

namespace State
{

namespace
{

// The starting amount applies only when the slot is empty: with a start of 100, a saved amount of
// 0 stays 0.
CurrencyState::Currency& Ensure(std::optional<CurrencyState::Currency>& slot, Content::CurrencyType type,
                                int startingAmount)
{
    if (!slot)
    {
        slot.emplace();
        slot->type = type;
        slot->amount = startingAmount;
    }
    return *slot;
}

} // namespace

CurrencyHandler* CurrencyManager::MakeHandler(Engine::Ref<CurrencyHandler> previous, const char* name,
                                              Content::CurrencyType type, CurrencyState::Currency& record)
{
    // A rebuilt manager drops the handler objects of the record it held before.
    if (auto* old = previous.Get())
    {
        old->GetNode().Destroy();
    }
    auto& handler = GetNode().AddChild(name).AddComponent<CurrencyHandler>();
    handler.Init(type, record);
    return &handler;
}

void CurrencyManager::Init()
{
    const auto* constants = Content::ContentConstants::Instance();
    if (constants)
    {
        Build(SaveManager::Instance()->state(), constants->data.startingHard, constants->data.startingSoft,
              constants->data.startingOrbs);
    }
    else
    {
        // Without the constants, missing records start at 0 and saved ones keep their amounts.
        Build(SaveManager::Instance()->state(), 0, 0, 0);
    }
}

void CurrencyManager::Build(SaveState& save, int startingHard, int startingSoft, int startingOrbs)
{
    if (!save.currencyState)
    {
        save.currencyState = std::make_shared<CurrencyState>();
    }
    state = save.currencyState.get();
    auto& hardState = Ensure(state->hard, Content::CurrencyType::Hard, startingHard);
    auto& softState = Ensure(state->soft, Content::CurrencyType::Soft, startingSoft);
    auto& orbsState = Ensure(state->orbs, Content::CurrencyType::Orbs, startingOrbs);
    hard = MakeHandler(hard, "Hard", Content::CurrencyType::Hard, hardState);
    soft = MakeHandler(soft, "Soft", Content::CurrencyType::Soft, softState);
    orbs = MakeHandler(orbs, "Orbs", Content::CurrencyType::Orbs, orbsState);
}

CurrencyHandler& CurrencyManager::Handle(Content::CurrencyType type) const
{
    CurrencyHandler* handler = nullptr;
    switch (type)
    {
    case Content::CurrencyType::Hard:
        handler = hard.Get();
        break;
    case Content::CurrencyType::Soft:
        handler = soft.Get();
        break;
    case Content::CurrencyType::Orbs:
        handler = orbs.Get();
        break;
    default:
        throw std::out_of_range("type");
    }
    // An unknown type has already thrown above, so a null here means that no handler is bound for
    // a valid currency.
    if (!handler)
    {
        throw std::logic_error("CurrencyManager used before Init");
    }
    return *handler;
}

} // namespace State
