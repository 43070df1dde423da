#include "engine/sdk/ads/MediationStandIn.h"

#include "engine/scene/Runtime.h"
#include "engine/sdk/ads/MediationOverlay.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using Engine::Sdk::MediationStandIn;

namespace
{
// Records the stand-in's callbacks and the threads they came on.
struct Recorder
{
    explicit Recorder(MediationStandIn& sdk)
    {
        sdk.RewardedVideoOpenedEvent.Subscribe([this] { Add("rewarded opened"); });
        sdk.RewardedVideoRewardedEvent.Subscribe([this](const auto& p) { Add("rewarded " + p.name); });
        sdk.RewardedVideoClosedEvent.Subscribe([this] { Add("rewarded closed"); });
        sdk.RewardedVideoShowFailedEvent.Subscribe([this](const auto&) { Add("rewarded failed"); });
        sdk.InterstitialOpenedEvent.Subscribe([this] { Add("interstitial opened"); });
        sdk.InterstitialClosedEvent.Subscribe([this] { Add("interstitial closed"); });
        sdk.InterstitialShowFailedEvent.Subscribe([this](const auto&) { Add("interstitial failed"); });
        sdk.InterstitialLoadFailedEvent.Subscribe([this](const auto&) { Add("interstitial load failed"); });
        sdk.ImpressionDataReadyEvent.Subscribe(
            [this](const auto& impression) {
                // Revenue that was not set is written as -1. std::to_string prints six decimals,
                // so 0.5 reads "0.500000" and missing revenue reads "-1.000000".
                Add("impression " + impression->adUnit + " " +
                    std::to_string(impression->revenue.value_or(-1)));
            });
    }
    void Add(std::string line)
    {
        std::lock_guard lock(mutex);
        // Once one callback arrives on the recorder's own thread the flag stays false, whatever
        // follows.
        offThread = offThread && std::this_thread::get_id() != caller;
        lines.push_back(std::move(line));
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    // Taken when the recorder is built, so it must be built on the test's thread for offThread to
    // mean anything.
    std::thread::id caller = std::this_thread::get_id();
    // Stays true if no callback came at all, which is why the tests that read it also compare the
    // lines.
    bool offThread = true;
};
} // namespace

TEST(MediationStandInTest, ScriptedShowsRaiseTheirCallbacksInOrderOnTheServicesThread)
{
    MediationStandIn sdk;
    Recorder recorder(sdk);
    sdk.ScriptRevenue(0.5);
    sdk.ShowRewardedVideo("main");
    // Applies to the next show alone. No wait separates these calls, so the expected list also
    // requires that each outcome stays with the show that follows it.
    sdk.ScriptNextShow(MediationStandIn::ShowOutcome::ClosedWithoutReward);
    sdk.ShowRewardedVideo("main");
    sdk.ScriptNextShow(MediationStandIn::ShowOutcome::FailedToShow);
    sdk.ShowRewardedVideo("main");
    // With no ad to fill the request, the show fails just as a scripted failure does.
    sdk.ScriptRewardedFill(false);
    sdk.ShowRewardedVideo("main");
    sdk.WaitIdle();
    EXPECT_TRUE(recorder.offThread);
    // The four shows give four, three, one and one lines. The second lacks the reward but still
    // reports its impression.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                  "rewarded opened", "impression rewarded_video 0.500000", "rewarded main",
                                  "rewarded closed", "rewarded opened", "impression rewarded_video 0.500000",
                                  "rewarded closed", "rewarded failed", "rewarded failed"}));
}

TEST(MediationStandInTest, AnInterstitialIsShownOncePerSuccessfulLoad)
{
    MediationStandIn sdk;
    Recorder recorder(sdk);
    // Nothing has been loaded yet, so this show fails.
    sdk.ShowInterstitial("inter");
    sdk.LoadInterstitial();
    sdk.WaitIdle();
    EXPECT_TRUE(sdk.IsInterstitialReady());
    sdk.ShowInterstitial("inter");
    // Read without waiting: the loaded ad counts as used as soon as the show call returns.
    EXPECT_FALSE(sdk.IsInterstitialReady());
    sdk.ScriptInterstitialFill(false);
    sdk.LoadInterstitial();
    sdk.WaitIdle();
    EXPECT_FALSE(sdk.IsInterstitialReady());
    // The load that found no ad is counted too.
    EXPECT_EQ(sdk.InterstitialLoads(), 2);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"interstitial failed", "interstitial opened",
                                                        "impression interstitial -1.000000",
                                                        "interstitial closed", "interstitial load failed"}));
}

TEST(MediationStandInTest, InInteractiveModeTheChooserDecidesTheOutcome)
{
    MediationStandIn sdk;
    Recorder recorder(sdk);
    std::function<void(MediationStandIn::ShowOutcome)> pending;
    std::mutex mutex;
    // Stores the answer function instead of calling it, which leaves the show undecided. The mutex
    // guards pending because the chooser need not run on the test's thread.
    sdk.SetChooser(
        [&](const std::string& placement, bool rewarded,
            std::function<void(MediationStandIn::ShowOutcome)> done)
        {
            EXPECT_EQ(placement, "main");
            EXPECT_TRUE(rewarded);
            std::lock_guard lock(mutex);
            pending = std::move(done);
        });
    sdk.ShowRewardedVideo("main");
    sdk.WaitIdle();
    // WaitIdle returns although the show is still undecided, and no event has been raised for it
    // so far.
    EXPECT_TRUE(recorder.lines.empty());
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(pending);
        // The developer's choice comes from another thread (the desktop's).
        std::thread([done = pending] { done(MediationStandIn::ShowOutcome::FailedToShow); }).join();
    }
    sdk.WaitIdle();
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"rewarded failed"});
}

TEST(MediationStandInTest, TheRecordKeepsWhatTheGameSent)
{
    MediationStandIn sdk;
    sdk.Init(std::string("key"));
    sdk.SetConsent(false);
    sdk.SetMetaData("do_not_sell", "false");
    // The same key again replaces the earlier value, so the map ends with one entry.
    sdk.SetMetaData("do_not_sell", "true");
    sdk.OnApplicationPause(true);
    EXPECT_EQ(sdk.InitCount(), 1);
    EXPECT_EQ(sdk.AppKey(), std::optional<std::string>("key"));
    // An optional tells a refused consent, which is false, from one that was not given at all.
    EXPECT_EQ(sdk.Consent(), std::optional<bool>(false));
    EXPECT_EQ(sdk.MetaData(), (std::map<std::string, std::string>{{"do_not_sell", "true"}}));
    EXPECT_EQ(sdk.PauseNotices(), std::vector<bool>{true});
}

TEST(MediationOverlayTest, TheOverlaysButtonEndsTheShowOnTheServicesThread)
{
    Engine::Runtime runtime;
    Engine::UI::UiSystem ui(runtime);
    MediationStandIn sdk;
    Recorder recorder(sdk);
    sdk.SetChooser(Engine::Sdk::MediationOverlay::Chooser());
    sdk.ShowRewardedVideo("main");
    sdk.WaitIdle();
    // The order matters: WaitIdle lets the request reach the chooser, then a frame gives the
    // overlay its chance to appear among the persistent roots.
    runtime.StepFrames(1, 1.0 / 60);
    Engine::UI::Widget* overlay = nullptr;
    for (size_t i = 0; i < runtime.PersistentScene().RootCount(); ++i)
    {
        if (runtime.PersistentScene().Root(i).Name() == "MediationAd")
        {
            overlay = runtime.PersistentScene().Root(i).GetComponent<Engine::UI::Widget>();
        }
    }
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Canvas()->sortingOrder, 999999);
    // The cast gives null both when the child is missing and when it is not a button, so the next
    // check covers both.
    auto* reward = dynamic_cast<Engine::UI::Button*>(overlay->Find("Reward"));
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(overlay->Find("Close"), nullptr);
    reward->Press();
    // A second press of the same overlay changes nothing.
    reward->Press();
    sdk.WaitIdle();
    EXPECT_TRUE(recorder.offThread);
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"rewarded opened", "impression rewarded_video -1.000000",
                                        "rewarded main", "rewarded closed"}));
}
