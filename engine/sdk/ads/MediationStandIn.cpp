/*
 * Plays an ad service inside the process: calls that lead to a callback queue a job, and one
 * worker thread runs the jobs in order and raises the events. A show takes its outcome from the
 * scripted queue or from a chooser, and a show that gets on screen ends in Finish, which raises
 * its events in sequence. One mutex guards the queue, the script and the record; it is released
 * before events are raised, so subscribers can call back in. It is not recursive, so code holding
 * it must not call Post.
 */
#include "engine/sdk/ads/MediationStandIn.h"

namespace Engine::Sdk
{

MediationStandIn::MediationStandIn() : worker([this] { Run(); })
{
}

// The worker empties the queue before it leaves, so jobs already posted still raise their events
// during destruction. This must run on another thread than the worker, which cannot join itself.
MediationStandIn::~MediationStandIn()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void MediationStandIn::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    }
    wake.notify_all();
}

void MediationStandIn::Run()
{
    std::unique_lock lock(mutex);
    while (true)
    {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        // The wait also ends on stopping, but the exit depends on the queue alone: remaining jobs
        // are run first, one per turn of the loop.
        if (queue.empty())
        {
            // Stopping with nothing left to raise.
            return;
        }
        auto work = std::move(queue.front());
        queue.pop_front();
        // Covers the time between taking a job and finishing it, when the queue may already look
        // empty to WaitIdle.
        busy = true;
        // Jobs lock the mutex themselves and may post further jobs, so they would deadlock if it
        // were still held.
        lock.unlock();
        work();
        lock.lock();
        busy = false;
        if (queue.empty())
        {
            idle.notify_all();
        }
    }
}

// Calling this from a callback never returns, because busy stays true until that callback ends. A
// show still waiting for its chooser's answer has nothing queued and is not waited for.
void MediationStandIn::WaitIdle()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && !busy; });
}

void MediationStandIn::Init(std::optional<std::string> key)
{
    std::lock_guard lock(mutex);
    ++initCount;
    appKey = std::move(key);
}

void MediationStandIn::LoadInterstitial()
{
    bool fill = false;
    {
        std::lock_guard lock(mutex);
        ++interstitialLoads;
        // The fill is fixed when the load is requested; a ScriptInterstitialFill made before the
        // job runs affects later loads only.
        fill = interstitialFill;
    }
    Post(
        [this, fill]
        {
            if (fill)
            {
                std::lock_guard lock(mutex);
                // Readiness changes on the worker, so IsInterstitialReady can still be false right
                // after LoadInterstitial. Success raises no event; it is seen by polling.
                interstitialReady = true;
                return;
            }
            InterstitialLoadFailedEvent.Raise(MediationError{509, "No ads to show"});
        });
}

bool MediationStandIn::IsInterstitialReady()
{
    std::lock_guard lock(mutex);
    return interstitialReady;
}

bool MediationStandIn::IsRewardedVideoAvailable()
{
    std::lock_guard lock(mutex);
    return rewardedFill;
}

// The caller must hold the mutex. With only ClosedWithoutReward queued, the first show closes
// without a reward and the next finds the queue empty and rewards.
MediationStandIn::ShowOutcome MediationStandIn::NextOutcome()
{
    if (outcomes.empty())
    {
        return ShowOutcome::Rewarded;
    }
    ShowOutcome next = outcomes.front();
    outcomes.pop_front();
    return next;
}

void MediationStandIn::ShowInterstitial(const std::string& placementName)
{
    // Stays a failure unless an ad is ready below, so a show without a load reports failure and
    // leaves the scripted outcomes for later shows.
    ShowOutcome outcome = ShowOutcome::FailedToShow;
    Chooser choose;
    {
        std::lock_guard lock(mutex);
        shows.push_back(placementName);
        if (interstitialReady)
        {
            // One load pays for one show: the ad is used up even when the scripted outcome is a
            // failure.
            interstitialReady = false;
            outcome = NextOutcome();
            choose = chooser;
        }
    }
    // A missing ad and a scripted failure both end here, before a chooser is asked.
    if (outcome == ShowOutcome::FailedToShow)
    {
        Post([this] { InterstitialShowFailedEvent.Raise(MediationError{520, "Show failed: no ad loaded"}); });
        return;
    }
    if (choose)
    {
        Post(
            [this, choose, placementName]
            {
                // The chooser's answer is posted as a new job rather than finished in place, so it
                // may come from another thread and the events are still raised on the worker.
                // Until it answers, the show raises nothing.
                choose(placementName, false,
                       [this, placementName](ShowOutcome chosen)
                       { Post([this, placementName, chosen] { Finish(false, placementName, chosen); }); });
            });
        return;
    }
    Post([this, placementName, outcome] { Finish(false, placementName, outcome); });
}

void MediationStandIn::ShowRewardedVideo(const std::string& placementName)
{
    ShowOutcome outcome = ShowOutcome::FailedToShow;
    Chooser choose;
    {
        std::lock_guard lock(mutex);
        shows.push_back(placementName);
        // Availability is not used up by a show, unlike a loaded interstitial: the fill stays
        // until the script changes it.
        if (rewardedFill)
        {
            outcome = NextOutcome();
            choose = chooser;
        }
    }
    // A scripted failure wins over the chooser. Otherwise the chooser decides, and an outcome
    // taken from the queue is spent without effect.
    if (outcome != ShowOutcome::FailedToShow && choose)
    {
        Post(
            [this, choose, placementName]
            {
                choose(placementName, true,
                       [this, placementName](ShowOutcome chosen)
                       { Post([this, placementName, chosen] { Finish(true, placementName, chosen); }); });
            });
        return;
    }
    Post([this, placementName, outcome] { Finish(true, placementName, outcome); });
}

// Runs on the worker without the mutex. A successful rewarded show raises opened, impression,
// rewarded, closed, in that order; a failure raises its one event and nothing else.
void MediationStandIn::Finish(bool rewarded, const std::string& placementName, ShowOutcome outcome)
{
    if (outcome == ShowOutcome::FailedToShow)
    {
        MediationError error{520, "Show failed"};
        if (rewarded)
        {
            RewardedVideoShowFailedEvent.Raise(error);
        }
        else
        {
            InterstitialShowFailedEvent.Raise(error);
        }
        return;
    }
    std::optional<double> paid;
    {
        std::lock_guard lock(mutex);
        // Revenue is read when the show finishes, not when it was requested, and is copied so that
        // no event is raised under the lock.
        paid = revenue;
    }
    if (rewarded)
    {
        RewardedVideoOpenedEvent.Raise();
    }
    else
    {
        InterstitialOpenedEvent.Raise();
    }
    auto impression = std::make_shared<MediationImpression>();
    impression->adNetwork = "standin";
    impression->instanceName = placementName;
    impression->adUnit = rewarded ? "rewarded_video" : "interstitial";
    impression->revenue = paid;
    ImpressionDataReadyEvent.Raise(std::move(impression));
    // An interstitial can arrive here with the Rewarded outcome, which is the default; it then
    // simply closes.
    if (rewarded && outcome == ShowOutcome::Rewarded)
    {
        RewardedVideoRewardedEvent.Raise(MediationPlacement{placementName, "reward", 1});
    }
    if (rewarded)
    {
        RewardedVideoClosedEvent.Raise();
    }
    else
    {
        InterstitialClosedEvent.Raise();
    }
}

void MediationStandIn::SetConsent(bool value)
{
    std::lock_guard lock(mutex);
    consent = value;
}

void MediationStandIn::SetMetaData(const std::string& key, const std::string& value)
{
    std::lock_guard lock(mutex);
    metaData[key] = value;
}

void MediationStandIn::OnApplicationPause(bool paused)
{
    std::lock_guard lock(mutex);
    pauses.push_back(paused);
}

void MediationStandIn::ScriptRewardedFill(bool fill)
{
    std::lock_guard lock(mutex);
    rewardedFill = fill;
}

void MediationStandIn::ScriptInterstitialFill(bool fill)
{
    std::lock_guard lock(mutex);
    interstitialFill = fill;
}

void MediationStandIn::ScriptNextShow(ShowOutcome outcome)
{
    std::lock_guard lock(mutex);
    outcomes.push_back(outcome);
}

void MediationStandIn::ScriptRevenue(std::optional<double> value)
{
    std::lock_guard lock(mutex);
    revenue = value;
}

void MediationStandIn::SetChooser(Chooser value)
{
    std::lock_guard lock(mutex);
    // Shows copy the chooser when they are requested, so those already posted keep the previous
    // one.
    chooser = std::move(value);
}

int MediationStandIn::InitCount() const
{
    std::lock_guard lock(mutex);
    return initCount;
}

std::optional<std::string> MediationStandIn::AppKey() const
{
    std::lock_guard lock(mutex);
    return appKey;
}

std::optional<bool> MediationStandIn::Consent() const
{
    std::lock_guard lock(mutex);
    return consent;
}

std::map<std::string, std::string> MediationStandIn::MetaData() const
{
    std::lock_guard lock(mutex);
    return metaData;
}

std::vector<bool> MediationStandIn::PauseNotices() const
{
    std::lock_guard lock(mutex);
    return pauses;
}

int MediationStandIn::InterstitialLoads() const
{
    std::lock_guard lock(mutex);
    return interstitialLoads;
}

std::vector<std::string> MediationStandIn::Shows() const
{
    std::lock_guard lock(mutex);
    return shows;
}

} // namespace Engine::Sdk
