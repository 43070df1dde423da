#pragma once

#include "game/content/tables/AbilityTarget.h"
#include "game/content/tables/BlockColor.h"
#include "game/content/tables/BlockStatus.h"
#include "game/content/tables/ContentScriptable.h"
#include "game/content/tables/ItemStack.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

// The weapons and their levels (sheets "Weapons.txt" and "WeaponLevels.txt").
class ContentWeapons : public ContentScriptable<ContentWeapons>
{
public:
    static constexpr std::string_view TypeName = "ContentWeapons";
    static constexpr std::string_view Sheet = "Weapons.txt";
    static constexpr std::string_view LevelSheet = "WeaponLevels.txt";

    // The column keys of "Weapons.txt".
    struct DefinitionMain
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view type = "type";
        static constexpr std::string_view icon_extended = "icon_extended";
        static constexpr std::string_view ability = "ability";
    };

    // The column keys of "WeaponLevels.txt".
    struct DefinitionLevel
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view level = "level";
        static constexpr std::string_view cost_shards = "cost_shards";
        static constexpr std::string_view cost_soft = "cost_soft";
        static constexpr std::string_view damage = "damage";
        static constexpr std::string_view stamina = "stamina";
        static constexpr std::string_view mana = "mana";
        static constexpr std::string_view power = "power";
    };

    // One level of a weapon.
    struct ParsedWeaponLevel
    {
        int32_t level = 0;
        int32_t damage = 0;
        int32_t stamina = 0;                  // stamina regained per turn
        int32_t mana = 0;                     // mana needed to fire the ability
        int32_t power = 0;                    // ability power
        std::vector<Common::ItemStack> costs; // price of reaching this level: shards, then soft

        bool operator==(const ParsedWeaponLevel&) const = default;
    };

    // One weapon.
    struct ParsedWeapon
    {
        std::string id;
        BlockColor type = BlockColor::Colorless; // the colour whose blocks charge it
        bool isExtended = false;                 // the icon uses the extended layout
        std::string abilityMain;                 // one of GameConstants::Abilities
        BlockStatus abilityStatus = BlockStatus::None;
        AbilityTarget abilityTarget = AbilityTarget::First;
        std::vector<ParsedWeaponLevel> levels; // sheet order

        bool operator==(const ParsedWeapon&) const = default;
    };

    // The weapons in sheet order.
    std::vector<ParsedWeapon> data;

    // Reads both sheets; warns about a "mana_regen" ability without a Random or All target.
    void Parse(const SheetSource& sheets) override;
    // The packaged form: {"data": [...]}.
    std::string ToPackagedJson() const;
    // Reads the packaged form; false when it does not read.
    bool FromPackagedJson(std::string_view text);
};

} // namespace Content
