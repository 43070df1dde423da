/*
 * Plays the hero popup's share of the tutorial on top of the ordinary popup. Opening it starts
 * following the script, and HandleTutorial points at the upgrade button while UpgradeHero is at
 * step 2. An affordable upgrade at that step closes the popup and completes the step.
 */
#include "game/presentation/screens/tutorial/TutorialHeroDetailsWindow.h"

#include "game/presentation/core/WindowManager.h"
#include "game/state/heroes/HeroManager.h"

namespace Presentation::Tutorial
{

namespace
{
using Phase = State::TutorialPhase;
} // namespace

TutorialHeroDetailsWindow& TutorialHeroDetailsWindow::Build(Engine::UI::Widget& parent)
{
    // The cast holds because the maker passed here creates this subclass.
    return static_cast<TutorialHeroDetailsWindow&>(HeroDetailsWindow::Build(
        parent, WindowMaker<HeroDetailsWindow>::Of<TutorialHeroDetailsWindow>("TutorialHeroDetails")));
}

void TutorialHeroDetailsWindow::OnOpen()
{
    HeroDetailsWindow::OnOpen();
    script.Follow(*this, [this] { HandleTutorial(); });
    HandleTutorial();
}

void TutorialHeroDetailsWindow::OnClose()
{
    HeroDetailsWindow::OnClose();
    script.Stop();
}

void TutorialHeroDetailsWindow::OnInject(Window&)
{
}

void TutorialHeroDetailsWindow::ActionUpgrade()
{
    auto* roster = State::HeroManager::Instance();
    // An upgrade that cannot be paid for changes nothing and so completes nothing.
    if (hero == nullptr || roster == nullptr || !roster->CanUpgradeHero(*hero))
    {
        return;
    }
    HeroDetailsWindow::ActionUpgrade();
    // Tested after the upgrade, so at another step the hero is still upgraded and the popup stays
    // open.
    if (TutorialScript::At(Phase::UpgradeHero, 2))
    {
        if (auto* windows = WindowManager::Existing())
        {
            windows->CloseTop(WindowType::HeroDetails);
        }
        TutorialScript::CompleteStep();
    }
}

void TutorialHeroDetailsWindow::HandleTutorial()
{
    if (!script.Enter())
    {
        return;
    }
    if (TutorialScript::At(Phase::UpgradeHero, 2))
    {
        TutorialScript::Point(std::nullopt, upgradeButton.Get());
    }
}

} // namespace Presentation::Tutorial
