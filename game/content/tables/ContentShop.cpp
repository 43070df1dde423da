/*
 * Builds the shop's offers, store purchases and ad tiers from three sheets, and converts them to
 * and from the packaged form. In Parse, the ordinary and special sheets share ReadHead and
 * ReadCost, and both append to offers and, for store-paid rows, to iaps, ordinary rows first.
 * ContentUtils splits the reward columns into static and random rewards. The VisitFields overloads
 * name the fields once, and ToPackagedJson and FromPackagedJson pass the same three members
 * through them.
 */
#include "game/content/tables/ContentShop.h"

#include "game/content/tables/ContentJson.h"
#include "game/content/tables/ContentUtils.h"
#include "game/content/tables/CurrencyType.h"
#include "game/content/tables/GameConstants.h"
#include "game/content/tables/ReadingRules.h"

#include <cmath>

namespace Content
{

// Reading requires each key listed here, so after a field is added or renamed, files packaged
// earlier no longer read until the import runs again.
template <typename V> void VisitFields(V& visit, ContentShop::OfferData& offer)
{
    visit("id", offer.id);
    visit("groupId", offer.groupId);
    visit("tier", offer.tier);
    visit("type", offer.type);
    visit("subType", offer.subType);
    visit("isIAP", offer.isIAP);
    visit("currencyCost", offer.currencyCost);
    visit("staticRewards", offer.staticRewards);
    visit("randomRewards", offer.randomRewards);
    visit("durationHours", offer.durationHours);
    visit("extraNumVals", offer.extraNumVals);
    visit("extraStrVals", offer.extraStrVals);
    visit("presentPriority", offer.presentPriority);
    visit("discountPercent", offer.discountPercent);
    visit("decorationVariant", offer.decorationVariant);
    visit("decorationTranslation", offer.decorationTranslation);
}

template <typename V> void VisitFields(V& visit, ContentShop::IAPData& iap)
{
    visit("id", iap.id);
    visit("bundleId", iap.bundleId);
    visit("refPrice", iap.refPrice);
}

template <typename V> void VisitFields(V& visit, ContentShop::AdOfferData::Tier& tier)
{
    visit("number", tier.number);
    visit("staticRewards", tier.staticRewards);
    visit("randomRewards", tier.randomRewards);
}

template <typename V> void VisitFields(V& visit, ContentShop::AdOfferData& adOffer)
{
    visit("cooldownHours", adOffer.cooldownHours);
    visit("tiers", adOffer.tiers);
}

// A static reward takes precedence over a random one, which is represented by its visible item.
// Only the front of each list counts, and an offer without rewards gives nullopt.
std::optional<Common::ItemStack> ContentShop::OfferData::MainReward() const
{
    if (!staticRewards.empty())
    {
        return staticRewards.front();
    }
    if (!randomRewards.empty())
    {
        return randomRewards.front().visibleItem;
    }
    return std::nullopt;
}

namespace
{

using namespace Reading;
using Constants::GameConstants::Items::RandomHeroId;
using Constants::GameConstants::Items::RandomWeaponId;

std::string ItemId(CurrencyType type)
{
    return CurrencyTypeExtensions::ToItemId(type);
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the unsigned subtraction would wrap for a suffix longer
    // than the text.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Id, group, tier and the store flag, shared by both offer sheets.
template <typename D> void ReadHead(const Row& row, ContentShop::OfferData& offer)
{
    // The id column holds the group, which several tiers can share; the offer's own id is composed
    // below.
    offer.groupId = row[D::id];
    auto tier = OptionalInteger(row[D::tier]);
    offer.tier = tier.value_or(-1);
    offer.id = offer.groupId;
    // Tier -1 stands for no tier and leaves the id equal to the group. Tier 0 is a real tier:
    // group "hot_hero" gives "hot_hero_0", and tier 2 gives "hot_hero_2".
    if (offer.tier >= 0)
    {
        offer.id += '_';
        offer.id += std::to_string(offer.tier);
    }
    // ReadCost and the iaps entries depend on this flag, so ReadHead has to run before them.
    offer.isIAP = row[D::currency_type] == "iap";
    offer.durationHours = OptionalInteger(row[D::offer_duration]).value_or(0);
}

void ReadCost(const Row& row, std::string_view currencyKey, std::string_view costKey,
              ContentShop::OfferData& offer)
{
    // A store purchase has no in-game cost, so the cost is a default stack; its price goes into
    // the iaps entry instead.
    if (offer.isIAP)
    {
        offer.currencyCost = Common::ItemStack();
        return;
    }
    offer.currencyCost = Common::ItemStack(row[currencyKey], OptionalInteger(row[costKey]).value_or(0));
}

// The match is exact, including case. An unknown bundle type is not an error: it becomes None,
// which gets priority 10 and no trigger value.
ContentShop::OfferSubType SpecialSubType(const std::string& bundleType)
{
    using S = ContentShop::OfferSubType;
    if (bundleType == "all")
        return S::SpecialAll;
    if (bundleType == "hero")
        return S::SpecialHero;
    if (bundleType == "mix")
        return S::SpecialMix;
    if (bundleType == "new_eq")
        return S::SpecialNewEq;
    if (bundleType == "equipment")
        return S::SpecialEq;
    if (bundleType == "fail")
        return S::SpecialFail;
    return S::None;
}

// Five special kinds have their own rank from 1 to 5; the rest, SpecialFail and None among them,
// share 10. Parse calls this for the special sheet only.
int32_t PresentPriority(ContentShop::OfferSubType subType)
{
    using S = ContentShop::OfferSubType;
    switch (subType)
    {
    case S::SpecialAll:
        return 1;
    case S::SpecialMix:
        return 2;
    case S::SpecialHero:
        return 3;
    case S::SpecialEq:
        return 4;
    case S::SpecialNewEq:
        return 5;
    default:
        return 10;
    }
}

} // namespace

void ContentShop::Parse(const SheetSource& sheets)
{
    // Both lists are emptied once, before the first sheet, because two sheets append to them.
    // Clearing again between the sheets would lose the ordinary offers.
    offers.clear();
    iaps.clear();

    {
        using D = OfferDef;
        const std::string file(Sheet);
        auto sheet = sheets.Read(file);
        ForEachRow(file, sheet,
                   [&](const Row& row)
                   {
                       OfferData offer;
                       ReadHead<D>(row, offer);
                       // rfind with position 0 can match only at the start, so this is a prefix
                       // test: "hot_eq" is Hot, while "shot_eq" is Simple.
                       offer.type = offer.groupId.rfind("hot_", 0) == 0 ? OfferType::Hot : OfferType::Simple;
                       ReadCost(row, D::currency_type, D::cost, offer);
                       // Each entry pairs an item id with its optional amount; the weapon and hero
                       // entries also carry the id of the matching random item. MainReward takes
                       // the front of the resulting lists, so the order in which they are filled
                       // decides which reward it returns.
                       auto rewards = Common::ContentUtils::GetRewards({
                           {ItemId(CurrencyType::Hard), OptionalInteger(row[D::hard_amount]), ""},
                           {ItemId(CurrencyType::Soft), OptionalInteger(row[D::soft_amount]), ""},
                           {ItemId(CurrencyType::Orbs), OptionalInteger(row[D::orb_amount]), ""},
                           {row[D::eq_id], OptionalInteger(row[D::eq_amount]), std::string(RandomWeaponId)},
                           {row[D::hero_id], OptionalInteger(row[D::hero_amount]), std::string(RandomHeroId)},
                       });
                       offer.staticRewards = std::move(rewards.staticRewards);
                       offer.randomRewards = std::move(rewards.randomRewards);
                       offer.decorationVariant = OptionalInteger(row[D::label_type]).value_or(0);
                       offer.decorationTranslation = row[D::label_translation];
                       // -1 marks an offer without a discount; 0 would be a computed percentage.
                       offer.discountPercent = -1;
                       if (offer.type == OfferType::Hot)
                       {
                           // Tests the group and not the id, because a tier suffix would hide the
                           // ending: "hot_hero_2" does not end with "hero", but its group
                           // "hot_hero" does.
                           offer.subType = EndsWith(offer.groupId, "hero") ? OfferSubType::Hero
                                           : EndsWith(offer.groupId, "eq") ? OfferSubType::Equipment
                                                                           : OfferSubType::None;
                       }
                       if (offer.isIAP)
                       {
                           // An ordinary offer uses its own id for the store bundle too, whereas
                           // the special sheet has a separate bundle_id column.
                           iaps.push_back({offer.id, offer.id, Decimal(row[D::cost])});
                       }
                       // The move empties offer's strings and lists, so the iaps entry, which
                       // copies offer.id, must be made before it.
                       offers.push_back(std::move(offer));
                   });
    }

    {
        using D = SpecialOfferDef;
        const std::string file(SpecialSheet);
        auto sheet = sheets.Read(file);
        ForEachRow(file, sheet,
                   [&](const Row& row)
                   {
                       OfferData offer;
                       ReadHead<D>(row, offer);
                       offer.type = OfferType::Special;
                       // The sub type selects both the trigger's storage and the priority further
                       // down, so it is set before either is worked out.
                       offer.subType = SpecialSubType(row[D::bundle_type]);
                       ReadCost(row, D::currency_type, D::offer_cost, offer);
                       auto rewards = Common::ContentUtils::GetRewards({
                           {ItemId(CurrencyType::Hard), OptionalInteger(row[D::hard_amount]), ""},
                           {ItemId(CurrencyType::Soft), OptionalInteger(row[D::soft_amount]), ""},
                           {ItemId(CurrencyType::Orbs), OptionalInteger(row[D::orb_amount]), ""},
                           {row[D::hero_id], OptionalInteger(row[D::hero_amount]), std::string(RandomHeroId)},
                           {row[D::eq_id], OptionalInteger(row[D::eq_amount]), std::string(RandomWeaponId)},
                       });
                       offer.staticRewards = std::move(rewards.staticRewards);
                       offer.randomRewards = std::move(rewards.randomRewards);

                       const auto& trigger = row[D::trigger_count];
                       const std::string key(TriggerValueKey);
                       // The same column is stored by kind. A trigger of "3" becomes the number 3
                       // in extraNumVals for "mix", "equipment" and "fail", but stays the text "3"
                       // in extraStrVals for "all". The remaining kinds ignore it.
                       switch (offer.subType)
                       {
                       case OfferSubType::SpecialMix:
                       case OfferSubType::SpecialEq:
                       case OfferSubType::SpecialFail:
                           offer.extraNumVals[key] = OptionalInteger(trigger).value_or(0);
                           break;
                       case OfferSubType::SpecialAll:
                           offer.extraStrVals[key] = trigger;
                           break;
                       default:
                           break;
                       }
                       offer.presentPriority = PresentPriority(offer.subType);

                       // Single precision on purpose: the shown percentage must not change with the platform.
                       float fake = Decimal(row[D::fake_cost]);
                       // Read for in-game currency offers too, since the discount needs it
                       // whichever way the offer is paid.
                       float price = Decimal(row[D::offer_cost]);
                       offer.discountPercent = -1;
                       // Guards the division. Without a positive comparison price the discount
                       // keeps its -1.
                       if (fake > 0.0f)
                       {
                           float ratio = (fake - price) / fake;
                           float percent = ratio * 100.0f;
                           // Rounds down, so the percentage is not overstated: a fake cost of 9.99
                           // and a price of 4.99 give a ratio of about 0.5005 and a result of 50.
                           // Equal prices give 0, and a price above the fake cost gives a negative
                           // number.
                           offer.discountPercent = static_cast<int32_t>(std::floor(percent));
                       }
                       if (offer.isIAP)
                       {
                           iaps.push_back({offer.id, row[D::bundle_id], price});
                       }
                       offers.push_back(std::move(offer));
                   });
    }

    {
        using D = AdOfferDef;
        const std::string file(AdSheet);
        auto sheet = sheets.Read(file);
        // Tiers gather in a local list and replace the old ones only after the whole sheet has
        // been read, so an exception in a row leaves adOffer as it was.
        std::vector<AdOfferData::Tier> tiers;
        ForEachRow(file, sheet,
                   [&](const Row& row)
                   {
                       AdOfferData::Tier tier;
                       tier.number = Integer(row[D::ad_level]);
                       // Adds to whichever of the tier's two lists applies. The hero comes first,
                       // then the weapon, then the currencies, so a static hero or weapon reward
                       // precedes the currency amounts.
                       Common::ContentUtils::AddReward(
                           row[D::hero_id], OptionalInteger(row[D::hero_id_amount]),
                           std::string(RandomHeroId), tier.staticRewards, tier.randomRewards);
                       Common::ContentUtils::AddReward(row[D::eq_id], OptionalInteger(row[D::eq_id_amount]),
                                                       std::string(RandomWeaponId), tier.staticRewards,
                                                       tier.randomRewards);
                       const std::pair<CurrencyType, std::string_view> currencies[] = {
                           {CurrencyType::Hard, D::hard_amount},
                           {CurrencyType::Soft, D::soft_amount},
                           {CurrencyType::Orbs, D::orbs_amount}};
                       for (const auto& [currency, key] : currencies)
                       {
                           int32_t amount = OptionalInteger(row[key]).value_or(0);
                           // A missing amount counts as 0, and zero or negative amounts add no
                           // reward, so a tier lists only the currencies it pays out.
                           if (amount > 0)
                           {
                               tier.staticRewards.emplace_back(ItemId(currency), amount);
                           }
                       }
                       tiers.push_back(std::move(tier));
                   });
        adOffer.tiers = std::move(tiers);
        // The cooldown has no column in the sheet; it is fixed here for all tiers together.
        adOffer.cooldownHours = 5;
    }
}

std::string ContentShop::ToPackagedJson() const
{
    return Json::WriteTable(
        [&](auto& visit)
        {
            // The casts are needed because one visitor signature serves reading and writing; the
            // writer does not modify the members. The keys must match those in FromPackagedJson.
            visit("offers", const_cast<std::vector<OfferData>&>(offers));
            visit("iaps", const_cast<std::vector<IAPData>&>(iaps));
            visit("adOffer", const_cast<AdOfferData&>(adOffer));
        });
}

bool ContentShop::FromPackagedJson(std::string_view text)
{
    // The members are filled in place and in this order. If iaps fails to read, offers has already
    // been replaced, so a table that returned false should be dropped, as
    // ContentScriptable::FromPackaged does.
    return Json::ReadTable(text,
                           [&](auto& visit)
                           {
                               visit("offers", offers);
                               visit("iaps", iaps);
                               visit("adOffer", adOffer);
                           });
}

} // namespace Content
