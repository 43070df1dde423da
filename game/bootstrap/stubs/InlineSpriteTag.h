#pragma once

// Placeholder of the inline sprite-tag table, until it is built.

#include "engine/core/Task.h"
#include "game/state/core/InitManager.h"

namespace Presentation
{

// Placeholder of the table from item id to inline sprite tag.
class InlineSpriteTag
{
public:
    // Schedules the table for the end of the Assets phase.
    static void Init() { Build().Forget(); }

private:
    static Engine::Task<> Build() { co_await State::InitManager::WaitForEnd(State::InitPhase::Assets); }
};

} // namespace Presentation
