#pragma once

#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/heroes/HeroDetailsWindow.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"

namespace Presentation::Tutorial
{

// The hero popup during the tutorial's hero upgrade: it points at the upgrade button; the upgrade
// closes the popup and completes the step.
class TutorialHeroDetailsWindow : public Screens::HeroDetailsWindow, public ITutorialWindow
{
public:
    // Builds the variant (the whole popup) under the windows' root.
    static TutorialHeroDetailsWindow& Build(Engine::UI::Widget& parent);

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
