/*
 * Keeps the process's ad client, settings and start flag in one static state that the static
 * methods share. Initialize picks a client by id, stores it and starts it; the client's completion
 * then runs the caller's callback and raises OnInitialized, which releases the actions held back
 * by InvokeInitSafeAdClientAction. The routines wrap the same call in a per-frame wait.
 */
#include "game/services/ads/AdSystem.h"

#include "engine/core/Waits.h"
#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/services/ads/AdClientProvider.h"
#include "game/services/ads/AdsLogger.h"

namespace QOV::Ads
{

namespace
{
struct SystemState
{
    std::unique_ptr<IAdClient> client;
    std::shared_ptr<AdsSettings> settings;
    bool initialized = false;
    // Held by pointer so that ResetForTests can drop all subscriptions by putting a new event in
    // its place.
    std::unique_ptr<Engine::Event<IAdClient&>> onInitialized = std::make_unique<Engine::Event<IAdClient&>>();
};

SystemState& State()
{
    static SystemState state;
    return state;
}
} // namespace

IAdClient* AdSystem::Client()
{
    return State().client.get();
}

const std::shared_ptr<AdsSettings>& AdSystem::Settings()
{
    return State().settings;
}

bool AdSystem::Initialized()
{
    return State().initialized;
}

Engine::Event<IAdClient&>& AdSystem::OnInitialized()
{
    return *State().onInitialized;
}

void AdSystem::Initialize(std::shared_ptr<AdsSettings> settings, const TargetingData& targetingData,
                          std::function<void()> onEnd)
{
    SystemState& state = State();
    // A repeated call ignores its settings and targeting data, and does not raise OnInitialized
    // again.
    if (state.initialized)
    {
        if (onEnd)
        {
            onEnd();
        }
        return;
    }
    // Stored before a client is looked for, so Settings() returns them even when no client has the
    // id.
    state.settings = settings;
    std::unique_ptr<IAdClient> client;
    if (settings == nullptr || !AdClientProvider::TryInstantiateAdClient(settings->AdClientId, client))
    {
        AdsLogger::LogWarning("no ad client has the id \"" +
                              (settings ? settings->AdClientId : std::string()) + "\"; ads are off");
        // Every waiter ends, and the system stays without a client.
        if (onEnd)
        {
            onEnd();
        }
        return;
    }
    // Stored before it starts, so code that runs during the client's Initialize already finds it
    // through Client().
    state.client = std::move(client);
    IAdClient* made = state.client.get();
    auto completion = [onEnd = std::move(onEnd), made]
    {
        if (onEnd)
        {
            onEnd();
        }
        OnInitialized().Raise(*made);
    };
    made->Initialize(settings, targetingData, std::move(completion));
    // Set when the client's Initialize returns, which may be before the client reports its end. An
    // exception skips this line, so a later call makes a new client.
    state.initialized = true;
}

void AdSystem::Initialize(const TargetingData& targetingData, std::function<void()> onEnd)
{
    Initialize(ProjectSettingsDatabase::LoadOrCreateSettingsAsset<AdsSettings>(), targetingData,
               std::move(onEnd));
}

Engine::Task<> AdSystem::InitializeRoutine(std::shared_ptr<AdsSettings> settings, TargetingData targetingData,
                                           Engine::CancellationToken token)
{
    State().settings = settings;
    // Shared with the callback, which the client may still hold after this routine has been
    // cancelled and its frame has gone.
    auto finished = std::make_shared<bool>(false);
    Initialize(std::move(settings), targetingData, [finished] { *finished = true; });
    // Tested before waiting, so a client that finishes inside Initialize, or the lack of a client,
    // costs no frame.
    while (!*finished)
    {
        co_await Engine::NextFrame(token);
    }
}

Engine::Task<> AdSystem::InitializeRoutine(TargetingData targetingData, Engine::CancellationToken token)
{
    return InitializeRoutine(ProjectSettingsDatabase::LoadOrCreateSettingsAsset<AdsSettings>(), targetingData,
                             token);
}

void AdSystem::InvokeInitSafeAdClientAction(std::function<void(IAdClient&)> action)
{
    if (!action)
    {
        return;
    }
    if (IAdClient* client = Client())
    {
        action(*client);
        return;
    }
    // Runs once, at the first initialisation.
    auto id = std::make_shared<Engine::SubscriptionId>(0);
    *id = OnInitialized().Subscribe(
        [action = std::move(action), id](IAdClient& client)
        {
            // The id is shared through a pointer because the handler is built before Subscribe
            // returns it.
            OnInitialized().Unsubscribe(*id);
            action(client);
        });
}

void AdSystem::ResetForTests()
{
    SystemState& state = State();
    state.client.reset();
    state.settings.reset();
    state.initialized = false;
    state.onInitialized = std::make_unique<Engine::Event<IAdClient&>>();
}

} // namespace QOV::Ads
