#pragma once

// A stand-in of the ad-mediation service that runs without a network.
//
// Implemented features:
// - every call and callback of MediationSdk; callbacks are raised in call order on one worker
//   thread of the stand-in;
// - scripted mode: fill of rewarded videos and interstitials, the outcome of each next show
//   (reward, closed without reward, failure) and the impression revenue are set by the caller;
// - interactive mode: a chooser decides each show's outcome (the desktop asks the developer);
// - a record of what the game sent: app key, consent, metadata, pause notices, loads and shows.
// Missing features:
// - the overlay of interactive mode is the chooser's to draw; no networks, no waterfalls.

#include "engine/sdk/ads/MediationSdk.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Engine::Sdk
{

class MediationStandIn final : public MediationSdk
{
public:
    // How a show ends.
    enum class ShowOutcome
    {
        Rewarded,
        ClosedWithoutReward,
        FailedToShow
    };
    // Decides a show's outcome (interactive mode): called on the worker thread with the
    // placement name and whether the ad is rewarded; it hands the outcome back through `done`
    // (from any thread).
    using Chooser = std::function<void(const std::string&, bool, std::function<void(ShowOutcome)>)>;

    MediationStandIn();
    ~MediationStandIn() override;
    MediationStandIn(const MediationStandIn&) = delete;
    MediationStandIn& operator=(const MediationStandIn&) = delete;

    void Init(std::optional<std::string> appKey) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(const std::string& placementName) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(const std::string& placementName) override;
    void SetConsent(bool consent) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void OnApplicationPause(bool paused) override;

    // --- the script ---
    // Whether rewarded videos are available.
    void ScriptRewardedFill(bool fill);
    // Whether an interstitial load succeeds.
    void ScriptInterstitialFill(bool fill);
    // Queues the outcome of the next show; without a queued outcome a show rewards.
    void ScriptNextShow(ShowOutcome outcome);
    // The revenue reported with each impression (none: the impression carries no revenue).
    void ScriptRevenue(std::optional<double> revenue);
    // Switches to interactive mode (null: back to the script).
    void SetChooser(Chooser chooser);

    // --- the record ---
    // Waits until every callback posted so far has been raised.
    void WaitIdle();
    // Number of Init calls and the app key of the last one.
    int InitCount() const;
    std::optional<std::string> AppKey() const;
    // The last consent flag, if any was set.
    std::optional<bool> Consent() const;
    // The metadata set so far, by key (the last value wins).
    std::map<std::string, std::string> MetaData() const;
    // The pause notices in order.
    std::vector<bool> PauseNotices() const;
    // Number of interstitial load requests.
    int InterstitialLoads() const;
    // The placement names of the shows, in order.
    std::vector<std::string> Shows() const;

private:
    void Post(std::function<void()> work);
    void Run();
    void Finish(bool rewarded, const std::string& placementName, ShowOutcome outcome);
    ShowOutcome NextOutcome();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool stopping = false;

    bool rewardedFill = true;
    bool interstitialFill = true;
    bool interstitialReady = false;
    std::deque<ShowOutcome> outcomes;
    std::optional<double> revenue;
    Chooser chooser;

    int initCount = 0;
    std::optional<std::string> appKey;
    std::optional<bool> consent;
    std::map<std::string, std::string> metaData;
    std::vector<bool> pauses;
    int interstitialLoads = 0;
    std::vector<std::string> shows;

    // Last: started once every other member exists.
    std::thread worker;
};

} // namespace Engine::Sdk
