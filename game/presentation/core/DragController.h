#pragma once

#include "engine/core/Event.h"
#include "engine/render/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Presentation::Generic::DragDrop
{

class Clickable;
class Draggable;
class Droppable;

// Coordinates the clickable, draggable and droppable elements of a screen and turns their pointer
// events into clicks, drags, hovers and drops. At most one press and one drag are tracked.
class DragController : public Engine::Component
{
public:
    using Vec2 = Engine::Render::Vec2;

    Engine::Event<Clickable&> EventClick;
    Engine::Event<Draggable&, Vec2> EventDragBegin;
    Engine::Event<Vec2> EventDragShift;
    Engine::Event<Draggable&> EventDragCease;
    Engine::Event<Draggable&, Droppable&> EventDrop;
    Engine::Event<Droppable&> EventHoverBegin;
    Engine::Event<Droppable&> EventHoverCease;

    // The authored elements; each gets this controller as its parent before the first frame.
    std::vector<Engine::Ref<Engine::Component>> clickables;
    std::vector<Engine::Ref<Engine::Component>> draggables;
    std::vector<Engine::Ref<Engine::Component>> droppables;

    // The pressed clickable, or null.
    Clickable* Clicked() const;
    // The dragged element, or null.
    Draggable* Dragged() const;
    // The droppable dropped on during this drag, or null.
    Droppable* Dropped() const;
    // The hovered droppable, or null.
    Droppable* Hovered() const;

    // Element reports (the elements call these).
    void HandleClickDown(Clickable& element);
    void HandleClickExit(Clickable& element);
    void HandleClickUp(Clickable& element);
    void HandleDragBegin(Draggable& element, Vec2 position);
    void HandleDrag(Vec2 position);
    void HandleDragEnd(Draggable& element);
    void HandleDropEnter(Droppable& element);
    void HandleDropExit(Droppable& element);
    void HandleDrop(Droppable& element);

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Component> clicked;
    Engine::Ref<Engine::Component> dragged;
    Engine::Ref<Engine::Component> dropped;
    Engine::Ref<Engine::Component> hovered;
};

} // namespace Presentation::Generic::DragDrop
