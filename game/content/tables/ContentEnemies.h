#pragma once

#include "game/content/tables/ContentScriptable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

// The enemy kinds (sheet "Enemies.txt").
class ContentEnemies : public ContentScriptable<ContentEnemies>
{
public:
    static constexpr std::string_view TypeName = "ContentEnemies";
    static constexpr std::string_view Sheet = "Enemies.txt";

    // The column keys of the sheet.
    struct Definition
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view health = "health";
        static constexpr std::string_view melee_wait = "melee_wait";
        static constexpr std::string_view melee_damage = "melee_damage";
        static constexpr std::string_view melee_debuff = "melee_debuff";
        static constexpr std::string_view ranged_wait = "ranged_wait";
        static constexpr std::string_view ranged_damage = "ranged_damage";
        static constexpr std::string_view ranged_debuff = "ranged_debuff";
    };

    // One attack of an enemy kind.
    struct ParsedEnemyAttack
    {
        int32_t wait = 0; // turns between strikes
        int32_t damage = 0;
        std::string debuffId; // the debuff laid on the grid ("rock_single", ...); empty for none
        int32_t debuffPower = 0;

        bool operator==(const ParsedEnemyAttack&) const = default;
    };

    // One enemy kind.
    struct ParsedEnemy
    {
        std::string id;
        int32_t health = 0;
        ParsedEnemyAttack melee;  // used from lanes 0 and 1
        ParsedEnemyAttack ranged; // used from lane 2 on

        bool operator==(const ParsedEnemy&) const = default;
    };

    // The kinds in sheet order.
    std::vector<ParsedEnemy> data;

    // Reads "Enemies.txt"; fails on a debuff cell without ";" and its power.
    void Parse(const SheetSource& sheets) override;
    // The packaged form: {"data": [...]}.
    std::string ToPackagedJson() const;
    // Reads the packaged form; false when it does not read.
    bool FromPackagedJson(std::string_view text);
};

} // namespace Content
