/*
 * Leads the player through the hero list's steps of UpgradeHero, with HandleTutorial choosing what
 * to do from the current step. Opening the list completes step 0, step 1 points at the tutorial
 * hero's tile until a hero is selected, and step 3 points at the map's tab. Step 2 is handled by
 * the tutorial's hero popup.
 */
#include "game/presentation/screens/tutorial/TutorialHeroListWindow.h"

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/heroes/HeroDetailsWindow.h"
#include "game/presentation/screens/heroes/HeroListElement.h"
#include "game/presentation/screens/stages/StageListWindow.h"
#include "game/state/heroes/Hero.h"
#include "game/state/tutorial/TutorialManager.h"

namespace Presentation::Tutorial
{

namespace
{
using Phase = State::TutorialPhase;
} // namespace

TutorialHeroListWindow& TutorialHeroListWindow::Build(Engine::UI::Widget& parent)
{
    return static_cast<TutorialHeroListWindow&>(HeroListWindow::Build(
        parent, WindowMaker<HeroListWindow>::Of<TutorialHeroListWindow>("TutorialHeroList")));
}

void TutorialHeroListWindow::OnOpen()
{
    HeroListWindow::OnOpen();
    script.Follow(*this, [this] { HandleTutorial(); });
    HandleTutorial();
}

void TutorialHeroListWindow::OnClose()
{
    HeroListWindow::OnClose();
    script.Stop();
}

void TutorialHeroListWindow::OnInject(Window& baseWindow)
{
    // Another type of window fails the cast and leaves the hub button as it was.
    if (auto* list = dynamic_cast<HeroListWindow*>(&baseWindow))
    {
        hubButton = list->hubButton;
    }
}

void TutorialHeroListWindow::ActionHeroSelected(State::Hero& hero)
{
    auto* windows = WindowManager::Instance();
    // While the manager is busy the press is dropped before the script is touched, so step 1 isn't
    // completed without a request to open the popup.
    if (windows == nullptr || windows->IsBusy())
    {
        return;
    }
    auto data = std::make_shared<Screens::HeroDetailsWindow::Data>();
    data->hero = &hero;
    data->list = {&hero};
    windows->Open(WindowType::HeroDetails, data, 0);
    if (TutorialScript::At(Phase::UpgradeHero, 1))
    {
        TutorialScript::CompleteStep();
    }
}

Engine::UI::Widget* TutorialHeroListWindow::TileOf(const std::string& heroId) const
{
    // Searches the pooled tiles in order, passing over empty references and tiles with no hero
    // yet.
    for (const auto& held : heroes.Instances())
    {
        const auto* tile = held.Get();
        if (tile != nullptr && tile->hero != nullptr && tile->hero->Id() == heroId)
        {
            return TutorialScript::WidgetOf(tile);
        }
    }
    return nullptr;
}

void TutorialHeroListWindow::HandleTutorial()
{
    if (!script.Enter())
    {
        return;
    }
    using S = TutorialScript;
    // The branches exclude one another, so the call that completes step 0 doesn't go on to point
    // at the tile; that takes another call at step 1.
    if (S::At(Phase::UpgradeHero, 0))
    {
        // The list's opening is the step.
        S::CompleteStep();
    }
    else if (S::At(Phase::UpgradeHero, 1))
    {
        S::Point(std::nullopt, TileOf(std::string(State::TutorialManager::heroId)));
    }
    else if (S::At(Phase::UpgradeHero, 3))
    {
        S::Point(S::Say("tutorial_menu_4", 1, 1),
                 S::HubTabOf<Screens::StageListWindow>(WindowType::StageList));
    }
}

} // namespace Presentation::Tutorial
