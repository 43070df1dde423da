#include "app/GameHost.h"

#include "game/bootstrap/StateSnapshot.h"
#include "game/state/core/InitManager.h"

namespace App
{

std::optional<int> GameHost::PhaseOrder(const std::string& name) const
{
    auto phase = State::InitPhaseFromName(name);
    if (!phase)
    {
        return std::nullopt;
    }
    return static_cast<int>(*phase);
}

int GameHost::CurrentPhaseOrder() const
{
    // A phase counts as reached once the sequence has begun it.
    return static_cast<int>(State::InitManager::Current());
}

std::string GameHost::CurrentPhaseName() const
{
    return std::string(State::InitPhaseName(State::InitManager::Current()));
}

bool GameHost::StartupFailed() const
{
    return State::InitManager::Failed();
}

nlohmann::json GameHost::Snapshot() const
{
    return Bootstrap::StateSnapshot::Take();
}

} // namespace App
