#include "game/foundation/BufferedEvent.h"

#include "game/foundation/LogManager.h"
#include "game/foundation/PlatformLog.h"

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
    return notice;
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
    catch (const std::exception& e)
    {
        Logs::PlatformLog::Write(Logs::LogType::Exception, "[BufferedEvent:" + name + "]: " + e.what());
    }
    catch (...)
    {
        Logs::PlatformLog::Write(Logs::LogType::Exception, "[BufferedEvent:" + name + "]: unknown error");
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
