/*
 * Defers an action to the late update, with the component's enabled flag as the record of a
 * pending call. Create leaves the flag off, ScheduleCall turns it on, and LateUpdate runs the
 * action and turns it off.
 */
#include "game/foundation/BufferedEvent.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/scene/Node.h"
#include "game/foundation/LogManager.h"

#include <stdexcept>

namespace Utility
{

BufferedEvent& BufferedEvent::Create(Engine::Node& parent, std::string name,
                                     std::function<void()> eventDelegate)
{
    Engine::Node& node = parent.AddChild(name);
    auto& notice = node.AddComponent<BufferedEvent>();
    notice.SetEnabled(false);
    notice.eventDelegate = std::move(eventDelegate);
    // Reads the name before the next line moves it away.
    notice.logger = &Logs::LogManager::Get("BufferedEvent:" + name);
    notice.name = std::move(name);
    return notice;
}

void BufferedEvent::LateUpdate()
{
    try
    {
        if (eventDelegate)
        {
            eventDelegate();
        }
    }
    catch (...)
    {
        // Reported once; the notice goes back to idle rather than failing again every frame.
        Engine::UnobservedErrors::Report(std::make_exception_ptr(
            std::runtime_error("[BufferedEvent:" + name +
                               "]: " + Engine::UnobservedErrors::Describe(std::current_exception()))));
    }
    // Runs after the action, so a call the action schedules on its own notice is cleared too.
    SetEnabled(false);
}

} // namespace Utility
