#pragma once

#include "game/content/tables/BlockColor.h"
#include "game/content/tables/ContentScriptable.h"
#include "game/content/tables/ItemStack.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

// The stages, in order of play (sheet "Stages.txt").
class ContentStages : public ContentScriptable<ContentStages>
{
public:
    static constexpr std::string_view TypeName = "ContentStages";
    static constexpr std::string_view Sheet = "Stages.txt";

    // The column keys of the sheet.
    struct Definition
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view stage_color_margin = "stage_color_margin";
        static constexpr std::string_view stage_formation = "stage_formation";
        static constexpr std::string_view stage_colors = "stage_colors";
        static constexpr std::string_view enemies = "enemies";
        static constexpr std::string_view reinforcements = "reinforcements";
        static constexpr std::string_view main_quest = "main_quest";
        static constexpr std::string_view main_reward = "main_reward";
        static constexpr std::string_view main_reward_amount = "main_reward_amount";
        static constexpr std::string_view side_quest = "side_quest";
        static constexpr std::string_view side_reward = "side_reward";
        static constexpr std::string_view side_reward_amount = "side_reward_amount";
    };

    // A generation weight of one colour.
    struct ParsedColor
    {
        BlockColor color = BlockColor::Colorless;
        float weight = 0.0f;

        bool operator==(const ParsedColor&) const = default;
    };

    // An enemy placed in a stage; `Colorless` takes a colour from the stage's joker colours.
    struct ParsedEnemy
    {
        std::string id;
        BlockColor color = BlockColor::Colorless;

        bool operator==(const ParsedEnemy&) const = default;
    };

    // A main objective: kills of an enemy kind in a colour.
    struct ParsedObjective
    {
        std::string id;
        BlockColor color = BlockColor::Colorless;
        int32_t amount = 0;

        bool operator==(const ParsedObjective&) const = default;
    };

    // One stage.
    struct ParsedStage
    {
        std::string id;
        std::vector<ParsedColor> colorWeights;
        std::vector<int32_t> formation; // slots per lane, nearest lane first
        std::vector<BlockColor> jokerColors;
        std::vector<ParsedEnemy> enemies; // first enemies, then reinforcements
        std::vector<ParsedObjective> objectives;
        Common::ItemStack rewardMain; // first victory
        std::optional<Common::ItemStack> rewardSide;
        int32_t timerSide = -1; // turns to clear the arena for the side reward; -1 for none

        bool operator==(const ParsedStage&) const = default;
    };

    // The stages in sheet order.
    std::vector<ParsedStage> data;
    // The enemy ids that stages may place; when set, Parse refuses a stage placing any other id.
    std::optional<std::set<std::string>> knownEnemies;

    // Reads "Stages.txt"; malformed pieces of the colour, enemy and objective lists are dropped.
    void Parse(const SheetSource& sheets) override;
    // The packaged form: {"data": [...]}.
    std::string ToPackagedJson() const;
    // Reads the packaged form; false when it does not read.
    bool FromPackagedJson(std::string_view text);
    // Why the table cannot be played (a formation outside the playable range); nothing when it can.
    std::optional<std::string> Problem() const;
};

} // namespace Content
