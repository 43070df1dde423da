#pragma once

#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/stages/StageListWindow.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"

namespace Presentation::Tutorial
{

// The world map during the tutorial: it greets the player, points at the stage of each tutorial
// battle and at the hub tabs the script leads to, and hands out the tutorial chests. The first two
// battles start straight from their node; the later ones go through the stage popup.
class TutorialStageListWindow : public Screens::StageListWindow, public ITutorialWindow
{
public:
    // Builds the variant (the whole map) under the windows' root.
    static TutorialStageListWindow& Build(Engine::UI::Widget& parent);

    void OnOpen() override;
    void OnClose() override;
    // The pointed node of a tutorial battle: the battle (or its popup), then the step.
    void ActionStageSelected(const State::Stage& stage) override;
    // Takes the ordinary map's hub tab.
    void OnInject(Window& baseWindow) override;
    // The map's part of the script.
    void HandleTutorial();
    // Node k of the first page, or null.
    Engine::UI::Widget* NodeWidget(size_t k) const;

private:
    TutorialScript script;
};

} // namespace Presentation::Tutorial
