#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widget.h"

namespace Presentation
{

// The one shared dim behind the top-most blended window: a full-screen UI object with its own canvas
// and group (the widget on its node) that the window manager places just below that window. It fades
// to a lower level while it moves or while operations are queued, and passes taps through once it has
// faded out. A tap on it (a button on its node) is handed to the window manager.
class WindowBackground : public Engine::Component
{
public:
    // Differences below this count as reached.
    static constexpr float Tolerance = 0.001f;

    // Raised by a tap on the dim.
    Engine::Event<> PressedEvent;
    // The level behind an idle top window.
    float shownTarget = 0.7f;
    // The level while moving or while operations are queued.
    float fadedTarget = 0.4f;
    // Level units per second, times the manager's LastSpeed.
    float animationSpeed = 1.0f;

    // Tap handler of the dim's own button.
    void ActionPressed();
    // Places the dim at `order` and raises it to the shown level (fading first when it moves).
    void Show(int order);
    // Moves the dim to `order` at the faded level.
    void Fade(int order);
    // Fades the dim out where it is.
    void Hide();

    // The current level (0..1).
    float CurrentAlpha() const { return currentAlpha; }
    // The sorting order the canvas has now.
    int CurrentOrder() const { return currentOrder; }
    // The level being approached.
    float TargetAlpha() const { return targetAlpha; }
    // The sorting order to move to.
    int TargetOrder() const { return targetOrder; }
    // Whether the dim catches taps now.
    bool CatchesTaps() const;
    // Whether the dim is still fading or moving towards where it was sent.
    bool IsMoving() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::UI::Widget* Rect() const;
    void Apply();

    float currentAlpha = 0;
    int currentOrder = 0;
    float targetAlpha = 0;
    int targetOrder = 0;
    float finalAlpha = 0;
};

} // namespace Presentation
