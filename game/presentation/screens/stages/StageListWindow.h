#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/HubButton.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/stages/StageListWorld.h"

#include <vector>

namespace State
{
class Stage;
}

namespace Presentation::Screens
{

// The world map (StageList): pages of stage nodes linked by lines, one page shown at a time and
// leafed through with arrows, a marker on the stage to play next; a node opens the stage popup.
class StageListWindow : public Window
{
public:
    // The window's settings.
    static WindowSettings Settings();
    // Builds the map under the windows' root with pages of the given node counts and returns it.
    // `maker` gives a subclass's class and root name (a tutorial variant).
    static StageListWindow& Build(Engine::UI::Widget& parent, const std::vector<int>& nodesPerPage,
                                  const WindowMaker<StageListWindow>& maker = {});

    StageListWindow() : Window(Settings()) {}

    Engine::Ref<Generic::HubButton> hubButton;
    std::vector<Engine::Ref<StageListWorld>> worlds;
    Engine::Ref<Engine::UI::Widget> currentStageIndicator;
    Engine::Ref<Engine::UI::Image> currentStageIndicatorIcon;
    // The page shown.
    int activeWorld = 0;
    // Cancelled when the screen is destroyed; stops page slides.
    Engine::CancellationToken destroyToken;

    // Binds the k-th node overall to the k-th stage, then refreshes (the record is ignored).
    void SetData(std::shared_ptr<IData> data) override;
    // Refreshes every page and the marker.
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    // The shared slide of the main screens.
    Engine::Task<> AnimationCustom(float duration, float startRatio, float endRatio,
                                   Engine::CancellationToken token) override;
    // Does nothing: the slide activates the screen.
    void SetActive(bool state) override;

    // The arrows: slide to the previous or the next page (offered only where that page exists).
    void ActionGoLeft();
    void ActionGoRight();
    // A node was pressed: opens the stage popup for its stage.
    virtual void ActionStageSelected(const State::Stage& stage);

    // Puts the marker on the stage to play next, with the loadout hero's head; hides it when none.
    void RefreshCurrentStage();
    // Chooses the first page shown: the last one with an unlocked stage.
    void ChooseFirstPage();
    // The page that holds a stage, or 0.
    int PageOf(const State::Stage& stage) const;

protected:
    void Start() override;

private:
    // Adds the widgets of a window built by Build under its root.
    static void AddWidgets(Engine::UI::Widget& root, StageListWindow& window,
                           const std::vector<int>& nodesPerPage);
    Engine::Task<> AnimateWorlds(Engine::Ref<Engine::UI::Widget> lastWorld, Engine::Ref<Engine::UI::Widget> nextWorld,
                                 bool goRight);
    Engine::UI::Widget* WorldWidget(int index) const;

    Engine::SubscriptionId subscription = 0;
    bool subscribed = false;
};

} // namespace Presentation::Screens
