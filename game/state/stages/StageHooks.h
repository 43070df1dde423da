#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace State
{

class Stage;

// The stage manager's calls into the battle rules, the windows and the sound. The defaults do
// nothing; start-up installs the real ones once those services exist, and tests record them.
class StageHooks
{
public:
    virtual ~StageHooks() = default;
    // Hands the stage to the battle rules (the arena's AttemptStage); the reason when its battle
    // cannot start, nothing when it started.
    virtual std::optional<std::string> AttemptArena(const Stage& /*stage*/) { return std::nullopt; }
    // Tells the player that the stage's battle cannot start.
    virtual void BattleRefused(const Stage& /*stage*/) {}
    // Closes the top window layer and opens the battle screen.
    virtual void OpenBattle() {}
    // Plays a sound after a delay in seconds.
    virtual void PlaySound(std::string_view /*soundId*/, float /*delaySeconds*/) {}

    // The hooks in use.
    static StageHooks& Current();
    // Replaces the hooks; none restores the defaults. Returns the previous ones.
    static std::unique_ptr<StageHooks> Set(std::unique_ptr<StageHooks> hooks);
};

} // namespace State
