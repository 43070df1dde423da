#include "game/foundation/BufferedEvent.h"

#include "engine/core/UnobservedErrors.h"
#include "game/foundation/FrameHook.h"
#include "game/foundation/LogManager.h"

#include <stdexcept>

#include <vector>

namespace Utility
{

namespace
{
std::vector<std::weak_ptr<BufferedEvent>>& Live()
{
    static std::vector<std::weak_ptr<BufferedEvent>> live;
    return live;
}

// The notices fire in the frame's late-update step.
FrameHook& LateUpdateHook()
{
    static FrameHook hook(Engine::FrameStage::LateUpdate, [] { BufferedEvent::LateUpdateAll(); });
    return hook;
}
} // namespace

BufferedEvent::BufferedEvent(std::string name, std::function<void()> eventDelegate)
    : name(std::move(name)), eventDelegate(std::move(eventDelegate))
{
}

std::shared_ptr<BufferedEvent> BufferedEvent::Create(std::string name, std::function<void()> eventDelegate)
{
    std::shared_ptr<BufferedEvent> notice(new BufferedEvent(std::move(name), std::move(eventDelegate)));
    notice->logger = &Logs::LogManager::Get("BufferedEvent:" + notice->name);
    Live().push_back(notice);
    LateUpdateHook().Ensure();
    return notice;
}

void BufferedEvent::ScheduleCall()
{
    enabled = true;
    LateUpdateHook().Ensure();
}

void BufferedEvent::LateUpdate()
{
    if (!enabled)
    {
        return;
    }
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
        Engine::UnobservedErrors::Report(std::make_exception_ptr(std::runtime_error(
            "[BufferedEvent:" + name + "]: " + Engine::UnobservedErrors::Describe(std::current_exception()))));
    }
    enabled = false;
}

void BufferedEvent::LateUpdateAll()
{
    auto& live = Live();
    // Notices created by an action run from the next frame on; dead ones are dropped.
    size_t count = live.size();
    for (size_t i = 0; i < count && i < live.size(); ++i)
    {
        if (auto notice = live[i].lock())
        {
            notice->LateUpdate();
        }
    }
    std::erase_if(live, [](const std::weak_ptr<BufferedEvent>& w) { return w.expired(); });
}

} // namespace Utility
