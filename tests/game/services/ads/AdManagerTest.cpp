/*
 * Tests the ad manager from request to outcome, with a mock client whose ad view the tests close
 * by hand. A request stores a callback, the view's closing or a failed show comes back some frames
 * later, and the manager then pays the callback or drops it and raises its closed or failed event.
 * Further tests cover start-up without usable settings, the reporting of impressions and the
 * targeting data built from the stored privacy record. Much depends on frame counts, since
 * outcomes and the guard between requests both need frames to pass.
 */
#include "game/services/ads/AdManager.h"

#include "AdsFixture.h"
#include "engine/io/Resources.h"
#include "engine/sdk/analytics/AnalyticsService.h"
#include "game/services/ads/MockAdClient.h"
#include "game/services/ads/MockAdView.h"
#include "game/services/privacy/UserPrivacyData.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using External::AdManager;
using QOV::Ads::AdSystem;
using QOV::Ads::MockAdView;

namespace
{
class AdManagerTest : public Testing::AdsTest
{
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        // The events are reached through static accessors and the handlers capture this fixture,
        // so the ids are kept and TearDown must unsubscribe them before the fixture is gone.
        closedId = AdManager::RewardedCloseEvent().Subscribe([this] { notices.push_back("closed"); });
        failedId = AdManager::RewardedShowFailureEvent().Subscribe([this] { notices.push_back("failed"); });
        // The packaged settings: the mock client with the placement "main_rewarded".
        manager = AdManager::Instance();
        manager->InitAds({}).Forget();
        // The task is not awaited: with the mock client, initialisation has to be finished by the
        // time InitAds returns. If it isn't, this assert ends SetUp and the test body is not run.
        ASSERT_TRUE(manager->Initialized());
        mock = dynamic_cast<QOV::Ads::MockAdClient*>(AdSystem::Client());
        ASSERT_NE(mock, nullptr);
    }

    void TearDown() override
    {
        AdManager::RewardedCloseEvent().Unsubscribe(closedId);
        AdManager::RewardedShowFailureEvent().Unsubscribe(failedId);
        AdsTest::TearDown();
    }

    // Closes the shown mock ad, with its reward ticked or not.
    void Close(bool rewarded)
    {
        MockAdView* view = MockAdView::Current();
        ASSERT_NE(view, nullptr);
        // The toggle decides whether the reward is paid, so it has to be set before OnClose reads
        // the outcome.
        view->toggleElements.at(0).Get()->SetIsOn(rewarded);
        view->OnClose();
        // The outcomes reach the manager on the frame after the one that took them in.
        Frames(2);
    }

    AdManager* manager = nullptr;
    QOV::Ads::MockAdClient* mock = nullptr;
    // Collects both kinds of notice in one list, so a test sees their order and also any that
    // shouldn't have come.
    std::vector<std::string> notices;
    Engine::SubscriptionId closedId = 0;
    Engine::SubscriptionId failedId = 0;
};
} // namespace

TEST_F(AdManagerTest, ASecondRequestWithinASecondOfGameTimeIsRefused)
{
    int first = 0;
    int second = 0;
    EXPECT_TRUE(manager->CanShowRewardedAd());
    EXPECT_TRUE(manager->TryShowRewardedAd("revive", [&] { ++first; }));
    EXPECT_FALSE(manager->CanShowRewardedAd());
    // Refused although the first ad is still open; its callback must not take the place of the
    // first one, which the counters check at the end.
    EXPECT_FALSE(manager->TryShowRewardedAd("summary_rewards", [&] { ++second; }));
    // Paused game time holds the guard.
    runtime->Clock().SetTimeScale(0);
    // 120 frames would be two seconds at normal speed, twice the guard, but at time scale 0 they
    // add no game time.
    Frames(120);
    EXPECT_FALSE(manager->CanShowRewardedAd());
    runtime->Clock().SetTimeScale(1);
    // 61 frames of 1/60 s are about 1.017 s, just beyond the one-second guard.
    Frames(61);
    EXPECT_TRUE(manager->CanShowRewardedAd());
    // The first request's callback stayed in place.
    Close(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(notices, std::vector<std::string>{"closed"});
}

TEST_F(AdManagerTest, AnAdClosedWithoutARewardNeverPaysAndTheNextRequestReplacesTheCallback)
{
    int first = 0;
    int second = 0;
    ASSERT_TRUE(manager->TryShowRewardedAd("revive", [&] { ++first; }));
    Close(false);
    EXPECT_EQ(notices, std::vector<std::string>{"closed"});
    // The guard also applies after an ad was closed, so it has to run out before the second
    // request.
    Frames(61);
    ASSERT_TRUE(manager->TryShowRewardedAd("revive", [&] { ++second; }));
    Close(true);
    EXPECT_EQ(first, 0);
    // The unpaid callback of the first request must not run when the second ad pays, so first
    // stays 0 while second becomes 1.
    EXPECT_EQ(second, 1);
    // The callback runs at most once per show.
    mock->AdRewardEarned().Raise(*QOV::Ads::AdSystem::Settings()->operator[]("main_rewarded"));
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, AFailedShowDropsTheCallbackAndTellsTheListeners)
{
    int paid = 0;
    mock->ShouldFailToShow = true;
    // The request itself is accepted even though the show will fail; the failure is reported later
    // through the event.
    ASSERT_TRUE(manager->TryShowRewardedAd("revive", [&] { ++paid; }));
    // Not inside the call: the caller notes that an ad is showing before it hears that it failed.
    EXPECT_TRUE(notices.empty());
    Frames(2);
    EXPECT_EQ(notices, std::vector<std::string>{"failed"});
    // A reward raised by hand after the failure finds no callback left, so nothing is paid.
    mock->AdRewardEarned().Raise(*QOV::Ads::AdSystem::Settings()->operator[]("main_rewarded"));
    EXPECT_EQ(paid, 0);
}

TEST_F(AdManagerTest, TheMockAdIsDrawnAboveEveryOtherCanvas)
{
    // A null callback is accepted: the ad is still shown.
    ASSERT_TRUE(manager->TryShowRewardedAd("revive", nullptr));
    MockAdView* view = MockAdView::Current();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Root()->Canvas(), nullptr);
    EXPECT_EQ(view->Root()->Canvas()->sortingOrder, 999999);
}

TEST_F(AdManagerTest, NoAdsWithoutAnAvailableAd)
{
    // The guard hasn't started yet in this test, so the refusal comes from the missing ad alone. A
    // refused request must not create a view either.
    mock->IsAdAvailable = false;
    EXPECT_FALSE(manager->CanShowRewardedAd());
    EXPECT_FALSE(manager->TryShowRewardedAd("revive", nullptr));
    EXPECT_EQ(MockAdView::Current(), nullptr);
}

// Built on the plain ads fixture, because the one above asserts in SetUp that the manager is
// initialised, which is just what must not happen here.
class AdManagerWithoutAdsTest : public Testing::AdsTest
{
};

TEST_F(AdManagerWithoutAdsTest, NoSettingsOrNoClientMeansNoAds)
{
    for (const std::string clientId : {"", "Other"})
    {
        SCOPED_TRACE(clientId);
        ResetAds();
        // Both resets come before the settings are installed: ResetAds clears the settings
        // database, and without the singleton reset the second pass would get the manager of the
        // first.
        Utility::Singletons::ResetForTests();
        const auto previousRoot = Engine::Resources::Root();
        if (!clientId.empty())
        {
            auto settings = std::make_shared<QOV::Ads::AdsSettings>();
            settings->AdClientId = clientId;
            settings->Ads = {{"main_rewarded", QOV::Ads::AdType::Rewarded}};
            QOV::ProjectSettingsDatabase::SetSettingsAsset(settings);
        }
        else
        {
            // Points the resources at a folder where no settings can be loaded, in contrast to the
            // other branch, which supplies settings that name a client with no match.
            Engine::Resources::SetRoot(std::filesystem::temp_directory_path() / "ads_no_resources");
        }
        auto* manager = AdManager::Instance();
        manager->InitAds({}).Forget();
        // Restored as soon as initialisation is done and before the checks, so that later tests
        // find the packaged resources again.
        Engine::Resources::SetRoot(previousRoot);
        EXPECT_FALSE(manager->Initialized());
        EXPECT_FALSE(manager->CanShowRewardedAd());
        EXPECT_FALSE(manager->TryShowRewardedAd("revive", nullptr));
    }
}

TEST(AdManagerImpressionTest, ImpressionsGoStraightToAnalyticsWithZeroForAMissingRevenue)
{
    auto& analytics = Engine::Sdk::AnalyticsService::Instance();
    // The service is shared by the whole process, so it is emptied before the test and again after
    // the events have been copied out.
    analytics.Reset();
    AdManager::ImpressionReady(nullptr);
    // A null impression is ignored rather than recorded as an empty event.
    EXPECT_TRUE(analytics.RecordedEvents().empty());
    auto impression = std::make_shared<Engine::Sdk::MediationImpression>();
    impression->adNetwork = "network";
    impression->instanceName = "instance";
    impression->adUnit = "rewarded_video";
    AdManager::ImpressionReady(impression);
    // The same object is sent twice, first without a revenue and then with one, so the two events
    // differ in the value alone: 0.0 and 0.0125.
    impression->revenue = 0.0125;
    AdManager::ImpressionReady(impression);
    const auto events = analytics.RecordedEvents();
    analytics.Reset();
    ASSERT_EQ(events.size(), 2u);
    // The ordered JSON type keeps the keys as they were written, so the comparison with the text
    // below also checks their order.
    const auto first = nlohmann::ordered_json::parse(events[0]);
    EXPECT_EQ(first["event"], "custom_ad_impression");
    EXPECT_EQ(first["parameters"].dump(),
              R"({"ad_platform":"ironSource","ad_source":"network","ad_unit_name":"instance",)"
              R"("ad_format":"rewarded_video","currency":"USD","value":0.0})");
    EXPECT_DOUBLE_EQ(nlohmann::ordered_json::parse(events[1])["parameters"]["value"].get<double>(), 0.0125);
}

TEST_F(AdManagerTest, TheTargetingReadsThePlayersAgeAndTheAgeOfConsent)
{
    // Each case gives the stored record, the age it must yield and whether that age is below
    // consent: 16 is, 18 is not.
    struct Case
    {
        const char* stored;
        int age;
        bool underAge;
    };
    const Case cases[] = {
        {"", 0, true}, // no age stored yet
        {R"({"yearOfBirth":2010,"age":16,"adTargeting":false,"prefsKey":"UserDataGlobal"})", 16, true},
        {R"({"yearOfBirth":2008,"age":18,"adTargeting":false,"prefsKey":"UserDataGlobal"})", 18, false},
        {R"({"yearOfBirth":1996,"age":30,"adTargeting":true,"prefsKey":"UserDataGlobal"})", 30, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Utility::PrefsManager::SetString("UserDataGlobal", c.stored);
        // Drops the record held in memory after the new text is stored, so that Targeting reads
        // this case and not the one before.
        QOV::Privacy::UserPrivacyData::ResetGlobalForTests();
        QOV::Ads::TargetingData targeting = AdManager::Targeting();
        EXPECT_EQ(targeting.UserAge, c.age);
        // The flag must hold a value in every case: with no age stored the player counts as under
        // age, not as unknown. The child-directed tag, in contrast, stays unset.
        EXPECT_EQ(targeting.IsUnderAgeOfConsent, std::optional<bool>(c.underAge));
        EXPECT_FALSE(targeting.TagForChildDirectedTreatment.has_value());
    }
}
