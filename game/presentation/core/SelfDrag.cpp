/*
 * Moves a UI element with the pointer while keeping it inside its parent's rectangle. Awake routes
 * the widget's drag hooks here; the button is made non-interactable when a drag begins and
 * interactable again when it ends, and OnDrag does the moving in between, in world coordinates.
 */
#include "game/presentation/core/SelfDrag.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace Presentation
{

namespace
{
// Clamps without the precondition lo <= hi: an element larger than its parent stays where it is.
float Limit(float value, float lo, float hi)
{
    return lo > hi ? 0.0f : std::clamp(value, lo, hi);
}
} // namespace

void SelfDrag::Awake()
{
    if (button.Get() == nullptr)
    {
        button = GetNode().GetComponent<Engine::UI::Button>();
    }
    if (auto* widget = GetNode().GetComponent<Engine::UI::Widget>())
    {
        Engine::Ref<SelfDrag> self = this;
        auto& hooks = widget->Hooks();
        hooks.onBeginDrag = [self](Engine::UI::PointerEvent& e) { if (SelfDrag* s = self.Get()) s->OnBeginDrag(e); };
        hooks.onDrag = [self](Engine::UI::PointerEvent& e) { if (SelfDrag* s = self.Get()) s->OnDrag(e); };
        hooks.onEndDrag = [self](Engine::UI::PointerEvent& e) { if (SelfDrag* s = self.Get()) s->OnEndDrag(e); };
    }
}

void SelfDrag::OnBeginDrag(Engine::UI::PointerEvent&)
{
    if (Engine::UI::Button* b = button.Get())
    {
        b->SetInteractable(false);
    }
}

void SelfDrag::OnDrag(Engine::UI::PointerEvent& e)
{
    auto* widget = GetNode().GetComponent<Engine::UI::Widget>();
    Engine::UI::Widget* parent = widget != nullptr ? widget->Parent() : nullptr;
    if (parent == nullptr)
    {
        return;
    }
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const auto own = widget->WorldCorners();
    const auto outer = parent->WorldCorners();
    const Engine::Render::Vec2 at = widget->WorldPosition();
    // The limits are the distances left to the parent's two edges on each axis. With the element
    // at 100..200, its position at 150, a parent of 0..500 and the pointer at 30, the wanted -120
    // is held to -100, which puts the left edge on 0.
    const float dx = Limit(e.position.x - at.x, outer[0].x - own[0].x, outer[2].x - own[2].x);
    const float dy = Limit(e.position.y - at.y, outer[0].y - own[0].y, outer[2].y - own[2].y);
    widget->SetWorldPosition({at.x + dx, at.y + dy});
}

void SelfDrag::OnEndDrag(Engine::UI::PointerEvent&)
{
    if (Engine::UI::Button* b = button.Get())
    {
        b->SetInteractable(true);
    }
}

} // namespace Presentation
