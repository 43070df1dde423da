/*
 * Holds two process-wide tables, command handlers and busy tests, both keyed by name. Each table
 * is a function-local static created on first use, so registration works even during static
 * initialisation. There is no locking here.
 */
#include "game/bootstrap/AutomationCommands.h"

#include <map>

namespace Bootstrap
{

namespace
{
std::map<std::string, AutomationCommands::Handler, std::less<>>& Handlers()
{
    static std::map<std::string, AutomationCommands::Handler, std::less<>> handlers;
    return handlers;
}

std::map<std::string, std::function<bool()>>& BusyTests()
{
    static std::map<std::string, std::function<bool()>> tests;
    return tests;
}
} // namespace

void AutomationCommands::Register(std::string name, Handler handler)
{
    Handlers()[std::move(name)] = std::move(handler);
}

// An empty handler counts as not found. The pointer refers into the map: adding other commands
// leaves it valid, ResetForTests does not.
const AutomationCommands::Handler* AutomationCommands::Find(std::string_view name)
{
    auto found = Handlers().find(name);
    return found != Handlers().end() && found->second ? &found->second : nullptr;
}

void AutomationCommands::RegisterBusy(std::string name, std::function<bool()> busy)
{
    BusyTests()[std::move(name)] = std::move(busy);
}

std::vector<std::string> AutomationCommands::Busy()
{
    std::vector<std::string> busy;
    // The map is ordered, so the busy names come out sorted.
    for (const auto& [name, test] : BusyTests())
    {
        if (test && test())
        {
            busy.push_back(name);
        }
    }
    return busy;
}

void AutomationCommands::ResetForTests()
{
    Handlers().clear();
    BusyTests().clear();
}

} // namespace Bootstrap
