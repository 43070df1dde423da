#pragma once

#include "game/foundation/RecordFields.h"
#include "game/foundation/SerializableDateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace State
{

// The saved form of a date-time.
using SerializableDateTime = Utility::Serialization::DateTime::SerializableDateTime;

// The saved stage progress and the daily orb counter.
struct StageState
{
    // One stage's saved progress.
    struct Stage
    {
        // The stage's content id.
        std::string id;
        // Won at least once.
        bool done = false;
        // The local date (00:00) of the last side-reward claim; the Unix epoch for a new entry.
        SerializableDateTime lastClaim;

        RC_RECORD(Stage, id, done, lastClaim)
    };

    // The orbs granted as side rewards since the last daily reset.
    struct DailyOrbs
    {
        // Orbs granted since the last reset.
        int claimedCount = 0;
        // The next reset, a local midnight; none in a new record.
        std::optional<SerializableDateTime> resetDate;

        RC_RECORD(DailyOrbs, claimedCount, resetDate)
    };

    // One entry per stage ever seen, in the order first seen.
    std::vector<Stage> stages;
    // The daily orb counter.
    DailyOrbs dailyOrbs;

    RC_RECORD(StageState, stages, dailyOrbs)
};

} // namespace State
