#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollView.h"

namespace Presentation::Generic
{

// Passes the drags of the element it sits on to a scroll view, so that dragging it scrolls that view.
class ScrollRectDragger : public Engine::Component
{
public:
    // The view that scrolls.
    Engine::Ref<Engine::UI::ScrollView> scrollRect;
    // The view that scrolls, or null.
    Engine::UI::ScrollView* TargetScrollRect() const { return scrollRect.Get(); }
    // Changes the view that scrolls.
    void SetTargetScrollRect(Engine::UI::ScrollView* view) { scrollRect = view; }

protected:
    void Awake() override;
};

} // namespace Presentation::Generic
