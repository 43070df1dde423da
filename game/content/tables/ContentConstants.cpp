/*
 * Turns the first rows of two sheets into one set of game constants and carries that set through
 * its packaged JSON form. Parse collects both sheets in a local value and replaces data only at
 * the end. Writing and reading the packaged form share the field list in VisitFields. Problem
 * applies to the stored grid size the same range rule that Parse applies to the sheet.
 */
#include "game/content/tables/ContentConstants.h"

#include "game/content/tables/ContentBounds.h"
#include "game/content/tables/ContentJson.h"
#include "game/content/tables/CurrencyType.h"
#include "game/content/tables/ReadingRules.h"

namespace Content
{

// The strings are the keys of the packaged form, so renaming one breaks the match with tables
// already written. A field added to ParsedConstants needs a line here too, or it is neither
// written nor read back. The reference is mutable because reading fills the fields through it.
template <typename V> void VisitFields(V& visit, ContentConstants::ParsedConstants& c)
{
    visit("gridColumns", c.gridColumns);
    visit("gridRows", c.gridRows);
    visit("startingStamina", c.startingStamina);
    visit("blockStaminaCost", c.blockStaminaCost);
    visit("jumpStaminaCost", c.jumpStaminaCost);
    visit("jumpStaminaIncrement", c.jumpStaminaIncrement);
    visit("blockMultiplier", c.blockMultiplier);
    visit("weaknessMultiplier", c.weaknessMultiplier);
    visit("blockMana", c.blockMana);
    visit("adjacentChance", c.adjacentChance);
    visit("colorChanceAdjustment", c.colorChanceAdjustment);
    visit("adjacentUseColorAdjustment", c.adjacentUseColorAdjustment);
    visit("staminaGainChance", c.staminaGainChance);
    visit("staminaKillChance", c.staminaKillChance);
    visit("staminaMultiKillChance", c.staminaMultiKillChance);
    visit("startingSoft", c.startingSoft);
    visit("startingHard", c.startingHard);
    visit("startingOrbs", c.startingOrbs);
    visit("startingWeapons", c.startingWeapons);
    visit("startingHeroes", c.startingHeroes);
    visit("reviveTimer", c.reviveTimer);
    visit("hotChestDuration", c.hotChestDuration);
    visit("hotChestResetCost", c.hotChestResetCost);
    visit("orbDailyLimit", c.orbDailyLimit);
    visit("adRewardsTimer", c.adRewardsTimer);
}

void ContentConstants::Parse(const SheetSource& sheets)
{
    using namespace Reading;
    using D = Definition;
    using R = RemoteDefinition;
    // Filled apart from data, so an exception in either sheet leaves the earlier constants whole.
    ParsedConstants parsed;

    const std::string file(Sheet);
    auto sheet = sheets.Read(file);
    WithRow(file, FirstRow(file, sheet),
            [&](const Row& row)
            {
                parsed.gridColumns = Integer(row[D::grid_columns]);
                parsed.gridRows = Integer(row[D::grid_rows]);
                // Each value travels with its column key so that the error names the right cell:
                // 13 columns fail with "must be 3 to 12, not 13".
                for (auto [key, value] : {std::pair{D::grid_columns, parsed.gridColumns},
                                          std::pair{D::grid_rows, parsed.gridRows}})
                {
                    if (auto problem = Bounds::GridSideProblem(value))
                    {
                        throw CellError(std::string(key), *problem);
                    }
                }
                parsed.startingStamina = Integer(row[D::start_stamina]);
                parsed.blockStaminaCost = Integer(row[D::block_cost]);
                parsed.jumpStaminaCost = Integer(row[D::next_cost]);
                parsed.jumpStaminaIncrement = Integer(row[D::next_cost_inc]);
                parsed.blockMultiplier = Decimal(row[D::block_multiplier]);
                // Read as a whole number: a text such as 1.5 gives 0, which the importer points out.
                const auto& multiplier = row[D::color_multiplier];
                auto whole = OptionalInteger(multiplier);
                // A text that is no whole number and a number below 1 both warn, but unlike the
                // grid check this does not throw. "2" passes silently; "0" warns and stays 0.
                if (!whole || *whole < 1)
                {
                    sheets.Warn({file, row.Line(), std::string(D::color_multiplier),
                                 "\"" + multiplier + "\" is not a whole number of at least 1; it reads as " +
                                     std::to_string(whole.value_or(0))});
                }
                // Uses the same fallback as the warning text; the two must agree, or the message
                // would report a value that is not stored.
                parsed.weaknessMultiplier = static_cast<float>(whole.value_or(0));
                parsed.blockMana = Integer(row[D::block_mana]);
                // The sheet gives chances in percent and the constants hold fractions: 25 becomes
                // 0.25. The three stamina chances are divided likewise, while
                // colorChanceAdjustment is kept as written.
                parsed.adjacentChance = Decimal(row[D::adjacent_chance]) / 100.0f;
                parsed.colorChanceAdjustment = Decimal(row[D::color_chance_adjustment]);
                parsed.adjacentUseColorAdjustment = Flag(row[D::adjacent_use_color_adjustment]);
                parsed.staminaGainChance = Decimal(row[D::stamina_gain_chance]) / 100.0f;
                parsed.staminaKillChance = Decimal(row[D::stamina_chance]) / 100.0f;
                parsed.staminaMultiKillChance = Decimal(row[D::stamina_multi_chance]) / 100.0f;
                parsed.startingSoft = Integer(row[D::start_soft]);
                parsed.startingHard = Integer(row[D::start_hard]);
                // No column supplies this value, so it is 0 after each parse.
                parsed.startingOrbs = 0;
                parsed.startingWeapons = IdList(row[D::start_eq]);
                parsed.startingHeroes = IdList(row[D::start_hero]);
                parsed.reviveTimer = Integer(row[D::revive_timer]);
            });

    const std::string remoteFile(RemoteSheet);
    auto remote = sheets.Read(remoteFile);
    // Adds to the same local value from the first row of the second sheet.
    WithRow(remoteFile, FirstRow(remoteFile, remote),
            [&](const Row& row)
            {
                parsed.hotChestDuration = Integer(row[R::hot_deals_duration]);
                // The sheet holds just the amount; the currency is fixed to Hard here.
                parsed.hotChestResetCost =
                    Common::ItemStack(CurrencyTypeExtensions::ToItemId(CurrencyType::Hard),
                                      Integer(row[R::hot_deals_reset_cost]));
                parsed.orbDailyLimit = Integer(row[R::orb_daily_limit]);
                parsed.adRewardsTimer = Integer(row[R::ad_rewards_timer]);
            });

    // Reached only when both sheets were read without an exception.
    data = std::move(parsed);
}

std::string ContentConstants::ToPackagedJson() const
{
    // The cast is needed because the shared field list takes a mutable reference; a visitor used
    // here must not change the fields.
    return Json::WriteTable([&](auto& visit) { visit("data", const_cast<ParsedConstants&>(data)); });
}

bool ContentConstants::FromPackagedJson(std::string_view text)
{
    // Fills data directly and checks no ranges itself; Problem is the separate step for that.
    return Json::ReadTable(text, [&](auto& visit) { visit("data", data); });
}

std::optional<std::string> ContentConstants::Problem() const
{
    // Names the fields by their packaged keys, not by sheet columns, as in "gridRows must be 3 to
    // 12, not 2". Columns are tested first, and only the first problem is returned.
    for (auto [key, value] :
         {std::pair{"gridColumns", data.gridColumns}, std::pair{"gridRows", data.gridRows}})
    {
        if (auto problem = Bounds::GridSideProblem(value))
        {
            return std::string(key) + " " + *problem;
        }
    }
    return std::nullopt;
}

} // namespace Content
