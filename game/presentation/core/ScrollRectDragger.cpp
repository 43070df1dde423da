/*
 * Forwards four drag events from the widget on the same object to a scroll view. Awake installs
 * the hooks, and each hook looks up the target when its event arrives, so a later
 * SetTargetScrollRect takes effect without installing them again.
 */
#include "game/presentation/core/ScrollRectDragger.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace Presentation::Generic
{

void ScrollRectDragger::Awake()
{
    auto* widget = GetNode().GetComponent<Engine::UI::Widget>();
    if (widget == nullptr)
    {
        return;
    }
    Engine::Ref<ScrollRectDragger> self = this;
    auto forward = [self](void (Engine::UI::ScrollView::*method)(Engine::UI::PointerEvent&)) {
        // Holds a Ref instead of this, so an event that comes after the dragger or its view is
        // gone is dropped.
        return [self, method](Engine::UI::PointerEvent& e) {
            ScrollRectDragger* dragger = self.Get();
            Engine::UI::ScrollView* view = dragger != nullptr ? dragger->TargetScrollRect() : nullptr;
            if (view != nullptr)
            {
                (view->*method)(e);
            }
        };
    };
    auto& hooks = widget->Hooks();
    hooks.onInitializePotentialDrag = forward(&Engine::UI::ScrollView::OnInitializePotentialDrag);
    hooks.onBeginDrag = forward(&Engine::UI::ScrollView::OnBeginDrag);
    hooks.onDrag = forward(&Engine::UI::ScrollView::OnDrag);
    hooks.onEndDrag = forward(&Engine::UI::ScrollView::OnEndDrag);
}

} // namespace Presentation::Generic
