#pragma once

// The ranges of content values that a battle on a phone screen can hold. The import refuses a sheet
// value outside them, and the game's table reader refuses a packaged table that holds one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Content::Bounds
{

// Rows and columns of the battle grid, each: a cell stays a finger wide on a phone held upright.
inline constexpr int32_t minGridSide = 3;
inline constexpr int32_t maxGridSide = 12;
// Lanes of a stage's formation, and enemy slots in one lane.
inline constexpr int32_t maxLanes = 6;
inline constexpr int32_t maxLaneSlots = 6;

// Why a grid side (rows or columns) cannot be played; nothing when it can.
inline std::optional<std::string> GridSideProblem(int32_t value)
{
    if (value < minGridSide || value > maxGridSide)
    {
        return "must be " + std::to_string(minGridSide) + " to " + std::to_string(maxGridSide) + ", not " +
               std::to_string(value);
    }
    return std::nullopt;
}

// Why a formation (slots per lane) cannot be played; nothing when it can.
inline std::optional<std::string> FormationProblem(const std::vector<int32_t>& formation)
{
    if (formation.empty() || formation.size() > static_cast<size_t>(maxLanes))
    {
        return "must have 1 to " + std::to_string(maxLanes) + " lanes, not " +
               std::to_string(formation.size());
    }
    for (size_t lane = 0; lane < formation.size(); ++lane)
    {
        if (formation[lane] < 1 || formation[lane] > maxLaneSlots)
        {
            return "lane " + std::to_string(lane + 1) + " must have 1 to " + std::to_string(maxLaneSlots) +
                   " slots, not " + std::to_string(formation[lane]);
        }
    }
    return std::nullopt;
}

} // namespace Content::Bounds
