#pragma once

#include "game/state/core/SaveState.h"

#include <memory>
#include <optional>
#include <string>

namespace State
{

// What start-up did with a saved record that did not read.
struct SaveRecovery
{
    // Why the record did not read.
    std::string reason;
    // True when the record before it was loaded; false when the game starts afresh.
    bool usedPrevious = false;
    // The text id of the player's notice.
    std::string textId;
};

// The outcome of loading: the record (none when nothing was saved) and, when the saved record did not
// read, what was done instead.
struct SaveLoadResult
{
    std::shared_ptr<SaveState> state;
    std::optional<SaveRecovery> recovery;
};

// Where the saved game lives.
class ISaveHandler
{
public:
    virtual ~ISaveHandler() = default;
    // Reads the saved record; never fails for a record that does not read (see SaveRecovery).
    virtual SaveLoadResult Load() = 0;
    // Writes the record; throws when it could not be written.
    virtual void Save(SaveState& state) = 0;
};

} // namespace State
