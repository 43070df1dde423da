#pragma once

#include "game/foundation/RecordFields.h"
#include "game/services/ads/AdType.h"

#include <string>
#include <vector>

namespace QOV::Ads
{

// One ad placement: its id, its type and the authoring extras of the placement.
class AdMetadata
{
public:
    // An extra given as text.
    struct KvPString
    {
        std::string Key;
        std::string Value;
        RC_RECORD(KvPString, Key, Value)
    };
    // An extra given as a text resource.
    struct KvPTextAsset
    {
        std::string Key;
        std::string Text;
        std::string TextAsset;
        RC_RECORD(KvPTextAsset, Key, Text, TextAsset)
    };

    AdMetadata() = default;
    // A placement with no extras.
    AdMetadata(std::string id, AdType type) : id(std::move(id)), type(type) {}

    // The placement's id.
    const std::string& Id() const { return id; }
    // The placement's type.
    AdType Type() const { return type; }
    // The text extras.
    const std::vector<KvPString>& ExtrasString() const { return extrasString; }
    // The text-resource extras.
    const std::vector<KvPTextAsset>& ExtrasTextAsset() const { return extrasTextAsset; }

    std::string id;
    AdType type = AdType::Interstitial;
    std::vector<KvPString> extrasString;
    std::vector<KvPTextAsset> extrasTextAsset;
    RC_RECORD(AdMetadata, id, type, extrasString, extrasTextAsset)
};

} // namespace QOV::Ads
