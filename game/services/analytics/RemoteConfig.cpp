/*
 * Keeps the fallback values of the remote configuration and reads the ads switch through the
 * analytics facade.
 */
#include "game/services/analytics/RemoteConfig.h"

#include "game/foundation/StringExtensions.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace External::Analytics
{

const std::map<std::string, std::string>& RemoteConfig::Defaults()
{
    // GetRemoteValue looks keys up here with at(), so a key read before the service is ready needs
    // an entry.
    static const std::map<std::string, std::string> defaults{{"ads_on", "1"}};
    return defaults;
}

bool RemoteConfig::AdsEnabled()
{
    return Utility::Extensions::ToBool(AnalyticsManager::Instance().GetRemoteValue("ads_on"));
}

} // namespace External::Analytics
