/*
 * Keeps a copy of the privacy settings for the policy link and passes the ad consent straight on
 * to the shared record.
 */
#include "game/services/privacy/UserConsentController.h"

#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/services/privacy/PolicyLinks.h"
#include "game/services/privacy/UserPrivacyData.h"

namespace QOV::Privacy
{

void UserConsentController::Awake()
{
    settings = ProjectSettingsDatabase::LoadOrCreateSettingsAsset<UserPrivacySettings>();
}

void UserConsentController::OpenPrivacyPolicy()
{
    // Awake normally fills this; a call that comes before it loads the settings here.
    if (settings == nullptr)
    {
        settings = ProjectSettingsDatabase::LoadOrCreateSettingsAsset<UserPrivacySettings>();
    }
    PolicyLinks::Open(settings->PrivacyPolicyUrl());
}

void UserConsentController::ToggleAdTargetingConsent(bool value)
{
    UserPrivacyData::Global().SetAdTargeting(value);
}

} // namespace QOV::Privacy
