#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Sdk
{

// Our stand-in for a platform analytics and remote-configuration service. Its calls mirror such a
// service: a dependency check, defaults, fetch and activate of the remote configuration, values read
// as text, and events with or without parameters. Answers arrive on the service's own thread. Events
// are appended as JSON lines to a log file (`analytics.jsonl` in the data folder); the desktop has no
// configuration server, so a fetch brings the remote values given with SetRemoteValues (none unless
// a test sets them). A script makes the service unavailable, slow or failing, for tests.
class AnalyticsService
{
public:
    // How the service behaves; the default is the desktop's: available, quick, never failing.
    struct Script
    {
        bool available = true;
        // How long each answer takes, in seconds.
        double answerSeconds = 0;
        bool failFetch = false;
        bool failActivate = false;
    };
    // A parameter's value.
    using Value = std::variant<int64_t, double, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    AnalyticsService();
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The service of the process.
    static AnalyticsService& Instance();

    // Sets the behaviour (tests).
    void SetScript(Script script);
    // Where events are appended; empty for nowhere.
    void SetEventLog(std::filesystem::path file);
    // The values the next fetch brings.
    void SetRemoteValues(std::map<std::string, std::string> values);

    // Checks and fixes the service's dependencies; answers whether it is available.
    void CheckAndFixDependencies(std::function<void(bool available)> done);
    // The values read until a fetched configuration is activated.
    void SetDefaults(std::map<std::string, std::string> defaults);
    // Fetches the remote configuration; answers whether it succeeded.
    void Fetch(std::function<void(bool ok)> done);
    // Makes the fetched configuration the one read; answers whether it succeeded.
    void Activate(std::function<void(bool ok)> done);
    // The value of a key as text: the activated remote value, else the default, else empty.
    std::string GetValue(const std::string& key) const;
    // Records an event (any thread).
    void LogEvent(const std::string& name, const Parameters& parameters = {});

    // The events recorded since the start, as JSON lines (tests).
    std::vector<std::string> RecordedEvents() const;
    // Back to a fresh service: no defaults, values, events or script (tests).
    void Reset();

private:
    void Answer(std::function<void()> job);
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<double, std::function<void()>>> jobs;
    bool stopping = false;
    uint64_t generation = 0;
    Script script;
    std::filesystem::path eventLog;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> remote;
    std::optional<std::map<std::string, std::string>> fetched;
    std::map<std::string, std::string> active;
    std::vector<std::string> recorded;
    std::thread worker;
};

} // namespace Engine::Sdk
