#pragma once

#include "app/automation/ScriptHost.h"

namespace App
{

// The running game as the script runner sees it: start-up phases, the state snapshot and the
// commands that the game's subsystems registered.
class GameHost : public ScriptHost
{
public:
    std::optional<int> PhaseOrder(const std::string& name) const override;
    int CurrentPhaseOrder() const override;
    std::string CurrentPhaseName() const override;
    bool StartupFailed() const override;
    nlohmann::ordered_json Snapshot() const override;
    // Runs the commands of the game's command registry.
    std::variant<CommandStep, std::string> StartCommand(const std::string& name,
                                                        const std::vector<std::string>& words) override;
};

} // namespace App
