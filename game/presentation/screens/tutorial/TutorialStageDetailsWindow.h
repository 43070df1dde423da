#pragma once

#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"

namespace Presentation::Tutorial
{

// The stage popup during the tutorial: it explains the popup, leads to the loadout editor through
// the fourth weapon and points at the fight button.
class TutorialStageDetailsWindow : public Screens::StageDetailsWindow, public ITutorialWindow
{
public:
    // Builds the variant (the whole popup) under the windows' root; its weapon icons open the
    // loadout editor as the loadout button does.
    static TutorialStageDetailsWindow& Build(Engine::UI::Widget& parent);

    void OnOpen() override;
    void OnClose() override;
    // Opens the loadout editor, then completes the step.
    void ActionLoadout() override;
    // Completes the step, then starts the battle.
    void ActionFight() override;
    // Takes nothing of the ordinary popup.
    void OnInject(Window& baseWindow) override;
    // The popup's part of the script.
    void HandleTutorial();

private:
    TutorialScript script;
};

} // namespace Presentation::Tutorial
