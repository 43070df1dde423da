/*
 * Reads one enemy kind per row, each with a melee and a ranged attack, and moves the list to and
 * from packaged JSON. Parse calls ReadAttack twice per row with different column keys, so both
 * attacks follow the same rules. ReadAttack also takes apart the debuff cell, which packs an id
 * and a power into one text.
 */
#include "game/content/tables/ContentEnemies.h"

#include "game/content/tables/ContentJson.h"
#include "game/content/tables/ReadingRules.h"

namespace Content
{

template <typename V> void VisitFields(V& visit, ContentEnemies::ParsedEnemyAttack& attack)
{
    visit("wait", attack.wait);
    visit("damage", attack.damage);
    visit("debuffId", attack.debuffId);
    visit("debuffPower", attack.debuffPower);
}

template <typename V> void VisitFields(V& visit, ContentEnemies::ParsedEnemy& enemy)
{
    visit("id", enemy.id);
    visit("health", enemy.health);
    visit("melee", enemy.melee);
    visit("ranged", enemy.ranged);
}

namespace
{

ContentEnemies::ParsedEnemyAttack ReadAttack(const Reading::Row& row, std::string_view waitKey,
                                             std::string_view damageKey, std::string_view debuffKey)
{
    ContentEnemies::ParsedEnemyAttack attack;
    attack.wait = Reading::Integer(row[waitKey]);
    attack.damage = Reading::Integer(row[damageKey]);
    const auto& debuff = row[debuffKey];
    // An empty cell means no debuff and leaves the id empty and the power 0.
    if (!debuff.empty())
    {
        auto pieces = Utility::Extensions::Split(debuff, ';');
        // "rock_single;3" gives the id "rock_single" and the power 3. Fewer than two pieces is an
        // error; pieces after the second are ignored.
        if (pieces.size() < 2)
        {
            // The error carries the column key, because the same code reads two debuff columns and
            // the key tells which one failed.
            throw CellError(std::string(debuffKey), "debuff \"" + debuff + "\" needs \";\" and its power");
        }
        attack.debuffId = std::string(pieces[0]);
        attack.debuffPower = Reading::Integer(pieces[1]);
    }
    return attack;
}

} // namespace

void ContentEnemies::Parse(const SheetSource& sheets)
{
    using D = Definition;
    // Rows are appended below, so the list must start empty for a repeated Parse.
    data.clear();
    const std::string file(Sheet);
    auto sheet = sheets.Read(file);
    ForEachRow(file, sheet,
               [&](const Reading::Row& row)
               {
                   ParsedEnemy enemy;
                   enemy.id = row[D::id];
                   enemy.health = Reading::Integer(row[D::health]);
                   enemy.melee = ReadAttack(row, D::melee_wait, D::melee_damage, D::melee_debuff);
                   enemy.ranged = ReadAttack(row, D::ranged_wait, D::ranged_damage, D::ranged_debuff);
                   data.push_back(std::move(enemy));
               });
}

std::string ContentEnemies::ToPackagedJson() const
{
    return Json::WriteTable([&](auto& visit) { visit("data", const_cast<std::vector<ParsedEnemy>&>(data)); });
}

bool ContentEnemies::FromPackagedJson(std::string_view text)
{
    return Json::ReadTable(text, [&](auto& visit) { visit("data", data); });
}

} // namespace Content
