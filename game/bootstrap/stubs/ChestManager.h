#pragma once

// Placeholder of the chests, until it is built.

#include "game/state/core/MonoManager.h"

namespace State
{

// Placeholder of the chests.
class ChestManager : public MonoManager<ChestManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace State
