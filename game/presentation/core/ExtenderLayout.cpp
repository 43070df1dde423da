/*
 * Switches the target on or off and changes the parent's height to match, leaving its width alone.
 */
#include "game/presentation/core/ExtenderLayout.h"

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"

namespace Presentation::Generic
{

void ExtenderLayout::SetTargetActive(bool state)
{
    Engine::UI::Widget* outer = parent.Get();
    Engine::UI::Widget* inner = target.Get();
    if (outer == nullptr || inner == nullptr || inner->ActiveSelf() == state)
    {
        return;
    }
    Engine::Render::Vec2 size = outer->Size();
    // With a parent 300 high and a target 80 high, showing gives 380 and hiding again gives 300;
    // the early return above keeps the height from being counted twice.
    size.y += state ? inner->Size().y : -inner->Size().y;
    outer->SetSize(size);
    inner->SetActive(state);
}

} // namespace Presentation::Generic
