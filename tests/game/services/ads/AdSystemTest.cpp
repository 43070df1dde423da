/*
 * Checks how AdSystem picks an ad client from the settings, initialises it once and holds back
 * work until it is there. The system's state is static, so the fixture resets it around each test,
 * and tests that initialise it afresh midway call ResetAds themselves. Further tests cover a
 * client that fails to start, the lookup of the game's rewarded placement in the settings in use,
 * and the reading of settings from JSON.
 */
#include "game/services/ads/AdSystem.h"

#include "AdsFixture.h"
#include "engine/io/Resources.h"
#include "game/services/ads/AdMetadataExtensions.h"
#include "game/services/ads/IronSourceAdClient.h"
#include "game/services/ads/MockAdClient.h"
#include "game/services/ads/ProjectAds.h"

#include <filesystem>
#include <gtest/gtest.h>

using QOV::Ads::AdMetadata;
using QOV::Ads::AdMetadataExtensions;
using QOV::Ads::AdSystem;
using QOV::Ads::AdType;

namespace
{
class AdSystemTest : public Testing::AdsTest
{
};
} // namespace

TEST_F(AdSystemTest, TheSettingsClientIdChoosesTheClientAndAnUnknownIdGivesNoAds)
{
    struct Case
    {
        std::string id;
        bool mock;
        bool mediation;
    };
    for (const Case& c : {Case{"Mock", true, false}, Case{"IronSource", false, true},
                          Case{"Other", false, false}, Case{"", false, false}})
    {
        SCOPED_TRACE(c.id);
        ResetAds();
        auto routine = AdSystem::InitializeRoutine(Settings(c.id), {});
        // Both clients end their initialisation at once, and so does a missing client.
        EXPECT_TRUE(routine.IsCompleted());
        // A dynamic_cast of a null pointer gives null, so these two checks also hold for the cases
        // without a client.
        EXPECT_EQ(dynamic_cast<QOV::Ads::MockAdClient*>(AdSystem::Client()) != nullptr, c.mock);
        EXPECT_EQ(dynamic_cast<QOV::Ads::IronSourceAdClient*>(AdSystem::Client()) != nullptr, c.mediation);
        EXPECT_EQ(AdSystem::Initialized(), c.mock || c.mediation);
        ASSERT_NE(AdSystem::Settings(), nullptr);
        // The settings are kept even when no client matches their id, so placements can still be
        // looked up.
        EXPECT_EQ(AdSystem::Settings()->AdClientId, c.id);
        if (!c.mock && !c.mediation)
        {
            // With no client the question is answered with false instead of failing on the null
            // client.
            EXPECT_FALSE(AdMetadataExtensions::IsAdAvailable(AdMetadata("main_rewarded", AdType::Rewarded)));
            EXPECT_FALSE(
                AdMetadataExtensions::IsAdAvailable(AdMetadata("main_interstitial", AdType::Interstitial)));
        }
    }
}

TEST_F(AdSystemTest, ASecondInitialisationKeepsTheClientAndEndsAtOnce)
{
    int initializedRaised = 0;
    AdSystem::OnInitialized().Subscribe([&](QOV::Ads::IAdClient&) { ++initializedRaised; });
    int ends = 0;
    AdSystem::Initialize(settings, {}, [&] { ++ends; });
    QOV::Ads::IAdClient* first = AdSystem::Client();
    ASSERT_NE(first, nullptr);
    // The second call asks for another client but changes nothing. Its end callback still runs, so
    // a caller waiting for it is not left hanging: ends reaches 2 while the event was raised once.
    AdSystem::Initialize(Settings("IronSource"), {}, [&] { ++ends; });
    EXPECT_EQ(AdSystem::Client(), first);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(initializedRaised, 1);
}

TEST_F(AdSystemTest, AClientActionWaitsForTheClientAndRunsOnce)
{
    int ran = 0;
    AdSystem::InvokeInitSafeAdClientAction([&](QOV::Ads::IAdClient&) { ++ran; });
    EXPECT_EQ(ran, 0);
    AdSystem::Initialize(settings, {}, nullptr);
    EXPECT_EQ(ran, 1);
    // Adding 10 tells the two actions apart: 11 is one run of each, while a repeat of the first
    // would give 12.
    AdSystem::InvokeInitSafeAdClientAction([&](QOV::Ads::IAdClient&) { ran += 10; });
    EXPECT_EQ(ran, 11);
    // A later raise does not run the first action again.
    AdSystem::OnInitialized().Raise(*AdSystem::Client());
    EXPECT_EQ(ran, 11);
}

TEST_F(AdSystemTest, AMediationClientThatFailsToStartLeavesTheRoutineWaitingAndTheSystemUninitialised)
{
    // A resource folder without the mediation service's settings.
    auto empty = std::filesystem::temp_directory_path() / "ads_no_resources";
    std::filesystem::create_directories(empty);
    auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(empty);
    auto routine = AdSystem::InitializeRoutine(Settings("IronSource"), {});
    // Restored before the assertion below, which would leave the test on failure and pass the
    // empty root on to later tests.
    Engine::Resources::SetRoot(previous);
    ASSERT_TRUE(routine.IsFaulted());
    try
    {
        // The exception is stored in the routine and thrown only here, when the result is asked
        // for.
        routine.GetResult();
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "IronSource Settings Asset is missing");
    }
    EXPECT_FALSE(AdSystem::Initialized());
    // The start fails before the mediation service is touched: it is neither initialised nor asked
    // for an interstitial.
    EXPECT_EQ(sdk->InitCount(), 0);
    EXPECT_EQ(sdk->InterstitialLoads(), 0);
}

TEST_F(AdSystemTest, TheGamesRewardedPlacementComesFromTheSettingsInUse)
{
    EXPECT_EQ(QOV::Ads::ProjectAds::main_rewarded(), nullptr);
    auto without = Settings("Other");
    without->Ads = {{"other", AdType::Rewarded}};
    AdSystem::Initialize(without, {}, nullptr);
    EXPECT_EQ(QOV::Ads::ProjectAds::main_rewarded(), nullptr);
    // Without the reset the next call would keep the state of the first initialisation, and the
    // placement would stay null.
    ResetAds();
    AdSystem::Initialize(settings, {}, nullptr);
    ASSERT_NE(QOV::Ads::ProjectAds::main_rewarded(), nullptr);
    EXPECT_EQ(QOV::Ads::ProjectAds::main_rewarded()->Type(), AdType::Rewarded);
}

TEST_F(AdSystemTest, TheSettingsReadTheirPlacementsFromJson)
{
    QOV::Ads::AdsSettings read;
    // In the JSON, type 1 reads as a rewarded ad and type 0 as an interstitial. The id "a" appears
    // twice with different types, so the type found shows which entry was used.
    read.OverlayJson(
        R"({"AdClientId":"IronSource","Ads":[{"id":"a","type":1,"extrasString":[{"Key":"k","Value":"v"}]},)"
        R"({"id":"a","type":0},{"id":"b","type":0}]})");
    EXPECT_EQ(read.AdClientId, "IronSource");
    ASSERT_NE(read["a"], nullptr);
    // The first placement of an id wins.
    EXPECT_EQ(read["a"]->Type(), AdType::Rewarded);
    ASSERT_EQ(read["a"]->ExtrasString().size(), 1u);
    EXPECT_EQ(read["a"]->ExtrasString()[0].Value, "v");
    AdMetadata found;
    EXPECT_TRUE(read.TryGet("b", found));
    EXPECT_EQ(found.Type(), AdType::Interstitial);
    EXPECT_FALSE(read.TryGet("c", found));
    // A value of the wrong kind for the list throws; it is not read as an empty list.
    EXPECT_THROW(read.OverlayJson(R"({"Ads":"none"})"), std::exception);
}
