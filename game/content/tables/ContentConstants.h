#pragma once

#include "game/content/tables/ContentScriptable.h"
#include "game/content/tables/ItemStack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

// Grid, stamina, chances, starting goods and a few economy values (sheets "Constants.txt" and
// "ConstantsRemote.txt", each read from its first data row).
class ContentConstants : public ContentScriptable<ContentConstants>
{
public:
    static constexpr std::string_view TypeName = "ContentConstants";
    static constexpr std::string_view Sheet = "Constants.txt";
    static constexpr std::string_view RemoteSheet = "ConstantsRemote.txt";

    // The column keys of "Constants.txt".
    struct Definition
    {
        static constexpr std::string_view grid_columns = "grid_columns";
        static constexpr std::string_view grid_rows = "grid_rows";
        static constexpr std::string_view start_stamina = "start_stamina";
        static constexpr std::string_view block_cost = "block_cost";
        static constexpr std::string_view next_cost = "next_cost";
        static constexpr std::string_view next_cost_inc = "next_cost_inc";
        static constexpr std::string_view block_multiplier = "block_multiplier";
        static constexpr std::string_view color_multiplier = "color_multiplier";
        static constexpr std::string_view block_mana = "block_mana";
        static constexpr std::string_view adjacent_chance = "adjacent_chance";
        static constexpr std::string_view color_chance_adjustment = "color_chance_adjustment";
        static constexpr std::string_view adjacent_use_color_adjustment = "adjacent_use_color_adjustment";
        static constexpr std::string_view stamina_gain_chance = "stamina_gain_chance";
        static constexpr std::string_view stamina_chance = "stamina_chance";
        static constexpr std::string_view stamina_multi_chance = "stamina_multi_chance";
        static constexpr std::string_view start_soft = "start_soft";
        static constexpr std::string_view start_hard = "start_hard";
        static constexpr std::string_view start_eq = "start_eq";
        static constexpr std::string_view start_hero = "start_hero";
        static constexpr std::string_view revive_timer = "revive_timer";
    };

    // The column keys of "ConstantsRemote.txt".
    struct RemoteDefinition
    {
        static constexpr std::string_view hot_deals_duration = "hot_deals_duration";
        static constexpr std::string_view hot_deals_reset_cost = "hot_deals_reset_cost";
        static constexpr std::string_view orb_daily_limit = "orb_daily_limit";
        static constexpr std::string_view ad_rewards_timer = "ad_rewards_timer";
    };

    // The constants, fields in declaration order.
    struct ParsedConstants
    {
        int32_t gridColumns = 0;
        int32_t gridRows = 0;
        int32_t startingStamina = 0;
        int32_t blockStaminaCost = 0;
        int32_t jumpStaminaCost = 0;      // extra cost of the second segment
        int32_t jumpStaminaIncrement = 0; // growth of the extra cost per further segment
        float blockMultiplier = 0.0f;
        float weaknessMultiplier = 0.0f; // read as a whole number: 1.5 gives 0
        int32_t blockMana = 0;
        float adjacentChance = 0.0f; // sheet percent / 100
        float colorChanceAdjustment = 0.0f;
        bool adjacentUseColorAdjustment = false;
        float staminaGainChance = 0.0f;      // sheet percent / 100
        float staminaKillChance = 0.0f;      // sheet percent / 100
        float staminaMultiKillChance = 0.0f; // sheet percent / 100
        int32_t startingSoft = 0;
        int32_t startingHard = 0;
        int32_t startingOrbs = 0; // always 0
        std::vector<std::string> startingWeapons;
        std::vector<std::string> startingHeroes;
        int32_t reviveTimer = 0;             // seconds of the revive countdown
        int32_t hotChestDuration = 0;        // hours
        Common::ItemStack hotChestResetCost; // ("hard", amount)
        int32_t orbDailyLimit = 0;
        int32_t adRewardsTimer = 0; // read by no part of the game

        bool operator==(const ParsedConstants&) const = default;
    };

    ParsedConstants data;

    // Reads both sheets; warns about a `color_multiplier` that is not a whole number of at least 1.
    void Parse(const SheetSource& sheets) override;
    // The packaged form: {"data": {...}}.
    std::string ToPackagedJson() const;
    // Reads the packaged form; false when it does not read.
    bool FromPackagedJson(std::string_view text);
    // Why the table cannot be played (a grid side outside the playable range); nothing when it can.
    std::optional<std::string> Problem() const;
};

} // namespace Content
