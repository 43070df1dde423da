// The content parsers on any sheet text: each table either parses or fails with an ImportError.
// The first byte chooses the sheet that gets the text; the other sheets of its table are minimal.
#include "game/content/tables/ContentImport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

// Three title lines and no data, or one row of empty cells where a table needs a first row.
std::string Minimal(const std::string& keys, bool withRow)
{
    std::string text = "t\nn\n" + keys;
    if (withRow)
    {
        text += '\n';
        text += std::string(static_cast<size_t>(std::count(keys.begin(), keys.end(), '\t')), '\t');
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        QOV::GoogleDriveAccess::TSVData::SetLogHandler(nullptr);
        return true;
    }();
    (void)quiet;
    if (size == 0)
    {
        return 0;
    }
    static const char* names[] = {
        "Blocks.txt", "Chests.txt",     "Constants.txt",   "ConstantsRemote.txt", "Enemies.txt",
        "Heroes.txt", "HeroLevels.txt", "Shop.txt",        "SpecialOffers.txt",   "AdRewards.txt",
        "Stages.txt", "Weapons.txt",    "WeaponLevels.txt"};
    Content::SheetSource sheets;
    sheets.SetText(
        "Constants.txt",
        Minimal(
            "grid_columns\tgrid_rows\tstart_stamina\tblock_cost\tnext_cost\tnext_cost_inc\tblock_multiplier\t"
            "color_multiplier\tblock_mana\tadjacent_chance\tcolor_chance_adjustment\t"
            "adjacent_use_color_adjustment\tstamina_gain_chance\tstamina_chance\tstamina_multi_chance\t"
            "start_soft\tstart_hard\tstart_eq\tstart_hero\trevive_timer",
            true));
    sheets.SetText(
        "ConstantsRemote.txt",
        Minimal("hot_deals_duration\thot_deals_reset_cost\torb_daily_limit\tad_rewards_timer", true));
    for (const char* name :
         {"Blocks.txt", "Chests.txt", "Enemies.txt", "Heroes.txt", "HeroLevels.txt", "Shop.txt",
          "SpecialOffers.txt", "AdRewards.txt", "Stages.txt", "Weapons.txt", "WeaponLevels.txt"})
    {
        sheets.SetText(name, Minimal("id", false));
    }
    const char* target = names[data[0] % (sizeof(names) / sizeof(names[0]))];
    sheets.SetText(target, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    try
    {
        // Parse only the table that reads the chosen sheet, and check that it writes and reads back.
        auto check = [&](auto table)
        {
            table.Parse(sheets);
            if (!decltype(table)::FromPackaged(table.ToPackagedJson()))
            {
                __builtin_trap();
            }
        };
        std::string sheet(target);
        if (sheet == "Blocks.txt")
            check(Content::ContentBlocks{});
        else if (sheet == "Chests.txt")
            check(Content::ContentChests{});
        else if (sheet == "Constants.txt" || sheet == "ConstantsRemote.txt")
            check(Content::ContentConstants{});
        else if (sheet == "Enemies.txt")
            check(Content::ContentEnemies{});
        else if (sheet == "Heroes.txt" || sheet == "HeroLevels.txt")
            check(Content::ContentHeroes{});
        else if (sheet == "Stages.txt")
            check(Content::ContentStages{});
        else if (sheet == "Weapons.txt" || sheet == "WeaponLevels.txt")
            check(Content::ContentWeapons{});
        else
            check(Content::ContentShop{});
    }
    catch (const Content::ImportError&)
    {
    }
    return 0;
}
