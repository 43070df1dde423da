/*
 * Element reports drive a small state machine of four references: pressed, dragged, dropped on and
 * hovered. A press becomes a click only if it is still recorded at the release, and a drag that
 * begins clears it. Hovers count only during a drag, and a drop is merely recorded until the drag
 * ends, when the closing events are raised. Their handlers receive the elements as arguments,
 * since the references are already cleared by then.
 */
#include "game/presentation/core/DragController.h"

#include "game/presentation/core/DragElements.h"

namespace Presentation::Generic::DragDrop
{

namespace
{
// An empty reference or a component of another type gives null, so callers need only one test.
template <typename T> T* As(const Engine::Ref<Engine::Component>& held)
{
    return dynamic_cast<T*>(held.Get());
}

template <typename T> void Adopt(const std::vector<Engine::Ref<Engine::Component>>& elements, DragController& controller)
{
    for (const auto& held : elements)
    {
        if (T* element = As<T>(held))
        {
            element->Init(controller);
        }
    }
}
} // namespace

// Until this runs, a listed element has no controller unless Init was called on it, and its
// pointer handlers do nothing.
void DragController::Start()
{
    Adopt<Clickable>(clickables, *this);
    Adopt<Draggable>(draggables, *this);
    Adopt<Droppable>(droppables, *this);
}

Clickable* DragController::Clicked() const
{
    return As<Clickable>(clicked);
}
Draggable* DragController::Dragged() const
{
    return As<Draggable>(dragged);
}
Droppable* DragController::Dropped() const
{
    return As<Droppable>(dropped);
}
Droppable* DragController::Hovered() const
{
    return As<Droppable>(hovered);
}

void DragController::HandleClickDown(Clickable& element)
{
    clicked = &element;
}

void DragController::HandleClickExit(Clickable&)
{
    clicked = nullptr;
}

void DragController::HandleClickUp(Clickable& element)
{
    // A release counts only on the element that took the press; the press is cleared after the
    // event, so handlers can still read Clicked().
    if (Clicked() == &element)
    {
        EventClick.Raise(element);
    }
    clicked = nullptr;
}

void DragController::HandleDragBegin(Draggable& element, Vec2 position)
{
    dragged = &element;
    // A drop left from an earlier drag must not be credited to this one.
    dropped = nullptr;
    EventDragBegin.Raise(element, position);
    clicked = nullptr;
}

void DragController::HandleDrag(Vec2 position)
{
    EventDragShift.Raise(position);
}

void DragController::HandleDropEnter(Droppable& element)
{
    if (Dragged() == nullptr)
    {
        return;
    }
    hovered = &element;
    EventHoverBegin.Raise(element);
}

void DragController::HandleDropExit(Droppable&)
{
    if (Dragged() == nullptr)
    {
        return;
    }
    if (Droppable* current = Hovered())
    {
        EventHoverCease.Raise(*current);
    }
    hovered = nullptr;
    clicked = nullptr;
}

void DragController::HandleDrop(Droppable& element)
{
    dropped = &element;
}

void DragController::HandleDragEnd(Draggable& element)
{
    // Read before the clearing below, because the events still need these elements.
    Draggable* current = Dragged();
    Draggable& ended = current != nullptr ? *current : element;
    Droppable* target = Dropped();
    Droppable* over = Hovered();
    // Cleared first, so that a handler that starts another drag begins from a clean state.
    dragged = nullptr;
    dropped = nullptr;
    hovered = nullptr;
    EventDragCease.Raise(ended);
    if (target != nullptr)
    {
        EventDrop.Raise(ended, *target);
    }
    if (over != nullptr)
    {
        EventHoverCease.Raise(*over);
    }
}

} // namespace Presentation::Generic::DragDrop
