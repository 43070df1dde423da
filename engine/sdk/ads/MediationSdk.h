#pragma once

// The calls and callbacks of the ad-mediation service, as the game's ad client uses them.
//
// Implemented features:
// - start-up with an app key (or none), the consent flag and metadata key/value pairs;
// - interstitials: load, ready query, show by placement name; opened, closed, failed to show and
//   failed to load callbacks;
// - rewarded videos: availability query, show by placement name; opened, closed, rewarded and
//   failed to show callbacks;
// - the application's pause and resume notices; the impression-data callback.
// Missing features:
// - banners, offerwalls, segments, ad quality and test suites; per-network adapters.

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine::Sdk
{

// The service's placement record, handed with the rewarded callback.
struct MediationPlacement
{
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

// The service's error record.
struct MediationError
{
    int code = 0;
    std::string description;
};

// One ad impression as the service reports it.
struct MediationImpression
{
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    std::optional<double> revenue;
};

// The ad-mediation service. Its callbacks are raised on a thread of the service's own.
class MediationSdk
{
public:
    virtual ~MediationSdk() = default;

    // Starts the service with the app key (none on platforms without one).
    virtual void Init(std::optional<std::string> appKey) = 0;
    // Asks for an interstitial; the result comes as ready or as a load failure.
    virtual void LoadInterstitial() = 0;
    // Whether a loaded interstitial is ready to show.
    virtual bool IsInterstitialReady() = 0;
    // Shows the loaded interstitial under a placement name.
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    // Whether a rewarded video can be shown.
    virtual bool IsRewardedVideoAvailable() = 0;
    // Shows a rewarded video under a placement name.
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    // The user's consent to personalised ads.
    virtual void SetConsent(bool consent) = 0;
    // A metadata value for the service and its networks.
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    // The application paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) = 0;

    // Rewarded video on screen.
    Event<> RewardedVideoOpenedEvent;
    // Rewarded video gone.
    Event<> RewardedVideoClosedEvent;
    // Rewarded video watched to its reward.
    Event<MediationPlacement> RewardedVideoRewardedEvent;
    // Rewarded video could not be shown.
    Event<MediationError> RewardedVideoShowFailedEvent;
    // Interstitial on screen.
    Event<> InterstitialOpenedEvent;
    // Interstitial gone.
    Event<> InterstitialClosedEvent;
    // Interstitial could not be shown.
    Event<MediationError> InterstitialShowFailedEvent;
    // Interstitial could not be loaded.
    Event<MediationError> InterstitialLoadFailedEvent;
    // An impression was counted (the record may be absent).
    Event<std::shared_ptr<const MediationImpression>> ImpressionDataReadyEvent;

    // The service of the process (the stand-in unless replaced).
    static MediationSdk& Current();
    // The same, shared: subscribers keep it while they hold it.
    static std::shared_ptr<MediationSdk> Shared();
    // Replaces the service of the process (tests); null brings back a fresh stand-in.
    static void SetCurrent(std::shared_ptr<MediationSdk> sdk);
};

} // namespace Engine::Sdk
