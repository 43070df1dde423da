#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "game/presentation/core/DragController.h"

namespace Presentation::Generic::DragDrop
{

// The shared part of the drag-and-drop elements: the interactable switch, the controller, and the
// hooking of the pointer events of the widget on the element's node.
class DragElement : public Engine::Component
{
public:
    // An element that is not interactable ignores its pointer events.
    bool interactable = true;

    // Sets the controller (for elements made at run time).
    void Init(DragController& controller) { parent = &controller; }
    // The controller, or null.
    DragController* Parent() const { return parent.Get(); }

protected:
    void Awake() override;
    // Adds this element's handlers to the widget's pointer hooks (after any already there).
    virtual void Hook() = 0;

    Engine::Ref<DragController> parent;
};

// Reports clean taps: a press and a release on it without leaving it or dragging.
class Clickable : public DragElement
{
public:
    void OnPointerDown(Engine::UI::PointerEvent& e);
    void OnPointerExit(Engine::UI::PointerEvent& e);
    void OnPointerUp(Engine::UI::PointerEvent& e);

protected:
    void Hook() override;
};

// Can be picked up and dragged.
class Draggable : public DragElement
{
public:
    void OnBeginDrag(Engine::UI::PointerEvent& e);
    void OnDrag(Engine::UI::PointerEvent& e);
    void OnEndDrag(Engine::UI::PointerEvent& e);

protected:
    void Hook() override;
};

// Receives dragged elements.
class Droppable : public DragElement
{
public:
    void OnPointerEnter(Engine::UI::PointerEvent& e);
    void OnPointerExit(Engine::UI::PointerEvent& e);
    void OnDrop(Engine::UI::PointerEvent& e);

protected:
    void Hook() override;
};

} // namespace Presentation::Generic::DragDrop
