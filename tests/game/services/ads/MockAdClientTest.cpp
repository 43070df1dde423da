/*
 * Drives the mock ad client through its on-screen view and checks which events come out, in what
 * order and on which frame. The fixture subscribes a recorder to four client events and stores
 * each as one string in a shared list, so a test compares the whole sequence at once. A test shows
 * an ad, closes the current view with chosen options ticked, and lets frames pass, because events
 * arrive on frames after the call that causes them. Options are picked by position, and those
 * positions differ between rewarded and interstitial ads.
 */
#include "game/services/ads/MockAdClient.h"

#include "AdsFixture.h"
#include "game/services/ads/MockAdView.h"

#include <gtest/gtest.h>

using QOV::Ads::AdMetadata;
using QOV::Ads::MockAdClient;
using QOV::Ads::MockAdView;

namespace
{
class MockAdClientTest : public Testing::AdsTest
{
protected:
    void TearDown() override
    {
        // The client goes before the base teardown, the reverse of SetUp, where it is made after
        // the base is ready.
        owned.reset();
        AdsTest::TearDown();
    }
    void SetUp() override
    {
        AdsTest::SetUp();
        owned = std::make_unique<MockAdClient>();
        client = owned.get();
        // The first test finds the flag set without running a frame, so this callback has to be
        // called from within Initialize.
        client->Initialize(settings, {}, [this] { ended = true; });
        // Builds one handler per event name; "opened" with the ad main_rewarded records
        // "opened:main_rewarded". The handler keeps only the pointer to the name, so the name must
        // outlive the subscription, as a string literal does.
        auto record = [this](const char* name) {
            return [this, name](const AdMetadata& ad)
            { events.push_back(std::string(name) + ":" + ad.Id()); };
        };
        client->AdOpened().Subscribe(record("opened"));
        client->AdClosed().Subscribe(record("closed"));
        client->AdFailedToShow().Subscribe(record("failed"));
        client->AdRewardEarned().Subscribe(record("rewarded"));
    }

    // The captions of the shown view's options.
    static std::vector<std::string> Options()
    {
        std::vector<std::string> texts;
        for (const auto& toggle : MockAdView::Current()->toggleElements)
        {
            // A view must be showing, and each toggle needs a child called "Label" that really is
            // a label.
            texts.push_back(dynamic_cast<Engine::UI::Label*>(toggle.Get()->Find("Label"))->PlainText());
        }
        return texts;
    }

    // Ticks the options at the given positions and presses the close button.
    void CloseWith(std::vector<size_t> ticked)
    {
        MockAdView* view = MockAdView::Current();
        // A fatal assertion leaves only this helper, so the calling test still runs on to its own
        // expectations.
        ASSERT_NE(view, nullptr);
        for (size_t index : ticked)
        {
            // A position past the last option makes at() throw, which fails the test instead of
            // ticking something else.
            view->toggleElements.at(index).Get()->SetIsOn(true);
        }
        view->closeButton->onClick.Invoke();
        // Two frames are what a queued event needs to arrive, so callers can check the list
        // straight after this helper.
        Frames(2);
    }

    std::unique_ptr<MockAdClient> owned;
    MockAdClient* client = nullptr;
    bool ended = false;
    std::vector<std::string> events;
};
} // namespace

TEST_F(MockAdClientTest, ARewardedShowOffersThreeOptionsAndPaysWhenRewardIsTicked)
{
    EXPECT_TRUE(ended);
    client->ShowVideoAd("main_rewarded");
    // Outcomes reach the game on a later frame, never inside the show call.
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_TRUE(events.empty());
    // The event is due on exactly the second frame: the list is still empty after the first.
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"opened:main_rewarded"});
    EXPECT_EQ(MockAdView::Current()->AdIdLabel->PlainText(), "Mock Ad:\nmain_rewarded");
    EXPECT_EQ(Options(),
              (std::vector<std::string>{"Reward Earned", "Fail To Show - on next available ad show attempt",
                                        "Ad Unavailable - for 5 seconds"}));
    // Position 0 is the reward option. The reward must arrive between the opening and the closing
    // event.
    CloseWith({0});
    EXPECT_EQ(events, (std::vector<std::string>{"opened:main_rewarded", "rewarded:main_rewarded",
                                                "closed:main_rewarded"}));
    EXPECT_EQ(MockAdView::Current(), nullptr);
}

TEST_F(MockAdClientTest, AShowClosedWithNothingTickedOnlyOpensAndCloses)
{
    client->ShowVideoAd("main_rewarded");
    // No frame has run since the show, yet the view already exists, and both events still arrive
    // in order during the two frames of CloseWith.
    CloseWith({});
    EXPECT_EQ(events, (std::vector<std::string>{"opened:main_rewarded", "closed:main_rewarded"}));
}

TEST_F(MockAdClientTest, AnInterstitialOffersNoReward)
{
    client->ShowVideoAd("main_interstitial");
    // Without the reward entry the others move up: failing the next show is position 0 here but 1
    // for a rewarded ad.
    EXPECT_EQ(Options(), (std::vector<std::string>{"Fail To Show - on next available ad show attempt",
                                                   "Ad Unavailable - for 5 seconds"}));
}

TEST_F(MockAdClientTest, FailToShowFailsExactlyTheNextShowWithoutAView)
{
    client->ShowVideoAd("main_rewarded");
    CloseWith({1});
    events.clear();
    client->ShowVideoAd("main_rewarded");
    EXPECT_TRUE(events.empty()); // not inside the call, where a caller has not yet noted the show
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"failed:main_rewarded"});
    EXPECT_EQ(MockAdView::Current(), nullptr);
    // The failure was used up by the show before, so this one opens normally.
    client->ShowVideoAd("main_rewarded");
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:main_rewarded", "opened:main_rewarded"}));
}

TEST_F(MockAdClientTest, AdUnavailableHoldsOffShowsForFiveSecondsOfRealTime)
{
    client->ShowVideoAd("main_rewarded");
    // Game time standing still does not stop the real-time period.
    runtime->Clock().SetTimeScale(0);
    CloseWith({2});
    events.clear();
    EXPECT_FALSE(client->IsVideoAdAvailable("main_rewarded"));
    // A show during the period is dropped silently: it gives no view and no failure event either.
    client->ShowVideoAd("main_rewarded");
    Frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(MockAdView::Current(), nullptr);
    // The period is 60 * 5 = 300 frames. Two passed in CloseWith and two above, so these 294 reach
    // 298, still inside it; the next two reach 300 and end it.
    Frames(60 * 5 - 6);
    EXPECT_FALSE(client->IsVideoAdAvailable("main_rewarded"));
    Frames(2);
    EXPECT_TRUE(client->IsVideoAdAvailable("main_rewarded"));
}

TEST_F(MockAdClientTest, APlacementTheSettingsLackShowsNothing)
{
    // Availability does not depend on the placement being known, so true here does not promise
    // that a show will open.
    EXPECT_TRUE(client->IsVideoAdAvailable("missing"));
    client->ShowVideoAd("missing");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(MockAdView::Current(), nullptr);
}

TEST_F(MockAdClientTest, WithoutAScreenTheShowFailsRatherThanWaitForAClose)
{
    // With the interface gone there is nobody to press close, so the outcome must be a failure
    // event, again delivered by the second frame.
    ui.reset();
    client->ShowVideoAd("main_rewarded");
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"failed:main_rewarded"});
}
