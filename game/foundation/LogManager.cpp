/*
 * Creates loggers on demand in a function-local static registry, where a deque owns them and a map
 * finds them by tag.
 */
#include "game/foundation/LogManager.h"

#include <deque>
#include <map>

namespace Utility::Logs
{

namespace
{
struct Registry
{
    std::deque<LogHandler> loggers; // stable addresses, creation order
    // The transparent comparator lets Get look up a string_view without building a string first.
    std::map<std::string, LogHandler*, std::less<>> dict;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

LogHandler& LogManager::Get(std::string_view id)
{
    auto& registry = TheRegistry();
    auto it = registry.dict.find(id);
    if (it != registry.dict.end())
    {
        return *it->second;
    }
    LogHandler& logger = registry.loggers.emplace_back();
    logger.Init(std::string(id));
    registry.dict.emplace(std::string(id), &logger);
    return logger;
}

size_t LogManager::Count()
{
    return TheRegistry().loggers.size();
}

} // namespace Utility::Logs
