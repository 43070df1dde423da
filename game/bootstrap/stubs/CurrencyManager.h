#pragma once

// Placeholder of the currencies, until it is built.

#include "game/state/core/MonoManager.h"

namespace State
{

// Placeholder of the currencies.
class CurrencyManager : public MonoManager<CurrencyManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace State
