#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/services/ads/AdsSettings.h"
#include "game/services/ads/IAdClient.h"
#include "game/services/ads/TargetingData.h"

#include <functional>
#include <memory>

namespace QOV::Ads
{

// The ads library's entry point: the one ad client of the process, chosen by the settings'
// client id, and the settings in use. Main thread.
class AdSystem
{
public:
    // The client; null until initialised.
    static IAdClient* Client();
    // The settings in use; null before the first initialisation.
    static const std::shared_ptr<AdsSettings>& Settings();
    // Whether a client has been initialised (once per process).
    static bool Initialized();
    // Raised with the client when its initialisation has ended.
    static Engine::Event<IAdClient&>& OnInitialized();

    // Makes and initialises the client the settings name; `onEnd` runs when it is ready, at once
    // when the system already runs or no client has the id. A client's error propagates.
    static void Initialize(std::shared_ptr<AdsSettings> settings, const TargetingData& targetingData,
                           std::function<void()> onEnd);
    // The same with the settings object of the project.
    static void Initialize(const TargetingData& targetingData, std::function<void()> onEnd);
    // Stores the settings, initialises, and ends once the client has reported its end.
    static Engine::Task<> InitializeRoutine(std::shared_ptr<AdsSettings> settings,
                                            TargetingData targetingData,
                                            Engine::CancellationToken token = {});
    // The same with the settings object of the project.
    static Engine::Task<> InitializeRoutine(TargetingData targetingData,
                                            Engine::CancellationToken token = {});
    // Runs the action with the client now, or once the client has been initialised.
    static void InvokeInitSafeAdClientAction(std::function<void(IAdClient&)> action);
    // Drops the client, the settings and every subscription (tests).
    static void ResetForTests();
};

} // namespace QOV::Ads
