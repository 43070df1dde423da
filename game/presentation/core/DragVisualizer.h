#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/DragController.h"

namespace Presentation::Generic::DragDrop
{

// Draws a copy of the dragged element under the pointer, inside `rect`, for the length of a drag.
// The copy takes no pointer hits, so the droppables beneath it still receive the pointer.
class DragVisualizer : public Engine::Component
{
public:
    // The rectangle the copy moves in.
    Engine::Ref<Engine::UI::Widget> rect;
    // The controller whose drags are drawn.
    Engine::Ref<DragController> dragController;

    // The copy of the dragged element, or null.
    Engine::UI::Widget* Copy() const { return dragged.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Begin(Draggable& element, Engine::Render::Vec2 position);
    void Shift(Engine::Render::Vec2 position);
    void Cease();

    Engine::Ref<Engine::UI::Widget> dragged;
    Engine::SubscriptionId beginId = 0;
    Engine::SubscriptionId shiftId = 0;
    Engine::SubscriptionId ceaseId = 0;
};

} // namespace Presentation::Generic::DragDrop
