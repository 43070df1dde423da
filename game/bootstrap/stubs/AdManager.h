#pragma once

// Placeholder of the rewarded ads, until it is built.

#include "game/state/core/MonoManager.h"

namespace External
{

// Placeholder of the rewarded ads.
class AdManager : public State::MonoManager<AdManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace External
