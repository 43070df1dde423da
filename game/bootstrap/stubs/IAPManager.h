#pragma once

// Placeholder of the store purchases, until it is built.

#include "game/state/core/MonoManager.h"

namespace External
{

// Placeholder of the store purchases.
class IAPManager : public State::MonoManager<IAPManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace External
