#pragma once

#include <array>
#include <utility>

namespace State
{

// Geometry shared by the grid and its views.
struct GridConstants
{
    // The eight neighbour offsets (row, column), in the order the generation walks them.
    static constexpr std::array<std::pair<int, int>, 8> Directions{
        {{1, 1}, {1, 0}, {1, -1}, {0, 1}, {0, -1}, {-1, 1}, {-1, 0}, {-1, -1}}};
};

} // namespace State
