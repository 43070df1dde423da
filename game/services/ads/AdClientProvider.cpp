/*
 * Maps client ids to factories and makes a client on request, taking the first entry whose id
 * matches exactly.
 */
#include "game/services/ads/AdClientProvider.h"

#include "game/services/ads/IronSourceAdClient.h"
#include "game/services/ads/MockAdClient.h"

namespace QOV::Ads
{

const std::vector<AdClientProvider::Entry>& AdClientProvider::AvailableAdClientIs()
{
    // Filled on the first call and shared afterwards; each create call makes a new client.
    static const std::vector<Entry> entries{
        {std::string(MockAdClient::AdClientId), [] { return std::make_unique<MockAdClient>(); }},
        {std::string(IronSourceAdClient::AdClientID), [] { return std::make_unique<IronSourceAdClient>(); }},
    };
    return entries;
}

bool AdClientProvider::TryInstantiateAdClient(std::string_view id, std::unique_ptr<IAdClient>& client)
{
    // Cleared first, so a failed lookup does not leave the caller holding an earlier client.
    client.reset();
    for (const auto& entry : AvailableAdClientIs())
    {
        if (entry.id == id)
        {
            client = entry.create();
            return true;
        }
    }
    return false;
}

} // namespace QOV::Ads
