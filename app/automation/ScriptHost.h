#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace App
{

// The outcome of one script command.
struct ScriptResult
{
    bool ok = true;
    // The reason of a failure.
    std::string reason;
    // The snapshot text of `dump -`.
    std::optional<std::string> output;
};

// What the script runner needs from the running game.
class ScriptHost
{
public:
    // A running command of the game: asked before every frame until it gives its result.
    using CommandStep = std::function<std::optional<ScriptResult>()>;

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
    virtual nlohmann::ordered_json Snapshot() const = 0;
    // Starts a command of the game (tap, back, ...): its step, or why it cannot start (an unknown
    // command, wrong words).
    virtual std::variant<CommandStep, std::string> StartCommand(const std::string& name,
                                                                const std::vector<std::string>& words) = 0;
};

} // namespace App
