#pragma once

#include "game/content/tables/ContentBlocks.h"
#include "game/content/tables/ContentChests.h"
#include "game/content/tables/ContentConstants.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentShop.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/content/tables/SheetSource.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

// The eight content tables parsed together.
struct ContentTables
{
    ContentBlocks blocks;
    ContentConstants constants;
    ContentEnemies enemies;
    ContentHeroes heroes;
    ContentStages stages;
    ContentWeapons weapons;
    ContentChests chests;
    ContentShop shop;
};

// The import step: the thirteen sheets to the eight packaged tables.
namespace ContentImport
{
// Parses every table from the sheets; throws ImportError (file, line, column key) on the first failure.
ContentTables ParseAll(const SheetSource& sheets);
// Writes each table as `outDir`/Content/<TableType>.json; throws std::runtime_error when a file
// cannot be written. Each file is written whole or not at all.
void WriteAll(const ContentTables& tables, const std::filesystem::path& outDir);
// The packaged (relative) file names of the eight tables.
std::vector<std::string> PackagedFiles();
// Every text id that the content uses (names, descriptions, labels, abilities, debuffs), sorted.
std::vector<std::string> TextIds(const ContentTables& tables);
} // namespace ContentImport

} // namespace Content
