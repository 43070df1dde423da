#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/content/tables/ItemStack.h"
#include "game/presentation/core/Window.h"

#include <optional>
#include <string>
#include <vector>

namespace State
{
class ArenaManager;
class Stage;
} // namespace State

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
    // After the tutorial: opens the popup of the waiting special pair with the lowest priority
    // (marking every waiting pair presented), else of the first hot offer not yet presented.
    void PresentWaitingOffer();
    // Starts the same stage again.
    void ActionAgain();
    // The ad button: shows a rewarded ad that adds the ad rewards once more.
    void ActionWatchAd();

    // The ad rewards on offer (soft and hard currency only).
    std::vector<Content::Common::ItemStack> adRewardItems;
    bool adRewardsClaimed = false;
    bool adRewardsEarned = false;

    // The ad row's parts: the reward slots, the button before the ad and the note after it.
    static constexpr int adRewardSlots = 2;
    std::vector<Engine::UI::Label*> adRewards;
    Engine::UI::Button* adRewardsAvailableGroup = nullptr;
    Engine::UI::Label* adRewardsEarnedGroup = nullptr;

private:
    State::ArenaManager* ArenaOf() const;
    void InitAdRewards(const State::Stage& stage, const std::optional<Content::Common::ItemStack>& side,
                       bool sideVictory);
    void RefreshAdRewards();
    // Places the buttons below the last row shown and ends the panel below them.
    void FitPanel();

    State::ArenaManager* arenaOverride = nullptr;
    Engine::UI::Label* title = nullptr;
    Engine::UI::Label* mainTitle = nullptr;
    Engine::UI::Widget* victoryMoment = nullptr;
    Engine::UI::Image* victoryBurst = nullptr;
    Engine::UI::Image* victoryHero = nullptr;
    Engine::UI::Image* panelImage = nullptr;
    Engine::UI::Button* confirmButton = nullptr;
    Engine::UI::Button* retryButton = nullptr;
    Engine::UI::Label* stageNumber = nullptr;
    Engine::UI::Label* mainReward = nullptr;
    Engine::UI::Label* sideReward = nullptr;
    Engine::UI::Widget* objectiveRow = nullptr;
    Engine::UI::Widget* adRewardsRow = nullptr;
    std::vector<Arena::ObjectiveEntry*> objectives;
    bool victory = false;
    bool confirmed = false;
};

} // namespace Presentation::Battle
