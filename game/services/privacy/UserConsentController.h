#pragma once

#include "engine/scene/Component.h"
#include "game/services/privacy/UserPrivacySettings.h"

#include <memory>

namespace QOV::Privacy
{

// The privacy library's consent controls: the privacy policy link and the targeted-ads switch.
class UserConsentController : public Engine::Component
{
public:
    // Opens the settings' privacy policy in the desktop's browser.
    void OpenPrivacyPolicy();
    // Stores the consent to targeted ads in the shared record (saved at once).
    void ToggleAdTargetingConsent(bool value);

protected:
    void Awake() override;

private:
    std::shared_ptr<UserPrivacySettings> settings;
};

} // namespace QOV::Privacy
