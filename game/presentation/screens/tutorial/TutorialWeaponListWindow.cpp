/*
 * Guides the player through the weapon list's steps of the weapon upgrade script. Opening the list
 * completes step 0, and choosing a weapon opens its popup and completes step 1. Step 2 is not
 * handled here, and at step 3 the list points at the map's hub tab. Following starts in the open
 * handler and stops in the close handler.
 */
#include "game/presentation/screens/tutorial/TutorialWeaponListWindow.h"

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/stages/StageListWindow.h"
#include "game/presentation/screens/weapons/WeaponListElement.h"
#include "game/state/weapons/WeaponManager.h"

namespace Presentation::Tutorial
{

namespace
{
using Phase = State::TutorialPhase;
} // namespace

TutorialWeaponListWindow& TutorialWeaponListWindow::Build(Engine::UI::Widget& parent)
{
    return static_cast<TutorialWeaponListWindow&>(WeaponListWindow::Build(
        parent, WeaponListWindow::WeaponColors(),
        WindowMaker<WeaponListWindow>::Of<TutorialWeaponListWindow>("TutorialWeaponList")));
}

// Looks the guided weapon up in the roster and stores its colour before the base takes the record.
// Without a roster, or without a weapon of that id, startingCategory keeps its value.
void TutorialWeaponListWindow::SetData(std::shared_ptr<IData> data)
{
    if (auto* roster = State::WeaponManager::Instance())
    {
        for (const auto& weapon : roster->weapons)
        {
            if (weapon.Id() == guidedWeaponId)
            {
                startingCategory = weapon.Color();
            }
        }
    }
    WeaponListWindow::SetData(std::move(data));
}

void TutorialWeaponListWindow::OnOpen()
{
    WeaponListWindow::OnOpen();
    script.Follow(*this, [this] { HandleTutorial(); });
    HandleTutorial();
}

void TutorialWeaponListWindow::OnClose()
{
    WeaponListWindow::OnClose();
    script.Stop();
}

void TutorialWeaponListWindow::OnInject(Window& baseWindow)
{
    // A base window of another type leaves hubButton as it was.
    if (auto* list = dynamic_cast<WeaponListWindow*>(&baseWindow))
    {
        hubButton = list->hubButton;
    }
}

void TutorialWeaponListWindow::ActionWeaponSelected(State::Weapon& weapon)
{
    auto* windows = WindowManager::Instance();
    // While windows are opening or closing a press does nothing: no popup is requested and the
    // step stays uncompleted.
    if (windows == nullptr || windows->IsBusy())
    {
        return;
    }
    WeaponListWindow::ActionWeaponSelected(weapon);
    if (TutorialScript::At(Phase::UpgradeWeapon, 1))
    {
        TutorialScript::CompleteStep();
    }
}

Engine::UI::Widget* TutorialWeaponListWindow::TileOf(const std::string& weaponId) const
{
    // Searches the tiles now held by the list; handles that are gone and tiles without a weapon
    // are skipped.
    for (const auto& held : weapons.Instances())
    {
        const auto* tile = held.Get();
        if (tile != nullptr && tile->weapon != nullptr && tile->weapon->Id() == weaponId)
        {
            return TutorialScript::WidgetOf(tile);
        }
    }
    return nullptr;
}

void TutorialWeaponListWindow::HandleTutorial()
{
    if (!script.Enter())
    {
        return;
    }
    using S = TutorialScript;
    if (S::At(Phase::UpgradeWeapon, 0))
    {
        // The list's opening is the step.
        S::CompleteStep();
    }
    else if (S::At(Phase::UpgradeWeapon, 1))
    {
        S::Point(std::nullopt, TileOf(guidedWeaponId));
    }
    else if (S::At(Phase::UpgradeWeapon, 3))
    {
        S::Point(std::nullopt, S::HubTabOf<Screens::StageListWindow>(WindowType::StageList));
    }
}

} // namespace Presentation::Tutorial
