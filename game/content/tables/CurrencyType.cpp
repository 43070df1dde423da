/*
 * Derives a currency's item id from its enum name, so renaming an enumerator changes the id.
 */
#include "game/content/tables/CurrencyType.h"

#include <stdexcept>

namespace Content::CurrencyTypeExtensions
{

std::string ToItemId(CurrencyType type)
{
    auto name = Utility::EnumName(type);
    // A value without a named entry, such as 7, has no id.
    if (name.empty())
    {
        throw std::out_of_range("type");
    }
    std::string id(name);
    for (auto& c : id)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return id;
}

} // namespace Content::CurrencyTypeExtensions
