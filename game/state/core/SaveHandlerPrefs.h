#pragma once

#include "game/state/core/ISaveHandler.h"

#include <string_view>

namespace State
{

// The saved game as compact JSON under the preference key "savestate". Every write first keeps the
// record it replaces under "savestate.previous" (in the same flush). A record under "savestate" that
// does not read (a text that is no record, or a value of another type) is moved to
// "savestate.unreadable" (never overwritten: a further one goes to "savestate.unreadable.2" and so on)
// and the previous record is loaded when it reads, and written back under "savestate" at once; else it
// is kept aside in the same way and none is loaded.
class SaveHandlerPrefs : public ISaveHandler
{
public:
    static constexpr std::string_view Key = "savestate";
    static constexpr std::string_view PreviousKey = "savestate.previous";
    static constexpr std::string_view UnreadableKey = "savestate.unreadable";
    // Text ids of the player's notice after a record did not read.
    static constexpr std::string_view TextRecoveredPrevious = "save_recovered_previous";
    static constexpr std::string_view TextRecoveredFresh = "save_recovered_fresh";

    SaveLoadResult Load() override;
    void Save(SaveState& state) override;
};

} // namespace State
