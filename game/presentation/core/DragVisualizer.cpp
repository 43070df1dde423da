/*
 * Follows a controller's drag events with one image: the begin event builds it inside the area,
 * each shift moves it, and the cease event destroys it. The subscriptions made in Start last until
 * OnDestroy. At most one copy is tracked, because a new drag first removes the old one.
 */
#include "game/presentation/core/DragVisualizer.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/presentation/core/DragElements.h"

namespace Presentation::Generic::DragDrop
{

namespace
{
// Puts the copy's centre on a world point of the area (the copy is anchored at the area's centre).
void Place(Engine::UI::Widget& copy, const Engine::UI::Widget& area, Engine::Render::Vec2 world)
{
    // The world point is turned into area coordinates and then made relative to the centre: a
    // local point (30, 40) with the centre at (10, 0) gives (20, 40).
    const Engine::Render::Vec2 local = area.WorldToLocal(world);
    const Engine::Render::Vec2 centre = area.LocalRect().Center();
    copy.anchoredPosition = {local.x - centre.x, local.y - centre.y};
}
} // namespace

void DragVisualizer::Start()
{
    DragController* controller = dragController.Get();
    if (controller == nullptr)
    {
        return;
    }
    // The callbacks hold a Ref instead of a raw pointer, so a call after the component is gone
    // finds null and does nothing.
    Engine::Ref<DragVisualizer> self = this;
    beginId = controller->EventDragBegin.Subscribe([self](Draggable& element, Engine::Render::Vec2 position) {
        if (DragVisualizer* visualizer = self.Get())
        {
            visualizer->Begin(element, position);
        }
    });
    shiftId = controller->EventDragShift.Subscribe([self](Engine::Render::Vec2 position) {
        if (DragVisualizer* visualizer = self.Get())
        {
            visualizer->Shift(position);
        }
    });
    ceaseId = controller->EventDragCease.Subscribe([self](Draggable&) {
        if (DragVisualizer* visualizer = self.Get())
        {
            visualizer->Cease();
        }
    });
}

void DragVisualizer::OnDestroy()
{
    // The copy sits in the area, not under this component, so it could otherwise stay on screen
    // when the component goes in mid-drag.
    Cease();
    if (DragController* controller = dragController.Get())
    {
        controller->EventDragBegin.Unsubscribe(beginId);
        controller->EventDragShift.Unsubscribe(shiftId);
        controller->EventDragCease.Unsubscribe(ceaseId);
    }
}

void DragVisualizer::Begin(Draggable& element, Engine::Render::Vec2 position)
{
    Cease(); // a copy left from an earlier drag never stays
    Engine::UI::Widget* area = rect.Get();
    if (area == nullptr)
    {
        return;
    }
    // The copy shows what the dragged element shows: its first image, at the element's size.
    auto& copy = area->Add<Engine::UI::Image>("DraggedSlot");
    if (auto* source = element.GetNode().GetComponentInChildren<Engine::UI::Image>())
    {
        copy.SetSprite(source->Sprite());
        copy.color = source->color;
        copy.type = source->type;
    }
    else
    {
        // Without a source image the copy still exists and moves, but its colour is clear.
        copy.color = Engine::Render::Color::Clear();
    }
    if (auto* size = element.GetNode().GetComponent<Engine::UI::Widget>())
    {
        copy.sizeDelta = size->Size();
    }
    copy.raycastTarget = false;
    copy.Group().interactable = false;
    copy.Group().blocksRaycasts = false;
    Place(copy, *area, position);
    dragged = &copy;
}

void DragVisualizer::Shift(Engine::Render::Vec2 position)
{
    // Both need a test: Begin makes no copy without an area, and either widget can be destroyed
    // during a drag.
    Engine::UI::Widget* copy = dragged.Get();
    Engine::UI::Widget* area = rect.Get();
    if (copy != nullptr && area != nullptr)
    {
        Place(*copy, *area, position);
    }
}

// May be called with no copy present, as Begin does for a first drag; clearing the reference makes
// a second call do nothing.
void DragVisualizer::Cease()
{
    if (Engine::UI::Widget* copy = dragged.Get())
    {
        copy->Destroy();
    }
    dragged = nullptr;
}

} // namespace Presentation::Generic::DragDrop
