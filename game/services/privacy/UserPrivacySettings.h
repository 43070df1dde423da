#pragma once

#include "game/foundation/JsonRemoteSettings.h"

#include <string>
#include <string_view>

namespace QOV::Privacy
{

// The privacy library's settings ("Project/QOV/User Privacy"): the age question's range, the age of
// consent, the privacy policy's address and the time server's host.
class UserPrivacySettings : public JsonRemoteSettingsOf<UserPrivacySettings>
{
public:
    static constexpr std::string_view TypeName = "UserPrivacySettings";

    // The document the privacy and terms links open.
    std::string privacyPolicyUrl = "http://runechain.example/privacy_policy.txt";
    // Whether to ask the age (nothing reads it).
    bool askForAge = true;
    // The age preset on the age slider.
    int defaultAge = 0;
    // The lowest age on the slider.
    int minAge = 1;
    // The highest age on the slider, shown with "+".
    int maxAge = 65;
    // Players younger than this are under the age of consent.
    int ageOfConsent = 18;
    // The host of the time server (a name or an IPv4 address); empty: there is no time server.
    std::string timeServerHost;

    const std::string& PrivacyPolicyUrl() const { return privacyPolicyUrl; }
    bool AskForAge() const { return askForAge; }
    int DefaultAge() const { return defaultAge; }
    int MinAge() const { return minAge; }
    int MaxAge() const { return maxAge; }
    int AgeOfConsent() const { return ageOfConsent; }
    const std::string& TimeServerHost() const { return timeServerHost; }

    RC_RECORD(UserPrivacySettings, remoteJsonUrl, privacyPolicyUrl, askForAge, defaultAge, minAge, maxAge,
              ageOfConsent, timeServerHost)
};

} // namespace QOV::Privacy
