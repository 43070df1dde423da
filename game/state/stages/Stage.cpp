/*
 * Binds a content row, a saved entry and the previous stage into one view, and gathers the stage's
 * colours without repeats.
 */
#include "game/state/stages/Stage.h"

#include <algorithm>

namespace State
{

// Only addresses are kept, so the row, the saved state and the previous stage must outlive this
// object.
Stage::Stage(const ParsedStage& content, StageState& saved, size_t index, const Stage* prev)
    : content(&content), prev(prev), saved(&saved), index(index)
{
}

std::vector<Content::BlockColor> Stage::EnemyColors() const
{
    std::vector<Content::BlockColor> colors;
    auto add = [&](Content::BlockColor color)
    {
        if (std::find(colors.begin(), colors.end(), color) == colors.end())
        {
            colors.push_back(color);
        }
    };
    for (const auto& enemy : content->enemies)
    {
        add(enemy.color);
    }
    for (auto color : content->jokerColors)
    {
        add(color);
    }
    return colors;
}

} // namespace State
