#pragma once

#include "engine/ui/Label.h"
#include "game/content/tables/ItemStack.h"
#include "game/presentation/core/Window.h"

#include <string>
#include <vector>

namespace State
{
class ArenaManager;
}

namespace Presentation::Battle
{

namespace Arena
{
class ObjectiveEntry;
}

// The end of a battle: victory or defeat, the objectives, the main and side rewards, and the soft
// and hard currency that a rewarded ad would add again. Confirming completes the battle; retrying
// starts the same stage anew.
class SummaryWindow : public Window
{
public:
    // The window's authored settings.
    static WindowSettings Settings();

    explicit SummaryWindow(WindowSettings settings = Settings());
    // Builds the widget tree on the window's rectangle.
    void Build();
    // Uses the given arena (the process-wide one unless set).
    void SetArena(State::ArenaManager* arena) { arenaOverride = arena; }

    void SetData(std::shared_ptr<IData> data) override;
    void OnOpen() override;
    void BackCustomBehaviour() override { ActionConfirm(); }
    void BackgroundCustomBehaviour() override { ActionConfirm(); }

    // Closes, grants earned ad rewards once and completes the battle.
    void ActionConfirm();
    // Starts the same stage again.
    void ActionAgain();

    // The ad rewards on offer (soft and hard currency only).
    std::vector<Content::Common::ItemStack> adRewardItems;
    bool adRewardsClaimed = false;
    bool adRewardsEarned = false;

private:
    State::ArenaManager* ArenaOf() const;

    State::ArenaManager* arenaOverride = nullptr;
    Engine::UI::Label* title = nullptr;
    Engine::UI::Label* stageNumber = nullptr;
    Engine::UI::Label* mainReward = nullptr;
    Engine::UI::Label* sideReward = nullptr;
    Engine::UI::Widget* objectiveRow = nullptr;
    std::vector<Arena::ObjectiveEntry*> objectives;
    bool victory = false;
    bool confirmed = false;
};

} // namespace Presentation::Battle
