/*
 * Starts the analytics service in three steps, each awaited on the frame loop: check dependencies,
 * fetch, activate. The outcome is kept in the status, which decides whether GetRemoteValue asks
 * the service or the defaults, and whether SendEvent sends or drops. With a limit of 5 seconds per
 * step, the start gives up after about 15 seconds at worst.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/sdk/analytics/AnalyticsService.h"
#include "game/foundation/Singletons.h"
#include "game/services/analytics/RemoteConfig.h"
#include "game/state/core/InitManager.h"

#include <memory>
#include <stdexcept>

namespace External::Analytics
{

namespace
{

// One answer of the service, handed to the main thread; a step that timed out ignores a late answer.
struct Answer
{
    bool arrived = false;
    bool ok = false;
};

// Starts a step of the service and waits for its answer on the frame loop, at most the step time-out.
Engine::Task<bool> Step(const std::function<void(std::function<void(bool)>)>& start)
{
    // Shared with the callback, so that an answer after the time-out still writes to live memory.
    auto answer = std::make_shared<Answer>();
    start(
        [answer](bool ok)
        {
            // Posting keeps both fields on the main thread, where the loop below reads them, so
            // they need no lock.
            Engine::MainThread::Post(
                [answer, ok]
                {
                    answer->arrived = true;
                    answer->ok = ok;
                });
        });
    double waited = 0;
    while (!answer->arrived)
    {
        if (waited >= AnalyticsManager::stepTimeoutSeconds)
        {
            throw std::runtime_error("analytics step timed out");
        }
        co_await Engine::NextFrame();
        // Adds real frame time: at 0.1 seconds a frame, the time-out comes after about 50 frames.
        waited += Engine::Time::Current().UnscaledDeltaTime();
    }
    co_return answer->ok;
}

} // namespace

AnalyticsManager::AnalyticsManager()
{
    Utility::Singletons::AddReset([] { Instance().ResetForTests(); });
}

void AnalyticsManager::Init()
{
    // The phase waits on the shared task, which is why InitAsync turns its failures into a status.
    State::InitManager::WaitForAt(State::InitPhase::Remote, Engine::SharedTask<>(InitAsync()));
}

Engine::Task<> AnalyticsManager::InitAsync()
{
    auto& service = Engine::Sdk::AnalyticsService::Instance();
    try
    {
        auto available = Step([&service](auto done) { service.CheckAndFixDependencies(std::move(done)); });
        if (!co_await available)
        {
            status = AnalyticsStatus::Failed;
            co_return;
        }
        // The service gets the same defaults that GetRemoteValue uses before it is ready.
        service.SetDefaults(RemoteConfig::Defaults());
        auto fetched = Step([&service](auto done) { service.Fetch(std::move(done)); });
        if (!co_await fetched)
        {
            throw std::runtime_error("analytics fetch failed");
        }
        auto activated = Step([&service](auto done) { service.Activate(std::move(done)); });
        if (!co_await activated)
        {
            throw std::runtime_error("analytics activation failed");
        }
        status = AnalyticsStatus::Ready;
    }
    catch (const Engine::TaskCanceled&)
    {
        // Cancellation is passed on and leaves the status as it was, rather than being recorded as
        // a failure.
        throw;
    }
    catch (const std::exception&)
    {
        // Time-outs and refused steps both end here, and the task then completes normally.
        status = AnalyticsStatus::Failed;
    }
}

std::string AnalyticsManager::GetRemoteValue(const std::string& key) const
{
    if (status == AnalyticsStatus::Ready)
    {
        return Engine::Sdk::AnalyticsService::Instance().GetValue(key);
    }
    return RemoteConfig::Defaults().at(key);
}

void AnalyticsManager::SendEvent(const std::string& id, bool progress) const
{
    if (status != AnalyticsStatus::Ready)
    {
        // The event is dropped, not queued for later.
        return;
    }
    Engine::Sdk::AnalyticsService::Instance().LogEvent(
        id, progress ? GetProgressParameters() : Engine::Sdk::AnalyticsService::Parameters{});
}

Engine::Sdk::AnalyticsService::Parameters AnalyticsManager::GetProgressParameters()
{
    // The count of store purchases, which the game does not track: always 0.
    return {{"iap_count", int64_t{0}}};
}

} // namespace External::Analytics
