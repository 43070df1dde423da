/*
 * Tests the ad client against a scripted mediation service that delivers its notices on a thread
 * of its own. Start creates the client and records each event with its placement, so the tests can
 * compare whole sequences. A notice is first queued by the service, then taken in by one frame and
 * raised by the next, which is why the tests wait for the service and run frames before looking.
 * The interstitial test also counts loads against game time.
 */
#include "game/services/ads/IronSourceAdClient.h"

#include "AdsFixture.h"
#include "game/foundation/ApplicationEvents.h"

#include <gtest/gtest.h>
#include <thread>

using Engine::Sdk::MediationStandIn;
using QOV::Ads::AdMetadata;
using QOV::Ads::IronSourceAdClient;

namespace
{
class IronSourceAdClientTest : public Testing::AdsTest
{
protected:
    // The client is destroyed first, while the service and the runtime it works with still exist;
    // the base class takes those down afterwards.
    void TearDown() override
    {
        owned.reset();
        AdsTest::TearDown();
    }
    // Called by each test rather than from SetUp, so that a test can change the settings or pass
    // targeting before the client is initialised.
    void Start(QOV::Ads::TargetingData targeting = {})
    {
        owned = std::make_unique<IronSourceAdClient>();
        client = owned.get();
        client->Initialize(settings, targeting, [this] { ended = true; });
        auto record = [this](const char* name)
        {
            // Returns a handler that writes entries such as "opened:main_rewarded". The name is
            // captured as a bare pointer, which is fine for the string literals passed below.
            return [this, name](const AdMetadata& ad)
            {
                // Once a single event arrives on another thread this stays false, so one check at
                // the end covers all of them.
                onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
                events.push_back(std::string(name) + ":" + ad.Id());
            };
        };
        client->AdOpened().Subscribe(record("opened"));
        client->AdClosed().Subscribe(record("closed"));
        client->AdFailedToShow().Subscribe(record("failed"));
        client->AdRewardEarned().Subscribe(record("rewarded"));
    }

    // Runs frames of 1/60 s for `seconds`, letting the service deliver in between.
    void Seconds(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number doesn't
        // lose one: 0.9 s gives 54 frames and 0.2 s gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        {
            sdk->WaitIdle();
            Frames(1);
        }
    }

    std::unique_ptr<IronSourceAdClient> owned;
    IronSourceAdClient* client = nullptr;
    bool ended = false;
    std::vector<std::string> events;
    // Taken when the fixture is constructed, on the thread that also runs the test and its frames.
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
};
} // namespace

TEST_F(IronSourceAdClientTest, ARewardedAdThatPaysReachesTheMainThreadWithItsPlacement)
{
    Start();
    EXPECT_TRUE(ended);
    EXPECT_EQ(sdk->InitCount(), 1);
    // A desktop has no app key.
    EXPECT_EQ(sdk->AppKey(), std::nullopt);
    EXPECT_TRUE(client->IsVideoAdAvailable("main_rewarded"));
    client->ShowVideoAd("main_rewarded");
    sdk->WaitIdle();
    // Nothing is raised on the service's thread, nor in the frame that takes the notices in.
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_TRUE(events.empty());
    Frames(1);
    // The reward has to come before the close: a listener that settles the show on closing must
    // already know that it paid.
    EXPECT_EQ(events, (std::vector<std::string>{"opened:main_rewarded", "rewarded:main_rewarded",
                                                "closed:main_rewarded"}));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(client->CurrentlyUsedAdId(), "main_rewarded");
    EXPECT_EQ(sdk->Shows(), std::vector<std::string>{"main_rewarded"});
}

TEST_F(IronSourceAdClientTest, ShowsThatTheServiceCannotServeDoNothingAndFailuresAreReported)
{
    Start();
    sdk->ScriptRewardedFill(false);
    EXPECT_FALSE(client->IsVideoAdAvailable("main_rewarded"));
    // Two shows that must come to nothing: a known placement without an ad to fill it, and a
    // placement that isn't in the settings. Neither reaches the service or raises a failure.
    client->ShowVideoAd("main_rewarded");
    client->ShowVideoAd("missing");
    EXPECT_FALSE(client->IsVideoAdAvailable("missing"));
    Settle();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sdk->Shows().empty());
    sdk->ScriptRewardedFill(true);
    sdk->ScriptNextShow(MediationStandIn::ShowOutcome::FailedToShow);
    client->ShowVideoAd("main_rewarded");
    Settle();
    // A show that was accepted and then failed reports just that, with no opened or closed event
    // around it.
    EXPECT_EQ(events, std::vector<std::string>{"failed:main_rewarded"});
}

TEST_F(IronSourceAdClientTest, EveryPlacementOfATypeHearsEachServiceEvent)
{
    // Must be added before Start, which hands the settings to the client.
    settings->Ads.push_back({"second_rewarded", QOV::Ads::AdType::Rewarded});
    Start();
    sdk->ScriptNextShow(MediationStandIn::ShowOutcome::ClosedWithoutReward);
    client->ShowVideoAd("second_rewarded");
    Settle();
    // Just the second placement is shown, yet both rewarded ones are told, in the order of the
    // settings. The interstitial is of another type and hears nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"opened:main_rewarded", "opened:second_rewarded",
                                                "closed:main_rewarded", "closed:second_rewarded"}));
}

TEST_F(IronSourceAdClientTest, TheUnderAgeFlagSetsConsentAndItsMetadataOnlyWhenKnown)
{
    // Under age means no consent and do_not_sell set to true; of age is the reverse. When the age
    // is unknown nothing is sent, so consent stays unset and the metadata empty.
    struct Case
    {
        std::optional<bool> underAge;
        std::optional<bool> consent;
        std::map<std::string, std::string> metaData;
    };
    const std::vector<Case> cases{
        {true, false, {{"AdMob_TFUA", "true"}, {"do_not_sell", "true"}}},
        {false, true, {{"AdMob_TFUA", "false"}, {"do_not_sell", "false"}}},
        {std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.underAge ? (*c.underAge ? "under age" : "of age") : "unknown");
        // A new service for each case, so consent and metadata from the previous one can't remain.
        // It is made current before the client is initialised, which sends the flags to it.
        sdk = std::make_shared<MediationStandIn>();
        Engine::Sdk::MediationSdk::SetCurrent(sdk);
        QOV::Ads::TargetingData targeting;
        targeting.IsUnderAgeOfConsent = c.underAge;
        QOV::Ads::IronSourceAdClient fresh;
        fresh.Initialize(settings, targeting, nullptr);
        EXPECT_EQ(sdk->Consent(), c.consent);
        EXPECT_EQ(sdk->MetaData(), c.metaData);
    }
    QOV::Ads::TargetingData childDirected;
    childDirected.TagForChildDirectedTreatment = true;
    // The service from the last case is still current and holds no metadata, so the two
    // child-directed entries must be the only ones.
    QOV::Ads::IronSourceSDKInitializer::SetLegalFlags(childDirected);
    EXPECT_EQ(sdk->MetaData(),
              (std::map<std::string, std::string>{{"AdMob_TFCD", "true"}, {"is_child_directed", "true"}}));
}

TEST_F(IronSourceAdClientTest, TheInterstitialIsReloadedAfterACloseAtMostOncePerThreeSeconds)
{
    Start();
    Settle();
    // The first load is made by initialisation itself, and the three seconds count from it.
    EXPECT_EQ(sdk->InterstitialLoads(), 1);
    ASSERT_TRUE(client->IsVideoAdAvailable("main_interstitial"));
    // Closed 2 s after the load: reloaded at 3 s.
    Seconds(2);
    client->ShowVideoAd("main_interstitial");
    Settle();
    EXPECT_FALSE(client->IsVideoAdAvailable("main_interstitial"));
    // About 2.9 s have passed since the first load, counting the frames run by Settle, so the
    // reload still waits. The next 0.2 s cross the three-second mark.
    Seconds(0.9);
    EXPECT_EQ(sdk->InterstitialLoads(), 1);
    Seconds(0.2);
    EXPECT_EQ(sdk->InterstitialLoads(), 2);
    EXPECT_TRUE(client->IsVideoAdAvailable("main_interstitial"));
    // Closed 5 s after that load: reloaded at once.
    Seconds(5);
    // Set before the show, so that the reload following the close is the one that fails.
    sdk->ScriptInterstitialFill(false);
    client->ShowVideoAd("main_interstitial");
    Settle();
    Settle();
    // The interval has long run out, so the third load needs no further wait; the few frames run
    // by Settle are enough.
    EXPECT_EQ(sdk->InterstitialLoads(), 3);
    // A load that fails asks again, and is tried again once per interval.
    Seconds(2.9);
    // Just under three seconds after the failed third load there is still no retry; the fourth
    // comes within the next 0.2 s.
    EXPECT_EQ(sdk->InterstitialLoads(), 3);
    Seconds(0.2);
    EXPECT_EQ(sdk->InterstitialLoads(), 4);
    Seconds(3.1);
    // Another 3.1 s hold one more interval but not two, so exactly one retry is added.
    EXPECT_EQ(sdk->InterstitialLoads(), 5);
    EXPECT_FALSE(client->IsVideoAdAvailable("main_interstitial"));
    // The failed loads raise none of the recorded events; the list holds the two shows alone.
    EXPECT_EQ(events, (std::vector<std::string>{"opened:main_interstitial", "closed:main_interstitial",
                                                "opened:main_interstitial", "closed:main_interstitial"}));
}

TEST_F(IronSourceAdClientTest, TheServiceHearsEveryPauseAndResume)
{
    Start();
    QOV::ApplicationEvents::ApplicationPaused().Raise(true);
    QOV::ApplicationEvents::ApplicationPaused().Raise(false);
    // True stands for a pause and false for a resume; both must be passed on, in order and once
    // each.
    EXPECT_EQ(sdk->PauseNotices(), (std::vector<bool>{true, false}));
}
