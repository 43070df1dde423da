/*
 * Builds the hero list from two sheets and moves it to and from packaged JSON. The first sheet
 * creates one hero per row with only an id; the second supplies the levels, one per row, each
 * joined to its hero by id. The heroes must therefore be complete before the level sheet is read.
 * A hero without level rows keeps an empty `levels` list.
 */
#include "game/content/tables/ContentHeroes.h"

#include "game/content/tables/ContentJson.h"
#include "game/content/tables/ReadingRules.h"

namespace Content
{

template <typename V> void VisitFields(V& visit, ContentHeroes::ParsedHeroLevel& level)
{
    visit("level", level.level);
    visit("health", level.health);
    visit("stamina", level.stamina);
    visit("passivePower", level.passivePower);
    visit("costs", level.costs);
}

template <typename V> void VisitFields(V& visit, ContentHeroes::ParsedHero& hero)
{
    visit("id", hero.id);
    visit("levels", hero.levels);
}

void ContentHeroes::Parse(const SheetSource& sheets)
{
    using namespace Reading;
    using M = DefinitionMain;
    using L = DefinitionLevel;
    data.clear();

    const std::string file(Sheet);
    auto heroes = sheets.Read(file);
    ForEachRow(file, heroes,
               [&](const Row& row)
               {
                   ParsedHero hero;
                   hero.id = row[M::id];
                   data.push_back(std::move(hero));
               });

    const std::string levelFile(LevelSheet);
    auto levels = sheets.Read(levelFile);
    ForEachRow(levelFile, levels,
               [&](const Row& row)
               {
                   const auto& id = row[L::id];
                   ParsedHeroLevel level;
                   level.level = Integer(row[L::level]);
                   level.health = Integer(row[L::health]);
                   level.stamina = Integer(row[L::stamina]);
                   level.passivePower = Integer(row[L::passive]);
                   // The hero id goes in along with the shard and soft amounts, so the costs can
                   // be tied to this hero.
                   level.costs = LevelCosts(id, Integer(row[L::cost_shards]), Integer(row[L::cost_soft]));
                   // `level` is moved away here, so all its fields must be set before this call.
                   // The sheet, row and column are passed along with the list and the id.
                   AppendLevel(data, id, std::move(level), sheets, levelFile, row, L::id, "hero");
               });
}

std::string ContentHeroes::ToPackagedJson() const
{
    // The cast is needed because the visitor shared with reading takes a mutable reference;
    // writing must leave `data` unchanged.
    return Json::WriteTable([&](auto& visit) { visit("data", const_cast<std::vector<ParsedHero>&>(data)); });
}

bool ContentHeroes::FromPackagedJson(std::string_view text)
{
    return Json::ReadTable(text, [&](auto& visit) { visit("data", data); });
}

} // namespace Content
