/*
 * Guides the player through one weapon swap in the loadout editor. Opening the window follows both
 * the tutorial's step announcements and the arena's loadout event; HandleTutorial then turns the
 * current step into overlay guidance, while ApplyStepRestrictions turns it into which cards and
 * slots respond. Steps 3, 4 and 5 of Battle3 are played here: a tab press, a change of the loadout
 * and the close button, each completing its own step. The restrictions are applied on a new step
 * and again after a redraw, so both paths must keep calling them.
 */
#include "game/presentation/screens/tutorial/TutorialLoadoutWindow.h"

#include "engine/ui/Selectable.h"
#include "game/battle/ArenaManager.h"
#include "game/presentation/core/DragElements.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/loadout/LoadoutHeroSlot.h"
#include "game/presentation/screens/loadout/LoadoutScreens.h"
#include "game/presentation/screens/loadout/LoadoutWeapon.h"
#include "game/presentation/screens/loadout/LoadoutWeaponSlot.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/weapons/WeaponManager.h"

namespace Presentation::Tutorial
{

namespace
{
using Phase = State::TutorialPhase;
namespace Kit = Screens::Kit;

// Lets a card's or slot's press, drag or drop act, or not.
template <class Element> void SetElement(const Engine::Ref<Element>& element, bool state)
{
    if (auto* live = element.Get())
    {
        live->interactable = state;
    }
}
} // namespace

TutorialLoadoutWindow& TutorialLoadoutWindow::Build(Engine::UI::Widget& parent)
{
    // The downcast holds because the maker handed to the base builder is the one for
    // TutorialLoadoutWindow; the two types must be changed together.
    auto& window = static_cast<TutorialLoadoutWindow&>(Screens::LoadoutWindow::Build(
        parent, Screens::LoadoutTabs(),
        WindowMaker<LoadoutWindow>::Of<TutorialLoadoutWindow>("TutorialLoadout")));
    // The handler captures a Ref and not a plain pointer, so a press after the window is destroyed
    // finds null and does nothing.
    Engine::Ref<TutorialLoadoutWindow> self = &window;
    auto* root = TutorialScript::WidgetOf(&window);
    auto* frame = root != nullptr ? root->Find("Frame") : nullptr;
    // Without a frame the editor is still returned; buttonClose and swipeFocus then stay empty,
    // and later code gets null from them.
    if (frame == nullptr)
    {
        return window;
    }
    // The close button closes through the script.
    if (auto* close = dynamic_cast<Engine::UI::Button*>(frame->Find("Close")))
    {
        // Handlers already on the button go first. If one stayed, a press would run it beside
        // ActionCloseTutorial.
        close->onClick.Clear();
        close->onClick.Add(
            [self]
            {
                if (auto* popup = self.Get())
                {
                    popup->ActionCloseTutorial();
                }
            });
        window.buttonClose = close;
    }
    // From the slots down to the cards; drawn under them.
    auto& focus =
        Kit::AddImage(*frame, "SwipeFocus", "ui_frame_current", {0.5f, 1}, {0, -112}, {808, 1572}, true);
    // The image lies over the area where the card is dragged, so it must not take the presses and
    // drags meant for cards and slots.
    focus.raycastTarget = false;
    focus.color = Engine::Render::Color::White().WithAlpha(0.55f);
    focus.SetSiblingIndex(0);
    // Hidden from the start; HandleTutorial shows it at the drag step alone.
    focus.SetActive(false);
    window.swipeFocus = &focus;
    return window;
}

// Searches the roster by id, so the tab pointed at follows the weapon's own colour and no colour
// is fixed in the script.
Content::BlockColor TutorialLoadoutWindow::GuidedColor()
{
    if (auto* roster = State::WeaponManager::Instance())
    {
        for (const auto& weapon : roster->weapons)
        {
            if (weapon.Id() == guidedWeaponId)
            {
                return weapon.Color();
            }
        }
    }
    return Content::BlockColor::Colorless;
}

void TutorialLoadoutWindow::OnOpen()
{
    LoadoutWindow::OnOpen();
    // Follow also forgets the step handled last, so reopening the editor at an unchanged step
    // shows its guidance again.
    script.Follow(*this, [this] { HandleTutorial(); });
    // The flag keeps a second OnOpen without an OnClose between from subscribing twice, which
    // would complete two steps for one change.
    if (auto* arena = State::ArenaManager::Instance(); arena != nullptr && !loadoutFollowed)
    {
        Engine::Ref<TutorialLoadoutWindow> self = this;
        loadoutChangedSubscription = arena->EventLoadoutChanged.Subscribe(
            [self]
            {
                // The flag is tested as well as the reference, so a notification that arrives
                // after closing is ignored even though the window still exists.
                if (auto* window = self.Get(); window != nullptr && window->loadoutFollowed)
                {
                    window->LoadoutChanged();
                }
            });
        loadoutFollowed = true;
    }
    // Follow reports later announcements only, so the step that is already current has to be
    // handled by a direct call.
    HandleTutorial();
}

void TutorialLoadoutWindow::OnClose()
{
    LoadoutWindow::OnClose();
    script.Stop();
    if (loadoutFollowed)
    {
        if (auto* arena = State::ArenaManager::Instance())
        {
            arena->EventLoadoutChanged.Unsubscribe(loadoutChangedSubscription);
        }
        // Cleared even when the arena is gone: there is then nothing to unsubscribe from, and the
        // next opening must be able to subscribe again.
        loadoutFollowed = false;
    }
    if (auto* focus = swipeFocus.Get())
    {
        focus->SetActive(false);
    }
}

void TutorialLoadoutWindow::OnInject(Window&)
{
}

void TutorialLoadoutWindow::Refresh()
{
    // The base redraw comes first so that the restrictions have the last word on what is
    // interactable.
    LoadoutWindow::Refresh();
    ApplyStepRestrictions();
}

void TutorialLoadoutWindow::ApplyStepRestrictions()
{
    // Only the drop of the guided card onto the red weapon's slot is taken at the drag step.
    const bool guided = TutorialScript::At(Phase::Battle3, 4);
    for (const auto& held : weapons.Instances())
    {
        if (auto* card = held.Get())
        {
            // Away from the drag step the condition is true for each card, so the same loops that
            // restrict the editor also release it.
            card->SetInteractable(!guided ||
                                  (card->weapon != nullptr && card->weapon->Id() == guidedWeaponId));
        }
    }
    for (const auto& held : heroes.Instances())
    {
        if (auto* card = held.Get())
        {
            SetElement(card->clickable, !guided);
            SetElement(card->draggable, !guided);
        }
    }
    auto* arena = State::ArenaManager::Instance();
    for (const auto& held : weaponSlots)
    {
        auto* slot = held.Get();
        if (slot == nullptr)
        {
            continue;
        }
        // The index is checked before it is used on the arena's four weapons. An index of -1 or 4,
        // or no arena, gives null, and such a slot refuses drops during the drag step.
        const State::Weapon* inSlot = arena != nullptr && slot->index >= 0 && slot->index < 4
                                          ? arena->weapons[static_cast<size_t>(slot->index)]
                                          : nullptr;
        SetElement(slot->clickable, !guided);
        SetElement(slot->draggable, !guided);
        // Judged by the weapon the slot holds now, not by its position: if slot 2 holds the red
        // weapon, slot 2 takes the drop, and an empty slot does not.
        SetElement(slot->droppable,
                   !guided || (inSlot != nullptr && inSlot->Color() == Content::BlockColor::Red));
    }
    if (auto* slot = heroSlot.Get())
    {
        SetElement(slot->clickable, !guided);
        SetElement(slot->droppable, !guided);
    }
}

void TutorialLoadoutWindow::ActionCategorySelected(Content::BlockColor category)
{
    if (!TutorialScript::At(Phase::Battle3, 3))
    {
        return;
    }
    // The tab is changed before the step completes, so the cards are already switched when the
    // drag step's guidance is set up.
    ChangeCategory(category);
    TutorialScript::CompleteStep();
}

void TutorialLoadoutWindow::LoadoutChanged()
{
    TutorialScript::CompleteStep();
}

void TutorialLoadoutWindow::ActionCloseTutorial()
{
    auto* windows = WindowManager::Existing();
    // A press while the window manager is busy is dropped whole, so the step cannot complete with
    // the editor still open.
    if (windows == nullptr || windows->IsBusy())
    {
        return;
    }
    ActionClose();
    // Closing at an earlier step closes the editor but leaves the script where it is.
    if (TutorialScript::At(Phase::Battle3, 5))
    {
        TutorialScript::CompleteStep();
    }
}

void TutorialLoadoutWindow::HandleTutorial()
{
    if (!script.Enter())
    {
        return;
    }
    // A new step need not come with a redraw, so the restrictions are renewed here too.
    ApplyStepRestrictions();
    auto* focus = swipeFocus.Get();
    // Set for each new step, which also hides the image once the drag step is over; it is active
    // before Hole takes it as the target below.
    if (focus != nullptr)
    {
        focus->SetActive(TutorialScript::At(Phase::Battle3, 4));
    }
    using S = TutorialScript;
    if (S::At(Phase::Battle3, 3))
    {
        const Content::BlockColor color = GuidedColor();
        for (const auto& held : categories)
        {
            // Only the first tab of the weapon's colour is pointed at. If none matches, no overlay
            // is opened for this step.
            if (auto* tab = held.Get(); tab != nullptr && tab->category == color)
            {
                S::Point(std::nullopt, S::WidgetOf(tab));
                break;
            }
        }
    }
    else if (S::At(Phase::Battle3, 4))
    {
        S::Hole(S::Say("tutorial_menu_8", -1), focus);
    }
    else if (S::At(Phase::Battle3, 5))
    {
        S::Point(std::nullopt, buttonClose.Get());
    }
}

} // namespace Presentation::Tutorial
