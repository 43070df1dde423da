/*
 * Answers the asynchronous calls on one worker thread, in call order, each after the delay that
 * was scripted when the call was made. Remote values move in steps: a fetch copies the configured
 * set aside, an activation puts it in use, and a lookup falls back to the defaults. Events are
 * instead turned into JSON and stored on the caller's own thread. One mutex guards the shared
 * state and is released while a callback runs.
 */
#include "engine/sdk/analytics/AnalyticsService.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine::Sdk
{

// The thread starts inside the initialiser list, so worker has to stay the last member: Run uses
// the mutex, the queue and the flags at once.
AnalyticsService::AnalyticsService() : worker([this] { Run(); })
{
}

// Answers still queued or waiting out their delay are dropped without a callback; a callback
// already running is finished first, because of the join.
AnalyticsService::~AnalyticsService()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

AnalyticsService& AnalyticsService::Instance()
{
    static AnalyticsService service;
    return service;
}

void AnalyticsService::SetScript(Script value)
{
    std::lock_guard lock(mutex);
    script = value;
}

void AnalyticsService::SetEventLog(std::filesystem::path file)
{
    std::lock_guard lock(mutex);
    eventLog = std::move(file);
}

void AnalyticsService::SetRemoteValues(std::map<std::string, std::string> values)
{
    std::lock_guard lock(mutex);
    remote = std::move(values);
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(bool)> done)
{
    // The script is read when the answer falls due, so a SetScript made in between still changes
    // the result, though not the delay.
    Answer(
        [this, done = std::move(done)]
        {
            bool available = false;
            {
                std::lock_guard lock(mutex);
                available = script.available;
            }
            done(available);
        });
}

void AnalyticsService::SetDefaults(std::map<std::string, std::string> values)
{
    std::lock_guard lock(mutex);
    defaults = std::move(values);
}

void AnalyticsService::Fetch(std::function<void(bool)> done)
{
    Answer(
        [this, done = std::move(done)]
        {
            bool ok = false;
            {
                std::lock_guard lock(mutex);
                ok = script.available && !script.failFetch;
                if (ok)
                {
                    // Kept apart from active, so GetValue does not see it until Activate. A failed
                    // fetch leaves an earlier fetched set in place.
                    fetched = remote;
                }
            }
            done(ok);
        });
}

void AnalyticsService::Activate(std::function<void(bool)> done)
{
    Answer(
        [this, done = std::move(done)]
        {
            bool ok = false;
            {
                std::lock_guard lock(mutex);
                ok = script.available && !script.failActivate;
                // With nothing fetched the activation still answers true and active stays as it
                // is; the same goes for a second activation after one fetch.
                if (ok && fetched)
                {
                    // The whole map is replaced, so a key that the new set lacks falls back to its
                    // default.
                    active = std::move(*fetched);
                    fetched.reset();
                }
            }
            done(ok);
        });
}

std::string AnalyticsService::GetValue(const std::string& key) const
{
    std::lock_guard lock(mutex);
    // An activated value wins even when it is empty text.
    if (auto found = active.find(key); found != active.end())
    {
        return found->second;
    }
    auto found = defaults.find(key);
    return found != defaults.end() ? found->second : std::string();
}

void AnalyticsService::LogEvent(const std::string& name, const Parameters& parameters)
{
    nlohmann::ordered_json line;
    line["event"] = name;
    // Starting from an object makes an event without parameters write {} instead of null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A named pair, not a structured binding: clang 14 cannot capture a binding in a lambda.
    for (const auto& parameter : parameters)
    {
        const std::string& key = parameter.first;
        std::visit([&values, &key](const auto& v) { values[key] = v; }, parameter.second);
    }
    line["parameters"] = std::move(values);
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    // Texts that are not valid UTF-8 are written with replacement characters rather than refused.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Held across the append as well, so that lines from two threads do not mix in the file.
    std::lock_guard lock(mutex);
    recorded.push_back(text);
    if (!eventLog.empty())
    {
        std::ofstream out(eventLog, std::ios::app);
        out << text << '\n';
    }
}

std::vector<std::string> AnalyticsService::RecordedEvents() const
{
    std::lock_guard lock(mutex);
    return recorded;
}

void AnalyticsService::Reset()
{
    {
        std::lock_guard lock(mutex);
        // A job waiting out its answer time is dropped too.
        ++generation;
        jobs.clear();
        script = {};
        eventLog.clear();
        defaults.clear();
        remote.clear();
        fetched.reset();
        active.clear();
        recorded.clear();
    }
    wake.notify_all();
}

void AnalyticsService::Answer(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex);
        jobs.emplace_back(script.answerSeconds, std::move(job));
    }
    wake.notify_all();
}

void AnalyticsService::Run()
{
    std::unique_lock lock(mutex);
    while (true)
    {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping)
        {
            return;
        }
        auto [seconds, job] = std::move(jobs.front());
        jobs.pop_front();
        const uint64_t taken = generation;
        if (seconds > 0)
        {
            // The wait releases the mutex but holds up the queue, so delays add up: two calls made
            // together at 0.5 seconds each are answered after about 0.5 and 1.0 seconds.
            wake.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this, taken] { return stopping || generation != taken; });
        }
        if (stopping)
        {
            return;
        }
        if (generation != taken)
        {
            continue;
        }
        // The job locks the mutex itself and its callback may call the service again; with the
        // lock still held either would deadlock.
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace Engine::Sdk
