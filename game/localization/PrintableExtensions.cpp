/*
 * Builds one-line or multi-line texts from string collections for log messages. The public
 * overloads first turn their input into a plain list of strings, then Join adds the opening,
 * separators and ending of the chosen layout.
 */
#include "game/localization/PrintableExtensions.h"

namespace QOV::Localization::Extensions::Printables
{

const PrintableExtensions::Options PrintableExtensions::horizontalOptions{"{ ", ", ", " }"};
const PrintableExtensions::Options PrintableExtensions::verticalOptions{"{\n  ", ",\n  ", "\n}"};

namespace
{
std::string Join(const std::vector<std::string>& items, PrintableExtensions::PrintDir dir)
{
    // Handled apart because opening plus ending would give "{  }", or a blank line in the vertical
    // layout.
    if (items.empty())
    {
        return "{}";
    }
    const auto& options = dir == PrintableExtensions::PrintDir::Vertical
                              ? PrintableExtensions::verticalOptions
                              : PrintableExtensions::horizontalOptions;
    std::string out = options.opening;
    for (size_t i = 0; i < items.size(); ++i)
    {
        // The separator goes before each element but the first, so "a" and "b" give "{ a, b }"
        // with nothing trailing.
        if (i > 0)
        {
            out += options.separator;
        }
        out += items[i];
    }
    return out + options.ending;
}
} // namespace

std::string PrintableExtensions::ToPrintableString(const std::vector<std::optional<std::string>>* collection,
                                                   PrintDir dir)
{
    // The pointer lets a missing collection print differently from an empty one.
    if (!collection)
    {
        return "<nullCollection>";
    }
    std::vector<std::string> items;
    for (const auto& item : *collection)
    {
        items.push_back(item ? *item : "null");
    }
    return Join(items, dir);
}

std::string PrintableExtensions::ToPrintableString(const std::vector<std::string>* collection, PrintDir dir)
{
    // The identity function selects the overload below, which also does the null check for this
    // one.
    return ToPrintableString(
        collection, [](const std::string& item) { return item; }, dir);
}

std::string PrintableExtensions::ToPrintableString(const std::vector<std::string>* collection,
                                                   const std::function<std::string(const std::string&)>& func,
                                                   PrintDir dir)
{
    if (!collection)
    {
        return "<nullCollection>";
    }
    std::vector<std::string> items;
    for (const auto& item : *collection)
    {
        items.push_back(func(item));
    }
    return Join(items, dir);
}

} // namespace QOV::Localization::Extensions::Printables
