#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/tutorial/TutorialWindow.h"
#include "game/state/tutorial/TutorialPhase.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Presentation::Tutorial
{

// What the tutorial variants of the screens share: following the tutorial's step announcements
// while the screen is open, the guidance records they open the overlay with, and the steps that
// wait for the window manager to be idle.
class TutorialScript
{
public:
    using Phase = State::TutorialPhase;

    // Runs `handler` on every step announcement from now until Stop; forgets the last step handled.
    void Follow(Engine::Component& owner, std::function<void()> handler);
    // Ends the following.
    void Stop();
    // Whether the current phase and step are new to this opening of the screen; marks them handled.
    // A step is announced once but may reach a screen twice (an announcement raised inside another).
    bool Enter();

    // The current phase and step.
    static Phase CurrentPhase();
    static int CurrentStep();
    // Whether the tutorial is at this phase and step.
    static bool At(Phase phase, int step);
    // Completes the current step.
    static void CompleteStep();

    // An advisor with a speech text; `continues` gives it a continue button that completes the step.
    static TutorialWindow::Advisor Say(std::string textId, float align, int icon = 0, bool continues = false);
    // Opens the overlay: a hole around `target` and an arrow at it.
    static void Point(std::optional<TutorialWindow::Advisor> advisor, Engine::UI::Widget* target);
    // Opens the overlay: a hole around `target`, no arrow.
    static void Hole(std::optional<TutorialWindow::Advisor> advisor, Engine::UI::Widget* target);
    // Opens the overlay: the whole screen dark.
    static void Dark(std::optional<TutorialWindow::Advisor> advisor);
    // The widget on a component's node, or null.
    static Engine::UI::Widget* WidgetOf(const Engine::Component* component);
    // The hub tab of the screen registered for a type, or null.
    template <class Screen> static Engine::UI::Widget* HubTabOf(WindowType type)
    {
        auto* windows = WindowManager::Existing();
        auto* screen = windows != nullptr ? dynamic_cast<Screen*>(windows->FindWindow(type)) : nullptr;
        return screen != nullptr ? WidgetOf(screen->hubButton.Get()) : nullptr;
    }

    // Completes the step once the window manager is idle (tested each frame), unless the tutorial
    // has moved on meanwhile; ends with the owner.
    static void CompleteWhenIdle(Engine::Component& owner);

private:
    Engine::ScopedSubscription subscription;
    std::optional<std::pair<Phase, int>> handled;
};

} // namespace Presentation::Tutorial
