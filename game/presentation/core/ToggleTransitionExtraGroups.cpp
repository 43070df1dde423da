/*
 * Keeps two nodes in opposite active states from a toggle's value, listening to it between enable
 * and disable.
 */
#include "game/presentation/core/ToggleTransitionExtraGroups.h"

#include "engine/ui/Selectable.h"

namespace Presentation::Generic
{

void ToggleTransitionExtraGroups::OnEnable()
{
    auto* toggle = GetNode().GetComponent<Engine::UI::Toggle>();
    if (toggle == nullptr)
    {
        return;
    }
    // The weak handle is resolved on each call, so a callback that finds the component gone does
    // nothing.
    listener = toggle->onValueChanged.Add([handle = Engine::Ref<ToggleTransitionExtraGroups>(this)](bool value) {
        if (ToggleTransitionExtraGroups* self = handle.Get())
        {
            self->Apply(value);
        }
    });
    // The listener hears only later changes, so the present value is applied here once.
    Apply(toggle->IsOn());
}

void ToggleTransitionExtraGroups::OnDisable()
{
    if (auto* toggle = GetNode().GetComponent<Engine::UI::Toggle>())
    {
        toggle->onValueChanged.Remove(listener);
    }
    listener = 0;
}

void ToggleTransitionExtraGroups::Apply(bool value)
{
    if (Engine::Node* on = groupOn.Get())
    {
        on->SetActive(value);
    }
    if (Engine::Node* off = groupOff.Get())
    {
        off->SetActive(!value);
    }
}

} // namespace Presentation::Generic
