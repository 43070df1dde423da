#pragma once

// Placeholder of the battle arena, until it is built.

#include "game/state/core/MonoManager.h"

namespace State
{

// Placeholder of the battle arena.
class ArenaManager : public MonoManager<ArenaManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace State
