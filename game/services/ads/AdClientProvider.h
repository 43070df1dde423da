#pragma once

#include "game/services/ads/IAdClient.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QOV::Ads
{

// The ad clients by their client id.
class AdClientProvider
{
public:
    // One client class: its id and how to make one.
    struct Entry
    {
        std::string id;
        std::function<std::unique_ptr<IAdClient>()> create;
    };

    // Every client class, in registration order ("Mock", then "IronSource").
    static const std::vector<Entry>& AvailableAdClientIs();
    // Makes the client of the first entry with the id; false (and no client) when none has it.
    static bool TryInstantiateAdClient(std::string_view id, std::unique_ptr<IAdClient>& client);
};

} // namespace QOV::Ads
