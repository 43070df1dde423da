#pragma once

// The cell reading rules shared by the table parsers.

#include "game/content/sheets/TSVData.h"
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

} // namespace Content::Reading
