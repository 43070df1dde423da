/*
 * Connects the pointer events of a widget to the drag controller. On Awake an element chains its
 * handlers onto the hooks of the widget on its own node; without a widget nothing is hooked. The
 * handlers do nothing without a controller, and those that start or report a gesture also need the
 * element to be interactable. The elements hold no gesture state: the controller's record of the
 * dragged element decides whether a drag or end event counts.
 */
#include "game/presentation/core/DragElements.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace Presentation::Generic::DragDrop
{

namespace
{
using Handler = std::function<void(Engine::UI::PointerEvent&)>;

// Chains a handler after the one already hooked for an event kind.
template <typename T> void Chain(Handler& slot, T& element, void (T::*method)(Engine::UI::PointerEvent&))
{
    // The old handler is copied into the new one, so several elements on one widget all run, in
    // the order they were hooked; Clickable and Droppable both use onExit, for instance. The
    // element is held through a Ref and looked up on each event, because the hook can outlive it.
    Handler previous = slot;
    slot = [previous, handle = Engine::Ref<T>(&element), method](Engine::UI::PointerEvent& e) {
        if (previous)
        {
            previous(e);
        }
        if (T* self = handle.Get())
        {
            (self->*method)(e);
        }
    };
}
} // namespace

void DragElement::Awake()
{
    Hook();
}

void Clickable::Hook()
{
    if (auto* widget = GetNode().GetComponent<Engine::UI::Widget>())
    {
        Chain(widget->Hooks().onDown, *this, &Clickable::OnPointerDown);
        Chain(widget->Hooks().onExit, *this, &Clickable::OnPointerExit);
        Chain(widget->Hooks().onUp, *this, &Clickable::OnPointerUp);
    }
}

void Clickable::OnPointerDown(Engine::UI::PointerEvent&)
{
    if (interactable && parent.Get() != nullptr)
    {
        parent->HandleClickDown(*this);
    }
}

// Forgets the press, so leaving the element and coming back before the release gives no click.
void Clickable::OnPointerExit(Engine::UI::PointerEvent&)
{
    if (interactable && parent.Get() != nullptr)
    {
        parent->HandleClickExit(*this);
    }
}

void Clickable::OnPointerUp(Engine::UI::PointerEvent&)
{
    if (interactable && parent.Get() != nullptr)
    {
        parent->HandleClickUp(*this);
    }
}

void Draggable::Hook()
{
    if (auto* widget = GetNode().GetComponent<Engine::UI::Widget>())
    {
        Chain(widget->Hooks().onBeginDrag, *this, &Draggable::OnBeginDrag);
        Chain(widget->Hooks().onDrag, *this, &Draggable::OnDrag);
        Chain(widget->Hooks().onEndDrag, *this, &Draggable::OnEndDrag);
    }
}

void Draggable::OnBeginDrag(Engine::UI::PointerEvent& e)
{
    // A begin refused here is not recorded as a drag, so the later drag and end events of the
    // gesture fail their own test.
    if (interactable && parent.Get() != nullptr)
    {
        parent->HandleDragBegin(*this, e.position);
    }
}

void Draggable::OnDrag(Engine::UI::PointerEvent& e)
{
    // A drag that has begun is followed to its end, also when the element stops being interactable.
    if (parent.Get() != nullptr && parent->Dragged() == this)
    {
        parent->HandleDrag(e.position);
    }
}

void Draggable::OnEndDrag(Engine::UI::PointerEvent&)
{
    // The interactable switch is not tested: otherwise an element switched off in mid-drag would
    // leave the controller holding it as dragged.
    if (parent.Get() != nullptr && parent->Dragged() == this)
    {
        parent->HandleDragEnd(*this);
    }
}

void Droppable::Hook()
{
    if (auto* widget = GetNode().GetComponent<Engine::UI::Widget>())
    {
        Chain(widget->Hooks().onEnter, *this, &Droppable::OnPointerEnter);
        Chain(widget->Hooks().onExit, *this, &Droppable::OnPointerExit);
        Chain(widget->Hooks().onDrop, *this, &Droppable::OnDrop);
    }
}

void Droppable::OnPointerEnter(Engine::UI::PointerEvent&)
{
    if (interactable && parent.Get() != nullptr)
    {
        parent->HandleDropEnter(*this);
    }
}

void Droppable::OnPointerExit(Engine::UI::PointerEvent&)
{
    if (interactable && parent.Get() != nullptr)
    {
        parent->HandleDropExit(*this);
    }
}

// Only records the target; EventDrop is raised from HandleDragEnd, so this must arrive before the
// end of the drag.
void Droppable::OnDrop(Engine::UI::PointerEvent&)
{
    if (interactable && parent.Get() != nullptr)
    {
        parent->HandleDrop(*this);
    }
}

} // namespace Presentation::Generic::DragDrop
