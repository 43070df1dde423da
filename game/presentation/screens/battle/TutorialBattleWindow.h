#pragma once

#include "game/battle/Cell.h"
#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/battle/BattleWindow.h"

#include <array>
#include <functional>
#include <vector>

namespace Presentation::Battle
{

class TutorialCellGrid;

// The battle screen of the tutorial's four battles: an ordinary battle screen whose grid also tells
// when the finger is lifted, with the battle part of the tutorial's script. Over the tutorial
// overlay it shows the advisor's texts, a hand that traces a chain along one of three fixed paths
// while only that path's cells take touches, and the colour chart; it completes a step when the
// drawn chain follows the path, and at the scripted fights and weapon ability.
class TutorialBattleWindow : public BattleWindow, public ITutorialWindow
{
public:
    // The template id of the screen.
    static constexpr const char* templateId = "tutorial_window_battle";

    TutorialBattleWindow();
    // Builds the ordinary screen, then the chart, the traces and the hand.
    void Build();

    // The colour chart: which colour beats which.
    Engine::UI::Widget* weaknessGraph = nullptr;
    // One drawn trace per path, index for index.
    std::vector<Engine::UI::Widget*> swipeGhosts;
    // The hand that moves along the current path.
    Engine::UI::Widget* swipeHand = nullptr;
    // Path segments per second of the hand.
    float swipeSpeed = 1.25f;
    // The three paths, each a list of (row, column) cells from the grid's top left.
    std::array<std::vector<State::CellPos>, 3> swipes;
    // The path shown, -1 for none.
    int currentSwipe = -1;
    // Run once after the next action-log replay has ended.
    std::function<void()> postAnimationAction;
    // The path segment the hand is on and its progress within it (0 to 1).
    int swipeIndex = 0;
    float swipeLerp = 0;

    void SetData(std::shared_ptr<IData> data) override;
    void OnOpen() override;
    void OnClose() override;
    // The base ability; at the script's weapon step it completes the step.
    void UseWeaponAbility(int index) override;
    // The base fight; at the script's fight steps it completes the step.
    void ActionPerformTurn() override;
    // The base end of a replay, then the post-animation action, once.
    void ReplayFinished() override;
    // Takes over the ordinary screen's arena.
    void OnInject(Window& baseWindow) override;

    // Shows path `index` (-1: none): its trace, the hand from its start, and only its cells take touches.
    void ShowSwipe(int index);
    // Lets only the shown path's cells take touches (every cell without a path).
    void RefreshSwipe();
    // Compares the drawn chain with the shown path: the same cells in order complete the step,
    // anything else is dropped.
    void ConfirmSwipe();
    // The battle part of the tutorial's script for the current phase and step.
    void HandleTutorial();

protected:
    void Update() override;
    void OnDestroy() override;
    CellGrid& AddGrid(Engine::UI::Widget& area) override;

private:
    // Ends the subscriptions to the class-wide events, which outlive the screen.
    void Unsubscribe();
    void BuildChart();
    void BuildTraces();
    void LayoutTraces();
    void UpdateHand(float dt);
    void SetFightInteractable(bool state);
    std::optional<Engine::Render::Vec2> CellWorld(State::CellPos pos) const;
    // The weapon slot of the loadout's first Yellow weapon, or null.
    Engine::UI::Widget* YellowWeaponSlot() const;

    TutorialCellGrid* tutorialGrid = nullptr;
    Engine::SubscriptionId tutorialSub = 0, gridSub = 0, chainSub = 0;
};

} // namespace Presentation::Battle
