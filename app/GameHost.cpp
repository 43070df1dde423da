/*
 * Adapts the game's static start-up, snapshot and command services to the interface that the
 * script runner works with. It holds no state of its own: queries are read afresh on each call,
 * and a command's step is wrapped to translate its result.
 */
#include "app/GameHost.h"

#include "game/bootstrap/AutomationCommands.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/state/core/InitManager.h"

namespace App
{

std::optional<int> GameHost::PhaseOrder(const std::string& name) const
{
    // The enum's value serves as the order, so it can be compared with `CurrentPhaseOrder`; an
    // unknown name gives no number.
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

nlohmann::ordered_json GameHost::Snapshot() const
{
    return Bootstrap::StateSnapshot::Take();
}

std::variant<ScriptHost::CommandStep, std::string> GameHost::StartCommand(const std::string& name,
                                                                        const std::vector<std::string>& words)
{
    const auto* handler = Bootstrap::AutomationCommands::Find(name);
    if (handler == nullptr)
    {
        return std::string("unknown command");
    }
    auto started = (*handler)(words);
    if (auto* problem = std::get_if<std::string>(&started))
    {
        return *problem;
    }
    auto step = std::get<Bootstrap::AutomationCommands::Step>(std::move(started));
    // An empty step is passed on as empty; wrapped, it would look like work still to do and call
    // nothing.
    if (!step)
    {
        return CommandStep(nullptr);
    }
    return CommandStep(
        [step = std::move(step)]() -> std::optional<ScriptResult>
        {
            auto result = step();
            if (!result)
            {
                return std::nullopt;
            }
            // These commands report success or a reason, never output text.
            return ScriptResult{result->ok, result->reason, std::nullopt};
        });
}

} // namespace App
