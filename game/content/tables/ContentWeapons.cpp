/*
 * Builds the weapon records from two sheets and carries them to and from JSON. Parse first fills
 * `data` with one weapon per row of the main sheet, then hands each row of the level sheet to
 * AppendLevel together with `data`. The order matters, because levels belong to weapons that must
 * already be there. The VisitFields overloads serve both JSON directions.
 */
#include "game/content/tables/ContentWeapons.h"

#include "game/content/tables/ContentJson.h"
#include "game/content/tables/GameConstants.h"
#include "game/content/tables/ReadingRules.h"

namespace Content
{

// The quoted names are the JSON keys of a level, shared by writer and reader.
template <typename V> void VisitFields(V& visit, ContentWeapons::ParsedWeaponLevel& level)
{
    visit("level", level.level);
    visit("damage", level.damage);
    visit("stamina", level.stamina);
    visit("mana", level.mana);
    visit("power", level.power);
    visit("costs", level.costs);
}

template <typename V> void VisitFields(V& visit, ContentWeapons::ParsedWeapon& weapon)
{
    visit("id", weapon.id);
    visit("type", weapon.type);
    visit("isExtended", weapon.isExtended);
    visit("abilityMain", weapon.abilityMain);
    visit("abilityStatus", weapon.abilityStatus);
    visit("abilityTarget", weapon.abilityTarget);
    visit("levels", weapon.levels);
}

void ContentWeapons::Parse(const SheetSource& sheets)
{
    using namespace Reading;
    using namespace Utility::Extensions;
    using M = DefinitionMain;
    using L = DefinitionLevel;
    data.clear();

    const std::string file(Sheet);
    auto weapons = sheets.Read(file);
    ForEachRow(file, weapons,
               [&](const Row& row)
               {
                   ParsedWeapon weapon;
                   weapon.id = row[M::id];
                   weapon.type = ToEnum<BlockColor>(row[M::type]);
                   weapon.isExtended = Flag(row[M::icon_extended]);
                   auto pieces = Split(row[M::ability], ';');
                   if (!pieces.empty())
                   {
                       weapon.abilityMain = std::string(pieces[0]);
                   }
                   // One parameter names either the status an ability lays or converts, or the target rule.
                   if (pieces.size() >= 2)
                   {
                       // The same word is tried against both enums, as the sheet does not say
                       // which is meant. An ability without a second piece, such as "dmg", skips
                       // this and keeps the defaults None and First.
                       weapon.abilityStatus = ToEnumSilent<BlockStatus>(pieces[1]);
                       weapon.abilityTarget = ToEnumSilent<AbilityTarget>(pieces[1]);
                   }
                   // First is also the field's default, so "mana_regen" with no parameter warns
                   // just like "mana_regen;First". The weapon is appended either way.
                   if (weapon.abilityMain == Constants::GameConstants::Abilities::RegenMana &&
                       weapon.abilityTarget == AbilityTarget::First)
                   {
                       sheets.Warn({file, row.Line(), std::string(M::ability),
                                    "mana_regen needs the target Random or All; the battle rejects First"});
                   }
                   data.push_back(std::move(weapon));
               });

    const std::string levelFile(LevelSheet);
    auto levels = sheets.Read(levelFile);
    ForEachRow(levelFile, levels,
               [&](const Row& row)
               {
                   const auto& id = row[L::id];
                   ParsedWeaponLevel level;
                   level.level = Integer(row[L::level]);
                   level.damage = Integer(row[L::damage]);
                   level.stamina = Integer(row[L::stamina]);
                   level.mana = Integer(row[L::mana]);
                   level.power = Integer(row[L::power]);
                   // The weapon's id goes along because its shards share that id.
                   level.costs = LevelCosts(id, Integer(row[L::cost_shards]), Integer(row[L::cost_soft]));
                   // The level is moved into the call and must not be used afterwards; the sheet
                   // name, row and column key are passed to place a warning.
                   AppendLevel(data, id, std::move(level), sheets, levelFile, row, L::id, "weapon");
               });
}

std::string ContentWeapons::ToPackagedJson() const
{
    // The visitor needs a non-const reference since the same field lists also fill records when
    // reading.
    return Json::WriteTable([&](auto& visit)
                            { visit("data", const_cast<std::vector<ParsedWeapon>&>(data)); });
}

bool ContentWeapons::FromPackagedJson(std::string_view text)
{
    return Json::ReadTable(text, [&](auto& visit) { visit("data", data); });
}

} // namespace Content
