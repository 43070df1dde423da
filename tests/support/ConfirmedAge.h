#pragma once

#include "game/foundation/PrefsManager.h"
#include "game/services/privacy/UserPrivacyData.h"

#include <string>

namespace TestSupport
{

// Stores the privacy record the age gate leaves behind (an adult's confirmed age) in the current
// preference store, so that a started game goes past the gate without showing it.
inline void SeedConfirmedAge()
{
    Utility::PrefsManager::SetString(
        std::string(QOV::Privacy::UserPrivacyData::GlobalPrefsKey),
        R"({"yearOfBirth":1996,"age":30,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
    // The shared record reads the store again on its next use.
    QOV::Privacy::UserPrivacyData::ResetGlobalForTests();
}

} // namespace TestSupport
