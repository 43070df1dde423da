#pragma once

// Placeholder of the shop, until it is built.

#include "game/state/core/MonoManager.h"

namespace State
{

// Placeholder of the shop.
class ShopManager : public MonoManager<ShopManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace State
