/*
 * Prepares and starts the mediation service in a fixed order: pause notices are connected, the
 * legal flags sent, the settings resource read, and Init called with the app key. The flags go
 * before Init so that the service has them when it starts. A missing or unreadable resource throws
 * before Init, with the pause subscription and the flags already in place.
 */
#include "game/services/ads/IronSourceSDKInitializer.h"

#include "engine/io/Resources.h"
#include "engine/sdk/ads/MediationSdk.h"
#include "game/foundation/ApplicationEvents.h"
#include "game/foundation/RecordJson.h"

#include <stdexcept>

namespace QOV::Ads
{

namespace
{
// A function-local static, so the id lasts across calls and Initialize can take back its earlier
// subscription.
Engine::SubscriptionId& PauseSubscription()
{
    static Engine::SubscriptionId id = 0;
    return id;
}

// The metadata calls take text, so flags travel as words.
const char* Flag(bool value)
{
    return value ? "true" : "false";
}
} // namespace

void IronSourceSDKInitializer::Initialize(const TargetingData& targeting)
{
    auto& paused = ApplicationEvents::ApplicationPaused();
    // One subscription however often the service is started.
    paused.Unsubscribe(PauseSubscription());
    // The handler looks the service up at each notice instead of keeping a reference to it.
    PauseSubscription() = paused.Subscribe(
        [](bool isPaused) { Engine::Sdk::MediationSdk::Current().OnApplicationPause(isPaused); });
    SetLegalFlags(targeting);
    auto text = Engine::Resources::ReadText(IronSourceMediationSettings::ResourcePath);
    if (!text)
    {
        throw std::runtime_error("IronSource Settings Asset is missing");
    }
    IronSourceMediationSettings settings;
    try
    {
        Utility::Serialization::RecordJson::Overlay(*text, settings);
    }
    catch (const std::exception& e)
    {
        // Rethrown so that both settings failures reach the caller as one exception type, with the
        // reader's message kept.
        throw std::runtime_error(std::string("IronSource Settings Asset does not read: ") + e.what());
    }
    Engine::Sdk::MediationSdk::Current().Init(GetAppId(settings));
}

void IronSourceSDKInitializer::SetLegalFlags(const TargetingData& targeting)
{
    SetTagForUnderAgeOfConsent(targeting.IsUnderAgeOfConsent);
    SetTagForChildDirectedTreatmentAdMob(targeting.TagForChildDirectedTreatment);
}

void IronSourceSDKInitializer::SetTagForUnderAgeOfConsent(std::optional<bool> underAge)
{
    // An absent value is not the same as false: nothing is sent at all.
    if (!underAge)
    {
        return;
    }
    auto& sdk = Engine::Sdk::MediationSdk::Current();
    // The service's flag is the user's consent to personalised ads, which a player under the age of
    // consent cannot give.
    sdk.SetConsent(!*underAge);
    // For an under-age player, consent is sent as false above and both keys here get "true".
    sdk.SetMetaData(std::string(CCPAKey), Flag(*underAge));
    sdk.SetMetaData("AdMob_TFUA", Flag(*underAge));
}

void IronSourceSDKInitializer::SetTagForChildDirectedTreatmentAdMob(std::optional<bool> childDirected)
{
    if (!childDirected)
    {
        return;
    }
    auto& sdk = Engine::Sdk::MediationSdk::Current();
    sdk.SetMetaData(std::string(ChildDirectedTreatmentKey), Flag(*childDirected));
    sdk.SetMetaData("AdMob_TFCD", Flag(*childDirected));
}

std::optional<std::string>
IronSourceSDKInitializer::GetAppId([[maybe_unused]] const IronSourceMediationSettings& settings)
{
#if defined(__ANDROID__)
    // The platform is chosen at compile time. An empty key in the settings still comes back as a
    // value; only the last branch returns none.
    return settings.AndroidAppKey;
#elif defined(__APPLE__)
    return settings.IOSAppKey;
#else
    return std::nullopt;
#endif
}

void IronSourceSDKInitializer::ResetForTests()
{
    ApplicationEvents::ApplicationPaused().Unsubscribe(PauseSubscription());
    PauseSubscription() = 0;
}

} // namespace QOV::Ads
