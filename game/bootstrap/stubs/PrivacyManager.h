#pragma once

// Placeholder of the privacy and age gate, until it is built: it joins PrivacyPolicy.

#include "game/bootstrap/stubs/StubTasks.h"
#include "game/foundation/MonoSingleton.h"
#include "game/state/core/InitManager.h"

namespace External
{

// Placeholder of the privacy and age gate.
class PrivacyManager : public Utility::MonoSingleton<PrivacyManager>
{
public:
    // Joins the phase of the age gate.
    void Init()
    {
        State::InitManager::WaitForAt(State::InitPhase::PrivacyPolicy, Bootstrap::Stubs::OneFrame());
    }
};

} // namespace External
