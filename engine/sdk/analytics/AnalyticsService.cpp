#include "engine/sdk/analytics/AnalyticsService.h"

#include "engine/io/DataFolders.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

namespace Engine::Sdk
{

namespace
{
std::mutex& ServiceMutex()
{
    static std::mutex mutex;
    return mutex;
}

AnalyticsService::Sink& CurrentSink()
{
    static AnalyticsService::Sink sink;
    return sink;
}
} // namespace

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    std::lock_guard lock(ServiceMutex());
    if (auto& sink = CurrentSink())
    {
        sink(name, parameters);
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
    {
        if (const auto* text = std::get_if<std::string>(&value))
        {
            params[key] = *text;
        }
        else
        {
            params[key] = std::get<double>(value);
        }
    }
    nlohmann::ordered_json line = {{"event", name}, {"params", std::move(params)}};
    std::ofstream out(OutputFile(), std::ios::app);
    // Texts from outside may hold invalid UTF-8: they are replaced, never thrown on.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void AnalyticsService::SetSink(Sink sink)
{
    std::lock_guard lock(ServiceMutex());
    CurrentSink() = std::move(sink);
}

std::filesystem::path AnalyticsService::OutputFile() { return DataFolders::PersistentData() / "analytics.jsonl"; }

} // namespace Engine::Sdk
