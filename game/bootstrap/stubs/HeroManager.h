#pragma once

// Placeholder of the hero roster, until it is built.

#include "game/state/core/MonoManager.h"

namespace State
{

// Placeholder of the hero roster.
class HeroManager : public MonoManager<HeroManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace State
