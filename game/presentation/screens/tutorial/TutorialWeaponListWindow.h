#pragma once

#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"
#include "game/presentation/screens/weapons/WeaponListWindow.h"

namespace Presentation::Tutorial
{

// The weapon list during the tutorial's weapon upgrade: it opens on the colour of the weapon
// "eq_1", points at that weapon, and then points back at the map's tab.
class TutorialWeaponListWindow : public Screens::WeaponListWindow, public ITutorialWindow
{
public:
    // The weapon the script upgrades.
    static constexpr const char* guidedWeaponId = "eq_1";

    // Builds the variant (the whole list) under the windows' root.
    static TutorialWeaponListWindow& Build(Engine::UI::Widget& parent);

    // Opens on the colour of the guided weapon.
    void SetData(std::shared_ptr<IData> data) override;
    void OnOpen() override;
    void OnClose() override;
    // Opens the weapon's popup, then completes the step.
    void ActionWeaponSelected(State::Weapon& weapon) override;
    // Takes the ordinary list's hub tab.
    void OnInject(Window& baseWindow) override;
    // The list's part of the script.
    void HandleTutorial();
    // The tile of a weapon, or null.
    Engine::UI::Widget* TileOf(const std::string& weaponId) const;

private:
    TutorialScript script;
};

} // namespace Presentation::Tutorial
