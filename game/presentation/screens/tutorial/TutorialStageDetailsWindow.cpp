/*
 * Leads from the stage popup to the loadout editor and later to the fight. HandleTutorial opens
 * the overlay for the current step, and the action it asks for, ActionLoadout or ActionFight,
 * completes that step. Both actions first refuse a press while the window manager is busy, which
 * keeps the script in step with what is really on screen.
 */
#include "game/presentation/screens/tutorial/TutorialStageDetailsWindow.h"

#include "engine/ui/Selectable.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/stages/Stage.h"
#include "game/state/stages/StageManager.h"

namespace Presentation::Tutorial
{

namespace
{
using Phase = State::TutorialPhase;

// A missing window manager counts as busy, so a press is refused when no window could open.
bool Busy()
{
    auto* windows = WindowManager::Existing();
    return windows == nullptr || windows->IsBusy();
}
} // namespace

TutorialStageDetailsWindow& TutorialStageDetailsWindow::Build(Engine::UI::Widget& parent)
{
    auto& window = static_cast<TutorialStageDetailsWindow&>(StageDetailsWindow::Build(
        parent, WindowMaker<StageDetailsWindow>::Of<TutorialStageDetailsWindow>("TutorialStageDetails")));
    // The script points at a weapon of the loadout to lead to the editor, so a weapon is pressed there.
    Engine::Ref<TutorialStageDetailsWindow> self = &window;
    for (const auto& held : window.weaponIcons)
    {
        Engine::UI::Widget* icon = TutorialScript::WidgetOf(held.Get());
        if (icon == nullptr)
        {
            continue;
        }
        // The button is a child stretched over the whole icon, so a press anywhere on the weapon
        // counts.
        auto& press = icon->Add<Engine::UI::Button>("Press");
        press.Stretch();
        auto& area = press.Add<Engine::UI::Image>("Area");
        area.Stretch();
        // Fully transparent: the image is there to give the button an area to press, not to be
        // seen.
        area.color = Engine::Render::Color::White().WithAlpha(0);
        press.onClick.Add(
            [self]
            {
                if (auto* popup = self.Get())
                {
                    popup->ActionLoadout();
                }
            });
    }
    return window;
}

void TutorialStageDetailsWindow::OnOpen()
{
    StageDetailsWindow::OnOpen();
    script.Follow(*this, [this] { HandleTutorial(); });
    HandleTutorial();
}

void TutorialStageDetailsWindow::OnClose()
{
    StageDetailsWindow::OnClose();
    script.Stop();
}

void TutorialStageDetailsWindow::OnInject(Window&)
{
}

void TutorialStageDetailsWindow::ActionLoadout()
{
    // A press the window manager ignores while busy opens nothing and so completes nothing.
    if (Busy())
    {
        return;
    }
    StageDetailsWindow::ActionLoadout();
    // Completed only at the step that asks for the editor; opening it at another time leaves the
    // script alone.
    if (TutorialScript::At(Phase::Battle3, 2))
    {
        TutorialScript::CompleteStep();
    }
}

void TutorialStageDetailsWindow::ActionFight()
{
    // The refusals come before the step is completed, so a press while busy, without a stage or on
    // a locked one leaves the script waiting at the fight button.
    if (Busy() || stage == nullptr || !stage->Unlocked())
    {
        return;
    }
    if (TutorialScript::At(Phase::Battle3, 6) || TutorialScript::At(Phase::Battle4, 1))
    {
        TutorialScript::CompleteStep();
    }
    // The ordinary action would refuse now: the step's completion has queued the overlay's close.
    if (auto* stages = State::StageManager::Instance())
    {
        stages->AttemptStage(*stage);
    }
}

void TutorialStageDetailsWindow::HandleTutorial()
{
    // Steps 3 to 5 of Battle3 have no branch below: they are played in the loadout editor, and
    // here they are marked as handled without opening an overlay.
    if (!script.Enter())
    {
        return;
    }
    using S = TutorialScript;
    if (S::At(Phase::Battle3, 1))
    {
        // Nothing on the popup is to be pressed at this step, so the advisor's continue button
        // completes it.
        S::Dark(S::Say("tutorial_menu_6", 1, 0, true));
    }
    else if (S::At(Phase::Battle3, 2))
    {
        // Index 3 is the fourth icon, so the popup must have at least four. A press there reaches
        // ActionLoadout through the button added in Build.
        S::Point(S::Say("tutorial_menu_7", 1), S::WidgetOf(weaponIcons[3].Get()));
    }
    else if (S::At(Phase::Battle3, 6))
    {
        S::Point(S::Say("tutorial_menu_9", 1, 1), button.Get());
    }
    else if (S::At(Phase::Battle4, 1))
    {
        S::Point(S::Say("tutorial_menu_11", 1), button.Get());
    }
}

} // namespace Presentation::Tutorial
