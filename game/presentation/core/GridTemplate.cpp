/*
 * Turns JSON text into a checked battle grid and looks up its cells. FromJson throws at the first
 * fault it finds, so a grid it returns has exactly rows × cols blocks. The list runs row by row,
 * and At relies on that order.
 */
#include "game/presentation/core/GridTemplate.h"

#include "game/foundation/EnumInfo.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Presentation
{

namespace
{
// Only a JSON whole number is accepted, and its value must be one that IsDefined knows for the
// enum; the field name goes into the message.
template <typename E> E ReadEnum(const nlohmann::json& value, const char* field)
{
    if (!value.is_number_integer())
    {
        throw std::invalid_argument(std::string("grid template: '") + field + "' is not a whole number");
    }
    auto result = static_cast<E>(value.get<int32_t>());
    if (!Utility::IsDefined(result))
    {
        throw std::invalid_argument(std::string("grid template: '") + field + "' has no value " + value.dump());
    }
    return result;
}

int ReadCount(const nlohmann::json& document, const char* field)
{
    auto found = document.find(field);
    // Compared as 64-bit before the narrowing to int, so a huge number is refused and not cut down
    // to a valid one. Both 0 and 1000 are allowed.
    if (found == document.end() || !found->is_number_integer() || found->get<int64_t>() < 0 ||
        found->get<int64_t>() > 1000)
    {
        throw std::invalid_argument(std::string("grid template: '") + field + "' is missing or out of range");
    }
    return found->get<int>();
}
} // namespace

std::optional<BlockTemplate> GridTemplate::At(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows || col >= cols)
    {
        return std::nullopt;
    }
    // With 5 columns, row 2 and column 3 give 3 + 2 × 5 = 13.
    const size_t index = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(cols);
    // The fields are public, so a grid not built by FromJson can have a list shorter than rows ×
    // cols.
    if (index >= blocks.size())
    {
        return std::nullopt;
    }
    return blocks[index];
}

GridTemplate GridTemplate::FromJson(std::string_view text)
{
    // With exceptions off, a syntax error gives a discarded value, which is then reported with the
    // same exception type as the other faults.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        throw std::invalid_argument("grid template: not a JSON object");
    }
    GridTemplate grid;
    grid.cols = ReadCount(document, "cols");
    grid.rows = ReadCount(document, "rows");
    auto blocks = document.find("blocks");
    if (blocks == document.end() || !blocks->is_array())
    {
        throw std::invalid_argument("grid template: 'blocks' is not a list");
    }
    // An empty list passes when either count is 0.
    if (blocks->size() != static_cast<size_t>(grid.cols) * static_cast<size_t>(grid.rows))
    {
        throw std::invalid_argument("grid template: " + std::to_string(blocks->size()) + " blocks for " +
                                    std::to_string(grid.rows) + " rows of " + std::to_string(grid.cols));
    }
    for (const auto& entry : *blocks)
    {
        // The keys are tested first because indexing a const nlohmann::json object with a missing
        // key is undefined behaviour.
        if (!entry.is_object() || !entry.contains("color") || !entry.contains("status"))
        {
            throw std::invalid_argument("grid template: a block lacks its colour or status");
        }
        grid.blocks.push_back(BlockTemplate{ReadEnum<Content::BlockColor>(entry["color"], "color"),
                                            ReadEnum<Content::BlockStatus>(entry["status"], "status")});
    }
    return grid;
}

} // namespace Presentation
