#pragma once

#include <string>
#include <vector>

namespace State
{

// A localizable description: a text id and its format parameters, already written as texts.
struct AbilityText
{
    // The text id ("ability_" + the ability kind).
    std::string textId;
    // The format parameters in order.
    std::vector<std::string> parameters;

    // Same id and parameters.
    bool operator==(const AbilityText&) const = default;
};

} // namespace State
