#pragma once

#include "game/content/tables/BlockColor.h"
#include "game/content/tables/ContentScriptable.h"
#include "game/content/tables/ItemStack.h"
#include "game/content/tables/RandomReward.h"
#include "game/foundation/EnumInfo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

// The chests (sheet "Chests.txt").
class ContentChests : public ContentScriptable<ContentChests>
{
public:
    static constexpr std::string_view TypeName = "ContentChests";
    static constexpr std::string_view Sheet = "Chests.txt";

    // The kind of a chest.
    enum class ChestType : int32_t
    {
        Normal = 0,   // "ChGlobal"
        Hot = 1,      // "ChHero" and the colour types
        Tutorial = 2, // empty type and an id beginning with "tut"
        Other = 3,    // never produced by the parser
        Invalid = 4   // any other type
    };

    // The column keys of the sheet.
    struct ChestDef
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view name_id = "name_id";
        static constexpr std::string_view desc_id = "desc_id";
        static constexpr std::string_view type = "type";
        static constexpr std::string_view tier = "tier";
        static constexpr std::string_view cooldown = "cooldown";
        static constexpr std::string_view cost_soft = "cost_soft";
        static constexpr std::string_view cost_orbs = "cost_orbs";
        static constexpr std::string_view reward_soft = "reward_soft";
        static constexpr std::string_view reward_hard = "reward_hard";
        static constexpr std::string_view reward_eq = "reward_eq";
        static constexpr std::string_view reward_eq_amount = "reward_eq_amount";
        static constexpr std::string_view reward_hero = "reward_hero";
        static constexpr std::string_view reward_hero_amount = "reward_hero_amount";
    };

    // One chest.
    struct ChestData
    {
        std::string id;
        std::string name; // text id of the name
        std::string desc; // text id of the description
        ChestType type = ChestType::Normal;
        int32_t tier = 0;
        BlockColor color = BlockColor::Colorless;
        int32_t cooldownHours = 0;
        std::optional<Common::ItemStack> cost; // soft, else orbs; none when neither cell holds a number
        std::vector<Common::ItemStack> staticRewards;
        std::vector<Common::RandomReward> randomRewards;
        bool canBuyWithAd = false;    // cooldown above 0
        bool canDoubleWithAd = false; // no cooldown and not a tutorial chest

        bool operator==(const ChestData&) const = default;
    };

    // The chests in sheet order.
    std::vector<ChestData> data;

    // Reads "Chests.txt".
    void Parse(const SheetSource& sheets) override;
    // The packaged form: {"data": [...]}.
    std::string ToPackagedJson() const;
    // Reads the packaged form; false when it does not read.
    bool FromPackagedJson(std::string_view text);
};

// The named values of ChestType, in ascending order.
constexpr auto EnumEntries(ContentChests::ChestType)
{
    using T = ContentChests::ChestType;
    using E = Utility::EnumEntry<T>;
    return std::array{E{T::Normal, "Normal"}, E{T::Hot, "Hot"}, E{T::Tutorial, "Tutorial"},
                      E{T::Other, "Other"}, E{T::Invalid, "Invalid"}};
}

} // namespace Content
