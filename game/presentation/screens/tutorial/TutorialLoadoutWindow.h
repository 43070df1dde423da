#pragma once

#include "engine/core/Event.h"
#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/loadout/LoadoutWindow.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"

namespace Presentation::Tutorial
{

// The loadout editor during the tutorial: it leads to the tab of the weapon "eq_1", lets only that
// card be dragged and only onto the red weapon's slot, and then points at the close button. While
// it waits for that drop, nothing else changes the loadout: taps that would empty a slot and drags
// of one slot onto another are refused.
class TutorialLoadoutWindow : public Screens::LoadoutWindow, public ITutorialWindow
{
public:
    // The weapon the script equips.
    static constexpr const char* guidedWeaponId = "eq_1";

    // Builds the variant (the whole editor) under the windows' root.
    static TutorialLoadoutWindow& Build(Engine::UI::Widget& parent);

    // The close button the script points at.
    Engine::Ref<Engine::UI::Widget> buttonClose;
    // The part of the editor left uncovered while the card is dragged: the slots and the cards.
    Engine::Ref<Engine::UI::Widget> swipeFocus;

    void OnOpen() override;
    void OnClose() override;
    // Redraws, then applies what the current step lets be dragged and dropped.
    void Refresh() override;
    // Only at the tab step: shows the tab, then completes the step; elsewhere the tabs do nothing.
    void ActionCategorySelected(Content::BlockColor category) override;
    // Every change of the loadout while open completes the step.
    void LoadoutChanged();
    // The close button: closes the editor, then completes the step.
    void ActionCloseTutorial();
    // Takes nothing of the ordinary editor.
    void OnInject(Window& baseWindow) override;
    // The editor's part of the script.
    void HandleTutorial();
    // The colour of the roster weapon the script equips (Colorless when there is none).
    static Content::BlockColor GuidedColor();

private:
    void ApplyStepRestrictions();

    TutorialScript script;
    Engine::SubscriptionId loadoutChangedSubscription = 0;
    bool loadoutFollowed = false;
};

} // namespace Presentation::Tutorial
