#pragma once

#include "game/content/tables/ContentScriptable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Content
{

// The tuning values of the block statuses (sheet "Blocks.txt": columns id, type, value).
class ContentBlocks : public ContentScriptable<ContentBlocks>
{
public:
    static constexpr std::string_view TypeName = "ContentBlocks";
    static constexpr std::string_view Sheet = "Blocks.txt";

    // The column keys of the sheet.
    struct Definition
    {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view type = "type";
        static constexpr std::string_view value = "value";
    };

    // The eight values, each from the first row with its id ("boost", "stamina_drain", "freeze",
    // "mana", "multi", "rock", "stamina_gain", "thorns").
    struct ParsedBlocks
    {
        int32_t boost = 0;   // added to a segment's weapon damage per Boost cell
        int32_t drain = 0;   // added to a Drain cell's stamina cost
        int32_t freeze = 0;  // accepted chains a frozen block stays frozen
        int32_t mana = 0;    // added to a segment's mana per Mana cell
        int32_t multi = 0;   // added to a segment's multiplier per Multi cell
        int32_t rock = 0;    // cells a segment must hold before it can take a rock
        int32_t stamina = 0; // stamina a colourless Stamina block gives back
        int32_t thorns = 0;  // hero damage per Thorns cell in the preview

        bool operator==(const ParsedBlocks&) const = default;
    };

    ParsedBlocks data;

    // Reads "Blocks.txt"; fails when one of the eight ids has no row.
    void Parse(const SheetSource& sheets) override;
    // The packaged form: {"data": {...}}.
    std::string ToPackagedJson() const;
    // Reads the packaged form; false when it does not read.
    bool FromPackagedJson(std::string_view text);
};

} // namespace Content
