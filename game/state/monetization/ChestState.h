#pragma once

#include "game/foundation/RecordFields.h"
#include "game/foundation/SerializableDateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace State
{

// The saved chest state: running cooldowns of normal chests and the current hot chest set.
struct ChestManagerState
{
    using SerializableDateTime = Utility::Serialization::DateTime::SerializableDateTime;

    // A running cooldown: a chest id (or "hot" for the hot set's end) and its end.
    struct StateCooldown
    {
        std::string id;
        SerializableDateTime endDate;

        RC_RECORD(StateCooldown, id, endDate)
    };

    // One chest of the hot set and whether it was bought.
    struct HotChestState
    {
        std::string id;
        bool bought = false;

        RC_RECORD(HotChestState, id, bought)
    };

    // One entry per chest whose cooldown runs.
    std::vector<StateCooldown> chestCooldowns;
    // The hot set, one chest per tier, in the order rolled.
    std::vector<HotChestState> activeHotChests;
    // The end of the current hot set (id "hot"); none in a new record.
    std::optional<StateCooldown> hotChestResetDate;

    RC_RECORD(ChestManagerState, chestCooldowns, activeHotChests, hotChestResetDate)
};

} // namespace State
