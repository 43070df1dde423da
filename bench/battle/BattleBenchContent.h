/*
 * Builds the battle tables in memory, so that a run depends on no content files and only the
 * enemies' health is left to the caller. The constructor fills the tables and points `battle` at
 * the first three; Sim() adds pointers to the others and the starting ids. Tables refer to each
 * other by id, so an id changed in one place must change in the others.
 */
#pragma once

// The content both battle benchmarks play: a 7 x 6 grid, one enemy kind, a hero with huge health,
// four weapons of four colours and one stage of ten enemies, made here rather than read.

#include "game/battle/ArenaManager.h"
#include "tools/battlesim/BattleSimulator.h"

#include <string>
#include <vector>

namespace BattleBench
{

using namespace State;

// Owns the tables that `battle` points into. A copy would still point at the tables of the object
// it was copied from, so keep one object in place for as long as its content is used.
struct BenchContent
{
    ParsedConstants constants;
    ParsedBlocks blocks;
    std::vector<ParsedEnemy> enemies;
    std::vector<ParsedHero> heroes;
    std::vector<ParsedWeapon> weapons;
    std::vector<ParsedStage> stages;
    BattleContent battle;

    explicit BenchContent(int enemyHealth)
    {
        // Snake below uses columns 0 to 5 and rows 0 and 1, so the grid must keep at least 6
        // columns and 2 rows.
        constants.gridRows = 7;
        constants.gridColumns = 6;
        constants.blockStaminaCost = 1;
        constants.jumpStaminaCost = 2;
        constants.jumpStaminaIncrement = 1;
        constants.blockMultiplier = 0.5f;
        constants.weaknessMultiplier = 2.0f;
        constants.blockMana = 1;
        constants.adjacentChance = 0.35f;
        constants.colorChanceAdjustment = 0.2f;
        constants.adjacentUseColorAdjustment = true;
        constants.staminaGainChance = 0.03f;
        constants.staminaKillChance = 0.1f;
        constants.staminaMultiKillChance = 0.05f;
        blocks = {3, 2, 2, 2, 1, 3, 3, 4};
        ParsedEnemy grunt;
        grunt.id = "grunt";
        grunt.health = enemyHealth;
        grunt.melee = {1, 4, "freeze_single", 2};
        grunt.ranged = {2, 3, "thorns_single", 2};
        enemies.push_back(grunt);
        ParsedHero hero;
        hero.id = "knight";
        hero.levels.push_back({1, 100000, 40, 10, {}});
        heroes.push_back(hero);
        const BlockColor colors[] = {BlockColor::Red, BlockColor::Blue, BlockColor::Green, BlockColor::Yellow};
        const char* abilities[] = {"dmg", "add", "cleanse", "stamina_regen"};
        // Colour and ability are paired by index: w0 is Red with `dmg`, w3 is Yellow with
        // `stamina_regen`. The ids made here must match startingWeapons in Sim().
        for (int i = 0; i < 4; ++i)
        {
            ParsedWeapon weapon;
            weapon.id = "w";
            weapon.id += std::to_string(i);
            weapon.type = colors[i];
            weapon.abilityMain = abilities[i];
            weapon.abilityStatus = BlockStatus::Boost;
            weapon.abilityTarget = AbilityTarget::All;
            weapon.levels.push_back({1, 12, 1, 8, 10, {}});
            weapons.push_back(weapon);
        }
        ParsedStage stage;
        stage.id = "bench";
        stage.formation = {2, 2, 2};
        // The colours repeat every four enemies, so ten of them give three Red, three Blue, two
        // Green and two Yellow.
        for (int i = 0; i < 10; ++i)
        {
            stage.enemies.push_back({"grunt", colors[i % 4]});
        }
        stages.push_back(stage);
        // These point at the vectors themselves, not at their elements, so adding entries later
        // does not break them.
        battle.constants = &constants;
        battle.blocks = &blocks;
        battle.enemies = &enemies;
    }

    // The result holds pointers to this object's tables, not copies, and must not outlive it.
    Tools::SimContent Sim() const
    {
        Tools::SimContent sim;
        sim.battle = battle;
        sim.heroes = &heroes;
        sim.weapons = &weapons;
        sim.stages = &stages;
        sim.startingHeroes = {"knight"};
        sim.startingWeapons = {"w0", "w1", "w2", "w3"};
        return sim;
    }
};

// Ten connected cells: row 0 left to right, then row 1 back from column 5 to 2.
inline const std::vector<CellPos> Snake{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {1, 4}, {1, 3}, {1, 2}};

} // namespace BattleBench
