#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/foundation/MonoSingleton.h"
#include "game/services/privacy/PrivacyPopup.h"
#include "game/services/privacy/UserPrivacySettings.h"

#include <memory>

namespace External::Privacy
{

// The age gate at start-up: while no age is stored, start-up waits at PrivacyPolicy for the player to
// confirm an age in the privacy popup, shown once InitialAssets has ended. It also tells the ads the
// player's age and the age of consent.
class PrivacyManager : public Utility::MonoSingleton<PrivacyManager>
{
public:
    // Loads the privacy settings and joins the gate to the phase PrivacyPolicy (the project set-up).
    void Init();
    // Whether the shared privacy record holds an age above 0.
    bool IsPrivacyAccepted() const;
    // The shared record's age (0 when none is stored).
    int UserAge() const;
    // The settings' age of consent (18 by default).
    int AgeOfConsent() const;
    // The popup while it is shown, or null.
    PrivacyPopup* Popup() const;

protected:
    void OnDestroy() override;

private:
    Engine::Task<> HandlePrivacy(Engine::CancellationToken token);

    std::shared_ptr<QOV::Privacy::UserPrivacySettings> privacySettings;
    Engine::Ref<PrivacyPopup> popup;
};

} // namespace External::Privacy
