/*
 * Keeps one provider per name in a shared map, and Take calls them one by one to build the object.
 * The map is sorted, so members come out by name whatever the order of registration.
 */
#include "game/bootstrap/StateSnapshot.h"

#include <map>

namespace Bootstrap
{

namespace
{
std::map<std::string, std::function<nlohmann::ordered_json()>>& Providers()
{
    static std::map<std::string, std::function<nlohmann::ordered_json()>> providers;
    return providers;
}
} // namespace

void StateSnapshot::Register(std::string name, std::function<nlohmann::ordered_json()> provider)
{
    Providers()[std::move(name)] = std::move(provider);
}

nlohmann::ordered_json StateSnapshot::Take()
{
    nlohmann::ordered_json snapshot = nlohmann::ordered_json::object();
    for (const auto& [name, provider] : Providers())
    {
        try
        {
            // An empty provider gives null for its member instead of throwing.
            snapshot[name] = provider ? provider() : nlohmann::ordered_json();
        }
        catch (const std::exception& error)
        {
            snapshot[name] = {{"error", error.what()}};
        }
    }
    return snapshot;
}

void StateSnapshot::ResetForTests()
{
    Providers().clear();
}

} // namespace Bootstrap
