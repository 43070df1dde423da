#pragma once

#include "app/automation/ScriptHost.h"

namespace App
{

// The running game as the script runner sees it: start-up phases and the state snapshot.
class GameHost : public ScriptHost
{
public:
    std::optional<int> PhaseOrder(const std::string& name) const override;
    int CurrentPhaseOrder() const override;
    std::string CurrentPhaseName() const override;
    bool StartupFailed() const override;
    nlohmann::json Snapshot() const override;
};

} // namespace App
