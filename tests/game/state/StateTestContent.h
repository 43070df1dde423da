/*
 * Builds hero, weapon and stage records from short rows, so a test states only the numbers it
 * needs. Heroes and weapons share one row type: both turn its price columns into a cost list
 * through Costs, but read the stat columns differently. Rows are copied in the order given,
 * without sorting or checking the level numbers.
 */
#pragma once

#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ContentWeapons.h"

#include <optional>
#include <string>
#include <vector>

// Small content records for the game-state tests.
namespace StateTest
{

using Content::Common::ItemStack;

// A level row: level, one value per stat and its price in shards (of `id`) and soft currency.
struct LevelRow
{
    int level = 0;
    int health = 0;
    int stamina = 0;
    int power = 0;
    int shards = 0;
    int soft = 0;
};

// Shards come first, then soft currency, and an amount of zero or less adds no entry. For the id
// "h1", 5 shards and 100 soft give {h1 x5, soft x100}; a row without prices gives an empty list.
inline std::vector<ItemStack> Costs(const std::string& id, const LevelRow& row)
{
    std::vector<ItemStack> costs;
    if (row.shards > 0)
    {
        costs.emplace_back(id, row.shards);
    }
    if (row.soft > 0)
    {
        costs.emplace_back("soft", row.soft);
    }
    return costs;
}

inline Content::ContentHeroes::ParsedHero MakeHero(const std::string& id, const std::vector<LevelRow>& rows)
{
    Content::ContentHeroes::ParsedHero hero;
    hero.id = id;
    for (const auto& row : rows)
    {
        Content::ContentHeroes::ParsedHeroLevel level;
        level.level = row.level;
        level.health = row.health;
        level.stamina = row.stamina;
        level.passivePower = row.power;
        level.costs = Costs(id, row);
        hero.levels.push_back(level);
    }
    return hero;
}

inline Content::ContentWeapons::ParsedWeapon MakeWeapon(const std::string& id,
                                                        const std::vector<LevelRow>& rows,
                                                        Content::BlockColor color = Content::BlockColor::Red,
                                                        const std::string& ability = "dmg")
{
    Content::ContentWeapons::ParsedWeapon weapon;
    weapon.id = id;
    weapon.type = color;
    weapon.abilityMain = ability;
    for (const auto& row : rows)
    {
        Content::ContentWeapons::ParsedWeaponLevel level;
        level.level = row.level;
        // A weapon reads the columns in its own way: health is its damage and stamina its mana.
        // Its stamina is half the column, rounded toward zero, so 15 gives mana 15 and stamina 7.
        level.damage = row.health;
        level.mana = row.stamina;
        level.stamina = row.stamina / 2;
        level.power = row.power;
        level.costs = Costs(id, row);
        weapon.levels.push_back(level);
    }
    return weapon;
}

inline Content::ContentStages::ParsedStage MakeStage(const std::string& id, ItemStack main,
                                                     std::optional<ItemStack> side = std::nullopt)
{
    Content::ContentStages::ParsedStage stage;
    stage.id = id;
    // Without a side argument the stage's side reward stays empty, which differs from a reward
    // with an amount of zero.
    stage.rewardMain = std::move(main);
    stage.rewardSide = std::move(side);
    return stage;
}

} // namespace StateTest
