#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QOV::Localization::Extensions::Printables
{

// Prints collections for log messages: "{ a, b }" or one element a line.
class PrintableExtensions
{
public:
    // The opening, separator and ending of a printed collection.
    struct Options
    {
        std::string opening;
        std::string separator;
        std::string ending;
    };
    // The two layouts.
    enum class PrintDir
    {
        Horizontal = 0,
        Vertical = 1
    };

    static const Options horizontalOptions;
    static const Options verticalOptions;

    // "<nullCollection>" for no collection, "{}" for an empty one, else the elements in the layout;
    // an element without a value prints "null".
    static std::string ToPrintableString(const std::vector<std::optional<std::string>>* collection,
                                         PrintDir dir = PrintDir::Horizontal);
    // The same for texts that are all present.
    static std::string ToPrintableString(const std::vector<std::string>* collection,
                                         PrintDir dir = PrintDir::Horizontal);
    // The same with each element printed by `func`.
    static std::string ToPrintableString(const std::vector<std::string>* collection,
                                         const std::function<std::string(const std::string&)>& func,
                                         PrintDir dir = PrintDir::Horizontal);
};

} // namespace QOV::Localization::Extensions::Printables
