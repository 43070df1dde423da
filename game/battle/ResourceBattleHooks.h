#pragma once

#include "game/battle/BattleHooks.h"

#include <optional>
#include <string>
#include <string_view>

namespace State
{

// Battle hooks that read grid templates from the packaged resources ("grids/<asset id>.json")
// and otherwise do nothing; the tutorial counts as finished. Used until the screen framework
// offers its asset registry, sound and windows, and by headless tools.
class ResourceBattleHooks : public BattleHooks
{
public:
    std::optional<GridTemplate> GetGridTemplate(std::string_view assetId) override;

    // Reads a template: {"cols": n, "rows": n, "blocks": [{"color": c, "status": s}, ...]} with
    // colours and statuses as numbers or names. None, with the reason in `error`, when the text is
    // no such template (a value outside its enumeration, a block list shorter than cols x rows).
    static std::optional<GridTemplate> ParseGridTemplate(std::string_view text, std::string* error = nullptr);
};

} // namespace State
