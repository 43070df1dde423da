#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <map>
#include <vector>

namespace Engine::UI
{

// Turns raw pointer input into widget events. Each frame every pointer is hit-tested once; then
// presses and releases, enter and exit (also while pressed: the hovered widgets follow the
// pointer), and drags (begin after the pointer has moved `dragThreshold` pixels, drag, drop on
// the widget under the pointer before the end of the drag) are sent to the first widget up the
// tree from the hit that handles each kind. A release sends no exit, as a mouse does.
class EventSystem
{
public:
    // One pointer's raw state for this frame: position in screen pixels (y down) and whether it
    // is held. A pointer that has gone (a finger lifted) is reported once with `present` false.
    struct Input
    {
        int id = 0;
        Vec2 screenPosition;
        bool down = false;
        bool present = true;
        Vec2 scroll;
    };

    // Runs one frame of input; `hitTest` answers the widget under a world point.
    void Process(const std::vector<Input>& inputs, float screenHeight, const std::function<Widget*(Vec2)>& hitTest);
    // Forgets every pointer (their widgets get exit and end-drag events first).
    void Reset();
    // The widget a pointer is over, if any.
    Widget* Hovered(int pointerId) const;
    // Whether any pointer is dragging.
    bool AnyDragging() const;
    // Whether the press of this frame began on nothing (for press detectors).
    bool PressedThisFrame() const { return pressedThisFrame; }

    // Pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    // The first widget from `from` up the tree that handles an event kind.
    static Widget* HandlerOf(Widget* from, PointerEventType type);

private:
    struct PointerState
    {
        bool down = false;
        Vec2 position;
        Vec2 pressPosition;
        bool dragging = false;
        bool eligibleForClick = false;
        WidgetRef pressed;
        WidgetRef clickTarget;
        WidgetRef dragTarget;
        std::vector<WidgetRef> hovered; // the hit and its ancestors, hit first
        float pressScreenY = 0;
        Vec2 pressScreen;
    };
    void UpdateHover(PointerState& p, PointerEvent& e, Widget* hit);
    std::map<int, PointerState> pointers;
    bool pressedThisFrame = false;
};

} // namespace Engine::UI
