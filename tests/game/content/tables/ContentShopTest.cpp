/*
 * Covers the three sheets behind the shop table: regular offers, special offers and ad reward
 * tiers. The local Parse fills all of them, runs the table once and returns it, so a test passes
 * rows for the sheet it is about and leaves the others empty. Regular and special rows end up in
 * the same offers list, and those sold for real money also add an entry to iaps that is tied to
 * the offer by its id. Rewards are split into fixed stacks and random ones, and their order
 * differs from sheet to sheet.
 */
#include "game/content/tables/ContentShop.h"

#include "SheetText.h"

#include <gtest/gtest.h>

using namespace Content;
using Common::ItemStack;
using Testing::SheetText;
using Type = ContentShop::OfferType;
using Sub = ContentShop::OfferSubType;

namespace
{

const std::vector<std::string> ShopKeys{"id",
                                        "tier",
                                        "hard_amount",
                                        "soft_amount",
                                        "orb_amount",
                                        "hero_id",
                                        "hero_amount",
                                        "eq_id",
                                        "eq_amount",
                                        "currency_type",
                                        "cost",
                                        "label_type",
                                        "label_translation",
                                        "offer_duration"};
const std::vector<std::string> SpecialKeys{"id",          "tier",           "trigger_count", "hard_amount",
                                           "soft_amount", "orb_amount",     "hero_id",       "hero_amount",
                                           "eq_id",       "eq_amount",      "currency_type", "offer_cost",
                                           "fake_cost",   "offer_duration", "bundle_type",   "bundle_id"};
const std::vector<std::string> AdKeys{"ad_level", "soft_amount",  "hard_amount", "orbs_amount",
                                      "eq_id",    "eq_id_amount", "hero_id",     "hero_id_amount"};

// Sheets without rows still get their header line, so an empty list means a present sheet with no
// data.
ContentShop Parse(const std::vector<std::vector<std::string>>& shop,
                  const std::vector<std::vector<std::string>>& special,
                  const std::vector<std::vector<std::string>>& ads = {})
{
    SheetSource sheets;
    sheets.SetText("Shop.txt", SheetText(ShopKeys, shop));
    sheets.SetText("SpecialOffers.txt", SheetText(SpecialKeys, special));
    sheets.SetText("AdRewards.txt", SheetText(AdKeys, ads));
    ContentShop table;
    table.Parse(sheets);
    return table;
}

} // namespace

TEST(ContentShopTest, ShopRowsGiveIdsTypesAndProducts)
{
    auto table = Parse({{"pack", "0", "5", "", "", "", "", "", "", "hard", "", "1", "label_x"},
                        {"hot_hero_a", "", "", "", "", "h1;h2", "20", "", "", "hard", "90", "", "", "24"},
                        {"hot_pack", "2"},
                        {"hot_eq", "1", "", "10", "", "h1", "3", "e1;e2", "5", "iap", "2.99"}},
                       {});
    ASSERT_EQ(table.offers.size(), 4u);
    const auto& pack = table.offers[0];
    // The id joins the group id and the tier. Tier 0 counts as a tier and gives pack_0, while
    // hot_hero_a has an empty tier, stored as -1, and gets no suffix.
    EXPECT_EQ(pack.id, "pack_0");
    EXPECT_EQ(pack.groupId, "pack");
    EXPECT_EQ(pack.type, Type::Simple);
    // An empty cost still gives a stack of the named currency, here 0 hard.
    EXPECT_EQ(pack.currencyCost, ItemStack("hard", 0));
    // -1 stands for no discount; this sheet has no second price to compare with.
    EXPECT_EQ(pack.discountPercent, -1);
    EXPECT_EQ(pack.decorationVariant, 1);
    EXPECT_EQ(pack.decorationTranslation, "label_x");
    EXPECT_EQ(pack.MainReward(), ItemStack("hard", 5));

    const auto& hotHero = table.offers[1];
    EXPECT_EQ(hotHero.id, "hot_hero_a");
    EXPECT_EQ(hotHero.tier, -1);
    EXPECT_EQ(hotHero.type, Type::Hot);
    EXPECT_EQ(hotHero.subType, Sub::None); // the group id must end in "hero"
    EXPECT_EQ(hotHero.durationHours, 24);
    // With no fixed reward in the row, the main reward is the visible item of the random one: 20
    // of hero_random for the list h1;h2.
    EXPECT_EQ(hotHero.MainReward(), ItemStack("hero_random", 20));
    EXPECT_EQ(table.offers[2].subType, Sub::None);
    // hot_pack grants nothing, so there is no main reward to return.
    EXPECT_EQ(table.offers[2].MainReward(), std::nullopt);

    const auto& hotEq = table.offers[3];
    EXPECT_EQ(hotEq.id, "hot_eq_1");
    EXPECT_EQ(hotEq.subType, Sub::Equipment);
    EXPECT_TRUE(hotEq.isIAP);
    // An iap offer carries an empty currency cost; its price of 2.99 is kept in iaps instead.
    EXPECT_EQ(hotEq.currencyCost, ItemStack());
    // The list e1;e2 is a random reward, so it is missing from the fixed ones.
    EXPECT_EQ(hotEq.staticRewards, (std::vector<ItemStack>{{"soft", 10}, {"h1", 3}})); // weapon before hero
    ASSERT_EQ(table.iaps.size(), 1u);
    // Shop rows have no bundle_id column, so the offer id also serves as the product id.
    EXPECT_EQ(table.iaps[0], (ContentShop::IAPData{"hot_eq_1", "hot_eq_1", 2.99f}));
}

TEST(ContentShopTest, HotHeroGroupIsAHeroOffer)
{
    auto table = Parse({{"hot_hero", "1"}}, {});
    EXPECT_EQ(table.offers[0].subType, Sub::Hero);
}

TEST(ContentShopTest, SpecialRowsGiveTriggersPrioritiesAndDiscounts)
{
    auto table =
        Parse({}, {{"s_all", "1", "12", "", "", "", "", "", "", "", "iap", "7", "10", "48", "all", "prod_1"},
                   {"s_hero", "1", "5", "", "", "", "h1", "2", "e1", "3", "hard", "50", "", "", "hero"},
                   {"s_mix", "2", "", "", "", "", "", "", "", "", "hard", "0.15", "0.2", "", "mix"},
                   {"s_fail", "1", "3", "", "", "", "", "", "", "", "hard", "12", "10", "", "fail"},
                   {"s_x", "1", "3", "", "", "", "", "", "", "", "hard", "", "0", "", "Equipment"}});
    ASSERT_EQ(table.offers.size(), 5u);
    const auto& all = table.offers[0];
    EXPECT_EQ(all.type, Type::Special);
    EXPECT_EQ(all.subType, Sub::SpecialAll);
    // The trigger count goes to a different place for each bundle type: all keeps it as the text
    // 12, fail as the number 3, and hero drops its 5.
    EXPECT_EQ(all.extraStrVals, (std::map<std::string, std::string>{{"trigger_val", "12"}}));
    EXPECT_TRUE(all.extraNumVals.empty());
    EXPECT_EQ(all.presentPriority, 1);
    // The discount compares the offer cost with the fake cost: 7 instead of 10 is 30 percent off.
    EXPECT_EQ(all.discountPercent, 30);
    ASSERT_EQ(table.iaps.size(), 1u);
    // Here the product id comes from the bundle_id cell, while the first field remains the offer
    // id s_all_1.
    EXPECT_EQ(table.iaps[0], (ContentShop::IAPData{"s_all_1", "prod_1", 7.0f}));

    const auto& hero = table.offers[1];
    EXPECT_EQ(hero.subType, Sub::SpecialHero);
    EXPECT_TRUE(hero.extraNumVals.empty());
    EXPECT_TRUE(hero.extraStrVals.empty());
    EXPECT_EQ(hero.presentPriority, 3);
    EXPECT_EQ(hero.currencyCost, ItemStack("hard", 50));
    EXPECT_EQ(hero.staticRewards, (std::vector<ItemStack>{{"h1", 2}, {"e1", 3}})); // hero before weapon

    const auto& mix = table.offers[2];
    // An empty trigger count is still stored for mix, as 0.
    EXPECT_EQ(mix.extraNumVals, (std::map<std::string, int32_t>{{"trigger_val", 0}}));
    // 0.15 against 0.2 lands just under 25, and the fraction is cut off. Rounding, or a change of
    // number type, would alter this result.
    EXPECT_EQ(mix.discountPercent, 24); // single precision: 25 in double
    // An offer cost of 12 above the fake cost of 10 gives a negative discount; it is not clamped
    // to 0.
    EXPECT_EQ(table.offers[3].discountPercent, -20);
    EXPECT_EQ(table.offers[3].extraNumVals.at("trigger_val"), 3);
    EXPECT_EQ(table.offers[4].subType, Sub::None); // bundle types are exact texts
    EXPECT_EQ(table.offers[4].presentPriority, 10);
    // A fake cost of 0 cannot be divided by and gives the no-discount value -1.
    EXPECT_EQ(table.offers[4].discountPercent, -1);
}

TEST(ContentShopTest, AdTiersPutShardsBeforeCurrencies)
{
    auto table =
        Parse({}, {}, {{"1", "100", "5", "", "e1;e2", "3", "h1", "2"}, {"2"}, {"3", "", "", "7", "", "4"}});
    ASSERT_EQ(table.adOffer.tiers.size(), 3u);
    const auto& first = table.adOffer.tiers[0];
    EXPECT_EQ(first.number, 1);
    // The sheet lists soft before hard and the hero last, but the tier stores hero shards, then
    // hard, then soft.
    EXPECT_EQ(first.staticRewards, (std::vector<ItemStack>{{"h1", 2}, {"hard", 5}, {"soft", 100}}));
    ASSERT_EQ(first.randomRewards.size(), 1u);
    EXPECT_EQ(first.randomRewards[0].visibleItem, ItemStack("eq_random", 3));
    EXPECT_TRUE(table.adOffer.tiers[1].staticRewards.empty());
    EXPECT_TRUE(table.adOffer.tiers[1].randomRewards.empty());
    // The equipment amount 4 has no id beside it, so it adds no reward.
    EXPECT_EQ(table.adOffer.tiers[2].staticRewards, (std::vector<ItemStack>{{"orbs", 7}}));
    // None of the three sheets has a column for this cooldown.
    EXPECT_EQ(table.adOffer.cooldownHours, 5);
}
