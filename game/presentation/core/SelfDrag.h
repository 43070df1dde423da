#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Selectable.h"

namespace Presentation
{

// Lets the element it sits on be dragged inside its parent; the button on the same object does not
// take the drag as a press.
class SelfDrag : public Engine::Component
{
public:
    // The button on the same object, if any.
    Engine::Ref<Engine::UI::Button> button;

    void OnBeginDrag(Engine::UI::PointerEvent& e);
    void OnDrag(Engine::UI::PointerEvent& e);
    void OnEndDrag(Engine::UI::PointerEvent& e);

protected:
    void Awake() override;
};

} // namespace Presentation
