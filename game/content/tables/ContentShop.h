#pragma once

#include "game/content/tables/ContentScriptable.h"
#include "game/content/tables/ItemStack.h"
#include "game/content/tables/RandomReward.h"
#include "game/foundation/EnumInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

// The shop's simple and hot offers ("Shop.txt"), the special offers ("SpecialOffers.txt"), their
// store products, and the tiers of the watch-ad offer ("AdRewards.txt").
class ContentShop : public ContentScriptable<ContentShop>
{
public:
    static constexpr std::string_view TypeName = "ContentShop";
    static constexpr std::string_view Sheet = "Shop.txt";
    static constexpr std::string_view SpecialSheet = "SpecialOffers.txt";
    static constexpr std::string_view AdSheet = "AdRewards.txt";

    // The kind of an offer.
    enum class OfferType : int32_t
    {
        Simple = 0,
        Special = 1,
        Hot = 2
    };

    // What a hot offer features, or what starts a special offer.
    enum class OfferSubType : int32_t
    {
        None = 0,
        Hero = 1,          // hot offer of a hero (group id ends in "hero")
        Equipment = 2,     // hot offer of a weapon (group id ends in "eq")
        SpecialAll = 10,   // first completion of the stage named by "trigger_val"
        SpecialHero = 11,  // a hero is unlocked
        SpecialMix = 12,   // battles with one hero reach "trigger_val"
        SpecialNewEq = 13, // a weapon is unlocked
        SpecialEq = 14,    // battles with one weapon reach "trigger_val"
        SpecialFail = 15   // defeats in a row reach "trigger_val"
    };

    // The column keys of "Shop.txt".
    struct OfferDef
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view tier = "tier";
        static constexpr std::string_view hard_amount = "hard_amount";
        static constexpr std::string_view soft_amount = "soft_amount";
        static constexpr std::string_view orb_amount = "orb_amount";
        static constexpr std::string_view hero_id = "hero_id";
        static constexpr std::string_view hero_amount = "hero_amount";
        static constexpr std::string_view eq_id = "eq_id";
        static constexpr std::string_view eq_amount = "eq_amount";
        static constexpr std::string_view currency_type = "currency_type";
        static constexpr std::string_view cost = "cost";
        static constexpr std::string_view label_type = "label_type";
        static constexpr std::string_view label_translation = "label_translation";
        static constexpr std::string_view offer_duration = "offer_duration";
    };

    // The column keys of "SpecialOffers.txt".
    struct SpecialOfferDef
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view tier = "tier";
        static constexpr std::string_view trigger_count = "trigger_count";
        static constexpr std::string_view hard_amount = "hard_amount";
        static constexpr std::string_view soft_amount = "soft_amount";
        static constexpr std::string_view orb_amount = "orb_amount";
        static constexpr std::string_view hero_id = "hero_id";
        static constexpr std::string_view hero_amount = "hero_amount";
        static constexpr std::string_view eq_id = "eq_id";
        static constexpr std::string_view eq_amount = "eq_amount";
        static constexpr std::string_view currency_type = "currency_type";
        static constexpr std::string_view offer_cost = "offer_cost";
        static constexpr std::string_view fake_cost = "fake_cost";
        static constexpr std::string_view offer_duration = "offer_duration";
        static constexpr std::string_view bundle_type = "bundle_type";
        static constexpr std::string_view bundle_id = "bundle_id";
    };

    // The column keys of "AdRewards.txt".
    struct AdOfferDef
    {
        static constexpr std::string_view ad_level = "ad_level";
        static constexpr std::string_view soft_amount = "soft_amount";
        static constexpr std::string_view hard_amount = "hard_amount";
        static constexpr std::string_view orbs_amount = "orbs_amount";
        static constexpr std::string_view eq_id = "eq_id";
        static constexpr std::string_view eq_id_amount = "eq_id_amount";
        static constexpr std::string_view hero_id = "hero_id";
        static constexpr std::string_view hero_id_amount = "hero_id_amount";
    };

    // The key of the trigger value in `extraNumVals` and `extraStrVals`.
    static constexpr std::string_view TriggerValueKey = "trigger_val";

    // One offer.
    struct OfferData
    {
        std::string id;      // the sheet id, + "_" + tier when the tier is 0 or more
        std::string groupId; // the sheet id unchanged
        int32_t tier = -1;   // -1 when absent
        OfferType type = OfferType::Simple;
        OfferSubType subType = OfferSubType::None;
        bool isIAP = false;             // paid in the store
        Common::ItemStack currencyCost; // empty for a store-paid offer
        std::vector<Common::ItemStack> staticRewards;
        std::vector<Common::RandomReward> randomRewards;
        int32_t durationHours = 0;
        std::map<std::string, int32_t> extraNumVals;     // saved as {"m_keys", "m_values"}
        std::map<std::string, std::string> extraStrVals; // saved as {"m_keys", "m_values"}
        int32_t presentPriority = 0;
        int32_t discountPercent = -1; // -1 when no discount is shown
        int32_t decorationVariant = 0;
        std::string decorationTranslation; // text id of the card's label

        // The first static reward, else the shown item of the first random reward, else none.
        std::optional<Common::ItemStack> MainReward() const;

        bool operator==(const OfferData&) const = default;
    };

    // One store product.
    struct IAPData
    {
        std::string id;        // the offer id
        std::string bundleId;  // the product id in the store
        float refPrice = 0.0f; // reference price in US dollars

        bool operator==(const IAPData&) const = default;
    };

    // The watch-ad offer: a ladder of tiers and the cool-down after the last one.
    struct AdOfferData
    {
        // One tier of the ladder.
        struct Tier
        {
            int32_t number = 0;
            std::vector<Common::ItemStack> staticRewards;
            std::vector<Common::RandomReward> randomRewards;

            bool operator==(const Tier&) const = default;
        };

        int32_t cooldownHours = 5;
        std::vector<Tier> tiers;

        bool operator==(const AdOfferData&) const = default;
    };

    // "Shop.txt" offers, then "SpecialOffers.txt" offers.
    std::vector<OfferData> offers;
    // One product per store-paid offer, in the same order.
    std::vector<IAPData> iaps;
    AdOfferData adOffer;

    // Reads the three sheets in order.
    void Parse(const SheetSource& sheets) override;
    // The packaged form: {"offers": [...], "iaps": [...], "adOffer": {...}}.
    std::string ToPackagedJson() const;
    // Reads the packaged form; false when it does not read.
    bool FromPackagedJson(std::string_view text);
};

// The named values of OfferType, in ascending order.
constexpr auto EnumEntries(ContentShop::OfferType)
{
    using T = ContentShop::OfferType;
    using E = Utility::EnumEntry<T>;
    return std::array{E{T::Simple, "Simple"}, E{T::Special, "Special"}, E{T::Hot, "Hot"}};
}

// The named values of OfferSubType, in ascending order.
constexpr auto EnumEntries(ContentShop::OfferSubType)
{
    using T = ContentShop::OfferSubType;
    using E = Utility::EnumEntry<T>;
    return std::array{E{T::None, "None"},
                      E{T::Hero, "Hero"},
                      E{T::Equipment, "Equipment"},
                      E{T::SpecialAll, "SpecialAll"},
                      E{T::SpecialHero, "SpecialHero"},
                      E{T::SpecialMix, "SpecialMix"},
                      E{T::SpecialNewEq, "SpecialNewEq"},
                      E{T::SpecialEq, "SpecialEq"},
                      E{T::SpecialFail, "SpecialFail"}};
}

} // namespace Content
