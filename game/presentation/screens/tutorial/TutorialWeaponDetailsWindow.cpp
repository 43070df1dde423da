/*
 * Runs the weapon popup's share of the weapon upgrade script on top of the ordinary popup. Opening
 * it starts following the script and points at the upgrade button, a successful upgrade closes the
 * popup and completes step 2, and closing it stops the following.
 */
#include "game/presentation/screens/tutorial/TutorialWeaponDetailsWindow.h"

#include "game/presentation/core/WindowManager.h"
#include "game/state/weapons/WeaponManager.h"

namespace Presentation::Tutorial
{

namespace
{
using Phase = State::TutorialPhase;
} // namespace

TutorialWeaponDetailsWindow& TutorialWeaponDetailsWindow::Build(Engine::UI::Widget& parent)
{
    // The downcast relies on the maker passed here naming this same class.
    return static_cast<TutorialWeaponDetailsWindow&>(WeaponDetailsWindow::Build(
        parent, WindowMaker<WeaponDetailsWindow>::Of<TutorialWeaponDetailsWindow>("TutorialWeaponDetails")));
}

void TutorialWeaponDetailsWindow::OnOpen()
{
    WeaponDetailsWindow::OnOpen();
    script.Follow(*this, [this] { HandleTutorial(); });
    // Handles the step that is already current when the popup opens.
    HandleTutorial();
}

void TutorialWeaponDetailsWindow::OnClose()
{
    WeaponDetailsWindow::OnClose();
    script.Stop();
}

void TutorialWeaponDetailsWindow::OnInject(Window&)
{
}

void TutorialWeaponDetailsWindow::ActionUpgrade()
{
    auto* roster = State::WeaponManager::Instance();
    // An upgrade that cannot be paid for changes nothing and so completes nothing.
    if (weapon == nullptr || roster == nullptr || !roster->CanUpgradeWeapon(*weapon))
    {
        return;
    }
    WeaponDetailsWindow::ActionUpgrade();
    // At other steps an upgrade leaves the popup open. Here the close is requested before the step
    // completes, so the script moves on afterwards.
    if (TutorialScript::At(Phase::UpgradeWeapon, 2))
    {
        if (auto* windows = WindowManager::Existing())
        {
            windows->CloseTop(WindowType::WeaponDetails);
        }
        TutorialScript::CompleteStep();
    }
}

void TutorialWeaponDetailsWindow::HandleTutorial()
{
    if (!script.Enter())
    {
        return;
    }
    if (TutorialScript::At(Phase::UpgradeWeapon, 2))
    {
        TutorialScript::Point(std::nullopt, upgradeButton.Get());
    }
}

} // namespace Presentation::Tutorial
