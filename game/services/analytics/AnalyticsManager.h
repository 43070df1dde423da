#pragma once

#include "engine/core/Task.h"
#include "engine/sdk/analytics/AnalyticsService.h"
#include "game/foundation/PureSingleton.h"

#include <string>

namespace External::Analytics
{

// The game's facade over the analytics and remote-configuration service: starts it during start-up
// phase `Remote`, answers remote values with the built-in defaults until it is ready, and sends game
// events once it is. A start that fails or takes too long leaves the defaults and drops the events;
// start-up never waits longer than the steps' time-outs and never fails because of analytics.
class AnalyticsManager : public Utility::PureSingleton<AnalyticsManager>
{
public:
    enum class AnalyticsStatus
    {
        Ready = 0,
        Failed = 1,
        Waiting = 2
    };

    // How long each step of the start may take, in unscaled seconds.
    static constexpr double stepTimeoutSeconds = 5;

    // Where the start is.
    AnalyticsStatus Status() const { return status; }
    // Starts the service and joins the start to phase `Remote`.
    void Init();
    // The service's value of a key once ready, else its default; throws std::out_of_range for a key
    // without default while not ready.
    std::string GetRemoteValue(const std::string& key) const;
    // Sends an event once ready, with the progress parameters when `progress` is true.
    void SendEvent(const std::string& id, bool progress) const;
    // The parameters of a progress event: "iap_count" 0.
    static Engine::Sdk::AnalyticsService::Parameters GetProgressParameters();
    // Back to a facade that has not started (tests).
    void ResetForTests() { status = AnalyticsStatus::Waiting; }

private:
    friend class Utility::PureSingleton<AnalyticsManager>;
    AnalyticsManager();

    Engine::Task<> InitAsync();

    AnalyticsStatus status = AnalyticsStatus::Waiting;
};

} // namespace External::Analytics
