#pragma once

// Placeholder of the asset registry, until it is built: it joins InitialAssets (built-in lists) and
// Assets (labelled lists).

#include "game/bootstrap/stubs/StubTasks.h"
#include "game/foundation/MonoSingleton.h"
#include "game/state/core/InitManager.h"

namespace Presentation
{

// Placeholder of the asset registry.
class AssetManager : public Utility::MonoSingleton<AssetManager>
{
public:
    // Joins the phases of the asset loading.
    void Init()
    {
        State::InitManager::WaitForAt(State::InitPhase::InitialAssets, Bootstrap::Stubs::OneFrame());
        State::InitManager::WaitForAt(State::InitPhase::Assets, Bootstrap::Stubs::OneFrame());
    }
};

} // namespace Presentation
