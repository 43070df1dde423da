#pragma once

#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"
#include "game/presentation/screens/weapons/WeaponDetailsWindow.h"

namespace Presentation::Tutorial
{

// The weapon popup during the tutorial's weapon upgrade: it points at the upgrade button; the upgrade
// closes the popup and completes the step.
class TutorialWeaponDetailsWindow : public Screens::WeaponDetailsWindow, public ITutorialWindow
{
public:
    // Builds the variant (the whole popup) under the windows' root.
    static TutorialWeaponDetailsWindow& Build(Engine::UI::Widget& parent);

    void OnOpen() override;
    void OnClose() override;
    // Upgrades; at the script's step then closes the popup and completes the step.
    void ActionUpgrade() override;
    // Takes nothing of the ordinary popup.
    void OnInject(Window& baseWindow) override;
    // The popup's part of the script.
    void HandleTutorial();

private:
    TutorialScript script;
};

} // namespace Presentation::Tutorial
