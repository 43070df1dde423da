#include "game/debug/DebugButton.h"

#include "game/presentation/core/WindowManager.h"
#include "game/state/core/InitManager.h"

namespace Debugs
{

void DebugButton::Toggle()
{
    // Before start-up has made the window manager, there is nothing to open.
    auto* windows = State::InitManager::Started() ? Presentation::WindowManager::Instance() : nullptr;
    if (windows == nullptr || windows->IsBusy())
    {
        return;
    }
    Presentation::Window* console = windows->FindWindow(Presentation::WindowType::Debug);
    if (console != nullptr && console->GetNode().ActiveInHierarchy())
    {
        windows->CloseAll(Presentation::WindowType::Debug);
    }
    else
    {
        windows->Open(Presentation::WindowType::Debug, nullptr, 0);
    }
}

} // namespace Debugs
