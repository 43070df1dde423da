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
    // The player's age in years: a new player before the age gate has none stored (0).
    int UserAge() const { return 0; }
    // The age below which a player counts as under the age of consent.
    int AgeOfConsent() const { return 18; }
};

} // namespace External
