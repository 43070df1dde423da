#pragma once

#include "game/content/tables/ContentScriptable.h"
#include "game/content/tables/ItemStack.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

// The heroes and their levels (sheets "Heroes.txt" and "HeroLevels.txt").
class ContentHeroes : public ContentScriptable<ContentHeroes>
{
public:
    static constexpr std::string_view TypeName = "ContentHeroes";
    static constexpr std::string_view Sheet = "Heroes.txt";
    static constexpr std::string_view LevelSheet = "HeroLevels.txt";

    // The column keys of "Heroes.txt" (only `id` is read).
    struct DefinitionMain
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view type = "type";
        static constexpr std::string_view icon_extended = "icon_extended";
    };

    // The column keys of "HeroLevels.txt".
    struct DefinitionLevel
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view level = "level";
        static constexpr std::string_view cost_shards = "cost_shards";
        static constexpr std::string_view cost_soft = "cost_soft";
        static constexpr std::string_view health = "health";
        static constexpr std::string_view stamina = "stamina";
        static constexpr std::string_view passive = "passive";
    };

    // One level of a hero.
    struct ParsedHeroLevel
    {
        int32_t level = 0;
        int32_t health = 0;
        int32_t stamina = 0;
        int32_t passivePower = 0;             // whole-number percentage of the hero's passive
        std::vector<Common::ItemStack> costs; // price of reaching this level: shards, then soft

        bool operator==(const ParsedHeroLevel&) const = default;
    };

    // One hero.
    struct ParsedHero
    {
        std::string id;
        std::vector<ParsedHeroLevel> levels; // sheet order

        bool operator==(const ParsedHero&) const = default;
    };

    // The heroes in sheet order.
    std::vector<ParsedHero> data;

    // Reads both sheets; level rows of unknown heroes are dropped.
    void Parse(const SheetSource& sheets) override;
    // The packaged form: {"data": [...]}.
    std::string ToPackagedJson() const;
    // Reads the packaged form; false when it does not read.
    bool FromPackagedJson(std::string_view text);
};

} // namespace Content
