#pragma once

#include "game/foundation/RecordFields.h"

#include <optional>
#include <string>
#include <vector>

namespace State
{

// The saved loadout: one hero and the weapons by slot ({"hero": id or null, "weapons": [id or null, ...]}).
struct ArenaState
{
    // The loadout hero's id, or none.
    std::optional<std::string> hero;
    // Weapon ids by slot; none for an empty slot.
    std::vector<std::optional<std::string>> weapons;

    RC_RECORD(ArenaState, hero, weapons)
};

} // namespace State
