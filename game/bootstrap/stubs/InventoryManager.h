#pragma once

// Placeholder of the inventory, until it is built.

#include "game/state/core/MonoManager.h"

namespace State
{

// Placeholder of the inventory.
class InventoryManager : public MonoManager<InventoryManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace State
