/*
 * Turns a press of the node's button into a window request and switches the tab's two marker
 * groups. Start hooks Action to the click, while Set works on its own and opens nothing.
 */
#include "game/presentation/core/HubButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/core/WindowManager.h"

namespace Presentation::Generic
{

void HubButton::Start()
{
    if (auto* button = GetNode().GetComponent<Engine::UI::Button>())
    {
        // The handler holds a Ref instead of a bare pointer, so a click that comes after this
        // component is gone does nothing.
        button->onClick.Add([handle = Engine::Ref<HubButton>(this)] {
            if (HubButton* self = handle.Get())
            {
                self->Action();
            }
        });
    }
}

void HubButton::Action()
{
    WindowManager* manager = WindowManager::Existing();
    if (manager == nullptr || manager->IsBusy())
    {
        return;
    }
    manager->Open(parameter, nullptr, 0);
}

void HubButton::Set(bool state)
{
    if (Engine::Node* on = activeGroup.Get())
    {
        on->SetActive(state);
    }
    if (Engine::Node* off = inactiveGroup.Get())
    {
        off->SetActive(!state);
    }
}

} // namespace Presentation::Generic
