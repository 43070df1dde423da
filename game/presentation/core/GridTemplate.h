#pragma once

#include "game/content/tables/BlockColor.h"
#include "game/content/tables/BlockStatus.h"
#include "game/presentation/core/Template.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Presentation
{

// One authored cell of a battle grid.
struct BlockTemplate
{
    Content::BlockColor color = Content::BlockColor::Colorless;
    Content::BlockStatus status = Content::BlockStatus::None;
};

// An authored battle grid, registered as "stage_" + the stage id. The entry of row r and column c
// is blocks[c + r × cols].
class GridTemplate : public Template
{
public:
    int cols = 0;
    int rows = 0;
    std::vector<BlockTemplate> blocks;

    // The entry of a cell; nothing outside the grid or past the list.
    std::optional<BlockTemplate> At(int row, int col) const;
    // Reads a template from JSON {"cols", "rows", "blocks": [{"color", "status"}...]} (enums as numbers
    // or names); throws std::invalid_argument on a malformed text or a block count other than rows × cols.
    static GridTemplate FromJson(std::string_view text);
};

} // namespace Presentation
