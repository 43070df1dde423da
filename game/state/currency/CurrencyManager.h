#pragma once

#include "game/content/tables/CurrencyType.h"
#include "game/state/core/MonoManager.h"
#include "game/state/currency/CurrencyHandler.h"
#include "game/state/currency/CurrencyState.h"

#include <memory>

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
    CurrencyHandler* Hard() const { return hard.get(); }
    CurrencyHandler* Soft() const { return soft.get(); }
    CurrencyHandler* Orbs() const { return orbs.get(); }
    // A slot no currency fills.
    CurrencyHandler* Energy() const { return nullptr; }
    // The handler of a currency; throws std::out_of_range naming "type" for any other value.
    CurrencyHandler& Handle(Content::CurrencyType type) const;

private:
    std::unique_ptr<CurrencyHandler> hard;
    std::unique_ptr<CurrencyHandler> soft;
    std::unique_ptr<CurrencyHandler> orbs;
};

} // namespace State
