/*
 * Turns the content sheets into packaged JSON tables and lists the text ids those tables refer to.
 * ParseAll fills a ContentTables in memory, and an exception from any table's parse ends it with
 * no result. WriteAll takes such a set and stores each table under the path its own type reports,
 * going through a temporary file. TextIds only reads the parsed records, so it needs the parse but
 * not the write.
 */
#include "game/content/tables/ContentImport.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace Content::ContentImport
{

ContentTables ParseAll(const SheetSource& sheets)
{
    ContentTables tables;
    tables.blocks.LoadAndParse(sheets);
    tables.constants.LoadAndParse(sheets);
    tables.enemies.LoadAndParse(sheets);
    tables.heroes.LoadAndParse(sheets);
    // A stage may place only the enemies that the enemies sheet defines.
    tables.stages.knownEnemies.emplace();
    // Has to run after the enemies are parsed and before the stages are, since it copies ids from
    // one into the other.
    for (const auto& enemy : tables.enemies.data)
    {
        tables.stages.knownEnemies->insert(enemy.id);
    }
    tables.stages.LoadAndParse(sheets);
    tables.weapons.LoadAndParse(sheets);
    tables.chests.LoadAndParse(sheets);
    tables.shop.LoadAndParse(sheets);
    return tables;
}

namespace
{

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Write beside the target and rename, so that a reader never sees half a table.
    auto temporary = path;
    // Appended to the full name, as in "ContentShop.json.tmp", so the file stays in the target's
    // folder and the rename does not cross file systems.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so the check below also catches a write that fails only at
        // the end.
        out.close();
        if (!out)
        {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        // Overwrites the rename's error code, which the exception does not report.
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot write " + path.string());
    }
}

template <typename T> void WriteTable(const T& table, const std::filesystem::path& outDir)
{
    WriteFile(outDir / T::GetResourceFile(), table.ToPackagedJson());
}

} // namespace

void WriteAll(const ContentTables& tables, const std::filesystem::path& outDir)
{
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(outDir / "Content", error);
    if (error)
    {
        throw std::runtime_error("cannot create " + (outDir / "Content").string() + ": " + error.message());
    }
    // Stops at the first failure; tables written before it stay replaced.
    WriteTable(tables.blocks, outDir);
    WriteTable(tables.constants, outDir);
    WriteTable(tables.enemies, outDir);
    WriteTable(tables.heroes, outDir);
    WriteTable(tables.stages, outDir);
    WriteTable(tables.weapons, outDir);
    WriteTable(tables.chests, outDir);
    WriteTable(tables.shop, outDir);
}

std::vector<std::string> PackagedFiles()
{
    return {ContentBlocks::GetResourceFile(),  ContentConstants::GetResourceFile(),
            ContentEnemies::GetResourceFile(), ContentHeroes::GetResourceFile(),
            ContentStages::GetResourceFile(),  ContentWeapons::GetResourceFile(),
            ContentChests::GetResourceFile(),  ContentShop::GetResourceFile()};
}

std::vector<std::string> TextIds(const ContentTables& tables)
{
    std::set<std::string> ids;
    auto add = [&](const std::string& id)
    {
        // Matters for ids added without a prefix, such as a chest's name; a prefixed id is never
        // empty.
        if (!id.empty())
        {
            ids.insert(id);
        }
    };
    for (const auto& hero : tables.heroes.data)
    {
        add("hero_" + hero.id);
        add("hero_" + hero.id + "_skill");
        add("hero_" + hero.id + "_skill_desc");
    }
    for (const auto& weapon : tables.weapons.data)
    {
        add(weapon.id);
        add("ability_" + weapon.abilityMain);
        // These two abilities get a second id by target: "dmg" on All adds "ability_dmg" and
        // "ability_dmg_all".
        if (weapon.abilityMain == "dmg" || weapon.abilityMain == "mana_regen")
        {
            const char* suffix = weapon.abilityTarget == AbilityTarget::First ? "_first"
                                 : weapon.abilityTarget == AbilityTarget::All ? "_all"
                                                                              : "_random";
            add("ability_" + weapon.abilityMain + suffix);
        }
    }
    for (const auto& enemy : tables.enemies.data)
    {
        add("enemy_" + enemy.id);
        for (const auto* attack : {&enemy.melee, &enemy.ranged})
        {
            // Tested here because "debuff_" plus an empty id would pass the check in add.
            if (!attack->debuffId.empty())
            {
                add("debuff_" + attack->debuffId);
                add("debuff_" + attack->debuffId + "_desc");
            }
        }
    }
    for (const auto& chest : tables.chests.data)
    {
        add(chest.name);
        add(chest.desc);
    }
    for (const auto& offer : tables.shop.offers)
    {
        add(offer.decorationTranslation);
    }
    return {ids.begin(), ids.end()};
}

} // namespace Content::ContentImport
