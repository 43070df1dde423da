#pragma once

#include "engine/scene/Ref.h"
#include "game/content/tables/CurrencyType.h"
#include "game/state/core/MonoManager.h"
#include "game/state/currency/CurrencyHandler.h"
#include "game/state/currency/CurrencyState.h"

namespace State
{

struct SaveState;

// The three currencies, each a handler bound to its saved record.
class CurrencyManager : public MonoManager<CurrencyManager>
{
public:
    // The currencies inside the save record.
    CurrencyState* state = nullptr;

    // Creates missing currency records (at the constants' starting amounts) and the handlers.
    void Init() override;
    // Nothing to wire.
    void Link() override {}

    // Builds from the given record and starting amounts (Init, tests).
    void Build(SaveState& save, int startingHard, int startingSoft, int startingOrbs);

    // The handlers; none before Init.
    CurrencyHandler* Hard() const { return hard.Get(); }
    CurrencyHandler* Soft() const { return soft.Get(); }
    CurrencyHandler* Orbs() const { return orbs.Get(); }
    // A slot no currency fills.
    CurrencyHandler* Energy() const { return nullptr; }
    // The handler of a currency; throws std::out_of_range naming "type" for any other value.
    CurrencyHandler& Handle(Content::CurrencyType type) const;

private:
    CurrencyHandler* MakeHandler(Engine::Ref<CurrencyHandler> previous, const char* name,
                                 Content::CurrencyType type, CurrencyState::Currency& record);

    Engine::Ref<CurrencyHandler> hard;
    Engine::Ref<CurrencyHandler> soft;
    Engine::Ref<CurrencyHandler> orbs;
};

} // namespace State
