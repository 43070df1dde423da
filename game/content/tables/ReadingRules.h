#pragma once

// The cell reading rules shared by the table parsers.

#include "game/content/sheets/TSVData.h"
#include "game/content/tables/CurrencyType.h"
#include "game/content/tables/ItemStack.h"
#include "game/content/tables/SheetSource.h"
#include "game/foundation/StringExtensions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Content::Reading
{

using Row = QOV::GoogleDriveAccess::TSVData::Row;

// A 32-bit integer; empty or unreadable (a decimal such as 2.5 included) gives 0.
inline int32_t Integer(std::string_view cell)
{
    return Utility::Extensions::ToPrimitive<int32_t>(cell);
}

// A 32-bit integer, or no value for an empty or unreadable cell.
inline std::optional<int32_t> OptionalInteger(std::string_view cell)
{
    return Utility::Extensions::ToPrimitive<std::optional<int32_t>>(cell);
}

// A float with "." as the decimal mark; unreadable gives 0.
inline float Decimal(std::string_view cell)
{
    return Utility::Extensions::ToPrimitive<float>(cell);
}

// A float read in any number style ("." first, then ","); unreadable gives 0.
inline float Weight(std::string_view cell)
{
    return Utility::Extensions::ToFloat(cell);
}

// True exactly for "1".
inline bool Flag(std::string_view cell)
{
    return Utility::Extensions::ToBool(cell);
}

// The ";" pieces as they stand; an empty cell gives an empty list.
inline std::vector<std::string> IdList(std::string_view cell)
{
    return Utility::Extensions::ToList<std::string>(cell, ';');
}

// Runs `read` on one row; a missing column or a failing cell becomes an ImportError with the row's line.
template <typename Read> void WithRow(const std::string& file, const Row& row, Read&& read)
{
    try
    {
        read(row);
    }
    catch (const QOV::GoogleDriveAccess::TSVKeyError& error)
    {
        throw ImportError({file, row.Line(), error.key, error.what()});
    }
    catch (const CellError& error)
    {
        throw ImportError({file, row.Line(), error.key, error.what()});
    }
}

// The cost of reaching a level: `shards` of the item's own shards, then `soft` soft currency; a
// part of 0 or less is left out.
inline std::vector<Common::ItemStack> LevelCosts(const std::string& itemId, int32_t shards, int32_t soft)
{
    std::vector<Common::ItemStack> costs;
    if (shards > 0)
    {
        costs.emplace_back(itemId, shards);
    }
    if (soft > 0)
    {
        costs.emplace_back(CurrencyTypeExtensions::ToItemId(CurrencyType::Soft), soft);
    }
    return costs;
}

// Appends a level row to the record of `records` with the row's id; a row of an unknown id is
// dropped with a warning that names the sheet, line and column.
template <typename Record, typename Level>
void AppendLevel(std::vector<Record>& records, const std::string& id, Level level, const SheetSource& sheets,
                 const std::string& file, const Row& row, std::string_view idKey, std::string_view kind)
{
    for (auto& record : records)
    {
        if (record.id == id)
        {
            record.levels.push_back(std::move(level));
            return;
        }
    }
    sheets.Warn({file, row.Line(), std::string(idKey), "no " + std::string(kind) + " \"" + id + "\"; the row is dropped"});
}

} // namespace Content::Reading
