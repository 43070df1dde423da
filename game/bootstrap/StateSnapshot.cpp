#include "game/bootstrap/StateSnapshot.h"

#include <map>

namespace Bootstrap
{

namespace
{
std::map<std::string, std::function<nlohmann::json()>>& Providers()
{
    static std::map<std::string, std::function<nlohmann::json()>> providers;
    return providers;
}
} // namespace

void StateSnapshot::Register(std::string name, std::function<nlohmann::json()> provider)
{
    Providers()[std::move(name)] = std::move(provider);
}

nlohmann::json StateSnapshot::Take()
{
    nlohmann::json snapshot = nlohmann::json::object();
    for (const auto& [name, provider] : Providers())
    {
        try
        {
            snapshot[name] = provider ? provider() : nlohmann::json();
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
