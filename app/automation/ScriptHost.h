#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace App
{

// What the script runner needs from the running game.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    // The order of a start-up phase by name, or nothing when there is no such phase.
    virtual std::optional<int> PhaseOrder(const std::string& name) const = 0;
    // The order of the phase start-up is in now.
    virtual int CurrentPhaseOrder() const = 0;
    // The name of the phase start-up is in now.
    virtual std::string CurrentPhaseName() const = 0;
    // Whether start-up has stopped on a failed task.
    virtual bool StartupFailed() const = 0;
    // The state snapshot that dump and expect read.
    virtual nlohmann::json Snapshot() const = 0;
};

} // namespace App
