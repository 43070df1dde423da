#pragma once

#include <map>
#include <string>

namespace External::Analytics
{

// The remote configuration's built-in defaults and its typed accessor.
class RemoteConfig
{
public:
    // The values used until the service has a configuration: "ads_on" → "1".
    static const std::map<std::string, std::string>& Defaults();
    // Whether ads are switched on ("ads_on").
    static bool AdsEnabled();
};

} // namespace External::Analytics
