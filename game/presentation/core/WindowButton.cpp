/*
 * Turns a press of the button on the same node into a request to the window manager to open the
 * configured window.
 */
#include "game/presentation/core/WindowButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/core/WindowManager.h"

namespace Presentation
{

void WindowButton::Start()
{
    if (auto* button = GetNode().GetComponent<Engine::UI::Button>())
    {
        button->onClick.Add([handle = Engine::Ref<WindowButton>(this)] {
            if (WindowButton* self = handle.Get())
            {
                self->ActionOpen();
            }
        });
    }
}

void WindowButton::ActionOpen()
{
    WindowManager* manager = WindowManager::Existing();
    // A press during a running operation is dropped, not queued, so the player has to press again.
    if (manager == nullptr || manager->IsBusy())
    {
        return;
    }
    manager->Open(parameter, nullptr, 0);
}

} // namespace Presentation
