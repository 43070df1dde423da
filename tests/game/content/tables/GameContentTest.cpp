// One check over the game's own content: every sheet imports without error or warning, the
// packaged tables of the build read back as the sheets parse, the content holds what the game
// needs, and the tutorial's grid templates carry its finger paths as valid chains.

#include "game/content/tables/ContentImport.h"
#include "game/content/tables/GameConstants.h"
#include "game/foundation/EnumInfo.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

using namespace Content;
namespace GC = Constants::GameConstants;

namespace
{

// Both folders hang off the source tree, so the checks read the sheets and grids as they are
// edited, not the packaged output.
const std::filesystem::path SheetsDir = std::filesystem::path(RC_SOURCE_DIR) / "assets" / "content";
const std::filesystem::path GridsDir = std::filesystem::path(RC_SOURCE_DIR) / "assets" / "grids";

const ContentTables& Tables()
{
    // Parsed on the first call and then shared by the tests in this process, so references into it
    // stay valid. If the parse throws, the static stays uninitialised and the next caller parses
    // again.
    static const ContentTables tables = ContentImport::ParseAll(SheetSource(SheetsDir));
    return tables;
}

std::set<std::string> HeroIds()
{
    std::set<std::string> ids;
    for (const auto& hero : Tables().heroes.data)
        ids.insert(hero.id);
    return ids;
}

std::set<std::string> WeaponIds()
{
    std::set<std::string> ids;
    for (const auto& weapon : Tables().weapons.data)
        ids.insert(weapon.id);
    return ids;
}

// The reference points into the shared tables and may be kept. An unknown id throws, so a test
// that names a missing weapon fails there instead of going on with a made-up row.
const ContentWeapons::ParsedWeapon& Weapon(const std::string& id)
{
    for (const auto& weapon : Tables().weapons.data)
        if (weapon.id == id)
            return weapon;
    throw std::out_of_range(id);
}

// Every item a reward or cost may name: the currencies, heroes and weapons.
bool IsItem(const std::string& id)
{
    // The id sets are rebuilt on each call that gets past the three currencies, which is
    // affordable only because the tables are small.
    return id == "hard" || id == "soft" || id == "orbs" || HeroIds().count(id) || WeaponIds().count(id);
}

// Shared by the chest, offer and ad tier checks, with `where` naming the row in a failure. The
// failures are non-fatal, so one run lists each bad stack.
void ExpectItems(const std::vector<Common::ItemStack>& stacks,
                 const std::vector<Common::RandomReward>& randoms, const std::string& where)
{
    for (const auto& stack : stacks)
    {
        EXPECT_TRUE(IsItem(stack.id)) << where << ": " << stack.id;
        EXPECT_GT(stack.amount, 0) << where;
    }
    for (const auto& reward : randoms)
    {
        // A random reward must offer a real choice, so a list with a single id fails here.
        EXPECT_GE(reward.possibleValues.size(), 2u) << where;
        for (const auto& stack : reward.possibleValues)
            EXPECT_TRUE(IsItem(stack.id)) << where << ": " << stack.id;
    }
}

} // namespace

TEST(GameContentTest, EverySheetImportsWithoutErrorOrWarning)
{
    // A source of its own is needed because the warnings are kept in the SheetSource, and the one
    // behind Tables() is a temporary that is gone after the parse.
    SheetSource sheets(SheetsDir);
    ASSERT_NO_THROW(ContentImport::ParseAll(sheets));
    for (const auto& warning : sheets.Warnings())
        ADD_FAILURE() << warning.ToString();
}

TEST(GameContentTest, PackagedTablesReadBackAsTheSheetsParse)
{
    const auto& t = Tables();
    // Fatal, because the next lines dereference the packaged instances. The message points at the
    // folder that the import step has to fill.
    ASSERT_NE(ContentBlocks::Instance(), nullptr) << "the build's import step writes " << RC_RESOURCE_DIR;
    EXPECT_EQ(ContentBlocks::Instance()->data, t.blocks.data);
    EXPECT_EQ(ContentConstants::Instance()->data, t.constants.data);
    EXPECT_EQ(ContentEnemies::Instance()->data, t.enemies.data);
    EXPECT_EQ(ContentHeroes::Instance()->data, t.heroes.data);
    EXPECT_EQ(ContentStages::Instance()->data, t.stages.data);
    EXPECT_EQ(ContentWeapons::Instance()->data, t.weapons.data);
    EXPECT_EQ(ContentChests::Instance()->data, t.chests.data);
    EXPECT_EQ(ContentShop::Instance()->offers, t.shop.offers);
    EXPECT_EQ(ContentShop::Instance()->iaps, t.shop.iaps);
    EXPECT_EQ(ContentShop::Instance()->adOffer, t.shop.adOffer);
}

TEST(GameContentTest, HeroesAndWeaponsCoverTheRulesAndColours)
{
    const auto& t = Tables();
    EXPECT_GE(t.heroes.data.size(), 8u);
    for (auto id : {GC::Hero::Gawl, GC::Hero::Fennic, GC::Hero::Liselle, GC::Hero::Brosk, GC::Hero::Umbrek})
        EXPECT_TRUE(HeroIds().count(std::string(id))) << id;
    for (const auto& hero : t.heroes.data)
    {
        // Fatal for the whole test: the first hero with too few levels ends it, and the later
        // heroes and the weapons go unchecked.
        ASSERT_GE(hero.levels.size(), 5u) << hero.id;
        for (size_t i = 0; i < hero.levels.size(); ++i)
        {
            // Levels must be listed in order without gaps, as index 0 is level 1. Rows 1, 3, 2
            // would fail at index 1, where level 2 is expected.
            EXPECT_EQ(hero.levels[i].level, static_cast<int>(i) + 1) << hero.id;
            EXPECT_GT(hero.levels[i].health, 0) << hero.id;
            EXPECT_FALSE(hero.levels[i].costs.empty()) << hero.id;
        }
    }

    EXPECT_GE(t.weapons.data.size(), 18u);
    std::map<BlockColor, int> perColor;
    std::set<std::string> kinds;
    std::set<AbilityTarget> targets;
    for (const auto& weapon : t.weapons.data)
    {
        ++perColor[weapon.type];
        kinds.insert(weapon.abilityMain);
        // Only these two kinds count towards the targets. A weapon without a named target is
        // parsed as First, so counting the others would put First in the set without any ability
        // using it.
        if (weapon.abilityMain == GC::Abilities::Damage || weapon.abilityMain == GC::Abilities::RegenMana)
            targets.insert(weapon.abilityTarget);
        if (weapon.abilityMain == GC::Abilities::Add || weapon.abilityMain == GC::Abilities::Convert)
        {
            // The statuses the abilities lay are buffs: a debuff on one's own blocks helps no one.
            auto status = weapon.abilityStatus;
            EXPECT_TRUE(status == BlockStatus::Boost || status == BlockStatus::Multi ||
                        status == BlockStatus::Mana)
                << weapon.id;
        }
        ASSERT_GE(weapon.levels.size(), 5u) << weapon.id;
        for (size_t i = 0; i < weapon.levels.size(); ++i)
        {
            EXPECT_EQ(weapon.levels[i].level, static_cast<int>(i) + 1) << weapon.id;
            EXPECT_GT(weapon.levels[i].mana, 0) << weapon.id;
            EXPECT_GT(weapon.levels[i].power, 0) << weapon.id;
        }
    }
    // Uses count because it does not insert. The operator[] in the loop below would add a zero
    // entry for a missing colour, which then fails the minimum of 3.
    EXPECT_EQ(perColor.count(BlockColor::Colorless), 0u);
    for (auto color : {BlockColor::Red, BlockColor::Blue, BlockColor::Cyan, BlockColor::Green,
                       BlockColor::Purple, BlockColor::Yellow})
        EXPECT_GE(perColor[color], 3) << Utility::EnumName(color);
    // Compared as a whole set, so the check works both ways: a kind no weapon uses fails, and so
    // does a new or misspelt kind in the sheet until it is added here.
    EXPECT_EQ(kinds, (std::set<std::string>{"add", "cleanse", "convert", "dmg", "life_regen", "mana_regen",
                                            "stamina_regen"}));
    EXPECT_EQ(targets,
              (std::set<AbilityTarget>{AbilityTarget::First, AbilityTarget::Random, AbilityTarget::All}));
}

TEST(GameContentTest, EnemiesUseEveryDebuff)
{
    // Rock, freeze and thorns each come as single, row and column, and with stamina_drain that
    // makes ten names.
    const std::set<std::string> known{"rock_single",   "rock_row",     "rock_column",   "stamina_drain",
                                      "freeze_single", "freeze_row",   "freeze_column", "thorns_single",
                                      "thorns_row",    "thorns_column"};
    std::set<std::string> used;
    EXPECT_GE(Tables().enemies.data.size(), 16u);
    for (const auto& enemy : Tables().enemies.data)
    {
        EXPECT_GT(enemy.health, 0) << enemy.id;
        // The sum is tested so that an enemy may have just one of the two attacks, with the other
        // left at zero.
        EXPECT_GT(enemy.melee.damage + enemy.ranged.damage, 0) << enemy.id;
        for (const auto* attack : {&enemy.melee, &enemy.ranged})
        {
            if (attack->debuffId.empty())
                continue;
            EXPECT_TRUE(known.count(attack->debuffId)) << enemy.id << ": " << attack->debuffId;
            used.insert(attack->debuffId);
            bool single =
                attack->debuffId.find("_single") != std::string::npos || attack->debuffId == "stamina_drain";
            // Power must be above zero exactly when the debuff is a single one or the stamina
            // drain. So freeze_single with power 0 fails, and so does freeze_row with power 2.
            EXPECT_EQ(attack->debuffPower > 0, single) << enemy.id << ": " << attack->debuffId;
        }
    }
    // Names outside the list were reported in the loop, so what this adds is the other direction:
    // a debuff that no enemy uses.
    EXPECT_EQ(used, known);
}

TEST(GameContentTest, StagesArePlayableAndGrowHarder)
{
    const auto& t = Tables();
    ASSERT_GE(t.stages.data.size(), 40u);
    // Health by enemy id, used below to weigh each stage by the summed health of its enemies.
    std::map<std::string, int> health;
    for (const auto& enemy : t.enemies.data)
        health[enemy.id] = enemy.health;
    std::vector<int> stageHealth;
    for (size_t i = 0; i < t.stages.data.size(); ++i)
    {
        const auto& stage = t.stages.data[i];
        const std::string where = "stage " + stage.id;
        // Ids are the 1-based position as text, so the row at index 0 must be "1". Inserting a
        // stage in the middle means renumbering those after it.
        EXPECT_EQ(stage.id, std::to_string(i + 1));
        EXPECT_GE(stage.colorWeights.size(), 4u) << where;
        int slots = 0;
        for (int lane : stage.formation)
        {
            EXPECT_GT(lane, 0) << where;
            slots += lane;
        }
        EXPECT_GT(slots, 0) << where;
        EXPECT_GT(static_cast<int>(stage.enemies.size()), 0) << where;
        int total = 0;
        for (const auto& enemy : stage.enemies)
        {
            // Fatal and ahead of the lookup, because operator[] would add an unknown enemy with
            // health 0 and quietly lower the total.
            ASSERT_TRUE(health.count(enemy.id)) << where << ": " << enemy.id;
            total += health[enemy.id];
            if (enemy.color == BlockColor::Colorless)
            {
                EXPECT_FALSE(stage.jokerColors.empty()) << where;
            }
        }
        stageHealth.push_back(total);
        ASSERT_FALSE(stage.objectives.empty()) << where;
        for (const auto& objective : stage.objectives)
        {
            // Counts the placed enemies that match the objective in both id and colour. An
            // objective of 3 red ones is not met by 2 red and 1 blue, since the player could then
            // never complete it.
            auto placed = std::count_if(stage.enemies.begin(), stage.enemies.end(),
                                        [&](const auto& enemy) {
                                            return enemy.id == objective.id && enemy.color == objective.color;
                                        });
            EXPECT_GE(placed, objective.amount) << where << ": " << objective.id;
            EXPECT_GT(objective.amount, 0) << where;
        }
        EXPECT_TRUE(IsItem(stage.rewardMain.id)) << where;
        EXPECT_GT(stage.rewardMain.amount, 0) << where;
        // Fatal, since the side reward is dereferenced on the next line.
        ASSERT_TRUE(stage.rewardSide.has_value()) << where;
        EXPECT_TRUE(IsItem(stage.rewardSide->id)) << where;
        EXPECT_GT(stage.timerSide, 0) << where;
    }
    // Twelve stages a page of the world map, each page ending in a boss: each page is harder than
    // the one before, and there are at least four.
    constexpr size_t PageSize = 12;
    // Integer division counts full pages only: 47 stages give 3 and fail, 48 give 4. This asks for
    // more than the 40 stages required at the top.
    EXPECT_GE(stageHealth.size() / PageSize, 4u);
    // Sums the 12 stages from index page * 12, so page 1 covers indices 12 to 23, which are stages
    // 13 to 24. The page must be complete, or the range would run past the end of the vector.
    auto pageHealth = [&](size_t page)
    {
        auto from = stageHealth.begin() + static_cast<std::ptrdiff_t>(page * PageSize);
        return std::accumulate(from, from + PageSize, 0);
    };
    // The condition admits complete pages only. With 50 stages it compares pages 1 to 3, and the
    // last two stages are left out because a part page would look easier than the one before.
    for (size_t page = 1; (page + 1) * PageSize <= stageHealth.size(); ++page)
    {
        EXPECT_GT(pageHealth(page), pageHealth(page - 1)) << "page " << page;
    }
}

TEST(GameContentTest, ChestsAndShopOffersAreComplete)
{
    const auto& t = Tables();
    using Type = ContentChests::ChestType;
    std::set<int> normalTiers;
    std::set<BlockColor> hotColors;
    std::set<std::string> tutorial;
    for (const auto& chest : t.chests.data)
    {
        EXPECT_NE(chest.type, Type::Invalid) << chest.id;
        EXPECT_FALSE(chest.name.empty()) << chest.id;
        ExpectItems(chest.staticRewards, chest.randomRewards, chest.id);
        // Tiers go into a set, so several chests of the same tier count once towards the minimum
        // of three.
        if (chest.type == Type::Normal)
            normalTiers.insert(chest.tier);
        if (chest.type == Type::Hot)
        {
            hotColors.insert(chest.color);
            EXPECT_TRUE(chest.cost.has_value()) << chest.id;
        }
        if (chest.type == Type::Tutorial)
            tutorial.insert(chest.id);
    }
    EXPECT_GE(normalTiers.size(), 3u);
    EXPECT_EQ(hotColors.size(), 7u); // the six colours and the hero chests
    EXPECT_EQ(tutorial, (std::set<std::string>{"tutorial_01", "tutorial_02", "tutorial_03"}));
    EXPECT_TRUE(std::any_of(t.chests.data.begin(), t.chests.data.end(),
                            [](const auto& chest)
                            { return chest.type == Type::Normal && chest.cooldownHours > 0; }));

    using Sub = ContentShop::OfferSubType;
    std::set<std::string> rewardCurrencies;
    // Tiers are collected per group in the order of the offers, and that order matters to the
    // check after the loop.
    std::map<std::string, std::vector<int>> specialTiers;
    std::set<Sub> specialSubTypes;
    for (const auto& offer : t.shop.offers)
    {
        ExpectItems(offer.staticRewards, offer.randomRewards, offer.id);
        EXPECT_TRUE(offer.MainReward().has_value()) << offer.id;
        for (const auto& stack : offer.staticRewards)
            rewardCurrencies.insert(stack.id);
        // Offers sold as in-app purchases are exempt, because the currency cost is only meaningful
        // for those paid with an item.
        if (!offer.isIAP)
        {
            EXPECT_TRUE(IsItem(offer.currencyCost.id)) << offer.id;
        }
        if (offer.type == ContentShop::OfferType::Hot)
        {
            EXPECT_TRUE(offer.groupId == "hot_hero" || offer.groupId == "hot_eq") << offer.id;
            // The subtype has to agree with the group: hot_hero goes with Hero, and the other
            // allowed group, hot_eq, with Equipment.
            EXPECT_EQ(offer.subType, offer.groupId == "hot_hero" ? Sub::Hero : Sub::Equipment);
            EXPECT_GT(offer.durationHours, 0) << offer.id;
            ASSERT_FALSE(offer.randomRewards.empty()) << offer.id;
        }
        if (offer.type == ContentShop::OfferType::Special)
        {
            EXPECT_NE(offer.subType, Sub::None) << offer.id;
            specialSubTypes.insert(offer.subType);
            specialTiers[offer.groupId].push_back(offer.tier);
            EXPECT_GT(offer.discountPercent, 0) << offer.id;
            EXPECT_GT(offer.durationHours, 0) << offer.id;
        }
    }
    // Only static rewards were collected, so a currency that appears solely in a random reward
    // does not count here.
    EXPECT_TRUE(rewardCurrencies.count("hard") && rewardCurrencies.count("soft") &&
                rewardCurrencies.count("orbs"));
    EXPECT_EQ(specialSubTypes, (std::set<Sub>{Sub::SpecialAll, Sub::SpecialHero, Sub::SpecialMix,
                                              Sub::SpecialNewEq, Sub::SpecialEq, Sub::SpecialFail}));
    for (const auto& [group, tiers] : specialTiers)
    {
        // Each group must list its tiers as 1, 2, 3 in sheet order. A group listed as 2, 1 fails
        // at index 0 even though both tiers exist.
        for (size_t i = 0; i < tiers.size(); ++i)
            EXPECT_EQ(tiers[i], static_cast<int>(i) + 1) << group;
        EXPECT_GE(tiers.size(), 2u) << group;
    }
    std::set<std::string> products;
    for (const auto& iap : t.shop.iaps)
    {
        EXPECT_GT(iap.refPrice, 0.0f) << iap.id;
        EXPECT_FALSE(iap.bundleId.empty()) << iap.id;
        // The second member of the insert result is false for an id already in the set, so two
        // purchases sharing a bundle id are caught.
        EXPECT_TRUE(products.insert(iap.bundleId).second) << iap.bundleId;
    }
    EXPECT_FALSE(products.empty());
    ASSERT_FALSE(t.shop.adOffer.tiers.empty());
    for (size_t i = 0; i < t.shop.adOffer.tiers.size(); ++i)
    {
        const auto& tier = t.shop.adOffer.tiers[i];
        EXPECT_EQ(tier.number, static_cast<int>(i) + 1);
        // Either list may be empty, but not both, so each ad tier gives something.
        EXPECT_FALSE(tier.staticRewards.empty() && tier.randomRewards.empty());
        ExpectItems(tier.staticRewards, tier.randomRewards, "ad tier");
    }
}

TEST(GameContentTest, ConstantsStartTheGame)
{
    const auto& c = Tables().constants.data;
    EXPECT_EQ(c.startingHeroes, (std::vector<std::string>{"sir_gawl"}));
    ASSERT_EQ(c.startingWeapons.size(), 4u);
    std::set<BlockColor> colors;
    for (const auto& id : c.startingWeapons)
        colors.insert(Weapon(id).type);
    // With exactly four starting weapons, four distinct colours mean that no two of them share
    // one.
    EXPECT_EQ(colors.size(), 4u);
    EXPECT_TRUE(colors.count(BlockColor::Red) && colors.count(BlockColor::Yellow));
    EXPECT_GT(c.orbDailyLimit, 0);
    EXPECT_GT(c.reviveTimer, 0);
    EXPECT_FLOAT_EQ(c.weaknessMultiplier, 2.0f);
    // The tutorial paths reach row 4 and column 4, counted from zero, so a grid below five by five
    // could not hold them.
    EXPECT_GE(c.gridRows, 5);
    EXPECT_GE(c.gridColumns, 5);
    EXPECT_EQ(c.hotChestResetCost.id, "hard");
}

TEST(GameContentTest, TheTutorialCanBePlayedThrough)
{
    const auto& t = Tables();
    const auto& c = t.constants.data;
    // The weapon the tutorial upgrades and swaps in replaces the Red starting weapon and is not owned yet.
    const auto& eq1 = Weapon("eq_1");
    EXPECT_EQ(eq1.type, BlockColor::Red);
    EXPECT_EQ(std::count(c.startingWeapons.begin(), c.startingWeapons.end(), "eq_1"), 0);
    // Returns a copy of the chest. The id must be in the table, because the search result is
    // dereferenced directly; the three tutorial ids are pinned by the chest test above.
    auto chest = [&](const std::string& id)
    {
        return *std::find_if(t.chests.data.begin(), t.chests.data.end(),
                             [&](const auto& x) { return x.id == id; });
    };
    // Adds up all static stacks with the id, so a chest may list the same item more than once.
    // Random rewards are left out because the tutorial cannot count on them.
    auto held = [](const ContentChests::ChestData& x, const std::string& id)
    {
        int amount = 0;
        for (const auto& stack : x.staticRewards)
            if (stack.id == id)
                amount += stack.amount;
        return amount;
    };
    // The tutorial works with the first hero row, so the order of the hero sheet matters here.
    const auto& gawl = t.heroes.data[0];
    ASSERT_EQ(gawl.id, "sir_gawl");
    // What has been gathered by the first hero upgrade: the starting soft, the amount of the first
    // stage's main reward and the soft in the first tutorial chest.
    int soft = c.startingSoft + t.stages.data[0].rewardMain.amount + held(chest("tutorial_01"), "soft");
    // Index 1 is level 2, the first upgrade. Soft may come from the whole sum above, while any
    // other item must be covered by the first chest alone.
    for (const auto& cost : gawl.levels[1].costs)
    {
        if (cost.id == "soft")
        {
            EXPECT_GE(soft, cost.amount);
        }
        else
        {
            EXPECT_GE(held(chest("tutorial_01"), cost.id), cost.amount);
        }
    }
    // Here the second chest must cover each cost by itself, soft included, so nothing depends on
    // what the player has left after the hero upgrade.
    for (const auto& cost : eq1.levels[0].costs)
        EXPECT_GE(held(chest("tutorial_02"), cost.id), cost.amount) << cost.id;
    ASSERT_TRUE(chest("tutorial_03").cost.has_value());
    // The third chest must state a cost, and that cost must be zero: a missing cost and a free
    // chest are told apart.
    EXPECT_EQ(chest("tutorial_03").cost->amount, 0);
}

TEST(GameContentTest, GridTemplatesCarryTheTutorialPaths)
{
    const auto& t = Tables();
    const auto& c = t.constants.data;
    using Path = std::vector<std::pair<int, int>>;
    // Cells are row and column pairs counted from zero. The third path is the longest with eight
    // cells.
    const Path paths[] = {{{2, 4}, {3, 4}, {3, 3}, {4, 3}},
                          {{1, 3}, {2, 3}, {2, 2}, {3, 2}},
                          {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {3, 4}, {2, 4}, {1, 4}, {1, 3}}};
    // The stage of each tutorial battle and the paths drawn on its opening grid.
    const std::vector<std::pair<int, std::vector<int>>> battles{{1, {0, 1}}, {2, {2}}, {3, {2}}, {4, {1}}};
    std::set<BlockColor> loadout;
    for (const auto& id : c.startingWeapons)
        loadout.insert(Weapon(id).type);
    // Level 1 of the first hero, the lowest stamina entry in that hero's level list by position,
    // as no upgrade may be assumed.
    const int stamina = t.heroes.data[0].levels[0].stamina;

    for (const auto& [stage, drawn] : battles)
    {
        const std::string where = "stage_" + std::to_string(stage);
        std::ifstream file(GridsDir / (where + ".json"));
        ASSERT_TRUE(file) << where;
        auto json = nlohmann::json::parse(file);
        const int cols = json.at("cols");
        const int rows = json.at("rows");
        const auto& blocks = json.at("blocks");
        // Fatal, since the path check below computes indices into this flat list from rows and
        // columns.
        ASSERT_EQ(static_cast<int>(blocks.size()), rows * cols) << where;
        EXPECT_EQ(cols, c.gridColumns);
        EXPECT_EQ(rows, c.gridRows);
        for (const auto& block : blocks)
        {
            // The file stores plain integers, and the cast accepts any number, so IsDefined has to
            // reject values outside the enums before they are used.
            auto color = static_cast<BlockColor>(block.at("color").get<int>());
            auto status = static_cast<BlockStatus>(block.at("status").get<int>());
            ASSERT_TRUE(Utility::IsDefined(color) && Utility::IsDefined(status)) << where;
            // Every entry is a preset block: a loadout colour, or a colourless special block.
            EXPECT_TRUE(loadout.count(color) ||
                        (color == BlockColor::Colorless && status != BlockStatus::None))
                << where;
        }
        for (int index : drawn)
        {
            const auto& path = paths[index];
            // Colorless stands for no colour seen yet. The first coloured cell sets the segment,
            // and colourless cells in between leave it as it is.
            BlockColor segment = BlockColor::Colorless;
            for (size_t i = 0; i < path.size(); ++i)
            {
                auto [r, col] = path[i];
                ASSERT_TRUE(r >= 0 && r < rows && col >= 0 && col < cols) << where;
                // Blocks are stored row by row. In a grid of 5 columns, row 2 and column 4 give 4
                // + 2 * 5 = 14.
                const auto& block = blocks[static_cast<size_t>(col + r * cols)];
                auto color = static_cast<BlockColor>(block.at("color").get<int>());
                auto status = static_cast<BlockStatus>(block.at("status").get<int>());
                EXPECT_NE(status, BlockStatus::Freeze) << where << " path " << index;
                EXPECT_NE(status, BlockStatus::Rock) << where << " path " << index;
                if (i > 0)
                {
                    // Together the two limits allow the eight neighbours, diagonals included: the
                    // third path steps from (4, 3) to (3, 4).
                    EXPECT_LE(std::abs(r - path[i - 1].first), 1);
                    EXPECT_LE(std::abs(col - path[i - 1].second), 1);
                }
                // One segment: every coloured cell agrees, so the chain needs no further lane.
                if (color != BlockColor::Colorless)
                {
                    EXPECT_TRUE(segment == BlockColor::Colorless || segment == color)
                        << where << " path " << index;
                    segment = color;
                }
            }
            // A path made of colourless cells alone would leave no colour for the chain.
            EXPECT_NE(segment, BlockColor::Colorless) << where;
            // The whole path must be payable in one go: at a cost of 2 a block, the eight-cell
            // path would need 16 stamina.
            EXPECT_LE(static_cast<int>(path.size()) * c.blockStaminaCost, stamina) << where;
        }
    }
}
