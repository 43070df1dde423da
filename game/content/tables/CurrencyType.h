#pragma once

#include "game/foundation/EnumInfo.h"

#include <array>
#include <cstdint>
#include <string>

namespace Content
{

// The three currencies: hard (bought or rare), soft (common, spent on upgrades) and orbs.
enum class CurrencyType : int32_t
{
    Hard = 0,
    Soft = 1,
    Orbs = 2
};

// The named values of CurrencyType, in ascending order.
constexpr auto EnumEntries(CurrencyType)
{
    using E = Utility::EnumEntry<CurrencyType>;
    return std::array{E{CurrencyType::Hard, "Hard"}, E{CurrencyType::Soft, "Soft"},
                      E{CurrencyType::Orbs, "Orbs"}};
}

namespace CurrencyTypeExtensions
{
// The inventory item id of a currency: its name in lower case ("hard", "soft", "orbs").
std::string ToItemId(CurrencyType type);
} // namespace CurrencyTypeExtensions

} // namespace Content
