/*
 * Fills the stage table from its sheet, converts it to and from the packaged JSON, and checks that
 * its formations are playable. Parse builds one ParsedStage per row and appends it to data, the
 * list that the packaging methods and Problem work on. Parse refuses a bad formation itself, while
 * FromPackagedJson checks none, so a table loaded that way needs a call to Problem. knownEnemies
 * affects only Parse and has to be set before it; it is not part of the packaged form.
 */
#include "game/content/tables/ContentStages.h"

#include "game/content/tables/ContentBounds.h"
#include "game/content/tables/ContentJson.h"
#include "game/content/tables/ReadingRules.h"

#include <set>

namespace Content
{

// These overloads name the keys of the packaged form. Writing and reading share them, so a renamed
// key no longer matches tables packaged earlier.
template <typename V> void VisitFields(V& visit, ContentStages::ParsedColor& color)
{
    visit("color", color.color);
    visit("weight", color.weight);
}

template <typename V> void VisitFields(V& visit, ContentStages::ParsedEnemy& enemy)
{
    visit("id", enemy.id);
    visit("color", enemy.color);
}

template <typename V> void VisitFields(V& visit, ContentStages::ParsedObjective& objective)
{
    visit("id", objective.id);
    visit("color", objective.color);
    visit("amount", objective.amount);
}

template <typename V> void VisitFields(V& visit, ContentStages::ParsedStage& stage)
{
    visit("id", stage.id);
    visit("colorWeights", stage.colorWeights);
    visit("formation", stage.formation);
    visit("jokerColors", stage.jokerColors);
    visit("enemies", stage.enemies);
    visit("objectives", stage.objectives);
    visit("rewardMain", stage.rewardMain);
    visit("rewardSide", stage.rewardSide);
    visit("timerSide", stage.timerSide);
}

namespace
{

// The "|" pieces of a cell, each trimmed and split at ";".
std::vector<std::vector<std::string_view>> PieceParts(std::string_view cell)
{
    using namespace Utility::Extensions;
    // A cell "a;b | c" gives {{"a", "b"}, {"c"}}. The parts are views into the cell, whose text
    // must outlive the result.
    std::vector<std::vector<std::string_view>> result;
    for (auto piece : Split(cell, '|'))
    {
        result.push_back(Split(Trim(piece), ';'));
    }
    return result;
}

} // namespace

void ContentStages::Parse(const SheetSource& sheets)
{
    using namespace Reading;
    using namespace Utility::Extensions;
    using D = Definition;
    data.clear();

    const std::string file(Sheet);
    auto sheet = sheets.Read(file);
    std::set<std::string> ids;
    ForEachRow(
        file, sheet,
        [&](const Row& row)
        {
            ParsedStage stage;
            stage.id = row[D::id];
            // A repeated id only warns: the row is still read and appended, so data can hold two
            // stages with one id.
            if (!ids.insert(stage.id).second)
            {
                sheets.Warn(
                    {file, row.Line(), std::string(D::id), "stage \"" + stage.id + "\" appears twice"});
            }

            for (const auto& parts : PieceParts(row[D::stage_color_margin]))
            {
                if (parts.size() == 2)
                {
                    stage.colorWeights.push_back({ToEnum<BlockColor>(parts[0]), Weight(parts[1])});
                }
            }
            stage.formation = ToList<int32_t>(row[D::stage_formation], ';');
            if (auto problem = Bounds::FormationProblem(stage.formation))
            {
                // The exception leaves before the push_back at the end, so a refused stage never
                // enters data.
                throw CellError(std::string(D::stage_formation), *problem);
            }
            stage.jokerColors = ToEnumList<BlockColor>(row[D::stage_colors], ';');

            // First enemies and reinforcements form one list; an empty cell leaves an empty piece,
            // dropped.
            for (auto key : {D::enemies, D::reinforcements})
            {
                for (const auto& parts : PieceParts(row[key]))
                {
                    if (parts.size() != 2)
                    {
                        continue;
                    }
                    std::string id(parts[0]);
                    // Without a set every id passes; with an empty set every id is refused.
                    if (knownEnemies && knownEnemies->count(id) == 0)
                    {
                        throw CellError(std::string(key), "no enemy \"" + id + "\" in the enemies sheet");
                    }
                    // "joker" is tested before the enum conversion and stored as Colorless:
                    // "x;joker" becomes {"x", Colorless}.
                    BlockColor color =
                        parts[1] == "joker" ? BlockColor::Colorless : ToEnum<BlockColor>(parts[1]);
                    stage.enemies.push_back({std::move(id), color});
                }
            }
            for (const auto& parts : PieceParts(row[D::main_quest]))
            {
                // Only the number of parts decides whether a piece is kept; an unreadable amount
                // in a three-part piece is stored as 0.
                if (parts.size() == 3)
                {
                    stage.objectives.push_back(
                        {std::string(parts[0]), ToEnum<BlockColor>(parts[1]), Integer(parts[2])});
                }
            }

            stage.rewardMain = Common::ItemStack(row[D::main_reward], Integer(row[D::main_reward_amount]));
            const auto& sideReward = row[D::side_reward];
            if (!sideReward.empty())
            {
                stage.rewardSide = Common::ItemStack(sideReward, Integer(row[D::side_reward_amount]));
            }
            // Read independently of the side reward. A written 0 stays 0; only an empty or
            // unreadable cell gives -1.
            stage.timerSide = OptionalInteger(row[D::side_quest]).value_or(-1);
            data.push_back(std::move(stage));
        });
}

std::string ContentStages::ToPackagedJson() const
{
    // The visitor takes mutable references because reading uses the same field lists; writing must
    // leave the stages unchanged.
    return Json::WriteTable([&](auto& visit) { visit("data", const_cast<std::vector<ParsedStage>&>(data)); });
}

bool ContentStages::FromPackagedJson(std::string_view text)
{
    return Json::ReadTable(text, [&](auto& visit) { visit("data", data); });
}

std::optional<std::string> ContentStages::Problem() const
{
    for (const auto& stage : data)
    {
        // Stops at the first failing stage in table order, so later ones show up only once it is
        // corrected.
        if (auto problem = Bounds::FormationProblem(stage.formation))
        {
            return "stage \"" + stage.id + "\": formation " + *problem;
        }
    }
    return std::nullopt;
}

} // namespace Content
