#pragma once

// Placeholder of the stages, until it is built.

#include "game/state/core/MonoManager.h"

namespace State
{

// Placeholder of the stages.
class StageManager : public MonoManager<StageManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace State
