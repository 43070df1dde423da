#pragma once

#include <string>
#include <vector>

namespace State
{

// A localizable description: a text id and its format parameters, already written as texts.
struct AbilityText
{
    std::string textId;
    std::vector<std::string> parameters;

    bool operator==(const AbilityText&) const = default;
};

} // namespace State
