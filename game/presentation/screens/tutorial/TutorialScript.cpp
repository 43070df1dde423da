/*
 * Carries a step announcement to a screen and the screen's answer back to the overlay. Follow runs
 * the screen's handler, Enter filters out a step already handled, At selects the branch, and
 * Point, Hole or Dark build a record and open TutorialWindow with it. The phase and step are read
 * afresh from TutorialManager at each call; an object keeps only its subscription and the last
 * step it handled.
 */
#include "game/presentation/screens/tutorial/TutorialScript.h"

#include "engine/core/Task.h"
#include "engine/core/Waits.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/tutorial/TutorialManager.h"

namespace Presentation::Tutorial
{

namespace
{

Engine::Task<> CompleteWhenIdleAsync(Engine::CancellationToken token)
{
    // Remembered before the wait, so that the test afterwards can tell whether the tutorial has
    // moved on.
    const State::TutorialPhase phase = TutorialScript::CurrentPhase();
    const int step = TutorialScript::CurrentStep();
    try
    {
        co_await Engine::WaitUntil(
            []
            {
                auto* windows = WindowManager::Existing();
                // No window manager counts as idle, so the wait ends instead of lasting until the
                // owner is destroyed.
                return windows == nullptr || !windows->IsBusy();
            },
            token);
    }
    catch (const Engine::TaskCanceled&)
    {
        // Cancelled along with the owner: the step is left as it is.
        co_return;
    }
    // A step completed by other means while waiting is not completed a second time.
    if (TutorialScript::At(phase, step))
    {
        TutorialScript::CompleteStep();
    }
}

// Gives each record an overlay without a target, which is what Dark opens as it stands. Point and
// Hole rely on the overlay being present when they set its target.
TutorialWindow::Data Record(std::optional<TutorialWindow::Advisor> advisor)
{
    TutorialWindow::Data data;
    data.advisor = std::move(advisor);
    data.overlay = TutorialWindow::Overlay{};
    return data;
}

} // namespace

void TutorialScript::Follow(Engine::Component& owner, std::function<void()> handler)
{
    handled.reset();
    Engine::Ref<Engine::Component> held = &owner;
    subscription = State::TutorialManager::EventTutorialChanged.SubscribeScoped(
        [held, handler = std::move(handler)]
        {
            // The handlers passed in capture their screen as a plain pointer, so this test is what
            // keeps them from running on a destroyed one.
            if (held.Get() != nullptr)
            {
                handler();
            }
        });
}

void TutorialScript::Stop()
{
    subscription.Reset();
    handled.reset();
}

bool TutorialScript::Enter()
{
    const std::pair<Phase, int> now{CurrentPhase(), CurrentStep()};
    // An empty record equals no pair, so the first call after Follow or Stop returns true. After
    // that, (Shop, 1) twice in a row gives true, then false.
    if (handled == now)
    {
        return false;
    }
    // Recorded before the caller acts, so the same step announced again from inside its handling
    // is refused.
    handled = now;
    return true;
}

TutorialScript::Phase TutorialScript::CurrentPhase()
{
    auto* tutorial = State::TutorialManager::Instance();
    // Without a manager the tutorial reads as End at step 0, so tests for any other phase fail and
    // screens give no guidance.
    return tutorial != nullptr ? tutorial->Phase() : Phase::End;
}

int TutorialScript::CurrentStep()
{
    auto* tutorial = State::TutorialManager::Instance();
    return tutorial != nullptr ? tutorial->Step() : 0;
}

bool TutorialScript::At(Phase phase, int step)
{
    return CurrentPhase() == phase && CurrentStep() == step;
}

void TutorialScript::CompleteStep()
{
    if (auto* tutorial = State::TutorialManager::Instance())
    {
        tutorial->CompleteStep();
    }
}

TutorialWindow::Advisor TutorialScript::Say(std::string textId, float align, int icon, bool continues)
{
    TutorialWindow::Advisor advisor;
    advisor.textId = std::move(textId);
    advisor.align = align;
    advisor.icon = icon;
    // Without a continue action the step has to be completed elsewhere, for example by the press
    // the overlay points at.
    if (continues)
    {
        advisor.action = [] { CompleteStep(); };
    }
    return advisor;
}

void TutorialScript::Point(std::optional<TutorialWindow::Advisor> advisor, Engine::UI::Widget* target)
{
    TutorialWindow::Data data = Record(std::move(advisor));
    data.overlay->target = target;
    data.arrow = TutorialWindow::Arrow{target};
    TutorialWindow::Open(std::move(data));
}

void TutorialScript::Hole(std::optional<TutorialWindow::Advisor> advisor, Engine::UI::Widget* target)
{
    TutorialWindow::Data data = Record(std::move(advisor));
    data.overlay->target = target;
    TutorialWindow::Open(std::move(data));
}

void TutorialScript::Dark(std::optional<TutorialWindow::Advisor> advisor)
{
    TutorialWindow::Open(Record(std::move(advisor)));
}

Engine::UI::Widget* TutorialScript::WidgetOf(const Engine::Component* component)
{
    return component != nullptr ? component->GetNode().GetComponent<Engine::UI::Widget>() : nullptr;
}

void TutorialScript::CompleteWhenIdle(Engine::Component& owner)
{
    // The owner's destroy token ends the wait; nobody holds the task, so there is no other way to
    // stop it.
    CompleteWhenIdleAsync(owner.DestroyToken()).Forget();
}

} // namespace Presentation::Tutorial
