/*
 * Fills eight tuning numbers from an id/value sheet and moves them to and from packaged JSON.
 * Parse walks the rows once, matches each id against a table of pointers into `data`, then checks
 * that every id was met. The JSON methods both hand `data` to a visitor, and VisitFields names its
 * members.
 */
#include "game/content/tables/ContentBlocks.h"

#include "game/content/tables/ContentJson.h"
#include "game/content/tables/ReadingRules.h"

#include <array>
#include <utility>

namespace Content
{

// These names are the packaged keys, not the sheet ids: the row "stamina_drain" is packed as
// "drain", and "stamina_gain" as "stamina".
template <typename V> void VisitFields(V& visit, ContentBlocks::ParsedBlocks& blocks)
{
    visit("boost", blocks.boost);
    visit("drain", blocks.drain);
    visit("freeze", blocks.freeze);
    visit("mana", blocks.mana);
    visit("multi", blocks.multi);
    visit("rock", blocks.rock);
    visit("stamina", blocks.stamina);
    visit("thorns", blocks.thorns);
}

void ContentBlocks::Parse(const SheetSource& sheets)
{
    using D = Definition;
    const std::string file(Sheet);
    auto sheet = sheets.Read(file);
    const std::array<std::pair<std::string_view, int32_t*>, 8> fields{{{"boost", &data.boost},
                                                                       {"stamina_drain", &data.drain},
                                                                       {"freeze", &data.freeze},
                                                                       {"mana", &data.mana},
                                                                       {"multi", &data.multi},
                                                                       {"rock", &data.rock},
                                                                       {"stamina_gain", &data.stamina},
                                                                       {"thorns", &data.thorns}}};
    // One flag per entry of `fields`, at the same index. It makes the first row of an id win and
    // later duplicates be ignored, and it tells a missing row from a row whose value is 0.
    std::array<bool, 8> found{};
    ForEachRow(file, sheet,
               [&](const Reading::Row& row)
               {
                   const auto& id = row[D::id];
                   for (size_t i = 0; i < fields.size(); ++i)
                   {
                       if (!found[i] && id == fields[i].first)
                       {
                           *fields[i].second = Reading::OptionalInteger(row[D::value]).value_or(0);
                           found[i] = true;
                       }
                   }
               });
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (!found[i])
        {
            throw ImportError({file, 0, std::string(D::id), "no row for " + std::string(fields[i].first)});
        }
    }
}

std::string ContentBlocks::ToPackagedJson() const
{
    return Json::WriteTable([&](auto& visit) { visit("data", const_cast<ParsedBlocks&>(data)); });
}

bool ContentBlocks::FromPackagedJson(std::string_view text)
{
    return Json::ReadTable(text, [&](auto& visit) { visit("data", data); });
}

} // namespace Content
