/*
 * Turns the JSON text of a packaged resource into a grid template. GetGridTemplate builds the path
 * and reads the text, then hands it to ParseGridTemplate, which checks the shape, the sizes and
 * the blocks in that order and stops at the first problem. The parser reports through its result
 * and the optional error string; the caller alone prints. Nothing is kept here between calls.
 */
#include "game/battle/ResourceBattleHooks.h"

#include "engine/io/Resources.h"
#include "game/foundation/EnumInfo.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace State
{

namespace
{
// Writes `out` only on success, so a failed read leaves the caller's default in place. Names must
// match an entry exactly, including case.
template <typename E>
bool ReadEnum(const nlohmann::json& json, E& out)
{
    if (json.is_number_integer())
    {
        const auto value = static_cast<E>(json.get<int64_t>());
        if (!Utility::IsDefined(value))
        {
            return false;
        }
        out = value;
        return true;
    }
    if (json.is_string())
    {
        const auto text = json.get<std::string>();
        for (const auto& entry : EnumEntries(E{}))
        {
            if (entry.name == text)
            {
                out = entry.value;
                return true;
            }
        }
    }
    return false;
}
} // namespace

std::optional<GridTemplate> ResourceBattleHooks::ParseGridTemplate(std::string_view text, std::string* error)
{
    auto fail = [&](const std::string& reason) -> std::optional<GridTemplate> {
        if (error != nullptr)
        {
            *error = reason;
        }
        return std::nullopt;
    };
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next check catches.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        return fail("not a JSON object");
    }
    const auto cols = json.find("cols");
    const auto rows = json.find("rows");
    const auto blocks = json.find("blocks");
    if (cols == json.end() || !cols->is_number_integer() || rows == json.end() || !rows->is_number_integer() ||
        blocks == json.end() || !blocks->is_array())
    {
        return fail("needs whole numbers cols and rows and a list blocks");
    }
    GridTemplate layout;
    layout.cols = cols->get<int32_t>();
    layout.rows = rows->get<int32_t>();
    if (layout.cols < 0 || layout.rows < 0 || layout.cols > 1000 || layout.rows > 1000)
    {
        return fail("cols and rows must lie between 0 and 1000");
    }
    // A 6 x 5 layout needs at least 30 blocks. Extra ones are accepted here, but they are still
    // parsed and kept below, so a bad extra block also rejects the template.
    if (blocks->size() < static_cast<size_t>(layout.cols) * static_cast<size_t>(layout.rows))
    {
        return fail("fewer blocks than cols x rows");
    }
    for (const auto& entry : *blocks)
    {
        BlockTemplate block;
        // The contains tests must come first, because indexing a const JSON object with a missing
        // key is undefined. A missing status is fine and keeps the BlockTemplate default.
        if (!entry.is_object() || !entry.contains("color") || !ReadEnum(entry["color"], block.color) ||
            (entry.contains("status") && !ReadEnum(entry["status"], block.status)))
        {
            return fail("block " + std::to_string(layout.blocks.size()) + " has no valid color and status");
        }
        layout.blocks.push_back(block);
    }
    return layout;
}

std::optional<GridTemplate> ResourceBattleHooks::GetGridTemplate(std::string_view assetId)
{
    const std::string path = "grids/" + std::string(assetId) + ".json";
    const auto text = Engine::Resources::ReadText(path);
    if (!text)
    {
        return std::nullopt;
    }
    std::string error;
    auto layout = ParseGridTemplate(*text, &error);
    if (!layout)
    {
        std::cerr << "Grid template " << path << " does not read: " << error << "\n";
    }
    return layout;
}

} // namespace State
